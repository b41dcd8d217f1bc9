#pragma once
#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>

namespace kel::web {

// Picture files decoded by the browser, away from the page's thread, and copied from
// there into a GPU texture: their pixels never pass through the game's memory, and no
// frame waits for a decode.
enum class BrowserPicture { Decoding, Ready, Failed };

// Whether pictures are decoded by the browser (the default) or all by the game's own
// decoder.
void decodeInBrowser(bool on);
bool decodingInBrowser();

// The state of the picture file at `path` (in the page's file system); the first call
// starts its decoding.
BrowserPicture browserPicture(const std::string& path);

// Starts decoding the picture file at `path` before any frame asks for it (nothing
// while the game decodes every picture itself).
void decodeAhead(const std::string& path);
// Lets go of every picture decoded ahead that no frame has drawn yet: called once the
// first frame is drawn, so that pictures it did not need (a menu's, when a saved game
// resumes) are not held; a later frame that needs one decodes it again.
void letGoOfPicturesDecodedAhead();

// Whether the ready picture at `path` has no pixel that is not fully opaque, as its
// file's header says.
bool browserPictureOpaque(const std::string& path);

// The page's pixels of one picture, let go of with this.
class BrowserPixels {
public:
    explicit BrowserPixels(std::string path) : path_(std::move(path)) {}
    BrowserPixels(BrowserPixels&& other) noexcept : path_(std::move(other.path_)) { other.path_.clear(); }
    BrowserPixels& operator=(BrowserPixels&& other) noexcept;
    ~BrowserPixels();
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Copies the ready picture at `path` into `texture` (SDL_PIXELFORMAT_ABGR8888, the
// picture's size) and lets the browser's copy go, or with `kept` keeps it (red first)
// as `*kept`; false when it is not ready or its size differs.
bool uploadBrowserPicture(const std::string& path, SDL_Texture* texture,
                          std::optional<BrowserPixels>* kept = nullptr);

// The pixels of the picture at `path` for drawing on the CPU, which the page keeps
// outside the game's memory: Decoding while they come; Failed when the browser cannot
// give them (the game reads the file itself then). The first call starts them coming.
BrowserPicture browserPicturePixels(const std::string& path);

// Copies the block `part` of the ready pixels at `path` into `out` (kDrawFormat words,
// rows `pitch` words apart), with full alpha if `opaque` (the picture's file says so).
void copyBrowserPicturePixels(const std::string& path, const SDL_Rect& part, std::uint32_t* out, int pitch,
                              bool opaque);

// Gives the pixels of `surface` (kDrawFormat) to the page to keep, as a GPU upload would:
// drawn from there as a picture the browser decoded is.
BrowserPixels keepPixelsInPage(const SDL_Surface* surface);


}  // namespace kel::web
