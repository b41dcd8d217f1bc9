/*
 * Sets up the select scene and turns touches into the choice of size and picture that the play
 * scene reads from GameModel. start() first makes fresh user data with no size chosen, then the
 * back button, the size pop-up and the 3×3 pictures, which take no touches yet. A size click
 * stores the size, removes the pop-up and lets the pictures take touches; a click on an open
 * picture stores its index and loads the play scene. The four size buttons belong to the scene
 * itself, while the pop-up's background and the pictures are clones.
 */
#include "numim/num_im_select_script.h"

#include <nlohmann/json.hpp>

#include "core/board_counts.h"
#include "core/buttons.h"
#include "core/game_model.h"
#include "core/game_scenes.h"
#include "core/layout.h"
#include "core/progress_files.h"
#include "core/rounding.h"
#include "core/stats_file.h"
#include "platform/engine/engine.h"
#include "platform/engine/sprite_renderer.h"

void NumImSelectScript::start() {
    getSetUserData();
    setUI();
    setGridSizeButtons();
    generateGrid();
    // After setGridSizeButtons(), as each box is laid out from its button's size and place.
    showSizeBests();
    // What the play scene draws that this screen does not.
    for (const char* picture : {"numim/frame", "numim/frame_overlay", "numim/empty", "btn_hint_3", "btn_play_wide"})
        engine().assets().warm(picture);
}

void NumImSelectScript::showSizeBests() {
    // Across the lower rim of each size button and a little wider (the buttons stand
    // 0.2 W apart and are 0.15 W wide), over the pop-up's buttons (6); they go with the
    // buttons when the pop-up closes.
    const BestTable bests = loadBests(engine());
    for (std::size_t i = 0; i < selecGridSizeBtns.size(); ++i) {
        kel::SceneObject& b = *selecGridSizeBtns[i];
        const int size = static_cast<int>(i) + 3;
        b.add<BoardBest>().show(bestOf(bests, boardKey("numim", size)), bestBoxUnder(b, 1.3f), 7);
    }
}

void NumImSelectScript::getSetUserData() {
    size_is_clicked = false;
    auto data = std::make_shared<NumImUserData>();
    data->max_level(ProgressFiles::NUMIM_PICTURES);
    // No size chosen yet: readyForNewScreen() and the picture click both test for a negative size.
    data->grid_size(-1);
    data->selected_img_index(0);
    data->level(playableLevel(loadProgressLevel(engine(), ProgressFiles::NUMIM_FILE, ProgressFiles::NUMIM_KEY)));
    GameModel::numImuserData(std::move(data));
}

void NumImSelectScript::setUI() {
    btnBack = &engine().clone(*btnBackPrefab);
    placeInCorner(*btnBack, Corner::TopLeft);
    auto* back = btnBack->get<ButtonClickEvent>();
    back->setClickParams("BACK", 1);
    back->btnEventHandler.subscribe(this, &NumImSelectScript::onBtnClick);
    stretchOverScene(*sceneBackground);
}

void NumImSelectScript::setGridSizeButtons() {
    popUpBackground = &engine().clone(*popUpBackgroundPrefab);
    const float p = roundToDecimals(GameModel::calculateWidthBaceSceneWidth(*popUpBackground, 50), 2);
    popUpBackground->setLocalScale({p, p, 1});
    // The first button's scale serves all four: 15 percent of the scene's width.
    const float f = GameModel::calculateWidthBaceSceneWidth(*selecGridSizeBtns[0], 15);
    // A tenth of the scene's width each way from the middle: at width 10, sizes 3 and 4 stand at
    // (−1, 1) and (1, 1), sizes 5 and 6 at (−1, −1) and (1, −1).
    const float a = GameModel::scene_unit_w() / 100 * 10;
    const kel::Vec3 places[] = {{-a, a, 0}, {a, a, 0}, {-a, -a, 0}, {a, -a, 0}};
    for (std::size_t i = 0; i < selecGridSizeBtns.size(); ++i) {
        kel::SceneObject& b = *selecGridSizeBtns[i];
        b.setLocalScale({f, f, 1});
        b.setPosition(places[i]);
        auto* button = b.get<ButtonClickEvent>();
        button->setClickParams("GRID_SIZE", static_cast<int>(i) + 3);
        button->btnEventHandler.subscribe(this, &NumImSelectScript::onBtnClick);
    }
}

void NumImSelectScript::generateGrid() {
    const int level = GameModel::numImuserData()->level();
    const float w = GameModel::scene_unit_w();
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const int i = r * columns + c;
            kel::SceneObject& picture = engine().clone(*animals_arr.at(static_cast<std::size_t>(i)));
            const float s = roundToDecimals(GameModel::calculateWidthBaceSceneWidth(picture, 24), 2);
            picture.setLocalScale({s, s, 1});
            // Levels count from 1: at level 4 the pictures 0 … 3 are open, and i = 4 is the first
            // with a lock.
            if (level < i + 1) {
                kel::SceneObject& lock = engine().clone(*lockIcon);
                lock.get<kel::SpriteRenderer>()->order = 1;
                // Made a child before the picture is placed, so that the lock moves with it.
                lock.setParent(&picture);
            }
            auto* button = picture.get<ButtonClickEvent>();
            button->setClickParams("SELECT_IMAGE_INDEX", i);
            button->setTakesTouches(false);  // until a size is chosen: the pop-up covers the pictures
            // Kept in index order, so that a click's value finds its picture.
            pictures_.push_back(&picture);
            button->btnEventHandler.subscribe(this, &NumImSelectScript::onBtnClick);
            // Steps of 0.31 W with pictures 0.24 W wide leave gaps of 0.07 W; row 0 is the top
            // one.
            picture.setPosition({0.31f * w * static_cast<float>(c - 1), 0.31f * w * static_cast<float>(1 - r), 0});
        }
    }
}

void NumImSelectScript::onBtnClick(kel::ScriptComponent&, ButtonClickEventArgs& args) {
    if (!args.type) return;
    const std::string& type = *args.type;
    NumImUserData& data = *GameModel::numImuserData();
    if (type == "GRID_SIZE") {
        data.grid_size(args.value);
        removePopUpButtons();
        for (kel::SceneObject* p : pictures_) p->get<ButtonClickEvent>()->setTakesTouches(true);
        // The size touch reaches no picture under the pop-up (a touch has one target),
        // so the next picture click is the player's own and passes.
        size_is_clicked = false;
    } else if (type == "SELECT_IMAGE_INDEX") {
        const bool was = size_is_clicked;
        size_is_clicked = !was;
        if (was) return;  // every other picture click before a size
        if (data.grid_size() < 0) return;
        // The lock is only a picture, so the level is tested here as well: index 4 at level 4 is
        // turned away.
        if (args.value + 1 > data.level()) return;
        data.selected_img_index(args.value);
        // The play scene cuts the picture into its tiles and paints its band.
        engine().assets().readAhead(
            pictures_.at(static_cast<std::size_t>(args.value))->get<kel::SpriteRenderer>()->sprite->texture->name());
        readCountsBandAhead(engine().assets());
        engine().loadScene(GameScenes::NUMIM_IDLE);
    } else if (type == "BACK") {
        engine().loadScene(GameScenes::SELECT_SCENE);
    }
}

void NumImSelectScript::removePopUpButtons() {
    if (popUpBackground) engine().destroy(*popUpBackground);
    popUpBackground = nullptr;
    // By reference, so that the array itself loses the pointers; a null entry is skipped, and a
    // second call does nothing.
    for (kel::SceneObject*& b : selecGridSizeBtns) {
        if (!b) continue;
        b->get<ButtonClickEvent>()->btnEventHandler.unsubscribe(this, &NumImSelectScript::onBtnClick);
        engine().destroy(*b);
        b = nullptr;
    }
}

void NumImSelectScript::describe(nlohmann::json& fields) const {
    fields["rows"] = rows;
    fields["columns"] = columns;
    fields["size_is_clicked"] = size_is_clicked;
    if (const auto& d = GameModel::numImuserData()) {
        fields["level"] = d->level();
        fields["grid_size"] = d->grid_size();
    }
}

bool NumImSelectScript::readyForNewScreen() const {
    // Building again would run getSetUserData() and lose a size already chosen.
    return !GameModel::numImuserData() || GameModel::numImuserData()->grid_size() < 0;
}
