#include "core/count_label.h"

#include <algorithm>

#include "platform/engine/engine.h"

namespace {

constexpr int kGap = 34;  // the width of ' '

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

// `top` drawn over `under`, both with straight alpha.
kel::Pixel over(kel::Pixel top, kel::Pixel under) {
    const int ta = top.a, ua = under.a * (255 - ta) / 255;
    const int a = ta + ua;
    if (a == 0) return {};
    auto mix = [&](int t, int u) { return static_cast<std::uint8_t>((t * ta + u * ua + a / 2) / a); };
    return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), static_cast<std::uint8_t>(a)};
}

}  // namespace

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
    int textWidth = 0;
    for (const LabelPart& part : parts) textWidth += std::max(part.minWidth, labelTextWidth(assets, part.text));
    const kel::Texture& panel = *assets.texture("counts/panel");
    const bool onPill = backing == Backing::Pill;
    int tallest = 0;
    for (const LabelPart& part : parts)
        for (const char c : part.text)
            if (const char* picture = pictureOf(c)) tallest = std::max(tallest, assets.texture(picture)->height());
    const int pw = panel.width(), h = onPill ? panel.height() : tallest, cap = h / 2;
    const int w = onPill ? std::max(pw, textWidth + h) : textWidth;

    // The pill, its middle column repeated to the width.
    const std::vector<kel::Pixel>& pill = panel.pixels();
    std::vector<kel::Pixel> out(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int x = 0; x < w && onPill; ++x) {
        const int from = x < cap ? x : x >= w - cap ? pw - (w - x) : pw / 2;
        for (int y = 0; y < h; ++y)
            out[static_cast<std::size_t>(y * w + x)] = pill[static_cast<std::size_t>(y * pw + from)];
    }

    int x = (w - textWidth) / 2;
    for (const LabelPart& part : parts) {
        const int width = labelTextWidth(assets, part.text);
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
            for (int y = std::max(0, -gy); y < gh && gy + y < h; ++y)
                for (int i = 0; i < gw && gx + i < w; ++i) {
                    kel::Pixel& p = out[static_cast<std::size_t>((gy + y) * w + gx + i)];
                    p = over(g[static_cast<std::size_t>(y * gw + i)], p);
                }
            gx += gw;
        }
        x += std::max(part.minWidth, width);
    }
    return kel::Texture::fromPixels(w, h, "", std::move(out));
}

kel::SceneObject& makeLabelObject(kel::Engine& engine, const std::string& name, int order) {
    kel::SceneObject& label = engine.createObject(name);
    label.add<kel::SpriteRenderer>(nullptr, order);
    return label;
}

void showLabel(kel::SceneObject& label, std::shared_ptr<kel::Texture> picture, kel::Bounds box) {
    const float w = static_cast<float>(picture->width()) / 100, h = static_cast<float>(picture->height()) / 100;
    const float s = std::min(box.width() / w, box.height() / h);
    label.get<kel::SpriteRenderer>()->sprite = kel::Sprite::whole(std::move(picture));
    const kel::Vec3 parent = label.parent() ? label.parent()->worldScale() : kel::Vec3{1, 1, 1};
    label.setLocalScale({s / parent.x, s / parent.y, 1});
    label.setPosition({(box.minX + box.maxX) / 2, (box.minY + box.maxY) / 2, 0});
}

std::string clockText(int seconds) {
    const int h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
    auto two = [](int v) { return std::string(v < 10 ? "0" : "") + std::to_string(v); };
    if (h > 0) return std::to_string(h) + ":" + two(m) + ":" + two(s);
    return std::to_string(m) + ":" + two(s);
}
