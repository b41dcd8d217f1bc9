/*
 * Creates the objects of the picture puzzle's select and play scenes and stores pointers to them
 * in the public fields of each scene's controller. The play controller clones its templates later,
 * when it knows the picture and the grid size or when the game is won. Its fields must be filled
 * before its start() runs, because start() dereferences them without a check.
 */
#include "imagepuzzle/image_puzzle_designs.h"

#include "core/buttons.h"
#include "core/scene_parts.h"
#include "imagepuzzle/image_puzzle_buttons.h"
#include "imagepuzzle/image_puzzle_idle_script.h"
#include "imagepuzzle/image_puzzle_select_script.h"
#include "imagepuzzle/small_img_script.h"
#include "platform/engine/collider.h"
#include "platform/engine/back_control.h"
#include "platform/engine/engine.h"
#include "platform/engine/sprite_renderer.h"

namespace {

// Drawing orders: background, pictures and tiles (a dragged tile 5), locks 10,
// pop-up 20, buttons 30, the cup 40, the hint picture 50.
constexpr int kPicture = 1, kPopUp = 20, kButton = 30, kCup = 40, kHint = 50;

// The same k indexes cities_arr and cities_array, so a picture number means the same image in both
// scenes.
std::string city(int k) { return "imagepuzzle/city_" + std::to_string(k); }

// Script and size must agree: size picks the object name and the look, while Script fixes the
// value a click sends. The order is 21, one above the pop-up.
template <class Script>
kel::SceneObject& gridSizeButton(kel::Engine& e, int size) {
    kel::SceneObject& b = button(e, e.createObject("btnGrid" + std::to_string(size)), "grid_" + std::to_string(size),
                                 kPopUp + 1);
    b.add<Script>();
    return b;
}

}  // namespace

void buildImagePuzzleSelect(kel::Engine& e) {
    auto& c = e.createObject("ImagePuzzleSelectController").add<ImagePuzzleSelectScript>();
    c.sceneBackground = &spriteObject(e, e.createObject("sceneBackground"), "imagepuzzle/background", 0);
    for (int k = 0; k < ImagePuzzleSelectScript::kPictures; ++k)
        c.cities_arr[static_cast<std::size_t>(k)] = &button(e, e.createObject("city" + std::to_string(k)), city(k), kPicture);
    c.lockIcon = &spriteObject(e, e.createTemplate("lockIcon"), "lock", 10);
    c.lockIcon->setLocalScale({1.5f, 1.5f, 1});
    c.popUpBackground = &spriteObject(e, e.createObject("popUpBackground"), "popup", kPopUp);
    // Entry i holds the button for grid size i + 4.
    c.selecGridSizeBtns = {&gridSizeButton<Image4x4PuzzleBtnScript>(e, 4), &gridSizeButton<Image5x5PuzzleBtnScript>(e, 5),
                           &gridSizeButton<Image6x6PuzzleBtnScript>(e, 6), &gridSizeButton<Image7x7PuzzleBtnScript>(e, 7)};
    c.btnBack = &button(e, e.createObject("btnBack"), "btn_back", kButton);
    c.btnBack->add<ImgBackBtnScript>();
    c.btnBack->add<kel::BackControl>();
}

void buildImagePuzzleIdle(kel::Engine& e) {
    auto& c = e.createObject("ImagePuzzleController").add<ImagePuzzleIdleScript>();
    c.sceneBackground = &spriteObject(e, e.createObject("sceneBackground"), "imagepuzzle/background", 0);
    // The pictures are only read from, never shown.
    for (int k = 0; k < ImagePuzzleIdleScript::kPictures; ++k) {
        // ImagePuzzleIdleScript::picture() takes the texture from these renderers, so the objects
        // must stay in place although they are inactive.
        kel::SceneObject& p = spriteObject(e, e.createObject("city" + std::to_string(k)), city(k), kPicture);
        p.setActive(false);
        c.cities_array[static_cast<std::size_t>(k)] = &p;
    }
    // Sprite and collider size are left open because they depend on the picture and the grid;
    // generateGrid sets them on each clone. It uses all three components unchecked, so none may be
    // dropped here.
    kel::SceneObject& tile = e.createTemplate("emptySprite");
    tile.add<kel::SpriteRenderer>();
    tile.add<kel::BoxCollider>();
    tile.add<SmallImgScript>();
    c.emptySprite = &tile;

    c.btnBack = &button(e, e.createObject("btnBack"), "btn_back", kButton);
    c.btnBack->add<BackBtnPuzzle15>();
    c.btnBack->add<kel::BackControl>();
    // Entries 0 to 2 only lend their sprites, which are copied onto the live button as the looks
    // run down.
    for (int hints = 0; hints < 3; ++hints) {
        kel::SceneObject& look = spriteObject(e, e.createObject("hintLook" + std::to_string(hints)),
                                              "btn_hint_" + std::to_string(hints), kButton);
        look.setActive(false);
        c.img_jocker_arr[static_cast<std::size_t>(hints)] = &look;
    }
    // The clickable button must stay the last entry, since hintButton() returns back(). Its own
    // sprite is the look for three hints left.
    c.img_jocker_arr[3] = &button(e, e.createObject("btnHint"), "btn_hint_3", kButton);
    c.img_jocker_arr[3]->add<ImgJockerButtonClick>();

    // The picture itself is set in showOrderPicture, once the chosen one is known.
    c.emptyCenterDiv = &e.createTemplate("hintPicture");
    c.emptyCenterDiv->add<kel::SpriteRenderer>().order = kHint;
    c.playBtnPrefab = &button(e, e.createTemplate("btnPlay"), "btn_play_wide", kButton);
    // Carries no command yet; setUI gives the clone PLAY_GAME.
    c.playBtnPrefab->add<ButtonClickEvent>();
    c.btnHome = &button(e, e.createTemplate("btnHome"), "btn_home", kButton);
    c.btnHome->add<HomeButtonClick>();
    c.btnTryAgain = &button(e, e.createTemplate("btnTryAgain"), "btn_retry", kButton);
    c.btnTryAgain->add<TryAgainPuzzle15BtnClick>();
    c.goldCup = &spriteObject(e, e.createTemplate("goldCup"), "cup", kCup);
    c.soundMove = &soundObject(e, "soundMove", "swap");
    c.soundWin = &soundObject(e, "soundWin", "win");
}
