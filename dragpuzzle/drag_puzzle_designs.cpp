/*
 * Builds the objects of the two pyramid scenes and hands the play scene's objects to its
 * controller through public pointers. The controller's start() uses these pointers, so they must
 * be filled before it runs.
 */
#include "dragpuzzle/drag_puzzle_designs.h"

#include "core/buttons.h"
#include "core/scene_parts.h"
#include "dragpuzzle/drag_puzzle_script.h"
#include "dragpuzzle/drag_puzzle_select_script.h"
#include "dragpuzzle/level_plan.h"
#include "dragpuzzle/navigation_button.h"
#include "dragpuzzle/pyramid_item_script.h"
#include "platform/engine/back_control.h"
#include "platform/engine/engine.h"

namespace {

// Items are drawn at minus their row; everything under them goes deeper.
constexpr int kBackground = -1000, kLine = -999, kButton = 10;

kel::SceneObject& navigationButton(kel::Engine& e, kel::SceneObject& object, const std::string& picture) {
    button(e, object, picture, kButton);
    object.add<NavigationButtonClickEvent>();
    return object;
}

// The type number picks both the template's name and its picture: type 3 is "item3" with
// "dragpuzzle/item_3".
kel::SceneObject& itemTemplate(kel::Engine& e, int type) {
    kel::SceneObject& item =
        spriteObject(e, e.createTemplate("item" + std::to_string(type)), "dragpuzzle/item_" + std::to_string(type), 0);
    // The round token fills 0.89 of the picture and sits 2 pixels above its centre.
    item.add<kel::CircleCollider>(0.57f, kel::Vec2{0, 0.02f});
    item.add<PyramidItemScript>();
    return item;
}

}  // namespace

void buildDragPuzzleSelect(kel::Engine& e) { e.createObject("DragPuzzleSelectController").add<DragPuzzleSelectScript>(); }

void buildDragPuzzle(kel::Engine& e) {
    auto& c = e.createObject("DragPuzzleController").add<DragPuzzleScript>();
    c.sceneBackground = &spriteObject(e, e.createObject("sceneBackground"), "dragpuzzle/background", kBackground);
    c.winLine = &spriteObject(e, e.createObject("winLine"), "dragpuzzle/line", kLine);
    // Templates are added in type order, because createPyramid uses an item's type as the index
    // into pull_types.
    for (int type = 0; type < kItemTemplateCount; ++type) c.pull_types.push_back(&itemTemplate(e, type));
    c.btnBack = &navigationButton(e, e.createObject("btnBack"), "btn_back");
    // The back key now clicks this button, so both ways out run the same handler.
    c.btnBack->add<kel::BackControl>();
    // These three are templates: the controller clones them when the game ends.
    c.btnHome = &navigationButton(e, e.createTemplate("btnHome"), "btn_home");
    c.btnNext = &navigationButton(e, e.createTemplate("btnNext"), "btn_next");
    c.btnTryAgain = &navigationButton(e, e.createTemplate("btnTryAgain"), "btn_retry");
}
