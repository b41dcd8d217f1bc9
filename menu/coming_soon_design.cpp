/*
 * Returns a builder that holds its own copy of the badge name, so it can run after comingSoonScene
 * has returned. It fills the controller's three object pointers, which start() uses without a null
 * check.
 */
#include "menu/coming_soon_design.h"

#include "core/buttons.h"
#include "core/scene_parts.h"
#include "menu/coming_soon_script.h"

kel::SceneDesign comingSoonScene(std::string badgePicture) {
    return [badgePicture](kel::Engine& engine) {
        auto& controller = engine.createObject("ComingSoonController").add<ComingSoonScript>();
        controller.background = &spriteObject(engine, engine.createObject("background"), "menu_background", 0);
        controller.badge = &spriteObject(engine, engine.createObject("badge"), badgePicture, 5);
        controller.backButton = &button(engine, engine.createObject("backButton"), "btn_back");
        controller.backButton->add<NavigationButtonClickEvent>();
    };
}
