#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/geometry.h"
#include "platform/engine/texture.h"

namespace kel {
class AssetStore;
class Engine;
class SceneObject;
}

// Labels of counts, bests and levels: characters and pictograms from the count
// art (assets counts/), painted side by side on the cream pill into one picture.
//
// Characters: '0' to '9', ':', 'x' (the times sign of a board size), 'M' (the move
// pictogram), 'T' (the clock), '*' (the star of a new best), 'L' (the word "Level")
// and ' ' (a gap of half a digit). Others are skipped.
struct LabelPart {
    std::string text;
    int minWidth = 0;  // pixels; a narrower text is centred in this width
};

// The width in pixels of `text` in the count art.
int labelTextWidth(kel::AssetStore& assets, const std::string& text);

// The picture of a label: the parts in a row on the pill, widened to hold them; or,
// for a label on a plate of its own, on nothing.
enum class Backing { Pill, None };
std::shared_ptr<kel::Texture> paintLabel(kel::AssetStore& assets, const std::vector<LabelPart>& parts,
                                         Backing backing = Backing::Pill);

// A label on nothing painted again and again (a band's figures), its pictures made
// ready for drawing as they are painted: each comes with its clear pixels padded
// (Texture::edgesPadded), padded again only where it differs from the one before.
class RepaintedLabel {
public:
    std::shared_ptr<kel::Texture> paint(kel::AssetStore& assets, const std::vector<LabelPart>& parts);

private:
    std::vector<kel::Pixel> painted_;           // the last picture before padding
    std::vector<kel::Pixel> painting_;          // the new one, meanwhile
    std::shared_ptr<const kel::Texture> last_;  // the same, padded
};

// Reads ahead (AssetStore::readAhead) the pill and the art of `text`'s characters.
void readLabelArtAhead(kel::AssetStore& assets, const std::string& text);
// The art of `text`'s characters alone.
void readTextArtAhead(kel::AssetStore& assets, const std::string& text);

// The pill alone, as wide as paintLabel makes it for `parts`: the backing of a label
// whose text is painted again and again on nothing (Backing::None), as a child.
std::shared_ptr<kel::Texture> paintPill(kel::AssetStore& assets, const std::vector<LabelPart>& parts);

// A live object that shows labels, drawn at `order`.
kel::SceneObject& makeLabelObject(kel::Engine& engine, const std::string& name, int order);

// Shows `picture` on the label object, scaled uniformly to the largest size that fits
// `box` (world units) and centred in it.
void showLabel(kel::SceneObject& label, std::shared_ptr<kel::Texture> picture, kel::Bounds box);

// "m:ss", or "h:mm:ss" from an hour on.
std::string clockText(int seconds);
