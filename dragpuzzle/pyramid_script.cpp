/*
 * Keeps the rows of one pyramid and decides which of them is lit and playable. Items are added row
 * by row, each pick lowers the count of the active row, and at zero the next row is lit and its
 * items are told the new index. resumeAtRow sets the same state directly.
 */
#include "dragpuzzle/pyramid_script.h"

#include "dragpuzzle/pyramid_item_script.h"
#include "platform/engine/engine.h"
#include "platform/engine/sprite_renderer.h"

namespace {

void setAlpha(kel::SceneObject& item, float alpha) { item.get<kel::SpriteRenderer>()->color.a = alpha; }

}  // namespace

void PyramidScript::addItemInPyramid(kel::SceneObject& item) {
    const int row = item.get<PyramidItemScript>()->item_data().getRow();
    // Rows must arrive in order: adding row 2 while only row 0 exists opens no new row, and at()
    // throws std::out_of_range.
    if (static_cast<int>(all_items.size()) == row) all_items.emplace_back();
    all_items.at(static_cast<std::size_t>(row)).push_back(&item);
    if (row == 0) ++active_item_count;
    setAlpha(item, row == 0 ? 1.0f : row == 1 ? 0.3f : 0.0f);
}

void PyramidScript::onPyramidItemClick(int) {
    --active_item_count;
    // With three items the count goes 2, 1, 0, and the third pick moves on.
    if (active_item_count <= 0) {
        ++active_row_index;
        setAlphaToNewActiwRow();
    }
}

void PyramidScript::setAlphaToNewActiwRow() {
    if (active_row_index >= static_cast<int>(all_items.size())) return;
    const auto& row = all_items[static_cast<std::size_t>(active_row_index)];
    active_item_count = static_cast<int>(row.size());
    for (kel::SceneObject* item : row) {
        setAlpha(*item, 1.0f);
        item->get<PyramidItemScript>()->setActiveRowIndex(active_row_index);
    }
    if (active_row_index + 1 < static_cast<int>(all_items.size()))
        for (kel::SceneObject* item : all_items[static_cast<std::size_t>(active_row_index) + 1]) setAlpha(*item, 0.3f);
}

void PyramidScript::resumeAtRow(int row, int itemsLeft) {
    active_row_index = row;
    active_item_count = itemsLeft;
    for (std::size_t r = 0; r < all_items.size(); ++r) {
        const int distance = static_cast<int>(r) - row;
        for (kel::SceneObject* item : all_items[r]) {
            setAlpha(*item, distance <= 0 ? 1.0f : distance == 1 ? 0.3f : 0.0f);
            // Each row gets its own index, so unpicked items listen. Writing the field directly
            // leaves allow_to_click as it was, unlike setActiveRowIndex.
            if (distance <= 0) item->get<PyramidItemScript>()->active_row_index = static_cast<int>(r);
        }
    }
}
