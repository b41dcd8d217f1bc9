/*
 * Checks the first click of a navigation button against the scene name it carries: the one set, or
 * empty when none was.
 */
#include <gtest/gtest.h>

#include "dragpuzzle/navigation_button.h"
#include "tests/support/button_cases.h"

namespace {

using namespace kel::test;

TEST(NavigationButtonTest, SendsTheSceneItWasGiven) {
    expectFirstClicks({
        {"NavigationButtonClickEvent", navigatingTo<NavigationButtonClickEvent>("MenuScene"), "MenuScene", 0},
        {"NavigationButtonClickEvent, no scene", plain<NavigationButtonClickEvent>(), "", 0},
    });
}

}  // namespace
