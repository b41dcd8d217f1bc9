#pragma once
#include <string>

#include "core/touch_button.h"

// The button family. Each class decides only the type and value of its clicks;
// a class's start values are set on its first frame and replace whatever was
// configured before.

// Sends what setClickParams() configured; never configured, type null and value 0.
class ButtonClickEvent : public kel::Cloneable<ButtonClickEvent, Button> {
public:
    void setClickParams(std::string type_, int value_) {
        type = std::move(type_);
        value = value_;
    }
    void describe(nlohmann::json& fields) const override;

    std::optional<std::string> type;
    int value = 0;

protected:
    void fill(ButtonClickEventArgs& args, kel::Vec2) const override {
        args.type = type;
        args.value = value;
    }
};

// Buttons with a fixed command word and value 0.
template <class Derived>
class CommandButton : public kel::Cloneable<Derived, Button> {
protected:
    void fill(ButtonClickEventArgs& args, kel::Vec2) const override { args.type = Derived::command; }
};

class BackBtnPuzzle15 : public CommandButton<BackBtnPuzzle15> {
public:
    static constexpr const char* command = "BACK";
};
class HomeButtonClick : public CommandButton<HomeButtonClick> {
public:
    static constexpr const char* command = "HOME";
};
class SounBtnPuzzle15 : public CommandButton<SounBtnPuzzle15> {
public:
    static constexpr const char* command = "SOUND";
};
class TryAgainPuzzle15BtnClick : public CommandButton<TryAgainPuzzle15BtnClick> {
public:
    static constexpr const char* command = "TRY_AGAIN";
};
class ImgJockerButtonClick : public CommandButton<ImgJockerButtonClick> {
public:
    static constexpr const char* command = "VIEW_IMG";
};

// Buttons that send the scene name they were given, with value 0.
template <class Derived>
class SceneButton : public kel::Cloneable<Derived, Button> {
public:
    void setBtnNavigation(std::string navigationScene_) { navigationScene = std::move(navigationScene_); }
    void describe(nlohmann::json& fields) const override;

    std::string navigationScene;

protected:
    void fill(ButtonClickEventArgs& args, kel::Vec2) const override { args.type = navigationScene; }
};

class NavigationButtonClickEvent : public SceneButton<NavigationButtonClickEvent> {};
class SelectSceneBtnScript : public SceneButton<SelectSceneBtnScript> {};

// Size buttons of the sliding puzzle: send `action_tyle` with `numTiles`.
class Puzzle15SelectnumberClick : public kel::Cloneable<Puzzle15SelectnumberClick, Button> {
public:
    void start() override { setStartValues(1, "SelectScene"); }
    void describe(nlohmann::json& fields) const override;

protected:
    void setStartValues(int tiles, std::string action) {
        numTiles = tiles;
        action_tyle = std::move(action);
    }
    void fill(ButtonClickEventArgs& args, kel::Vec2) const override {
        args.type = action_tyle;
        args.value = numTiles;
    }

    int numTiles = 0;
    std::string action_tyle;
};

template <class Derived, int Tiles>
class Puzzle15SizeButton : public kel::Cloneable<Derived, Puzzle15SelectnumberClick> {
public:
    void start() override { this->setStartValues(Tiles, "Puzzle15Scene"); }
};

class puzzle15x3 : public Puzzle15SizeButton<puzzle15x3, 3> {};
class puzzle15x4 : public Puzzle15SizeButton<puzzle15x4, 4> {};
class puzzle15x5 : public Puzzle15SizeButton<puzzle15x5, 5> {};
class puzzle15x6 : public Puzzle15SizeButton<puzzle15x6, 6> {};
class Puzzle15BackButtonScript : public kel::Cloneable<Puzzle15BackButtonScript, Puzzle15SelectnumberClick> {
public:
    void start() override { setStartValues(1, "SelectScene"); }
};

// Grid-size buttons of the picture puzzle: send `click_type` with `click_value`.
class SelecImageSizeClickBase : public kel::Cloneable<SelecImageSizeClickBase, Button> {
public:
    void start() override { setStartValues("", 4); }
    void setGridSize(int value) { click_value = value; }
    void describe(nlohmann::json& fields) const override;

protected:
    void setStartValues(std::string type, int value) {
        click_type = std::move(type);
        click_value = value;
    }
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
    void start() override { this->setStartValues("GRID_SIZE", Size); }
};

class Image4x4PuzzleBtnScript : public ImageGridSizeButton<Image4x4PuzzleBtnScript, 4> {};
class Image5x5PuzzleBtnScript : public ImageGridSizeButton<Image5x5PuzzleBtnScript, 5> {};
class Image6x6PuzzleBtnScript : public ImageGridSizeButton<Image6x6PuzzleBtnScript, 6> {};
class Image7x7PuzzleBtnScript : public ImageGridSizeButton<Image7x7PuzzleBtnScript, 7> {};
class ImgBackBtnScript : public kel::Cloneable<ImgBackBtnScript, SelecImageSizeClickBase> {
public:
    void start() override { setStartValues("SelectScene", 7); }
};
