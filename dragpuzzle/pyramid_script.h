#pragma once
#include <string>
#include <vector>

namespace kel {
class SceneObject;
}

// One pyramid: rows of items, row 0 on top. The topmost row with items left is the
// active one (alpha 1), the row under it is faint (alpha 0.3), deeper rows are
// hidden (alpha 0). Picking the last item of the active row activates the next.
class PyramidScript {
public:
    explicit PyramidScript(std::string pyramid_name_) : pyramid_name(std::move(pyramid_name_)) {}

    // Adds a freshly cloned item (its record already set) to its row, with its starting alpha.
    void addItemInPyramid(kel::SceneObject& item);
    // One item of this pyramid was picked.
    void onPyramidItemClick(int row_index);
    // Brings a freshly built pyramid to a row reached in an earlier game on the same
    // board: the rows down to it are lit and their items listen, the next is faint.
    void resumeAtRow(int row, int itemsLeft);
    const std::string& getName() const { return pyramid_name; }

    int activeRowIndex() const { return active_row_index; }
    int activeItemCount() const { return active_item_count; }
    const std::vector<std::vector<kel::SceneObject*>>& allItems() const { return all_items; }

private:
    void setAlphaToNewActiwRow();

    std::string pyramid_name;
    int active_row_index = 0;
    int active_item_count = 0;
    std::vector<std::vector<kel::SceneObject*>> all_items;
};
