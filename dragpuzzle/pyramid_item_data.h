/*
 * Pairs a pyramid item's name, row and type index with a pointer to its scene object, and wraps a
 * copy of that record for click listeners.
 */
#pragma once
#include <string>

namespace kel {
class SceneObject;
}

// The record of one pyramid item; unchanged after construction.
class PyramidItemData {
public:
    PyramidItemData() = default;
    PyramidItemData(std::string pyramid_name, int row, int type_index, kel::SceneObject* scene_object)
        : pyramid_name_(std::move(pyramid_name)), row_(row), type_index_(type_index), scene_object_(scene_object) {}

    int getTypeIndex() const { return type_index_; }
    kel::SceneObject* getSceneObject() const { return scene_object_; }
    const std::string& getPyramidName() const { return pyramid_name_; }
    int getRow() const { return row_; }

private:
    std::string pyramid_name_;
    int row_ = 0;
    int type_index_ = 0;
    // Not owned: nothing here deletes the object, so whoever uses the pointer must know the object
    // still exists.
    kel::SceneObject* scene_object_ = nullptr;
};

// What an item's click carries.
struct PyramidItemlClickEventArgs {
    PyramidItemData data;
};
