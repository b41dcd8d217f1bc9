/*
 * Builds small object trees and checks their transforms, active flags, clones, component lookup,
 * sprite bounds and collider hits. World values follow from the parent chain: a world position is
 * the parent's position plus the parent's world scale times the local position, and scales
 * multiply axis by axis. Bounds and hit tests rest on the same world values, so mirrored and
 * stretched parents matter there too. The engine creates the objects, and the tests keep plain
 * references to them.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "tests/support/test_engine.h"

namespace kel {
namespace {

// Compares with the tolerance of EXPECT_FLOAT_EQ, a few units in the last place, since world
// values are products and sums of floats. A failure is reported at a line in here, not at the
// caller's.
void expectVec(Vec3 actual, Vec3 expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.z, expected.z);
}

// Compares addresses, not names, because a clone has the same name as its template.
bool contains(const std::vector<SceneObject*>& objects, const SceneObject* o) {
    return std::find(objects.begin(), objects.end(), o) != objects.end();
}

// A script with some state of its own, to see that copies carry it.
class Counter : public Cloneable<Counter, ScriptComponent> {
public:
    int value = 0;
    std::string label;
    // A clone copies this count as well. It is still 0 when the template is cloned, so a 1 after
    // one frame means one call on the copy.
    int starts = 0;
    void start() override { ++starts; }
};

// A controller that templates never hold: it owns what cannot be copied.
class Controller : public Uncloneable<ScriptComponent> {
public:
    // A unique_ptr member leaves the class without a copy constructor, so there is no member-wise
    // copy for a clone to make.
    std::unique_ptr<int> owned = std::make_unique<int>(3);
};

class SceneObjectTest : public ::testing::Test {
protected:
    test::TestEngine te;
    // Bound to the engine inside te, which must therefore be declared before it.
    Engine& engine = *te.engine;
};

TEST_F(SceneObjectTest, SetParentKeepsLocalPlaceSoTheWorldPlaceFollowsTheParent) {
    SceneObject& root = engine.createObject("root");
    root.setLocalPosition({10, 0, 0});
    root.setLocalScale({2, 3, 1});
    SceneObject& middle = engine.createObject("middle");
    middle.setLocalPosition({1, 1, 0});
    middle.setLocalScale({0.5f, 2, 1});
    SceneObject& leaf = engine.createObject("leaf");
    leaf.setLocalPosition({4, 1, 2});
    leaf.setLocalScale({3, 1, 1});

    // Parents are set only after the local values, so a setParent that kept the world place
    // instead would show up as changed local values.
    middle.setParent(&root);
    leaf.setParent(&middle);

    expectVec(middle.localPosition(), {1, 1, 0});
    expectVec(middle.localScale(), {0.5f, 2, 1});
    // Root at (10, 0) with scale (2, 3) and local (1, 1) gives 10 + 2 × 1 = 12 and 0 + 3 × 1 = 3.
    // The scales give 2 × 0.5 = 1 and 3 × 2 = 6.
    expectVec(middle.position(), {12, 3, 0});
    expectVec(middle.worldScale(), {1, 6, 1});
    expectVec(leaf.localPosition(), {4, 1, 2});
    // Uses the world scale of middle, (1, 6), not its local one: 12 + 1 × 4 = 16 and 3 + 6 × 1 =
    // 9.
    expectVec(leaf.position(), {16, 9, 2});
    expectVec(leaf.worldScale(), {3, 6, 1});
    ASSERT_EQ(root.children().size(), 1u);
    EXPECT_EQ(root.children()[0], &middle);
    EXPECT_EQ(leaf.parent(), &middle);

    // Moving the parent carries the children along.
    root.setLocalPosition({0, 0, 0});
    // The root moved by -10 in x, and the leaf two levels down follows from 16 to 6.
    expectVec(leaf.position(), {6, 9, 2});

    // Detaching keeps the local values too: they become world values.
    leaf.setParent(nullptr);
    expectVec(leaf.position(), {4, 1, 2});
    expectVec(leaf.worldScale(), {3, 1, 1});
    EXPECT_TRUE(middle.children().empty());
}

TEST_F(SceneObjectTest, ReparentingMovesTheChildBetweenChildLists) {
    SceneObject& a = engine.createObject("a");
    SceneObject& b = engine.createObject("b");
    SceneObject& child = engine.createObject("child");
    child.setParent(&a);
    // There is no detaching in between, so setParent itself has to take the child off the list of
    // a; otherwise it would be in two lists.
    child.setParent(&b);
    EXPECT_TRUE(a.children().empty());
    ASSERT_EQ(b.children().size(), 1u);
    EXPECT_EQ(b.children()[0], &child);
}

TEST_F(SceneObjectTest, SetPositionUnderAScaledParentPutsTheChildAtThatWorldPoint) {
    SceneObject& parent = engine.createObject("parent");
    parent.setLocalPosition({10, -2, 0});
    parent.setLocalScale({2, 4, 1});
    SceneObject& child = engine.createObject("child");
    child.setParent(&parent);

    // The local position is solved back from the world point: (14 - 10) / 2 = 2 and (6 + 2) / 4 =
    // 2.
    child.setPosition({14, 6, 3});
    expectVec(child.position(), {14, 6, 3});
    expectVec(child.localPosition(), {2, 2, 3});

    // The step is in world units, not in the parent's scaled ones. The local position changes by
    // -2 / 2 = -1 and 4 / 4 = 1.
    child.translate({-2, 4, 0});
    expectVec(child.position(), {12, 10, 3});
    expectVec(child.localPosition(), {1, 3, 3});
}

TEST_F(SceneObjectTest, ActiveInHierarchyNeedsEveryAncestorActive) {
    SceneObject& grandparent = engine.createObject("grandparent");
    SceneObject& parent = engine.createObject("parent");
    SceneObject& child = engine.createObject("child");
    parent.setParent(&grandparent);
    child.setParent(&parent);

    grandparent.setActive(false);
    // Its own flag is untouched by an inactive ancestor, so switching the grandparent on again
    // restores the child without setting anything on it.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_FALSE(parent.activeInHierarchy());

    grandparent.setActive(true);
    EXPECT_TRUE(child.activeInHierarchy());

    child.setActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    // The flag works downwards only: an inactive child leaves its parent active.
    EXPECT_TRUE(parent.activeInHierarchy());
}

TEST_F(SceneObjectTest, CloneOfATemplateCopiesEverythingAndIsLiveAtTheOrigin) {
    SceneObject& tmpl = engine.createTemplate("piece");
    tmpl.setTag("Piece");
    // Away from the origin, so that a clone that merely copied the position would be noticed.
    tmpl.setLocalPosition({3, 4, 5});
    tmpl.setLocalScale({2, 2, 1});
    auto& renderer = tmpl.add<SpriteRenderer>(test::blankSprite(100, 100, "piece_face"), 7);
    renderer.color = {0.5f, 0.25f, 1, 0.75f};
    tmpl.add<BoxCollider>(Vec2{2, 3}, Vec2{0.5f, 0});
    auto& counter = tmpl.add<Counter>();
    counter.value = 42;
    counter.label = "seven";

    SceneObject& shadow = engine.createTemplate("shadow");
    shadow.setLocalPosition({1, -1, 0});
    shadow.setLocalScale({0.5f, 0.5f, 1});
    shadow.setTag("Shadow");
    shadow.add<Counter>().value = 5;
    // Makes the shadow part of the template, so the clone has to copy the child object with its
    // components too.
    shadow.setParent(&tmpl);

    SceneObject& copy = engine.clone(tmpl);

    EXPECT_NE(&copy, &tmpl);
    EXPECT_FALSE(copy.isTemplate());
    EXPECT_EQ(copy.name(), "piece");
    EXPECT_EQ(copy.tag(), "Piece");
    expectVec(copy.position(), {0, 0, 0});
    expectVec(copy.localScale(), {2, 2, 1});

    const auto* r = copy.get<SpriteRenderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_NE(r, &renderer);
    // A copied component must belong to the new object; still tied to the template, it would use
    // the wrong transform.
    EXPECT_EQ(&r->object(), &copy);
    EXPECT_EQ(r->order, 7);
    EXPECT_EQ(r->color, (Color{0.5f, 0.25f, 1, 0.75f}));
    EXPECT_EQ(r->sprite->name(), "piece_face");
    const auto* box = copy.get<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(&box->object(), &copy);
    EXPECT_FLOAT_EQ(box->size.y, 3);
    EXPECT_FLOAT_EQ(box->offset.x, 0.5f);
    const auto* c = copy.get<Counter>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->value, 42);
    EXPECT_EQ(c->label, "seven");

    ASSERT_EQ(copy.children().size(), 1u);
    SceneObject& shadowCopy = *copy.children()[0];
    EXPECT_NE(&shadowCopy, &shadow);
    EXPECT_EQ(shadowCopy.parent(), &copy);
    EXPECT_EQ(shadowCopy.tag(), "Shadow");
    // Only the root of the clone is moved to the origin. The child keeps its local (1, -1), which
    // the root's scale of 2 turns into the world place (2, -2).
    expectVec(shadowCopy.localPosition(), {1, -1, 0});
    expectVec(shadowCopy.localScale(), {0.5f, 0.5f, 1});
    expectVec(shadowCopy.position(), {2, -2, 0});
    ASSERT_NE(shadowCopy.get<Counter>(), nullptr);
    EXPECT_EQ(shadowCopy.get<Counter>()->value, 5);

    // The copy stands on its own.
    copy.get<Counter>()->value = 1;
    // The template's counter keeps its value, so the two components share no state.
    EXPECT_EQ(counter.value, 42);

    const auto live = engine.liveObjects();
    EXPECT_TRUE(contains(live, &copy));
    EXPECT_TRUE(contains(live, &shadowCopy));
    EXPECT_FALSE(contains(live, &tmpl));
    EXPECT_FALSE(contains(live, &shadow));
    // Template and copy are both called "piece", yet the search by name gives the live one.
    EXPECT_EQ(engine.find("piece"), &copy);

    // Only the live copies run.
    te.frame();
    EXPECT_EQ(copy.get<Counter>()->starts, 1);
    EXPECT_EQ(shadowCopy.get<Counter>()->starts, 1);
    EXPECT_EQ(counter.starts, 0);
}

TEST_F(SceneObjectTest, CloneOfALiveObjectIsPlacedAtTheOriginAndKeepsItsActiveFlag) {
    SceneObject& original = engine.createObject("original");
    original.setLocalPosition({7, 8, 0});
    original.setActive(false);
    SceneObject& copy = engine.clone(original);
    expectVec(copy.position(), {0, 0, 0});
    EXPECT_FALSE(copy.activeSelf());
    // Placing the copy at the origin must not move the object it was made from.
    expectVec(original.position(), {7, 8, 0});
}

TEST_F(SceneObjectTest, GetFindsTheFirstComponentOfADerivedType) {
    SceneObject& o = engine.createObject("o");
    EXPECT_EQ(o.get<Collider>(), nullptr);
    EXPECT_EQ(o.get<SpriteRenderer>(), nullptr);
    auto& renderer = o.add<SpriteRenderer>();
    auto& circle = o.add<CircleCollider>();
    auto& box = o.add<BoxCollider>();
    auto& controller = o.add<Controller>();
    auto& counter = o.add<Counter>();

    EXPECT_EQ(o.get<SpriteRenderer>(), &renderer);
    // A base class matches both colliders; the circle wins because it was added before the box.
    EXPECT_EQ(o.get<Collider>(), &circle);
    EXPECT_EQ(o.get<BoxCollider>(), &box);
    // Both scripts match here as well, and the controller was added first.
    EXPECT_EQ(o.get<ScriptComponent>(), &controller);
    EXPECT_EQ(o.get<Counter>(), &counter);
    EXPECT_EQ(o.get<Controller>(), &controller);
}

struct BoundsCase {
    const char* name;
    // A fraction of the sprite's size measured from its lower-left corner; this point of the
    // sprite sits at the object's position.
    Vec2 pivot;
    Vec3 scale;
    // Written as least x, least y, greatest x, greatest y, also for mirrored sprites.
    Bounds expected;
};

// With the pivot at the lower left and scale (2, 3), the 2 × 1 sprite becomes 4 × 3 and reaches
// from (1, 1) to (5, 4). Mirrored in x it extends to the left instead, from 1 - 2 = -1 to 1, and
// the two ends have to be swapped to stay in order.
TEST_F(SceneObjectTest, SpriteBoundsFollowPivotPositionAndScale) {
    // A 200 × 100 pixel sprite at 100 pixels per unit is 2 × 1 units; it sits at (1, 1).
    const BoundsCase cases[] = {
        {"centre", {0.5f, 0.5f}, {1, 1, 1}, {0, 0.5f, 2, 1.5f}},
        {"bottom-left", {0, 0}, {1, 1, 1}, {1, 1, 3, 2}},
        {"bottom-left, scaled", {0, 0}, {2, 3, 1}, {1, 1, 5, 4}},
        {"bottom-left, mirrored in x", {0, 0}, {-1, 1, 1}, {-1, 1, 1, 2}},
        {"centre, mirrored in y and stretched", {0.5f, 0.5f}, {2, -1, 1}, {-1, 0.5f, 3, 1.5f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& o = engine.createObject(c.name);
        o.setPosition({1, 1, 0});
        o.setLocalScale(c.scale);
        // The pivot is set on a copy, so the sprite that blankSprite handed out stays as it was.
        auto sprite = std::make_shared<Sprite>(*test::blankSprite(200, 100));
        sprite->pivot = c.pivot;
        const auto b = o.add<SpriteRenderer>(sprite).bounds();
        ASSERT_TRUE(b.has_value());
        EXPECT_FLOAT_EQ(b->minX, c.expected.minX);
        EXPECT_FLOAT_EQ(b->minY, c.expected.minY);
        EXPECT_FLOAT_EQ(b->maxX, c.expected.maxX);
        EXPECT_FLOAT_EQ(b->maxY, c.expected.maxY);
    }
}

TEST_F(SceneObjectTest, SpriteBoundsUseTheParentsScaleAndAreEmptyWithoutASprite) {
    SceneObject& parent = engine.createObject("parent");
    parent.setLocalScale({2, 2, 1});
    parent.setLocalPosition({1, 0, 0});
    SceneObject& child = engine.createObject("child");
    child.setParent(&parent);
    child.setLocalPosition({1, 1, 0});
    // The picture of 100 × 50 pixels is 1 × 0.5 units, doubled by the parent to 2 × 1. The centre
    // is at 1 + 2 × 1 = 3 and 0 + 2 × 1 = 2.
    auto& r = child.add<SpriteRenderer>(test::blankSprite(100, 50));
    const auto b = r.bounds();
    ASSERT_TRUE(b.has_value());
    // Centre (3, 2), size 2 × 1.
    EXPECT_FLOAT_EQ(b->minX, 2);
    EXPECT_FLOAT_EQ(b->maxX, 4);
    EXPECT_FLOAT_EQ(b->minY, 1.5f);
    EXPECT_FLOAT_EQ(b->maxY, 2.5f);

    // Without a sprite there is no rectangle at all, not one of size zero, so callers must test
    // the result before using it.
    EXPECT_FALSE(engine.createObject("bare").add<SpriteRenderer>().bounds().has_value());
}

struct HitCase {
    Vec2 point;
    bool inside;
};

TEST_F(SceneObjectTest, BoxColliderFollowsPositionScaleAndOffsetWithEdgesInside) {
    // At (1, 2), scale 2: the unit box offset by (0.5, 0) covers x 1..3, y 1..3.
    SceneObject& o = engine.createObject("box");
    o.setPosition({1, 2, 0});
    o.setLocalScale({2, 2, 1});
    const auto& box = o.add<BoxCollider>(Vec2{1, 1}, Vec2{0.5f, 0});
    const HitCase cases[] = {
        {{2, 2}, true},    {{3, 3}, true},     {{1, 1}, true},      {{3, 1.5f}, true},
        {{3.01f, 2}, false}, {{0.99f, 2}, false}, {{2, 3.01f}, false}, {{2, 0.99f}, false},
        {{1, 2}, true},    {{0.5f, 2}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "point " << c.point.x << ", " << c.point.y);
        // The point (0.5, 2) guards the offset: without it the box would cover x 0..2 and the
        // point would be inside.
        EXPECT_EQ(box.containsPoint(c.point), c.inside);
    }
}

TEST_F(SceneObjectTest, BoxColliderUnderAMirroringParentMirrorsItsOffset) {
    // World scale (-2, 2): the offset (0.5, 0) lands at x = -1 from the object.
    SceneObject& parent = engine.createObject("parent");
    parent.setLocalScale({-1, 1, 1});
    SceneObject& o = engine.createObject("box");
    o.setParent(&parent);
    o.setLocalScale({2, 2, 1});
    // Set after the parent and in world terms. Set before it, (1, 2) would become the local
    // position and the mirroring parent would put the box at x = -1.
    o.setPosition({1, 2, 0});
    // The centre is at 1 - 2 × 0.5 = 0, so the box covers x -1..1 and y 1..3. Its size must ignore
    // the sign of the scale, or the left edge would lie right of the right one.
    const auto& box = o.add<BoxCollider>(Vec2{1, 1}, Vec2{0.5f, 0});
    const HitCase cases[] = {
        {{0, 2}, true}, {{-1, 3}, true}, {{1, 1}, true}, {{1.01f, 2}, false}, {{2, 2}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "point " << c.point.x << ", " << c.point.y);
        EXPECT_EQ(box.containsPoint(c.point), c.inside);
    }
}

TEST_F(SceneObjectTest, CircleColliderFollowsPositionScaleAndOffsetWithTheEdgeInside) {
    // At (1, 2), scale (2, 1): radius 0.5 grows by the larger axis to 1, centre (2, 2.5).
    SceneObject& o = engine.createObject("circle");
    o.setPosition({1, 2, 0});
    o.setLocalScale({2, 1, 1});
    const auto& circle = o.add<CircleCollider>(0.5f, Vec2{0.5f, 0.5f});
    const HitCase cases[] = {
        {{2, 2.5f}, true},   {{3, 2.5f}, true},   {{1, 2.5f}, true},     {{2, 3.5f}, true},
        {{2, 1.5f}, true},   {{2, 3.51f}, false}, {{3.01f, 2.5f}, false}, {{2.8f, 3.2f}, false},
        {{1, 2}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "point " << c.point.x << ", " << c.point.y);
        // The point (2, 3.5) is exactly 1 from the centre and would be missed if the radius
        // followed the y scale. The point (2.8, 3.2) lies within the surrounding square but about
        // 1.06 from the centre, so it is outside.
        EXPECT_EQ(circle.containsPoint(c.point), c.inside);
    }
}

TEST_F(SceneObjectTest, CloningAnObjectThatHoldsAControllerIsRefused) {
    SceneObject& scene = engine.createTemplate("scene");
    scene.add<Controller>();
    // Adding the controller to a template is accepted; the refusal comes only when the template is
    // cloned.
    EXPECT_THROW(engine.clone(scene), std::logic_error);
}

}  // namespace
}  // namespace kel
