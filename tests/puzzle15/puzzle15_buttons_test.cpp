/*
 * Checks which type and value the first click on each of the puzzle's button scripts sends: the
 * four size buttons share the type Puzzle15Scene and differ only in the value, 3 to 6.
 */
#include <gtest/gtest.h>

#include "puzzle15/puzzle15_buttons.h"
#include "tests/support/button_cases.h"

namespace {

using namespace kel::test;

TEST(Puzzle15ButtonsTest, EachClassSendsItsOwnTypeAndValue) {
    expectFirstClicks({
        {"SounBtnPuzzle15", plain<SounBtnPuzzle15>(), "SOUND", 0},
        {"puzzle15x3", plain<puzzle15x3>(), "Puzzle15Scene", 3},
        {"puzzle15x4", plain<puzzle15x4>(), "Puzzle15Scene", 4},
        {"puzzle15x5", plain<puzzle15x5>(), "Puzzle15Scene", 5},
        {"puzzle15x6", plain<puzzle15x6>(), "Puzzle15Scene", 6},
        {"Puzzle15BackButtonScript", plain<Puzzle15BackButtonScript>(), "SelectScene", 1},
        {"Puzzle15SelectnumberClick", plain<Puzzle15SelectnumberClick>(), "SelectScene", 1},
    });
}

}  // namespace
