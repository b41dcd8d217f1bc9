/*
 * Defines the buttons of the picture puzzle as a type and a value that each class sets in start()
 * and fill() copies into the click's arguments.
 */
#pragma once
#include <string>

#include "core/buttons.h"

// The picture puzzle's own buttons.

class ImgJockerButtonClick : public CommandButton<ImgJockerButtonClick> {
public:
    static constexpr const char* command = "VIEW_IMG";
};

// Grid-size buttons of the picture puzzle: send `click_type` with `click_value`.
class SelecImageSizeClickBase : public kel::Cloneable<SelecImageSizeClickBase, Button> {
public:
    void start() override { setStartValues("", 4); }
    // Call this after start(), which overwrites click_value.
    void setGridSize(int value) { click_value = value; }
    void describe(nlohmann::json& fields) const override;

protected:
    void setStartValues(std::string type, int value) {
        click_type = std::move(type);
        click_value = value;
    }
    // Reads the fields when called, so a changed grid size goes out with the next fill. The
    // position is not used.
    void fill(ButtonClickEventArgs& args, kel::Vec2) const override {
        args.type = click_type;
        args.value = click_value;
    }

    std::string click_type;
    int click_value = 0;
};

template <class Derived, int Size>
class ImageGridSizeButton : public kel::Cloneable<Derived, SelecImageSizeClickBase> {
public:
    // The this-> is required: the base class depends on Derived, so the plain name would not be
    // looked up there.
    void start() override { this->setStartValues("GRID_SIZE", Size); }
};

class Image4x4PuzzleBtnScript : public ImageGridSizeButton<Image4x4PuzzleBtnScript, 4> {};
class Image5x5PuzzleBtnScript : public ImageGridSizeButton<Image5x5PuzzleBtnScript, 5> {};
class Image6x6PuzzleBtnScript : public ImageGridSizeButton<Image6x6PuzzleBtnScript, 6> {};
class Image7x7PuzzleBtnScript : public ImageGridSizeButton<Image7x7PuzzleBtnScript, 7> {};
// Reuses the type and value pair to send a scene command instead of a size.
class ImgBackBtnScript : public kel::Cloneable<ImgBackBtnScript, SelecImageSizeClickBase> {
public:
    void start() override { setStartValues("SelectScene", 7); }
};
