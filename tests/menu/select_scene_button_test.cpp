/*
 * Puts the menu button through the shared first-click table, once with a scene name set and once
 * without, expecting an empty name.
 */
#include <gtest/gtest.h>

#include "menu/select_scene_button.h"
#include "tests/support/button_cases.h"

namespace {

using namespace kel::test;

TEST(SelectSceneButtonTest, SendsTheSceneItWasGiven) {
    expectFirstClicks({
        {"SelectSceneBtnScript", navigatingTo<SelectSceneBtnScript>("DragPuzzleScene"), "DragPuzzleScene", 0},
        {"SelectSceneBtnScript, no scene", plain<SelectSceneBtnScript>(), "", 0},
    });
}

}  // namespace
