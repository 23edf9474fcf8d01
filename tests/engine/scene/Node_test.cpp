/*
 * Checks how scene nodes order their children, pass on enter and exit, run timers and actions, and
 * map points to their parent's space. Probe nodes append their life-cycle calls to one shared
 * list, which the tests compare with the expected sequence. Ordering tests run a parent beside a
 * simple model that sorts its own entries. Nodes and actions made here are handed to the
 * autorelease pool, so a test that steps frames must hold, by a parent or a retain, whatever it
 * still wants to use.
 */
#include "reef/scene/Node.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "reef/core/Director.h"
#include "reef/runtime/Action.h"
#include "reef/scene/Scene.h"

namespace {

using testing_support::stepFrames;

// Shared by all probes, which write to it even from their destructors, so NodeTest::SetUp empties
// it for each test.
std::vector<std::string> events;

// Each override logs first and calls Node afterwards. As Node's version passes the call on to the
// children, a parent's entry comes before those of its children.
class Probe : public reef::Node {
public:
    static Probe* create(const char* name) {
        auto* probe = reef::createAutoreleased<Probe>();
        probe->name = name;
        return probe;
    }
    ~Probe() override { events.push_back("~" + name); }
    void onEnter() override {
        events.push_back(name + ".enter");
        Node::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        events.push_back(name + ".entered");
        Node::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        events.push_back(name + ".exiting");
        Node::onExitTransitionDidStart();
    }
    void onExit() override {
        events.push_back(name + ".exit");
        Node::onExit();
    }
    void tick(float) { ++ticks; }
    std::string name;
    int ticks = 0;
};

// Counts its steps; never finishes.
class Spin : public reef::ActionInterval {
public:
    // The action borrows the counter, so the int must outlive every frame in which the action or a
    // clone of it runs.
    static Spin* create(int* steps) {
        auto* spin = new Spin();
        // The duration only has to be far longer than the few frames a test steps.
        spin->initWithDuration(1000);
        spin->steps_ = steps;
        spin->autorelease();
        return spin;
    }
    // A clone adds to the same counter as the action it was made from.
    Spin* clone() const override { return create(steps_); }
    void update(float) override { ++*steps_; }

private:
    int* steps_ = nullptr;
};

class NodeTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        events.clear();
        scene = reef::Scene::create();
        reef::Director::getInstance()->runWithScene(scene);
        // One frame makes the scene the running one, so a probe added later gets its enter calls
        // inside addChild, with no further frame.
        stepFrames(1);
    }
    reef::Scene* scene = nullptr;
};

TEST_F(NodeTest, ChildrenOrderedByZOrderThenArrival) {
    reef::Node* parent = reef::Node::create();
    reef::Node* a = reef::Node::create();
    reef::Node* b = reef::Node::create();
    reef::Node* c = reef::Node::create();
    parent->addChild(a, 1);
    parent->addChild(b, -1);
    parent->addChild(c, 1);
    const auto& children = parent->getChildren();
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(children[0], b);
    EXPECT_EQ(children[1], a);
    EXPECT_EQ(children[2], c);
    // a keeps its depth of 1 but now comes after c, which makes the order b, c, a.
    parent->reorderChild(a, 1);  // a reorder counts as a new arrival
    EXPECT_EQ(parent->getChildren()[2], a);
}

TEST_F(NodeTest, RemovalsKeepTheOrderOfTheChildrenLeft) {
    reef::Node* parent = reef::Node::create();
    std::vector<reef::Node*> nodes;
    for (int z : {2, -1, 0, 2, -1, 1}) {
        nodes.push_back(reef::Node::create());
        parent->addChild(nodes.back(), z);
    }
    parent->removeChild(nodes[0]);  // the first arrival: the last one fills its slot
    parent->removeChild(nodes[2]);
    parent->addChild(nodes[0], -1);  // back, as the newest arrival
    parent->removeChild(nodes[5]);
    // Nodes 1 and 4 arrived at depth -1 in that order, node 0 came back to the same depth as the
    // newest, and node 3 is still at depth 2. Nodes 2 and 5 are gone.
    std::vector<reef::Node*> expected{nodes[1], nodes[4], nodes[0], nodes[3]};
    EXPECT_EQ(parent->getChildren().raw(), expected);
    for (reef::Node* node : expected)
        parent->removeChild(node);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

/// The children a parent should hold, with each one's depth and arrival: what its draw
/// order must be.
struct ExpectedChildren {
    struct Entry {
        reef::Node* node;
        int z;
        int arrival;
    };
    reef::Node* parent = reef::Node::create();
    std::vector<Entry> present;
    // Only ever counts up, so no two entries share an arrival number and the order has no ties.
    int arrivals = 0;

    void add(int z) {
        reef::Node* node = reef::Node::create();
        parent->addChild(node, z);
        present.push_back({node, z, arrivals++});
    }
    // The index counts in the present order of the list, which drawOrder rearranges; an index
    // taken before a call of drawOrder may name another child after it.
    void remove(size_t index) {
        parent->removeChild(present[index].node);
        present.erase(present.begin() + static_cast<std::ptrdiff_t>(index));
    }
    // A change of depth counts as a new arrival, even when the new depth equals the old one.
    void reorder(size_t index, int z) {
        present[index].z = z;
        present[index].arrival = arrivals++;
        present[index].node->setZOrder(z);
    }
    /// Z-order, then order of arrival.
    std::vector<reef::Node*> drawOrder() {
        // Sorts the list in place. With unique arrivals the comparison never finds two entries
        // equal, so std::sort gives one definite order although it is not stable.
        std::sort(present.begin(), present.end(), [](const Entry& a, const Entry& b) {
            return a.z != b.z ? a.z < b.z : a.arrival < b.arrival;
        });
        std::vector<reef::Node*> order;
        for (const Entry& entry : present)
            order.push_back(entry.node);
        return order;
    }
};

// Adds 300 children, removes 43 of them, adds 40 more, then removes all in random order, for each
// pattern of depths.
TEST_F(NodeTest, ManyChildrenInAnyOrderKeepZOrderThenArrival) {
    struct Case {
        const char* name;
        int (*zOf)(int i);
    };
    const Case cases[] = {
        {"one z", [](int) { return 0; }},
        {"rising z", [](int i) { return i; }},
        {"falling z", [](int i) { return -i; }},  // beyond what an insertion sort mends
        {"mixed z", [](int i) { return (i * 7919) % 5 - 2; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectedChildren children;
        for (int i = 0; i < 300; ++i)
            children.add(c.zOf(i));
        EXPECT_EQ(children.parent->getChildren().raw(), children.drawOrder());
        // Goes from the last index down, because removing an entry shifts those behind it and
        // would make an upward walk skip some. Indices 3, 10, 17 and so on to 297 go.
        for (size_t i = children.present.size(); i-- > 0;) {
            if (i % 7 == 3)
                children.remove(i);
        }
        // Tripling i spreads the new depths among the old ones: with rising depths they are 0, 3,
        // 6 up to 117, each to be placed after an older child of the same depth.
        for (int i = 0; i < 40; ++i)
            children.add(c.zOf(i * 3));
        EXPECT_EQ(children.parent->getChildren().raw(), children.drawOrder());
        // Removals find each child where the sort left it.
        unsigned seed = 1;
        while (!children.present.empty()) {
            // Unsigned arithmetic wraps by definition, so the sequence is the same on each
            // platform. The shift below drops the low bits, which repeat after short periods in
            // such a generator.
            seed = seed * 1103515245u + 12345u;
            size_t pick = (seed >> 8) % children.present.size();
            // Taken before the removal, which erases the entry that holds the pointer.
            reef::Node* node = children.present[pick].node;
            children.remove(pick);
            EXPECT_EQ(node->getParent(), nullptr);
            ASSERT_EQ(children.parent->getChildrenCount(), children.present.size());
            if (children.present.size() == 100) {
                EXPECT_EQ(children.parent->getChildren().raw(), children.drawOrder());
            }
        }
    }
}

// A battle frame's pattern: between two sorts a few children go (each gap filled by the
// last child), a few arrive at mixed depths and one changes depth.
TEST_F(NodeTest, RoundsOfRemovalsArrivalsAndReordersKeepZOrderThenArrival) {
    ExpectedChildren children;
    unsigned seed = 7;
    // Holds seed by reference, so successive calls continue one sequence. The bound must be above
    // zero, as it divides.
    auto next = [&seed](size_t bound) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % bound;
    };
    for (int i = 0; i < 200; ++i)
        children.add(static_cast<int>(next(4)));
    for (int round = 0; round < 100; ++round) {
        SCOPED_TRACE(round);
        // Takes away up to five children. The check for an empty list comes first, since next
        // cannot take a bound of zero.
        for (size_t gone = next(6); gone > 0 && !children.present.empty(); --gone)
            children.remove(next(children.present.size()));
        for (size_t come = next(6); come > 0; --come)
            children.add(static_cast<int>(next(7)) - 3);
        children.reorder(next(children.present.size()), static_cast<int>(next(7)) - 3);
        // The children are read once a round, so the removals, arrivals and the reorder have to be
        // settled together.
        ASSERT_EQ(children.parent->getChildren().raw(), children.drawOrder());
    }
}

TEST_F(NodeTest, TagsFindChildren) {
    reef::Node* parent = reef::Node::create();
    reef::Node* child = reef::Node::create();
    parent->addChild(child, 0, 100);
    EXPECT_EQ(parent->getChildByTag(100), child);
    EXPECT_EQ(parent->getChildByTag(7), nullptr);
    parent->removeChildByTag(100);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(NodeTest, EnterAndExitReachTheWholeSubtree) {
    Probe* parent = Probe::create("parent");
    parent->addChild(Probe::create("child"));
    scene->addChild(parent);
    parent->removeFromParent();
    // Each of the four phases goes through the whole subtree before the next begins. No destructor
    // shows, since no frame has ended since the removal.
    EXPECT_EQ(events, (std::vector<std::string>{"parent.enter", "child.enter", "parent.entered",
                                                "child.entered", "parent.exiting", "child.exiting",
                                                "parent.exit", "child.exit"}));
}

TEST_F(NodeTest, CleanupStopsTheSubtreesTimersAndActions) {
    Probe* parent = Probe::create("parent");
    Probe* child = Probe::create("child");
    parent->addChild(child);
    scene->addChild(parent);
    int steps = 0;
    // An interval of 0 means a call in each frame, hence three ticks after three frames.
    child->schedule(reef::scheduleSelector(&Probe::tick), 0);
    child->runAction(Spin::create(&steps));
    stepFrames(3);
    EXPECT_EQ(child->ticks, 3);
    int stepsBefore = steps;

    parent->retain();  // keep it to look at after removal
    parent->removeFromParentAndCleanup(true);
    EXPECT_EQ(child->numberOfRunningActions(), 0u);
    EXPECT_FALSE(child->isScheduled(reef::scheduleSelector(&Probe::tick)));
    // Entering the scene again resumes what was merely paused, so only this second run shows that
    // the timer and the action were stopped for good.
    scene->addChild(parent);
    stepFrames(3);
    EXPECT_EQ(child->ticks, 3);
    EXPECT_EQ(steps, stepsBefore);
    parent->release();
}

TEST_F(NodeTest, AGuardedTimerRunsWhileItsGuardLivesAndMayFreeIt) {
    Probe* node = Probe::create("node");
    scene->addChild(node);
    auto* guard = Probe::create("guard");
    guard->retain();  // the test's only hold on it
    int runs = 0;
    bool aliveAfterRelease = false;
    // The second run gives up the last hold on the guard from inside the callback. The guard's
    // destructor must wait until the callback returns, and the runs of the third and fourth frames
    // must not happen.
    node->schedule(
        guard,
        [&](float) {
            if (++runs == 2) {
                guard->release();
                // The destructor would have logged its line by now if it had run. back() may not
                // be called on an empty list, hence the first test.
                aliveAfterRelease = events.empty() || events.back() != "~guard";
            }
        },
        "guarded");
    stepFrames(4);
    EXPECT_EQ(runs, 2) << "skipped once the guard is gone";
    EXPECT_TRUE(aliveAfterRelease) << "kept alive for the length of the run";
    EXPECT_EQ(events.back(), "~guard");
}

TEST_F(NodeTest, RemovalWithoutCleanupPausesAndReaddingResumes) {
    Probe* node = Probe::create("node");
    scene->addChild(node);
    int steps = 0;
    node->runAction(Spin::create(&steps));
    stepFrames(2);
    node->retain();
    node->removeFromParentAndCleanup(false);
    int stepsWhileAway = steps;
    stepFrames(3);
    EXPECT_EQ(steps, stepsWhileAway);
    scene->addChild(node);
    stepFrames(2);
    // One step for each of the two frames: the three frames spent outside the scene are not made
    // up for.
    EXPECT_EQ(steps, stepsWhileAway + 2);
    node->release();
}

TEST_F(NodeTest, UnownedNodesAreDestroyedWhenTheFrameEnds) {
    Probe::create("loose");
    Probe* kept = Probe::create("kept");
    scene->addChild(kept);
    stepFrames(1);
    // The enter calls come from addChild, before the frame. At its end the pool lets go of both
    // probes, and only the one the scene holds lives on.
    EXPECT_EQ(events, (std::vector<std::string>{"kept.enter", "kept.entered", "~loose"}));
}

TEST_F(NodeTest, ActionRemovingItsOwnNodeDoesNotCrash) {
    class Remover : public reef::ActionInstant {
    public:
        Remover* clone() const override { return new Remover(); }
        // Drops the scene's hold on the node while the node's own action is being stepped, so the
        // runner must keep both alive until update returns.
        void update(float) override { getTarget()->removeFromParent(); }
    };
    Probe* node = Probe::create("node");
    scene->addChild(node);
    auto* remover = new Remover();
    remover->autorelease();
    node->runAction(remover);
    stepFrames(2);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // The node is also really destroyed afterwards: nothing keeps a hold on it.
    EXPECT_EQ(events.back(), "~node");
}

struct TransformCase {
    const char* name;
    reef::Point position;
    reef::Point anchor;
    reef::Size size;
    float rotation;
    float scale;
    reef::Point local;
    reef::Point expectedWorld;
};

class NodeTransform : public ::testing::TestWithParam<TransformCase> {};

TEST_P(NodeTransform, MapsLocalToParentSpace) {
    const TransformCase& c = GetParam();
    // Has no parent, so its world space is its parent's space and one transform is tested alone.
    reef::Node node;
    node.setPosition(c.position);
    node.setAnchorPoint(c.anchor);
    node.setContentSize(c.size);
    node.setRotation(c.rotation);
    node.setScale(c.scale);
    reef::Point world = node.convertToWorldSpace(c.local);
    EXPECT_NEAR(world.x, c.expectedWorld.x, 1e-3) << c.name;
    EXPECT_NEAR(world.y, c.expectedWorld.y, 1e-3) << c.name;
    reef::Point back = node.convertToNodeSpace(world);
    EXPECT_NEAR(back.x, c.local.x, 1e-3) << c.name;
    EXPECT_NEAR(back.y, c.local.y, 1e-3) << c.name;
}

// In the second case the anchor of a 10 by 20 box is its point (5, 10), which lands on the
// position (100, 50). In the last the anchor (5, 5) sits at (50, 50); the corner (10, 10) is 5
// away on each axis, doubled to 10, which gives (60, 60).
INSTANTIATE_TEST_SUITE_P(
    Cases, NodeTransform,
    ::testing::Values(
        TransformCase{"translate", {100, 50}, {0, 0}, {10, 10}, 0, 1, {1, 2}, {101, 52}},
        TransformCase{"centre anchor", {100, 50}, {0.5f, 0.5f}, {10, 20}, 0, 1, {5, 10}, {100, 50}},
        // Rotation is clockwise: the node's up (0, 1) points right at 90 degrees.
        TransformCase{"rotate 90 clockwise", {0, 0}, {0, 0}, {0, 0}, 90, 1, {0, 1}, {1, 0}},
        TransformCase{
            "scale about anchor", {50, 50}, {0.5f, 0.5f}, {10, 10}, 0, 2, {10, 10}, {60, 60}}));

TEST_F(NodeTest, IgnoredAnchorPlacesTheCornerAtThePosition) {
    reef::Node node;
    node.setContentSize({100, 100});
    node.setAnchorPoint({0.5f, 0.5f});
    node.ignoreAnchorPointForPosition(true);
    node.setPosition(10, 20);
    // If the anchor counted, the corner would lie half the size lower and further left, at (-40,
    // -30).
    EXPECT_EQ(node.convertToWorldSpace({0, 0}), (reef::Point{10, 20}));
}

}  // namespace
