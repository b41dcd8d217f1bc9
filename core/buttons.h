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
class TryAgainPuzzle15BtnClick : public CommandButton<TryAgainPuzzle15BtnClick> {
public:
    static constexpr const char* command = "TRY_AGAIN";
};

// Buttons that send the scene name they were given, with value 0.
class SceneButton : public Button {
public:
    void setBtnNavigation(std::string navigationScene_) { navigationScene = std::move(navigationScene_); }
    void describe(nlohmann::json& fields) const override;

    std::string navigationScene;

protected:
    void fill(ButtonClickEventArgs& args, kel::Vec2) const override { args.type = navigationScene; }
};
