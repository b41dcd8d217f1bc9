/*
 * Runs the choice of a grid size and then of a picture. start() clears the last choice, loads
 * progress and bests, and lays out the pop-up and the pictures; after that onBtnClick receives the
 * clicks of sizes, pictures and the back button. A size click stores the size, removes the pop-up
 * and lets the pictures take touches; a click on an unlocked picture stores its index and loads
 * the play scene. The grid size in GameModel is the state shared by these steps: below zero it
 * means that none is chosen yet.
 */
#include "imagepuzzle/image_puzzle_select_script.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/board_counts.h"
#include "core/buttons.h"
#include "core/game_model.h"
#include "core/game_scenes.h"
#include "core/layout.h"
#include "core/progress_files.h"
#include "core/rounding.h"
#include "core/stats_file.h"
#include "imagepuzzle/image_puzzle_buttons.h"
#include "imagepuzzle/image_puzzle_image_select_script.h"
#include "platform/engine/engine.h"
#include "platform/engine/sprite_renderer.h"

// The order matters: getSetUserData stores the level that orderPicturesInGrid reads for the locks,
// and showPictureBests needs the loaded bests, a BoardBest on each picture and the pictures' final
// bounds.
void ImagePuzzleSelectScript::start() {
    size_is_clicked = false;
    getSetUserData();
    showPopUp();
    orderPicturesInGrid();
    setUI();
    bests = loadBests(engine());
    for (kel::SceneObject* p : cities_arr) p->add<BoardBest>();
    showPictureBests();
    // What the play scene draws that this screen does not.
    for (const char* picture : {"btn_hint_3", "btn_play_wide"}) engine().assets().warm(picture);
}

void ImagePuzzleSelectScript::showPictureBests() {
    // Once a size is chosen, that size's bests; before, each picture's bests on the
    // largest size it has been solved at, after that size. Over the locks (10), under
    // the pop-up (20).
    const int chosen = GameModel::image_puzzle_grid_size();
    for (std::size_t k = 0; k < cities_arr.size(); ++k) {
        kel::SceneObject& p = *cities_arr[k];
        const int picture = static_cast<int>(k);
        int size = chosen;
        // Searches from 7 down to 4 and stops at the first size with recorded moves, so a picture
        // solved at 4 and 6 shows its 6×6 bests after "6x6 ". With a size chosen the condition
        // fails at once and the prefix stays empty.
        for (int n = kLargestGrid; chosen < 0 && n >= kSmallestGrid; --n)
            if (bestOf(bests, boardKey("imagepuzzle", picture, n)).moves) {
                size = n;
                break;
            }
        const std::string prefix = chosen < 0 ? std::to_string(size) + "x" + std::to_string(size) + " " : "";
        const kel::Bounds b = *p.get<kel::SpriteRenderer>()->bounds();
        // The strip takes 94 % of the picture's width and 20 % of its height. Its centre lies 14 %
        // of the height above the lower edge, so it covers the part from 4 % to 24 %.
        const float h = b.height() * 0.2f, w = b.width() * 0.94f, cx = (b.minX + b.maxX) / 2;
        const float y = b.minY + b.height() * 0.14f;
        p.get<BoardBest>()->show(bestOf(bests, boardKey("imagepuzzle", picture, size)),
                                 {cx - w / 2, y - h / 2, cx + w / 2, y + h / 2}, 11, prefix);
    }
}

void ImagePuzzleSelectScript::getSetUserData() {
    // Forgets the size of an earlier visit; a value left from there would count as a choice while
    // the pop-up is still open.
    GameModel::image_puzzle_grid_size(-1);
    const int stored = loadProgressLevel(engine(), ProgressFiles::IMAGE_FILE, ProgressFiles::IMAGE_KEY);
    auto data = std::make_shared<UserData>();
    data->imgage_puzzle_level(playableLevel(stored));
    GameModel::userData(std::move(data));
}

// The frame has to be scaled before its bounds are read, because the buttons are fitted into its
// final size.
void ImagePuzzleSelectScript::showPopUp() {
    const float p = GameModel::calculateWidthBaceSceneWidth(*popUpBackground, 80);
    popUpBackground->setLocalScale({p, p, 1});
    float s = GameModel::calculateHeighBaceSceneHeigh(*selecGridSizeBtns[0], 15);
    // The four buttons stand at (±1, ±1) when they fit inside the frame's inner part (82 %
    // of it); on a narrower screen the four shrink towards the centre until they do.
    float k = 1;
    const auto frame = popUpBackground->get<kel::SpriteRenderer>()->bounds();
    const auto* sprite = selecGridSizeBtns[0]->get<kel::SpriteRenderer>()->sprite.get();
    if (frame && sprite) {
        const float inner = std::min(frame->width(), frame->height()) / 2 * 0.82f;
        // Half of the button's longer side in world units at scale s. For a frame with a short
        // side of 4, inner is 1.64; with half = 1, k becomes 1.64 / 2 = 0.82.
        const float half = std::max(sprite->rect.w, sprite->rect.h) * s / sprite->pixelsPerUnit / 2;
        k = std::min(1.0f, inner / (1 + half));
    }
    // Size and distance from the centre shrink by the same k, so a button's outer edge, at k × (1
    // + half), ends at most at inner.
    s *= k;
    const kel::Vec3 places[] = {{-k, k, 0}, {k, k, 0}, {-k, -k, 0}, {k, -k, 0}};
    for (std::size_t i = 0; i < selecGridSizeBtns.size(); ++i) {
        kel::SceneObject& b = *selecGridSizeBtns[i];
        b.setLocalScale({s, s, 1});
        auto* button = b.get<SelecImageSizeClickBase>();
        // The position in the array decides the size: the first button, at the top left, gets 4
        // and the last, at the bottom right, gets 7.
        button->setGridSize(static_cast<int>(i) + 4);
        button->btnEventHandler.subscribe(this, &ImagePuzzleSelectScript::onBtnClick);
        b.setPosition(places[i]);
    }
    placeInCorner(*btnBack, Corner::TopLeft);
    btnBack->get<ImgBackBtnScript>()->btnEventHandler.subscribe(this, &ImagePuzzleSelectScript::onBtnClick);
}

void ImagePuzzleSelectScript::orderPicturesInGrid() {
    const int level = GameModel::userData()->imgage_puzzle_level();
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // Pictures are numbered row by row from the top left. rows × columns must not exceed
            // the array's length, or at() throws.
            const int k = r * columns + c;
            kel::SceneObject& p = *cities_arr.at(static_cast<std::size_t>(k));
            const float s = roundToDecimals(GameModel::calculateWidthBaceSceneWidth(p, 30), 2);
            p.setLocalScale({s, s, 1});
            // Measured after scaling, so g is the picture's width on the scene. It serves as the
            // step in both directions, which makes the rows as far apart as the columns.
            const float g = roundToDecimals(p.get<kel::SpriteRenderer>()->bounds()->width(), 2);
            // The level counts the unlocked pictures: with level 3, pictures 0 to 2 are open and
            // picture 3 gets a lock. onBtnClick repeats this test, as the lock is only drawn over
            // the picture.
            if (level < k + 1) {
                kel::SceneObject& lock = engine().clone(*lockIcon);
                lock.get<kel::SpriteRenderer>()->order = 10;
                // As a child at the local origin the lock follows the picture, which gets its own
                // position further down.
                lock.setParent(&p);
                lock.setLocalPosition({0, 0, 0});
            }
            auto& select = p.add<ImagePuzzleImageSelectScript>();
            select.setImgIndex(k);
            select.setTakesTouches(popUpBackground == nullptr);  // the pop-up covers the pictures
            select.clickEventHandler.subscribe(this, &ImagePuzzleSelectScript::onBtnClick);
            // Centres the grid on the origin: three columns stand at -g, 0 and g, four rows at
            // 1.5g, 0.5g, -0.5g and -1.5g.
            p.setPosition({g * (static_cast<float>(c) - (columns - 1) * 0.5f),
                           g * ((rows - 1) * 0.5f - static_cast<float>(r)), 0});
        }
    }
}

void ImagePuzzleSelectScript::setUI() { stretchOverScene(*sceneBackground); }

void ImagePuzzleSelectScript::onBtnClick(kel::ScriptComponent&, ButtonClickEventArgs& args) {
    if (!args.type) return;
    const std::string& type = *args.type;
    if (type == "GRID_SIZE") {
        // Stored before showPictureBests runs, since that call reads it to switch from each
        // picture's largest solved size to the chosen one.
        GameModel::image_puzzle_grid_size(args.value);
        removePopUp();
        for (kel::SceneObject* p : cities_arr) p->get<ImagePuzzleImageSelectScript>()->setTakesTouches(true);
        // The size touch reaches no picture under the pop-up (a touch has one target),
        // so the next picture click is the player's own and passes.
        size_is_clicked = false;
        showPictureBests();
    } else if (type == GameScenes::SELECT_SCENE) {
        engine().loadScene(GameScenes::SELECT_SCENE);
    } else if (type == "SELECT_IMAGE_INDEX") {
        const bool was = size_is_clicked;
        size_is_clicked = !was;
        if (was) return;  // every other picture click before a size
        if (GameModel::image_puzzle_grid_size() < 0) return;
        // A click on a locked picture ends here: index 3 needs a level of at least 4.
        if (GameModel::userData()->imgage_puzzle_level() < args.value + 1) return;
        GameModel::image_puzzle_selected_image_index(args.value);
        // The play scene cuts the picture into its tiles and paints its band.
        engine().assets().readAhead(
            cities_arr.at(static_cast<std::size_t>(args.value))->get<kel::SpriteRenderer>()->sprite->texture->name());
        readCountsBandAhead(engine().assets());
        engine().loadScene(GameScenes::IMAGE_PUZZLE_IDLE);
    }
}

// Unsubscribes before destroying and clears each pointer, so nothing here keeps pointing to a
// destroyed object and a second call does nothing.
void ImagePuzzleSelectScript::removePopUp() {
    for (kel::SceneObject*& b : selecGridSizeBtns) {
        if (!b) continue;
        b->get<SelecImageSizeClickBase>()->btnEventHandler.unsubscribe(this, &ImagePuzzleSelectScript::onBtnClick);
        engine().destroy(*b);
        b = nullptr;
    }
    if (popUpBackground) engine().destroy(*popUpBackground);
    popUpBackground = nullptr;
}

void ImagePuzzleSelectScript::describe(nlohmann::json& fields) const {
    fields["rows"] = rows;
    fields["columns"] = columns;
    fields["size_is_clicked"] = size_is_clicked;
    fields["image_puzzle_grid_size"] = GameModel::image_puzzle_grid_size();
    // The level reads 0 as long as no progress record is stored in GameModel.
    fields["imgage_puzzle_level"] = GameModel::userData() ? GameModel::userData()->imgage_puzzle_level() : 0;
}

// Building the scene again runs getSetUserData, which would throw away a size already chosen.
bool ImagePuzzleSelectScript::readyForNewScreen() const { return GameModel::image_puzzle_grid_size() < 0; }
