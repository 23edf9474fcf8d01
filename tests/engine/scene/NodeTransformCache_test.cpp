// The cached transforms to and from world space match a fresh walk of the
// parent chain after every kind of change, to the node or to an ancestor.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <utility>

#include "TestSupport.h"
#include "reef/base/RefPtr.h"
#include "reef/scene/Node.h"

namespace {

/// The transform to world space from scratch, walking the parents.
reef::AffineTransform freshToWorld(const reef::Node* node) {
    // Starts with the node's own transform and multiplies each ancestor's on the left, so that a
    // point goes through the node's transform first and the outermost ancestor's last. Nothing
    // here uses the cached transform to world space.
    reef::AffineTransform t = node->nodeToParentTransform();
    for (const reef::Node* p = node->getParent(); p; p = p->getParent())
        t = p->nodeToParentTransform() * t;
    return t;
}

void expectSameTransform(const reef::AffineTransform& a, const reef::AffineTransform& b) {
    for (auto [x, y] :
         {std::pair{a.a, b.a}, {a.b, b.b}, {a.c, b.c}, {a.d, b.d}, {a.tx, b.tx}, {a.ty, b.ty}}) {
        // The tolerance is absolute up to 1 and relative above it: a component of 400 may be off
        // by 0.004, one of 0.5 by 0.00001.
        EXPECT_NEAR(x, y, 1e-5f * std::max(1.0f, std::abs(y)));
    }
}

// Holds a chain of three nodes, root over middle over leaf. The rotation sits in the middle and
// the leaf has a size and a centred anchor, so a wrong order of multiplication or a lost anchor
// offset shows in the leaf's result.
class TransformCacheTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        root = reef::Node::create();
        middle = reef::Node::create();
        leaf = reef::Node::create();
        root->addChild(middle);
        middle->addChild(leaf);
        root->setPosition(10, 20);
        middle->setPosition(100, 50);
        middle->setRotation(30);
        leaf->setContentSize({40, 20});
        leaf->setAnchorPoint({0.5f, 0.5f});
        leaf->setPosition(5, 7);
    }
    /// Reads every cache once, so that the change under test must invalidate them.
    void warmUp() const {
        // The round trip needs both directions, to world space and back; its result is of no
        // interest.
        for (const reef::Node* node : {root, middle, leaf})
            node->convertToNodeSpace(node->convertToWorldSpace({1, 2}));
    }
    void expectFresh() const {
        for (const reef::Node* node : {root, middle, leaf}) {
            expectSameTransform(node->nodeToWorldTransform(), freshToWorld(node));
            expectSameTransform(node->worldToNodeTransform(), freshToWorld(node).inverted());
        }
    }

    reef::Node* root = nullptr;
    reef::Node* middle = nullptr;
    reef::Node* leaf = nullptr;
};

// Makes each change on each of the three nodes in turn. The changes pile up on one chain, so later
// ones also run on nodes that are already scaled, mirrored and turned.
TEST_F(TransformCacheTest, CachedTransformsFollowEveryChangeOfTheNodeOrAnAncestor) {
    struct Change {
        const char* what;
        std::function<void(reef::Node*)> apply;
    };
    const Change changes[] = {
        {"position", [](reef::Node* n) { n->setPosition(33, -12); }},
        {"rotation", [](reef::Node* n) { n->setRotation(-75); }},
        {"scale", [](reef::Node* n) { n->setScale(1.5f); }},
        {"scale x", [](reef::Node* n) { n->setScaleX(-2); }},
        {"scale y", [](reef::Node* n) { n->setScaleY(0.25f); }},
        {"anchor",
         [](reef::Node* n) {
             n->setAnchorPoint({1, 0});
         }},
        {"content size",
         [](reef::Node* n) {
             n->setContentSize({80, 10});
         }},
        {"ignored anchor", [](reef::Node* n) { n->ignoreAnchorPointForPosition(true); }},
    };
    for (const Change& change : changes) {
        for (reef::Node* moved : {root, middle, leaf}) {
            SCOPED_TRACE(change.what);
            // Must come before each change: if a cache were already stale, the next read would
            // recompute it anyway and a missed invalidation would go unseen.
            warmUp();
            change.apply(moved);
            expectFresh();
        }
    }
}

TEST_F(TransformCacheTest, AMovedNodeTakesTheTransformOfItsNewParent) {
    reef::Node* elsewhere = reef::Node::create();
    elsewhere->setPosition(-300, 400);
    elsewhere->setScale(2);
    warmUp();
    leaf->removeFromParent();
    // Without a parent, world space is the parent's space, so the two transforms must agree; the
    // old chain's share has to be gone from the cache.
    expectSameTransform(leaf->nodeToWorldTransform(), leaf->nodeToParentTransform());
    elsewhere->addChild(leaf);
    expectSameTransform(leaf->nodeToWorldTransform(), freshToWorld(leaf));
    // The leaf was read just before, so its cache is fresh; turning the new parent shows that the
    // leaf now follows that one.
    elsewhere->setRotation(90);
    expectSameTransform(leaf->nodeToWorldTransform(), freshToWorld(leaf));
}

TEST_F(TransformCacheTest, ChangesBetweenReadsOfDifferentNodesAllShow) {
    // A stale subtree below a clean node must not be mistaken for a clean one.
    warmUp();
    middle->setPosition(1, 1);
    // Reads middle alone, which leaves leaf unread since middle moved. The move of root that
    // follows must still reach leaf, through a middle that has just been refreshed.
    expectSameTransform(middle->nodeToWorldTransform(), freshToWorld(middle));
    root->setPosition(-50, 0);
    expectFresh();
    reef::Point world = leaf->convertToWorldSpace({20, 10});
    EXPECT_NEAR(leaf->convertToNodeSpace(world).x, 20, 1e-3f);
    EXPECT_NEAR(leaf->convertToNodeSpace(world).y, 10, 1e-3f);
}

}  // namespace

namespace {

// A node keeps the cosine and sine of its last angle; whatever it was turned and moved
// through, its transform is, to the bit, that of a new node set the same way.
class TurnedTransform : public testing_support::EngineTest {};

TEST_F(TurnedTransform, EqualsANewNodesAfterAnyTurnsAndMoves) {
    reef::RefPtr<reef::Node> node = reef::RefPtr<reef::Node>::adopt(new reef::Node());
    node->setContentSize({40, 20});
    node->setAnchorPoint({0.5f, 0.5f});
    // Repeats test the reuse of kept values. 0 and -0.0f compare equal but have sines that differ
    // in the sign bit, so a comparison of angles with == would keep the wrong sine. -720 is two
    // whole turns, and 1e-30f is tiny but not zero.
    const float angles[] = {30, 30, 0, -0.0f, 30, 45.5f, 30, -720, 1e-30f, 30, 30};
    float x = 0;
    for (float angle : angles) {
        // The second pass sets the same angle again and changes only the position, so the kept
        // cosine and sine are used with a new translation.
        for (int move = 0; move < 2; ++move) {
            node->setRotation(angle);
            x += 3.5f;
            node->setPosition(x, -x);
            reef::RefPtr<reef::Node> fresh = reef::RefPtr<reef::Node>::adopt(new reef::Node());
            fresh->setContentSize({40, 20});
            fresh->setAnchorPoint({0.5f, 0.5f});
            fresh->setRotation(angle);
            fresh->setPosition(x, -x);
            const reef::AffineTransform kept = node->nodeToParentTransform();
            const reef::AffineTransform made = fresh->nodeToParentTransform();
            for (auto [a, b] : {std::pair{kept.a, made.a},
                                {kept.b, made.b},
                                {kept.c, made.c},
                                {kept.d, made.d},
                                {kept.tx, made.tx},
                                {kept.ty, made.ty}}) {
                // Comparing bits tells 0 from -0, which a comparison of floats would take as
                // equal.
                EXPECT_EQ(std::bit_cast<uint32_t>(a), std::bit_cast<uint32_t>(b))
                    << "at " << angle << " degrees";
            }
        }
    }
}

}  // namespace
