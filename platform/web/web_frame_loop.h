#pragma once

namespace kel {
class SdlWindowLoop;
}

namespace kel::web {

// Hands the window's frames to the browser, which calls one per display frame. While
// the loop rests, the page asks for no display frames: a timer wakes it when the next
// engine timer is due (none when only input can change anything), and any touch,
// click, key or resize wakes it at once; the sound device is suspended meanwhile if
// no sound plays. Never returns; the loop must live as long as the page. An exception
// from a frame stops the frames and is shown on the page.
[[noreturn]] void runEveryFrame(SdlWindowLoop& loop);

}  // namespace kel::web
