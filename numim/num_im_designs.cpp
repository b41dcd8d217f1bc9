/*
 * Builds the objects of the select and play scenes and hands them to each scene's controller
 * script through its pointer fields. What createObject makes stands in the scene and is used by
 * the script directly; what createTemplate makes is a pattern the script clones when it needs one.
 * No click is handled here and no final size or place is set: the scripts do both in start() or
 * later, so a field left unset here is a null pointer there.
 */
#include "numim/num_im_designs.h"

#include "core/buttons.h"
#include "core/scene_parts.h"
#include "numim/num_im_idle_script.h"
#include "numim/num_im_select_script.h"
#include "numim/num_im_sprite_script.h"
#include "platform/engine/back_control.h"
#include "platform/engine/engine.h"
#include "platform/engine/sprite_renderer.h"

namespace {

std::string animal(int k) { return "numim/animal_" + std::to_string(k); }

// A button the scripts can listen to: they fetch ButtonClickEvent from the object or its clone,
// give it a type and a value, and subscribe their handler.
kel::SceneObject& clickButton(kel::Engine& e, kel::SceneObject& object, const std::string& picture, int order) {
    button(e, object, picture, order);
    object.add<ButtonClickEvent>();
    return object;
}

}  // namespace

void buildNumImSelectScene(kel::Engine& e) {
    // Drawing orders: background, pictures 0 and their locks 1, pop-up, buttons.
    auto& c = e.createObject("NumImSelectController").add<NumImSelectScript>();
    c.sceneBackground = &spriteObject(e, e.createObject("sceneBackground"), "numim/background", -10);
    c.popUpBackgroundPrefab = &spriteObject(e, e.createTemplate("popUpBackground"), "popup", 5);
    // Index i stands for size i + 3, so 0 … 3 give the pictures grid_3 … grid_6; the select script
    // counts sizes by the same offset.
    for (int i = 0; i < 4; ++i)
        c.selecGridSizeBtns[static_cast<std::size_t>(i)] =
            &clickButton(e, e.createObject("btnGrid" + std::to_string(i + 3)), "grid_" + std::to_string(i + 3), 6);
    c.btnBackPrefab = &clickButton(e, e.createTemplate("btnBack"), "btn_back", 10);
    c.btnBackPrefab->add<kel::BackControl>();
    for (int k = 0; k < NumImSelectScript::kPictures; ++k)
        c.animals_arr[static_cast<std::size_t>(k)] =
            &clickButton(e, e.createTemplate("animal" + std::to_string(k)), animal(k), 0);
    c.lockIcon = &spriteObject(e, e.createTemplate("lockIcon"), "lock", 1);
}

void buildNumImIdle(kel::Engine& e) {
    // Drawing orders: background, tile frames 1, pieces 2, frame borders 3, buttons 10,
    // the win buttons 20, the hint picture 50.
    auto& c = e.createObject("NumImController").add<NumImIdleScript>();
    c.sceneBackground = &spriteObject(e, e.createObject("sceneBackground"), "numim/background", 0);
    for (int k = 0; k < NumImIdleScript::kPictures; ++k) {
        kel::SceneObject& p = spriteObject(e, e.createObject("animal" + std::to_string(k)), animal(k), 0);
        p.setActive(false);  // only read from
        c.animals_arr[static_cast<std::size_t>(k)] = &p;
    }
    // The tile carries its own script instead of ButtonClickEvent; the play script reads it as a
    // SlidingTile. Its border is a child, so a clone brings it along, drawn over the piece of
    // order 2.
    kel::SceneObject& tile = button(e, e.createTemplate("pullSprite"), "numim/frame", 1);
    tile.setTag("NumImSprite");
    tile.add<NumImSpriteScript>();
    kel::SceneObject& border = spriteObject(e, e.createTemplate("frameBorder"), "numim/frame_overlay", 3);
    border.setParent(&tile);
    c.pullSprite = &tile;
    kel::SceneObject& empty = button(e, e.createTemplate("emptySprite"), "numim/empty", 1);
    empty.setTag("Empty");
    empty.add<NumImSpriteScript>();
    c.emptySprite = &empty;
    // No picture yet: each clone gets its own cut piece as sprite.
    c.spriteImgHolder = &e.createTemplate("spriteImgHolder");
    c.spriteImgHolder->add<kel::SpriteRenderer>().order = 2;

    c.playBtnPrefab = &clickButton(e, e.createTemplate("btnPlay"), "btn_play_wide", 10);
    c.btnBack = &clickButton(e, e.createObject("btnBack"), "btn_back", 10);
    c.btnBack->add<kel::BackControl>();
    c.btnViewImg = &clickButton(e, e.createObject("btnViewImg"), "btn_hint_3", 10);
    for (int hints = 0; hints <= 3; ++hints) {
        kel::SceneObject& look = spriteObject(e, e.createObject("hintLook" + std::to_string(hints)),
                                              "btn_hint_" + std::to_string(hints), 10);
        // Kept inactive, since the play script only copies its sprite to btnViewImg.
        look.setActive(false);
        c.img_jocker_arr[static_cast<std::size_t>(hints)] = &look;
    }
    c.emptyCenterDiv = &e.createTemplate("hintPicture");
    c.emptyCenterDiv->add<kel::SpriteRenderer>().order = 50;
    c.btnHomePrefab = &clickButton(e, e.createTemplate("btnHome"), "btn_home", 20);
    c.btnNextPrefab = &clickButton(e, e.createTemplate("btnNext"), "btn_next", 20);
}
