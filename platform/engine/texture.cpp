/*
 * Keeps a picture's pixels in one array, bottom row first, and gives bounds-checked access to
 * single pixels and blocks. Reads and writes reach the array through loaded(), which calls the
 * reload function when the array is empty, so even a const read may fill it. releasePixels()
 * empties it again, and the next access starts the same cycle.
 */
#include "platform/engine/texture.h"

#include <cstring>
#include <stdexcept>

#include "platform/engine/picture_file.h"

namespace kel {

Texture::Texture(int width, int height, std::string name)
    : width_(width), height_(height), name_(std::move(name)) {
    // label() reads the member name_, which the initialiser list has already filled; the parameter
    // has been moved from by now.
    if (width <= 0 || height <= 0) throw std::invalid_argument("picture " + label() + " has no pixels");
    pixels_.resize(static_cast<std::size_t>(width) * height);
}

// Checks nothing itself: fromBlock() validates before calling it, fromPixels() and deferred()
// right after.
Texture::Texture(int width, int height, std::vector<Pixel> pixels)
    : width_(width), height_(height), pixels_(std::move(pixels)) {}

std::shared_ptr<Texture> Texture::fromBlock(const Texture& source, int x, int y, int w, int h) {
    source.checkBlock(x, y, w, h);
    // checkBlock() lets a zero width or height through, so an empty block has to be refused here.
    if (w <= 0 || h <= 0)
        throw std::invalid_argument("cannot cut an empty block out of picture " + source.label() + " (" +
                                    std::to_string(source.width_) + "x" + std::to_string(source.height_) + ")");
    // Appended row by row, not made and then copied into: a size-optimised build sets
    // each pixel of a new vector in a call of its own.
    const Pixel* from = source.loaded().data() + static_cast<std::size_t>(y) * source.width_ + x;
    std::vector<Pixel> block;
    block.reserve(static_cast<std::size_t>(w) * h);
    // Each step moves a whole source row on but appends only w pixels: in a source 10 wide, the
    // block at (2, 3) starts at index 32 and its second row at 42.
    for (int row = 0; row < h; ++row, from += source.width_) block.insert(block.end(), from, from + w);
    // std::make_shared cannot reach the private constructor, hence the plain new.
    auto texture = std::shared_ptr<Texture>(new Texture(w, h, std::move(block)));
    texture->edgesPadded_ = source.edgesPadded_;  // its pixels were padded in the whole picture
    return texture;
}

std::string Texture::label() const { return name_.empty() ? "(made at run time)" : name_ + kPictureFileEnding; }

std::vector<Pixel>& Texture::loaded() const {
    if (pixels_.empty() && reload_) {
        pixels_ = reload_();
        // Callers compute indexes from width_ and height_, so a reload that returned fewer pixels
        // would put them past the end.
        if (pixels_.size() != static_cast<std::size_t>(width_) * height_)
            throw std::runtime_error("picture " + label() + " changed size on reading it again");
    }
    return pixels_;
}

void Texture::releasePixels() const {
    // Pixels that cannot be read again, or that hold a block not yet committed, stay in memory.
    if (!reload_ || writtenSinceCommit_) return;
    // Swapping with a temporary gives the memory back, where clear() would keep the capacity.
    std::vector<Pixel>().swap(pixels_);
}

std::shared_ptr<Texture> Texture::fromPixels(int w, int h, std::string name, std::vector<Pixel> pixels) {
    auto texture = std::shared_ptr<Texture>(new Texture(w, h, std::move(pixels)));
    // The name is set before the checks so that their messages can name the picture.
    texture->name_ = std::move(name);
    if (w <= 0 || h <= 0) throw std::invalid_argument("picture " + texture->label() + " has no pixels");
    if (texture->pixels_.size() != static_cast<std::size_t>(w) * h)
        throw std::invalid_argument("picture " + texture->label() + " does not hold " + std::to_string(w) + "x" +
                                    std::to_string(h) + " pixels");
    return texture;
}

std::shared_ptr<Texture> Texture::deferred(int w, int h, std::string name, std::function<std::vector<Pixel>()> reload) {
    // The empty array is what makes loaded() call the reload function on the first access.
    auto texture = std::shared_ptr<Texture>(new Texture(w, h, std::vector<Pixel>{}));
    texture->name_ = std::move(name);
    if (w <= 0 || h <= 0) throw std::invalid_argument("picture " + texture->label() + " has no pixels");
    texture->reload_ = std::move(reload);
    return texture;
}

Pixel Texture::pixel(int x, int y) const {
    checkBlock(x, y, 1, 1);
    return loaded()[static_cast<std::size_t>(y) * width_ + x];
}

// A zero width or height passes as long as the corner is not beyond the far edge.
void Texture::checkBlock(int x, int y, int w, int h) const {
    if (x < 0 || y < 0 || w < 0 || h < 0 || x + w > width_ || y + h > height_)
        throw std::out_of_range("pixel block outside picture " + label() + " (" + std::to_string(width_) + "x" +
                                std::to_string(height_) + ")");
}

std::vector<Pixel> Texture::readBlock(int x, int y, int w, int h) const {
    checkBlock(x, y, w, h);
    std::vector<Pixel> block(static_cast<std::size_t>(w) * h);
    for (int row = 0; row < h; ++row) {
        const Pixel* src = &loaded()[static_cast<std::size_t>(y + row) * width_ + x];
        std::copy(src, src + w, block.begin() + static_cast<std::ptrdiff_t>(row) * w);
    }
    return block;
}

void Texture::writeBlock(int x, int y, int w, int h, const std::vector<Pixel>& block) {
    checkBlock(x, y, w, h);
    if (block.size() != static_cast<std::size_t>(w) * h)
        throw std::invalid_argument("pixel block size does not match");
    // Loading first means that a block written into a released picture keeps the pixels around it.
    std::vector<Pixel>& pixels = loaded();
    writtenSinceCommit_ = true;
    edgesPadded_ = false;
    for (int row = 0; row < h; ++row) {
        auto src = block.begin() + static_cast<std::ptrdiff_t>(row) * w;
        std::copy(src, src + w, &pixels[static_cast<std::size_t>(y + row) * width_ + x]);
    }
}

}  // namespace kel
