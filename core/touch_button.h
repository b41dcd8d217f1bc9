#pragma once
#include <nlohmann/json_fwd.hpp>

#include "core/button_click_event_args.h"
#include "platform/engine/component.h"

// The behaviour all buttons share: every frame, a single touch that begins inside
// the object's hit area (its box collider grown to a fingertip's size) raises the
// click event, when it has listeners. A button
// that is its scene's back control (kel::BackControl) raises the same click, at its
// centre, when the back key is pressed. The classes differ only in what they put
// into the click.
class TouchButton : public kel::ScriptComponent {
public:
    void update() override;
    void onBackKey() override;
    bool takesTouches() const override { return takesTouches_; }
    // A button under a pop-up takes no touches while the pop-up is open.
    void setTakesTouches(bool value) { takesTouches_ = value; }
    void describe(nlohmann::json& fields) const override;

protected:
    virtual ButtonEventHandler& clickEvent() = 0;
    virtual const ButtonEventHandler& clickEvent() const = 0;
    virtual void fill(ButtonClickEventArgs& args, kel::Vec2 worldPoint) const = 0;

private:
    void click(kel::Vec2 worldPoint);

    bool takesTouches_ = true;
};

// A button whose listener list is called `btnEventHandler`.
class Button : public TouchButton {
public:
    ButtonEventHandler btnEventHandler;

protected:
    ButtonEventHandler& clickEvent() override { return btnEventHandler; }
    const ButtonEventHandler& clickEvent() const override { return btnEventHandler; }
};
