#include "menu/coming_soon_design.h"

#include "core/buttons.h"
#include "menu/coming_soon_script.h"

kel::SceneDesign comingSoonScene(std::string badgePicture) {
    return [badgePicture](kel::Engine& engine) {
        kel::SceneObject& background = engine.createObject("background");
        background.add<kel::SpriteRenderer>(engine.assets().sprite("menu_background"), 0);

        kel::SceneObject& badge = engine.createObject("badge");
        badge.add<kel::SpriteRenderer>(engine.assets().sprite(badgePicture), 5);

        kel::SceneObject& back = engine.createObject("backButton");
        auto& renderer = back.add<kel::SpriteRenderer>(engine.assets().sprite("btn_back"), 10);
        back.add<kel::BoxCollider>(kel::Vec2{renderer.sprite->rect.w / 100, renderer.sprite->rect.h / 100});
        back.add<NavigationButtonClickEvent>();

        auto& controller = engine.createObject("ComingSoonController").add<ComingSoonScript>();
        controller.background = &background;
        controller.badge = &badge;
        controller.backButton = &back;
    };
}
