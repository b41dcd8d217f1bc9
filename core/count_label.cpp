/*
 * Paints short texts from character pictures, on a pill or on nothing, and fits them into boxes in
 * the scene. One character table serves measuring, drawing and reading ahead, so a text takes just
 * the width measured for it. paintLabel makes text and pill in one picture; for figures that
 * change, paintPill gives a kept pill and RepaintedLabel the text to lay over it. An object from
 * makeLabelObject has the renderer that showLabel needs.
 */
#include "core/count_label.h"

#include <algorithm>
#include <map>

#include "platform/engine/edge_padding.h"
#include "platform/engine/engine.h"

namespace {

constexpr int kGap = 34;  // the width of ' '

// Returns null for a character without a picture, the space included; callers give the space its
// gap and pass over the rest. The digit names are static so that the returned pointer stays valid
// after the call.
const char* pictureOf(char c) {
    static const std::string digits[] = {"counts/digit_0", "counts/digit_1", "counts/digit_2", "counts/digit_3",
                                         "counts/digit_4", "counts/digit_5", "counts/digit_6", "counts/digit_7",
                                         "counts/digit_8", "counts/digit_9"};
    if (c >= '0' && c <= '9') return digits[c - '0'].c_str();
    switch (c) {
        case ':': return "counts/colon";
        case 'x': return "counts/times";
        case 'M': return "counts/moves";
        case 'T': return "counts/clock";
        case '*': return "counts/star";
        case 'L': return "counts/level";
        default: return nullptr;
    }
}

// `top` drawn over `under`, both with straight alpha. Most pixels of a character are
// clear or solid, and the painted text mostly lies on nothing.
kel::Pixel over(kel::Pixel top, kel::Pixel under) {
    // These two cases also keep the division below from a zero alpha, as top.a is above 0 past
    // them.
    if (top.a == 0) return under;
    if (top.a == 255 || under.a == 0) return top;
    // The lower pixel counts only as far as the upper lets it through. With top alpha 128 over a
    // solid pixel, ua is 127 and a is 255, so 200 over 100 gives 38427 / 255 = 150.
    const int ta = top.a, ua = under.a * (255 - ta) / 255;
    const int a = ta + ua;
    auto mix = [&](int t, int u) { return static_cast<std::uint8_t>((t * ta + u * ua + a / 2) / a); };
    return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), static_cast<std::uint8_t>(a)};
}

// Must add up the same widths by which drawParts moves on, or the text would not fit the picture
// made for it.
int partsWidth(kel::AssetStore& assets, const std::vector<LabelPart>& parts) {
    int width = 0;
    for (const LabelPart& part : parts) width += std::max(part.minWidth, labelTextWidth(assets, part.text));
    return width;
}

// The pill `w` pixels wide, its middle column repeated to the width.
std::vector<kel::Pixel> pillPixels(const kel::Texture& panel, int w) {
    // The caps are never more than half the panel, so any w from the panel's width up leaves room
    // for both. A panel 300 by 100 drawn 500 wide has caps of 50 and 400 copies of column 150
    // between them.
    const int pw = panel.width(), h = panel.height(), cap = std::min(h / 2, pw / 2);
    const std::vector<kel::Pixel>& pill = panel.pixels();
    // Appended row by row from plain pointers: each pixel is set once, the caps copied
    // as blocks.
    std::vector<kel::Pixel> out;
    out.reserve(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        const kel::Pixel* from = pill.data() + static_cast<std::ptrdiff_t>(y) * pw;
        out.insert(out.end(), from, from + cap);
        out.insert(out.end(), static_cast<std::size_t>(w - 2 * cap), from[pw / 2]);
        out.insert(out.end(), from + (pw - cap), from + pw);
    }
    return out;
}

// Draws the parts into the w × h pixels `out`, from column x, centred in height: over
// what is there, or, on nothing, as copies (characters never overlap).
void drawParts(kel::AssetStore& assets, const std::vector<LabelPart>& parts, std::vector<kel::Pixel>& out, int w,
               int h, int x, Backing backing) {
    for (const LabelPart& part : parts) {
        const int width = labelTextWidth(assets, part.text);
        // A text narrower than its slot is centred in it, so it shifts a little when it gains a
        // digit while the parts after it stay put.
        int gx = x + (std::max(part.minWidth, width) - width) / 2;
        for (const char c : part.text) {
            const char* picture = pictureOf(c);
            if (!picture) {
                if (c == ' ') gx += kGap;
                continue;
            }
            const kel::Texture& glyph = *assets.texture(picture);
            const std::vector<kel::Pixel>& g = glyph.pixels();
            const int gw = glyph.width(), gh = glyph.height(), gy = (h - gh) / 2;
            // gy is negative when a character is taller than the label, and its rows are then cut
            // at both ends: 120 rows in a height of 100 give gy = -10, and rows 10 to 109 are
            // drawn.
            for (int y = std::max(0, -gy); y < gh && gy + y < h; ++y) {
                const kel::Pixel* row = g.data() + static_cast<std::ptrdiff_t>(y) * gw;
                kel::Pixel* to = out.data() + static_cast<std::ptrdiff_t>(gy + y) * w + gx;
                // Cut at the right edge, since anything past it would land in the next row.
                const int n = std::min(gw, w - gx);
                if (backing == Backing::None) std::copy(row, row + n, to);
                else
                    for (int i = 0; i < n; ++i) to[i] = over(row[i], to[i]);
            }
            gx += gw;
        }
        x += std::max(part.minWidth, width);
    }
}

}  // namespace

// Counts as drawParts draws: a space is kGap wide, and a character without a picture takes no
// width.
int labelTextWidth(kel::AssetStore& assets, const std::string& text) {
    int width = 0;
    for (const char c : text) {
        if (c == ' ') width += kGap;
        else if (const char* picture = pictureOf(c)) width += assets.texture(picture)->width();
    }
    return width;
}

std::shared_ptr<kel::Texture> paintLabel(kel::AssetStore& assets, const std::vector<LabelPart>& parts,
                                         Backing backing) {
    const int textWidth = partsWidth(assets, parts);
    // Without a pill the picture is just as large as the text: the slots' width and the height of
    // the tallest character.
    if (backing == Backing::None) {
        int h = 0;
        for (const LabelPart& part : parts)
            for (const char c : part.text)
                if (const char* picture = pictureOf(c)) h = std::max(h, assets.texture(picture)->height());
        std::vector<kel::Pixel> out(static_cast<std::size_t>(textWidth) * static_cast<std::size_t>(h));
        drawParts(assets, parts, out, textWidth, h, 0, backing);
        return kel::Texture::fromPixels(textWidth, h, "", std::move(out));
    }
    const kel::Texture& panel = *assets.texture("counts/panel");
    // The text gets half the pill's height free on each side, clear of the round ends. With a
    // panel 300 by 100, a text of 350 makes a pill of 450 with the text from column 50; a short
    // text keeps the panel's own width.
    const int h = panel.height(), w = std::max(panel.width(), textWidth + h);
    std::vector<kel::Pixel> out = pillPixels(panel, w);
    drawParts(assets, parts, out, w, h, (w - textWidth) / 2, backing);
    return kel::Texture::fromPixels(w, h, "", std::move(out));
}

std::shared_ptr<kel::Texture> RepaintedLabel::paint(kel::AssetStore& assets, const std::vector<LabelPart>& parts) {
    std::shared_ptr<kel::Texture> label = paintLabel(assets, parts, Backing::None);
    std::vector<kel::Pixel>& pixels = label->pixels();
    const int w = label->width(), h = label->height();
    // Kept buffers are copied into, not made again: in the page each is set and let go of
    // a pixel at a time.
    painting_.assign(pixels.data(), pixels.data() + pixels.size());
    // The last label helps only while its pixels are still in memory and its size is the same;
    // otherwise the whole picture is padded anew.
    if (last_ && last_->pixelsHeld() && last_->width() == w && last_->height() == h)
        kel::padClearPixelsAgain(painted_.data(), last_->pixels().data(), pixels.data(), w, h);
    else
        kel::padClearPixels(pixels.data(), w, h);
    label->setEdgesPadded(true);
    // painted_ now holds the unpadded pixels of the label kept in last_, and the older buffer is
    // free for the next call. The two must change together.
    painted_.swap(painting_);
    last_ = label;
    return label;
}

// For labels on a pill; figures painted on nothing need only readTextArtAhead.
void readLabelArtAhead(kel::AssetStore& assets, const std::string& text) {
    assets.readAhead("counts/panel");
    readTextArtAhead(assets, text);
}

void readTextArtAhead(kel::AssetStore& assets, const std::string& text) {
    for (const char c : text)
        if (const char* picture = pictureOf(c)) assets.readAhead(picture);
}

std::shared_ptr<kel::Texture> paintPill(kel::AssetStore& assets, const std::vector<LabelPart>& parts) {
    // Every play scene's band has the same pill: it is painted once for each width and
    // kept while its art is the same picture.
    static std::weak_ptr<const kel::Texture> art;
    // The pills are shared between callers, so a returned one must not be painted on. The art is
    // held weakly, so this store does not keep the panel alive; once the panel is a different
    // texture, all pills made from the old one go.
    static std::map<int, std::shared_ptr<kel::Texture>> pills;
    const std::shared_ptr<kel::Texture> panel = assets.texture("counts/panel");
    if (art.lock() != panel) {
        pills.clear();
        art = panel;
    }
    // The same width as paintLabel gives, so a pill fits the parts it would have had painted in.
    const int h = panel->height(), w = std::max(panel->width(), partsWidth(assets, parts) + h);
    std::shared_ptr<kel::Texture>& pill = pills[w];
    if (!pill) pill = kel::Texture::fromPixels(w, h, "", pillPixels(*panel, w));
    return pill;
}

kel::SceneObject& makeLabelObject(kel::Engine& engine, const std::string& name, int order) {
    kel::SceneObject& label = engine.createObject(name);
    label.add<kel::SpriteRenderer>(nullptr, order);
    return label;
}

// Takes 100 pixels as one unit and scales by the tighter side, keeping the proportions: a picture
// of 600 by 150 in a box 3 by 1 gets s = 0.5 and covers 3 by 0.75, centred. The parent's scale is
// divided out, so a parent must be set before this call and have no zero scale.
void showLabel(kel::SceneObject& label, std::shared_ptr<kel::Texture> picture, kel::Bounds box) {
    const float w = static_cast<float>(picture->width()) / 100, h = static_cast<float>(picture->height()) / 100;
    const float s = std::min(box.width() / w, box.height() / h);
    label.get<kel::SpriteRenderer>()->sprite = kel::Sprite::whole(std::move(picture));
    const kel::Vec3 parent = label.parent() ? label.parent()->worldScale() : kel::Vec3{1, 1, 1};
    label.setLocalScale({s / parent.x, s / parent.y, 1});
    label.setPosition({(box.minX + box.maxX) / 2, (box.minY + box.maxY) / 2, 0});
}

// Minutes get a leading zero only after hours: 83 gives 1:23, and 3725 gives 1:02:05.
std::string clockText(int seconds) {
    const int h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
    auto two = [](int v) { return std::string(v < 10 ? "0" : "") + std::to_string(v); };
    if (h > 0) return std::to_string(h) + ":" + two(m) + ":" + two(s);
    return std::to_string(m) + ":" + two(s);
}
