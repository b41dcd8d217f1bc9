#pragma once
#include <memory>
#include <string>

#include "platform/engine/texture.h"

namespace kel::web {

// Pictures whose pixels a coming scene reads (AssetStore::readAhead), decoded by the
// browser away from the page's thread while that scene's load waits: the game's own
// decoder, in the page's thread, takes four times as long or more. Only files at hand
// are read ahead, and only while the browser decodes pictures.
void readPixelsAhead(const std::string& path);
// The running scene has drawn its first frame: what it read ahead before that starts
// decoding now.
void pixelsAheadSceneDrawn();
// Whether every picture read ahead for the coming scene has come (or cannot come): the
// scene load waits until then, at most a second.
bool pixelsAheadSettled();
// A new scene was loaded: what was read ahead for the scene before it and not taken is
// let go.
void pixelsAheadSceneLoaded();

// The game's picture decoder in the page: the pixels read ahead for `path` when they have
// come, otherwise the file decoded by the game itself. Either way the same pixels.
std::shared_ptr<Texture> decodeImageInPage(const std::string& path, const std::string& name);

}  // namespace kel::web
