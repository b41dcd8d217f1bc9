/*
 * Runs each case in an engine of its own, so no object or recorded click carries over from one
 * button to the next.
 */
#include "tests/support/button_cases.h"

namespace kel::test {

void expectFirstClicks(const std::vector<ButtonCase>& cases) {
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestEngine te;
        SceneObject& o = te.engine->createObject(c.name);
        o.add<SpriteRenderer>(blankSprite(100, 100));
        o.add<BoxCollider>(Vec2{1, 1});
        ClickRecorder rec;
        c.attach(o).subscribe(&rec, &ClickRecorder::onClick);
        // Both taps land off the object's centre, so a click carrying the tapped place would fail
        // the zero checks below.
        te.tapWorld({0.1f, 0.1f});
        te.tapWorld({-0.1f, 0.1f});
        ASSERT_EQ(rec.clicks.size(), 2u);
        for (const Click& click : rec.clicks) {
            EXPECT_EQ(click.source, c.name);
            EXPECT_EQ(click.type, c.type);
            EXPECT_EQ(click.value, c.value);
            EXPECT_EQ(click.point.x, 0.0f);
            EXPECT_EQ(click.point.y, 0.0f);
        }
    }
}

}  // namespace kel::test
