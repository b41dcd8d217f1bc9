#pragma once
#include "core/touch_button.h"

// A picture on the picture select scene: a click sends "SELECT_IMAGE_INDEX" with the
// picture's index and the world point of the touch.
class ImagePuzzleImageSelectScript : public kel::Cloneable<ImagePuzzleImageSelectScript, TouchButton> {
public:
    using ClickEventHandler = ButtonEventHandler;
    ClickEventHandler clickEventHandler;

    void setImgIndex(int index) { imgIndex = index; }
    int getImgIndex() const { return imgIndex; }
    void describe(nlohmann::json& fields) const override;

protected:
    ButtonEventHandler& clickEvent() override { return clickEventHandler; }
    const ButtonEventHandler& clickEvent() const override { return clickEventHandler; }
    void fill(ButtonClickEventArgs& args, kel::Vec2 worldPoint) const override {
        args.type = "SELECT_IMAGE_INDEX";
        args.value = imgIndex;
        args.clickPoint = worldPoint;
    }

private:
    int imgIndex = 0;
};
