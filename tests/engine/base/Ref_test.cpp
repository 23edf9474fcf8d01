/*
 * Checks reference counts by hand, through autorelease pools, and through the pointer and array
 * types built on them. A global counter of living objects, raised in the constructor and lowered
 * in the destructor, shows when an object dies without touching its memory.
 */
#include "reef/base/Ref.h"

#include <gtest/gtest.h>

#include "reef/base/AutoreleasePool.h"
#include "reef/base/RefArray.h"
#include "reef/base/RefPtr.h"

namespace {

int liveObjects = 0;

class Counted : public reef::Ref {
public:
    Counted() { ++liveObjects; }
    ~Counted() override { --liveObjects; }
    bool init() { return true; }
    // The new object's single reference belongs to the innermost pool, so a caller that wants to
    // keep it must retain it before that pool drains.
    static Counted* create() { return reef::createAutoreleased<Counted>(); }
};

class RefTest : public ::testing::Test {
protected:
    void SetUp() override { liveObjects = 0; }
};

TEST_F(RefTest, PoolDrainDestroysObjectsNobodyKept) {
    reef::AutoreleasePool pool;
    Counted::create();
    Counted* kept = Counted::create();
    kept->retain();
    EXPECT_EQ(liveObjects, 2);
    // The kept object has two references here, its pool's and the test's; draining takes one and
    // leaves it alive.
    pool.clear();
    EXPECT_EQ(liveObjects, 1);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept->release();
    EXPECT_EQ(liveObjects, 0);
}

TEST_F(RefTest, NestedPoolDrainsOnlyItsOwnObjects) {
    reef::AutoreleasePool outer;
    Counted::create();
    {
        reef::AutoreleasePool inner;
        Counted::create();
        EXPECT_EQ(liveObjects, 2);
    }
    // The inner pool drained when its scope ended and took only the second object with it.
    EXPECT_EQ(liveObjects, 1);
    outer.clear();
    EXPECT_EQ(liveObjects, 0);
}

TEST_F(RefTest, RefPtrRetainsOrAdopts) {
    reef::AutoreleasePool pool;
    Counted* shared = Counted::create();
    {
        auto held = reef::RefPtr<Counted>::retain(shared);
        EXPECT_EQ(shared->getReferenceCount(), 2u);
        reef::RefPtr<Counted> copy = held;
        EXPECT_EQ(shared->getReferenceCount(), 3u);
        copy = held;  // self-assignment through another pointer keeps the count
        EXPECT_EQ(shared->getReferenceCount(), 3u);
    }
    // Both pointers let go at the end of the scope, leaving the pool's reference.
    EXPECT_EQ(shared->getReferenceCount(), 1u);
    {
        auto adopted = reef::RefPtr<Counted>::adopt(new Counted());
        EXPECT_EQ(adopted->getReferenceCount(), 1u);
    }
    EXPECT_EQ(liveObjects, 1);
    pool.clear();
    EXPECT_EQ(liveObjects, 0);
}

TEST_F(RefTest, RefArrayHoldsOneReferencePerElement) {
    reef::AutoreleasePool pool;
    Counted* a = Counted::create();
    reef::RefArray<Counted> array;
    array.pushBack(a);
    array.pushBack(a);
    // One reference from the pool and one for each of the two equal elements make 3. Copying the
    // array adds two more; clearing the copy takes them back, and erase() removes a single
    // occurrence, which leaves 2.
    EXPECT_EQ(a->getReferenceCount(), 3u);
    reef::RefArray<Counted> copy = array;
    EXPECT_EQ(a->getReferenceCount(), 5u);
    copy.clear();
    EXPECT_TRUE(array.erase(a));
    EXPECT_EQ(array.size(), 1u);
    EXPECT_EQ(a->getReferenceCount(), 2u);
    pool.clear();
    EXPECT_EQ(liveObjects, 1);
    array.clear();
    EXPECT_EQ(liveObjects, 0);
}

}  // namespace
