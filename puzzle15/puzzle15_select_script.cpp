#include "puzzle15/puzzle15_select_script.h"

#include "core/board_counts.h"
#include "core/buttons.h"
#include "core/game_model.h"
#include "core/game_scenes.h"
#include "core/layout.h"
#include "core/stats_file.h"
#include "platform/engine/engine.h"
#include "puzzle15/puzzle15_buttons.h"

void Puzzle15SelectScript::start() {
    const float s = GameModel::calculateHeighBaceSceneHeigh(*btns[0], 10);
    for (std::size_t i = 0; i < btns.size(); ++i) {
        btns[i]->setLocalScale({s, s, 1});
        btns[i]->setPosition({0, 1.9f - 1.2f * static_cast<float>(i), 0});
    }
    stretchOverScene(*background);
    placeInCorner(*backButton, Corner::TopLeft);

    for (kel::SceneObject* b : btns)
        b->get<Puzzle15SelectnumberClick>()->btnEventHandler.subscribe(this, &Puzzle15SelectScript::onButtonCLick);
    backButton->get<Puzzle15SelectnumberClick>()->btnEventHandler.subscribe(this, &Puzzle15SelectScript::onButtonCLick);

    // Each size's bests across the lower rim of its button, over the buttons' layer.
    const BestTable bests = loadBests(engine());
    for (std::size_t i = 0; i < btns.size(); ++i) {
        const int size = static_cast<int>(i) + 3;  // the design holds the sizes in order
        btns[i]->add<BoardBest>().show(bestOf(bests, boardKey("puzzle15", size)), bestBoxUnder(*btns[i]), 11);
    }

    // What a board of any size draws that this screen does not: the largest board's
    // plates hold every smaller one's.
    kel::AssetStore& assets = engine().assets();
    for (const char* picture : {"puzzle15/table", "puzzle15/tile", "puzzle15/empty", "btn_sound_on"}) assets.warm(picture);
    const int largest = static_cast<int>(btns.size()) + 2;
    for (int k = 0; k < largest * largest; ++k) assets.warm("puzzle15/plate_" + std::to_string(k));
    readCountsBandAhead(assets);
}

void Puzzle15SelectScript::onButtonCLick(kel::ScriptComponent&, ButtonClickEventArgs& args) {
    if (args.type == GameScenes::PUZZLE_15_SCENE) {
        GameModel::tiles_number(args.value);
        engine().loadScene(GameScenes::PUZZLE_15_SCENE);
    } else if (args.type == GameScenes::SELECT_SCENE) {
        engine().loadScene(GameScenes::SELECT_SCENE);
    }
}

void Puzzle15PrepareScript::start() { engine().loadScene(GameScenes::PUZZLE_15_SCENE); }
