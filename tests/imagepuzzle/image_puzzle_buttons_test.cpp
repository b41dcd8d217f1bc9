/*
 * Checks which type and value the picture puzzle's buttons send when clicked. Start values are
 * tested by setting another grid size before the first frame and looking at the first click; later
 * changes and the picture buttons are tested by tapping world points and reading the recorded
 * clicks.
 */
#include <gtest/gtest.h>

#include "imagepuzzle/image_puzzle_buttons.h"
#include "imagepuzzle/image_puzzle_image_select_script.h"
#include "tests/support/button_cases.h"

namespace {

using namespace kel::test;
using kel::SceneObject;
using ImagePuzzleButtonsTest = ButtonFixture;

// Configured before the first frame; start values must win over it.
template <class B>
std::function<ButtonEventHandler&(SceneObject&)> gridSizeFirst(int size) {
    // The spelled-out return type matters: without it the lambda would return a copy of the
    // handler, not the one that belongs to the button.
    return [size](SceneObject& o) -> ButtonEventHandler& {
        B& b = o.add<B>();
        b.setGridSize(size);
        return b.btnEventHandler;
    };
}

TEST(ImagePuzzleButtonStartValuesTest, EachClassSendsItsOwnTypeAndValue) {
    // The size 9 is no button's start value, so a 9 in a click would mean that the early setting
    // had survived.
    expectFirstClicks({
        {"ImgJockerButtonClick", plain<ImgJockerButtonClick>(), "VIEW_IMG", 0},
        {"SelecImageSizeClickBase", gridSizeFirst<SelecImageSizeClickBase>(9), "", 4},
        {"Image4x4PuzzleBtnScript", gridSizeFirst<Image4x4PuzzleBtnScript>(9), "GRID_SIZE", 4},
        {"Image5x5PuzzleBtnScript", gridSizeFirst<Image5x5PuzzleBtnScript>(9), "GRID_SIZE", 5},
        {"Image6x6PuzzleBtnScript", gridSizeFirst<Image6x6PuzzleBtnScript>(9), "GRID_SIZE", 6},
        {"Image7x7PuzzleBtnScript", gridSizeFirst<Image7x7PuzzleBtnScript>(9), "GRID_SIZE", 7},
        {"ImgBackBtnScript", gridSizeFirst<ImgBackBtnScript>(9), "SelectScene", 7},
    });
}

TEST_F(ImagePuzzleButtonsTest, GridSizeSetBeforeTheFirstFrameIsReplacedButLaterItSticks) {
    // The first click sends 6 because start() overwrites the early 3. The same call after that
    // frame is kept, so the second click sends 3.
    Image6x6PuzzleBtnScript& b = button<Image6x6PuzzleBtnScript>("grid6");
    b.setGridSize(3);
    te.tapWorld({0, 0});  // start() runs in this frame, before the touch is looked at
    b.setGridSize(3);
    te.tapWorld({0, 0});
    ASSERT_EQ(rec.clicks.size(), 2u);
    EXPECT_EQ(rec.clicks[0].type, "GRID_SIZE");
    EXPECT_EQ(rec.clicks[0].value, 6);
    EXPECT_EQ(rec.clicks[1].type, "GRID_SIZE");
    EXPECT_EQ(rec.clicks[1].value, 3);
}

TEST_F(ImagePuzzleButtonsTest, PictureChoiceSendsItsIndexAndTheWorldPointOfTheTouch) {
    SceneObject& o = buttonObject("picture", {1, -1});
    auto& pick = o.add<ImagePuzzleImageSelectScript>();
    pick.setImgIndex(7);
    pick.clickEventHandler.subscribe(&rec, &ClickRecorder::onClick);

    te.tapWorld({1.25f, -0.875f});
    // The index is read when the click happens: the first click keeps 7 and the next one sends 2.
    pick.setImgIndex(2);
    // The object stands at y -1 and reaches half a unit down, so y -1.5 is exactly its edge.
    te.tapWorld({0.75f, -1.5f});  // on the bottom edge: edges count as inside
    ASSERT_EQ(rec.clicks.size(), 2u);
    EXPECT_EQ(rec.clicks[0].type, "SELECT_IMAGE_INDEX");
    EXPECT_EQ(rec.clicks[0].value, 7);
    EXPECT_FLOAT_EQ(rec.clicks[0].point.x, 1.25f);
    EXPECT_FLOAT_EQ(rec.clicks[0].point.y, -0.875f);
    EXPECT_EQ(rec.clicks[1].value, 2);
    EXPECT_FLOAT_EQ(rec.clicks[1].point.x, 0.75f);
    EXPECT_FLOAT_EQ(rec.clicks[1].point.y, -1.5f);
}

}  // namespace
