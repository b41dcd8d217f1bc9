#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kel {

// One RGBA pixel, 8 bits per channel.
struct Pixel {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Pixel&, const Pixel&) = default;
};

// A picture held in CPU memory. Pixel rows count from the bottom: (0, 0) is the
// lower-left pixel. Writes change the CPU copy only; commit() publishes them, and
// the renderer uploads a texture again whenever its committed version changes.
//
// A picture that can be read again from its file (see setReload) lets a drawer free
// the CPU copy once it holds its own; any later read loads the pixels again.
class Texture : public std::enable_shared_from_this<Texture> {
public:
    Texture(int width, int height, std::string name = {});
    // A new texture holding the w × h block of `source` whose lower-left corner is
    // (x, y): the block read and written in one pass. Throws std::out_of_range when the
    // block leaves the source.
    static std::shared_ptr<Texture> fromBlock(const Texture& source, int x, int y, int w, int h);
    // A texture over `pixels` (w × h of them, bottom row first); throws
    // std::invalid_argument when the count does not match.
    static std::shared_ptr<Texture> fromPixels(int w, int h, std::string name, std::vector<Pixel> pixels);
    // A w × h texture whose pixels are read by `reload` when first needed (and again
    // after releasePixels()).
    static std::shared_ptr<Texture> deferred(int w, int h, std::string name, std::function<std::vector<Pixel>()> reload);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }

    Pixel pixel(int x, int y) const;
    // Reads the w × h block whose lower-left corner is (x, y), row by row from the bottom.
    // Throws std::out_of_range when the block leaves the texture.
    std::vector<Pixel> readBlock(int x, int y, int w, int h) const;
    void writeBlock(int x, int y, int w, int h, const std::vector<Pixel>& block);
    void commit() {
        ++version_;
        writtenSinceCommit_ = false;
    }

    // All pixels, bottom row first.
    const std::vector<Pixel>& pixels() const { return loaded(); }
    std::vector<Pixel>& pixels() { return loaded(); }
    std::uint64_t version() const { return version_; }

    // How to read the pixels again (from the picture's file, rows from the bottom).
    void setReload(std::function<std::vector<Pixel>()> reload) { reload_ = std::move(reload); }
    // Frees the CPU copy if it can be read again and no write is waiting for commit().
    void releasePixels() const;
    bool pixelsHeld() const { return !pixels_.empty(); }
    // The picture file the pixels are read from, when they are read from one: a drawer
    // may decode it straight into its own format while no CPU copy is held.
    const std::string& file() const { return file_; }
    void setFile(std::string path) { file_ = std::move(path); }

    // Whether the fully transparent pixels already carry the colour of the visible ones
    // near them (edge_padding.h), as every picture the asset build makes does; a drawer
    // pads the others as it uploads them. A write clears it.
    bool edgesPadded() const { return edgesPadded_; }
    void setEdgesPadded(bool padded) { edgesPadded_ = padded; }

private:
    Texture(int width, int height, std::vector<Pixel> pixels);
    void checkBlock(int x, int y, int w, int h) const;
    // The picture's file for error messages: a named texture is the asset <name>.webp.
    std::string label() const;
    std::vector<Pixel>& loaded() const;

    int width_;
    int height_;
    std::string name_;
    mutable std::vector<Pixel> pixels_;  // empty while released
    std::function<std::vector<Pixel>()> reload_;
    std::string file_;
    bool writtenSinceCommit_ = false;
    bool edgesPadded_ = false;
    std::uint64_t version_ = 1;
};

}  // namespace kel
