#pragma once
#include <string>

namespace kel {
class SdlWindowLoop;
}

namespace kel::web {

// Pictures a coming scene will likely draw (AssetStore::warm), decoded by the browser
// and uploaded while the page has nothing else to do, one at a time: the scene that
// draws one takes it ready. Requests wait until the running scene has drawn its first
// frame; once a new scene has drawn its own, whatever was warmed for the old one and
// not taken is let go. Only files at hand are warmed: nothing is fetched for this.
void warmPictureSoon(const std::string& path);
// A new scene was loaded: the old scene's requests are dropped.
void warmupSceneLoaded();
// After every frame of `loop`: the warm-up starts once the scene's first frame is drawn.
void warmupAfterFrame(SdlWindowLoop& loop);

}  // namespace kel::web
