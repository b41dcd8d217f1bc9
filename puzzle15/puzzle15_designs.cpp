/*
 * Builds the objects of the sliding puzzle's scenes and hands pointers to them to each scene's
 * controller script. What createObject makes is in the scene from the start. What createTemplate
 * makes is a pattern that Puzzle15Script clones: tiles and plates when it lays the board, the cup
 * and its buttons at a win. The prepare scene is given nothing but its controller.
 */
#include "puzzle15/puzzle15_designs.h"

#include "core/buttons.h"
#include "core/scene_parts.h"
#include "platform/engine/back_control.h"
#include "platform/engine/engine.h"
#include "puzzle15/pull_script.h"
#include "puzzle15/puzzle15_buttons.h"
#include "puzzle15/puzzle15_script.h"
#include "puzzle15/puzzle15_select_script.h"

namespace {

// Drawing orders: background, table, tiles, plates (5), buttons, win screen.
constexpr int kTable = 1, kTile = 2, kButton = 10, kCup = 20;

// The numbered tile and the empty cell both come from here, so the empty cell has a collider and a
// PullScript too and differs only by name, picture and tag.
kel::SceneObject& tileTemplate(kel::Engine& e, const char* name, const char* picture, const char* tag) {
    kel::SceneObject& t = spriteObject(e, e.createTemplate(name), picture, kTile);
    t.setTag(tag);
    addBoxCollider(t);
    t.add<PullScript>();
    return t;
}

}  // namespace

void buildPuzzle15SelectScene(kel::Engine& e) {
    auto& controller = e.createObject("Puzzle15SelectController").add<Puzzle15SelectScript>();
    controller.background = &spriteObject(e, e.createObject("background"), "puzzle15/background", 0);
    kel::SceneObject& badge = spriteObject(e, e.createObject("badge"), "btn_puzzle15", kButton);
    badge.setLocalScale({0.5f, 0.5f, 1});
    badge.setPosition({0, 3.3f, 0});
    const char* sizes[] = {"size_3", "size_4", "size_5", "size_6"};
    for (int i = 0; i < 4; ++i) {
        // The index plus 3 is the board's side: index 0 makes btnSize3 with the picture size_3 and
        // has to get puzzle15x3 below.
        kel::SceneObject& b = button(e, e.createObject(std::string("btnSize") + std::to_string(i + 3)), sizes[i]);
        // The side is part of each script's type, so the loop's number cannot simply be passed on.
        // A new size needs a case here, a picture in `sizes` and a slot in the controller's btns.
        switch (i) {
            case 0: b.add<puzzle15x3>(); break;
            case 1: b.add<puzzle15x4>(); break;
            case 2: b.add<puzzle15x5>(); break;
            default: b.add<puzzle15x6>(); break;
        }
        controller.btns[static_cast<std::size_t>(i)] = &b;
    }
    controller.backButton = &button(e, e.createObject("backButton"), "btn_back");
    controller.backButton->add<Puzzle15BackButtonScript>();
    controller.backButton->add<kel::BackControl>();
}

void buildPuzzle15Scene(kel::Engine& e) {
    auto& c = e.createObject("Puzzle15Controller").add<Puzzle15Script>();
    c.scene_background = &spriteObject(e, e.createObject("scene_background"), "puzzle15/background", 0);
    c.table_backgroun = &spriteObject(e, e.createObject("table_backgroun"), "puzzle15/table", kTable);
    c.btnBack = &button(e, e.createObject("btnBack"), "btn_back");
    c.btnBack->add<BackBtnPuzzle15>();
    c.btnBack->add<kel::BackControl>();
    c.btnSound = &button(e, e.createObject("btnSound"), "btn_sound_on");
    c.btnSound->add<SounBtnPuzzle15>();
    // Only the sprite of the sound-off object is used; it stays hidden.
    c.btnSoundOff = &spriteObject(e, e.createObject("btnSoundOff"), "btn_sound_off", kButton);
    c.btnSoundOff->setActive(false);

    c.winCup = &spriteObject(e, e.createTemplate("winCup"), "cup", kCup);
    // One above the cup (21 over 20), so that the cup does not cover the buttons, and still under
    // the result figures, which Puzzle15Script draws at 22.
    c.btnHome = &button(e, e.createTemplate("btnHome"), "btn_home", kCup + 1);
    c.btnHome->add<HomeButtonClick>();
    c.btnTryAgain = &button(e, e.createTemplate("btnTryAgain"), "btn_retry", kCup + 1);
    c.btnTryAgain->add<TryAgainPuzzle15BtnClick>();
    c.winSound = &soundObject(e, "winSound", "win");

    c.pullSprite = &tileTemplate(e, "pullSprite", "puzzle15/tile", "Pull");
    c.emptyPull = &tileTemplate(e, "emptyPull", "puzzle15/empty", "Empty");
    // The index has to stay equal to the number on the plate, since buildTiles() looks plates up
    // by the tile's number. Plate 0 goes on the empty cell, so it must exist as well.
    for (int k = 0; k < Puzzle15Script::kPlates; ++k)
        c.wood_numbers[static_cast<std::size_t>(k)] = &spriteObject(
            e, e.createTemplate("plate" + std::to_string(k)), "puzzle15/plate_" + std::to_string(k), 5);
    c.soundMovePull = &soundObject(e, "soundMovePull", "slide");
}

void buildPuzzle15Prepare(kel::Engine& e) { e.createObject("Puzzle15PrepareController").add<Puzzle15PrepareScript>(); }
