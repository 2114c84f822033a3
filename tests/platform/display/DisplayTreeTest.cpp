/*
 * Checks how display objects join, leave and move within a tree, and what they report while doing
 * so. In the Tree tests a Recorder writes stage hooks and life-cycle events into one log, so a
 * single comparison covers both the order of notices and whether the stage was reachable at each.
 * The later tests need no recorder: they check child order, lookups and refused calls on
 * containers, then bubbling, the matrix built from an object's properties, and overlays that stay
 * on top of the stage's other children.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/display/DisplayEvents.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

using namespace vp;

namespace {

SpritePtr named(const std::string& n) {
    auto s = std::make_shared<Sprite>();
    s->setName(n);
    return s;
}

// Records the stage hook and every life-cycle event of the objects it watches.
struct Recorder : StageObserver {
    std::vector<std::string> log;
    ConnectionBag bag;
    void onViewAdded(DisplayObject& v) override { log.push_back("hook+" + v.name()); }
    void onViewRemoved(DisplayObject& v) override { log.push_back("hook-" + v.name()); }
    void watch(const DisplayObjectPtr& o) {
        // The listener captures a plain pointer. A shared one would let the object hold a listener
        // that in turn holds the object, and neither would be freed.
        DisplayObject* raw = o.get();
        for (auto* type : {DisplayEvents::ADDED_TO_STAGE, DisplayEvents::REMOVED_FROM_STAGE, DisplayEvents::ADDED,
                           DisplayEvents::REMOVED}) {
            std::string t = type;
            bag += o->addEventListener(t, [this, raw, t](Event& e) {
                EXPECT_EQ(e.target(), raw);  // life-cycle events do not bubble
                const char* tag = t == DisplayEvents::ADDED_TO_STAGE ? "+" : t == DisplayEvents::REMOVED_FROM_STAGE ? "-"
                                : t == DisplayEvents::ADDED                ? "added:"
                                                                           : "removed:";
                // The @stage suffix records whether the stage could be reached at the moment of
                // the notice, which separates a notice sent before attaching or detaching from one
                // sent after.
                log.push_back(tag + raw->name() + (raw->isOnStage() ? "@stage" : ""));
            });
        }
    }
};

// rec is declared last, so it and its connections are destroyed before the objects they watch. The
// stage was given a plain pointer to rec, which is why TearDown takes it out first.
struct Tree : ::testing::Test {
    StagePtr stage = std::make_shared<Stage>();
    SpritePtr a = named("a"), b = named("b"), c = named("c");
    Recorder rec;
    void SetUp() override {
        a->addChild(b);
        b->addChild(c);
        stage->addObserver(&rec);
        for (auto& o : {a, b, c}) rec.watch(o);
    }
    void TearDown() override { stage->removeObserver(&rec); }
};

}  // namespace

TEST_F(Tree, SubtreeJoinsAndLeavesTheStageParentFirstWithTheHookBeforeListeners) {
    // added:a has no @stage because ADDED goes out before a can reach the stage. Only the child
    // being added gets ADDED; b and c, attached to their parents earlier, hear just of the stage.
    stage->addChild(a);
    EXPECT_EQ(rec.log, (std::vector<std::string>{"added:a", "hook+a", "+a@stage", "hook+b", "+b@stage",
                                                 "hook+c", "+c@stage"}));
    EXPECT_EQ(c->stage(), stage.get());
    rec.log.clear();
    stage->removeChild(a);
    // Removal notices come while the objects can still reach the stage.
    EXPECT_EQ(rec.log, (std::vector<std::string>{"removed:a@stage", "hook-a", "-a@stage", "hook-b", "-b@stage",
                                                 "hook-c", "-c@stage"}));
    EXPECT_FALSE(c->isOnStage());
    EXPECT_EQ(c->stage(), nullptr);
    EXPECT_EQ(a->parent(), nullptr);
}

TEST_F(Tree, ReparentingRemovesFromTheOldParentFirst) {
    auto left = named("left"), right = named("right");
    stage->addChild(left);
    stage->addChild(right);
    left->addChild(a);
    // Clearing here drops the arrivals of left, right and the a subtree, so the log holds just the
    // move of b.
    rec.log.clear();
    right->addChild(b);  // both parents on the stage
    EXPECT_EQ(rec.log, (std::vector<std::string>{"removed:b@stage", "hook-b", "-b@stage", "hook-c", "-c@stage",
                                                 "added:b", "hook+b", "+b@stage", "hook+c", "+c@stage"}));
    EXPECT_EQ(a->numChildren(), 0);
    EXPECT_EQ(b->parent(), right.get());
    rec.log.clear();
    auto off = named("off");
    off->addChild(b);  // to a parent off the stage: leaves only
    EXPECT_EQ(rec.log, (std::vector<std::string>{"removed:b@stage", "hook-b", "-b@stage", "hook-c", "-c@stage",
                                                 "added:b"}));
}

TEST_F(Tree, ListenersThatChangeTheTreeDuringArrivalSeeConsistentNotices) {
    auto late = named("late");
    rec.watch(late);
    // a's own arrival handler drops b before b was announced, and adds a new child.
    auto conn = a->addEventListener(DisplayEvents::ADDED_TO_STAGE, [&](Event&) {
        a->removeChild(b);
        a->addChild(late);
    });
    // b could already reach the stage, hence removed:b@stage, but its arrival had not been
    // announced. It therefore gets neither an arrival nor a departure notice, so observers that
    // pair the two never see half a pair.
    stage->addChild(a);
    EXPECT_EQ(rec.log, (std::vector<std::string>{"added:a", "hook+a", "+a@stage", "removed:b@stage", "added:late",
                                                 "hook+late", "+late@stage"}));
    EXPECT_FALSE(b->isOnStage());
    EXPECT_FALSE(c->isOnStage());
    rec.log.clear();
    stage->removeChild(a);
    EXPECT_EQ(rec.log, (std::vector<std::string>{"removed:a@stage", "hook-a", "-a@stage", "hook-late", "-late@stage"}));
}

TEST_F(Tree, ObjectAddedDuringRemovalStillLeaves) {
    stage->addChild(a);
    auto late = named("late");
    rec.watch(late);
    // late joins c after b was told it is leaving but before c was. It is announced on a branch
    // that is on its way out, so it must get one arrival and then one departure.
    auto conn = b->addEventListener(DisplayEvents::REMOVED_FROM_STAGE, [&](Event&) { c->addChild(late); });
    rec.log.clear();
    stage->removeChild(a);
    EXPECT_FALSE(late->isOnStage());
    EXPECT_EQ(std::count(rec.log.begin(), rec.log.end(), "hook+late"), 1);
    EXPECT_EQ(std::count(rec.log.begin(), rec.log.end(), "hook-late"), 1);
}

TEST(Container, ChildOrderNamesAndPaths) {
    auto root = named("root");
    auto x = named("x"), y = named("y"), z = named("z"), dup = named("x");
    root->addChild(x);
    root->addChild(y);
    // Index 0 puts z at the bottom, giving z, x, y, dup; the lookup by name therefore meets x at 1
    // before dup at 3.
    root->addChildAt(z, 0);
    root->addChild(dup);
    EXPECT_EQ(root->getChildAt(0), z);
    EXPECT_EQ(root->getChildByName("x"), x);  // the first of that name
    EXPECT_EQ(root->getChildIndex(dup), 3);
    // The order becomes x, y, dup, z, and adding x again makes it y, dup, z, x with the count
    // still 4.
    root->setChildIndex(z, 3);
    EXPECT_EQ(root->getChildIndex(z), 3);
    root->addChild(x);  // already a child: moves to the top
    EXPECT_EQ(root->getChildIndex(x), 3);
    EXPECT_EQ(root->numChildren(), 4);

    auto deep = named("deep");
    y->addChild(named("mid"))->asContainer()->addChild(deep);
    EXPECT_EQ(root->getChildByPath("y.mid.deep"), deep);
    EXPECT_EQ(root->getChildByPath("y.nothing.deep"), nullptr);
    EXPECT_EQ(root->getChild<Sprite>("y.mid"), y->getChildAt(0));
    EXPECT_TRUE(root->contains(deep));
    EXPECT_TRUE(root->contains(root.get()));
    EXPECT_FALSE(x->contains(deep));

    // The end index is exclusive: of y, dup, z, x this removes dup and z.
    root->removeChildren(1, 3);
    ASSERT_EQ(root->numChildren(), 2);
    EXPECT_EQ(root->getChildAt(0), y);
    EXPECT_EQ(root->getChildAt(1), x);
    EXPECT_EQ(z->parent(), nullptr);
}

TEST(Container, MisuseIsRejected) {
    auto root = named("root"), child = named("child"), stranger = named("stranger");
    root->addChild(child);
    // With one child, 0 and 1 are valid insert positions, since 1 appends; reading, removing and
    // moving accept 0 alone.
    EXPECT_THROW(root->addChildAt(named("n"), 2), std::out_of_range);
    EXPECT_THROW(root->addChildAt(named("n"), -1), std::out_of_range);
    EXPECT_THROW(root->getChildAt(1), std::out_of_range);
    EXPECT_THROW(root->removeChildAt(1), std::out_of_range);
    EXPECT_THROW(root->setChildIndex(child, 1), std::out_of_range);
    EXPECT_THROW(root->removeChild(stranger), std::invalid_argument);
    // Putting root under its own child or under itself would close a loop that a walk up the
    // parents could not leave. The final count shows that the refused calls left root's children
    // alone.
    EXPECT_THROW(child->addChild(root), std::invalid_argument);
    EXPECT_THROW(root->addChild(root), std::invalid_argument);
    EXPECT_THROW(root->addChild(nullptr), std::invalid_argument);
    EXPECT_THROW(root->addChild(std::make_shared<Stage>()), std::invalid_argument);
    EXPECT_EQ(root->numChildren(), 1);
}

// A child does not own its parent, so the parent dies with the block while the child lives on. An
// uncleared pointer would then refer to freed memory.
TEST(Container, DyingParentClearsTheBackPointer) {
    auto child = named("child");
    {
        auto parent = named("parent");
        parent->addChild(child);
        EXPECT_EQ(child->parent(), parent.get());
    }
    EXPECT_EQ(child->parent(), nullptr);
}

TEST(DisplayObjectEvents, BubblingEventsClimbToTheStage) {
    auto stage = std::make_shared<Stage>();
    auto outer = named("outer"), inner = named("inner");
    stage->addChild(outer);
    outer->addChild(inner);
    std::vector<std::string> seen;
    ConnectionBag bag;
    // The stage subscribes first and inner last, so the order in seen comes from the climb and not
    // from registration.
    for (DisplayObject* o : {static_cast<DisplayObject*>(stage.get()), static_cast<DisplayObject*>(outer.get()),
                             static_cast<DisplayObject*>(inner.get())})
        bag += o->addEventListener("ping", [&seen, o](Event& e) {
            seen.push_back(o->name() + (e.target() == o ? "(target)" : ""));
        });
    inner->dispatchEvent(Event("ping", true));
    EXPECT_EQ(seen, (std::vector<std::string>{"inner(target)", "outer", "stage"}));
}

TEST(DisplayObjectTransform, MatrixFollowsPropertiesAndNonFiniteValuesDrawAsZero) {
    Sprite s;
    s.setPosition(10, 20);
    s.setScaleX(2);
    s.setRotation(90);
    // Scale applies first, then rotation, then translation: (1,0) becomes (2,0), turns to (0,2)
    // and lands on (10,22).
    const Point p = s.matrix().apply(Point{1, 0});
    EXPECT_NEAR(p.x, 10, 1e-9);
    EXPECT_NEAR(p.y, 22, 1e-9);
    s.setRotation(450);
    EXPECT_DOUBLE_EQ(s.rotation(), 90);

    Matrix flip{-1, 0, 0, 1, 5, 6};
    s.setMatrix(flip);
    // A mirroring matrix splits into scale and rotation in more than one way, so the rebuilt
    // matrix is compared, not scaleX or rotation.
    const Matrix m = s.matrix();
    EXPECT_NEAR(m.a, -1, 1e-9);
    EXPECT_NEAR(m.d, 1, 1e-9);
    EXPECT_NEAR(m.b, 0, 1e-9);
    EXPECT_EQ(m.tx, 5);

    s.setX(std::nan(""));
    s.setScaleY(INFINITY);
    const Matrix bad = s.matrix();
    EXPECT_EQ(bad.tx, 0);
    EXPECT_TRUE(std::isfinite(bad.c) && std::isfinite(bad.d));
    s.setAlpha(std::nan(""));
    EXPECT_EQ(s.drawnAlpha(), 0);
    s.setAlpha(1.5);
    EXPECT_EQ(s.drawnAlpha(), 1);
}

TEST(StageOverlay, StaysAboveWhateverIsAddedOrMovedLaterUntilRemoved) {
    auto stage = std::make_shared<Stage>();
    auto order = [&] {
        std::string s;
        for (const auto& c : stage->children()) s += (s.empty() ? "" : " ") + c->name();
        return s;
    };
    auto game = stage->add(named("game"));
    auto advert = named("advert");
    stage->addOverlay(advert);
    // The order is now game, blocker, advert. Further down, numChildren() and numChildren() - 1
    // both ask for the top slot; the calls are accepted, but the child lands just below the
    // overlay.
    stage->addChild(named("blocker"));
    stage->addChildAt(named("popups"), stage->numChildren());
    stage->addChild(game);  // raised
    stage->setChildIndex(stage->getChildByName("popups"), stage->numChildren() - 1);
    EXPECT_EQ(order(), "blocker game popups advert");
    EXPECT_TRUE(advert->isOnStage());

    auto second = named("second");
    stage->addOverlay(second);
    stage->addChild(named("late"));
    EXPECT_EQ(order(), "blocker game popups late advert second");

    stage->removeChild(advert);
    stage->removeChild(second);
    EXPECT_FALSE(stage->isOverlay(advert.get()));
    stage->addChild(advert);  // an ordinary child again
    stage->addChild(named("last"));
    EXPECT_EQ(order(), "blocker game popups late advert last");
}
