/*
 * Checks how strong and weak pointers treat an object's reference count. A new object starts with
 * one reference owned by its creator: adopt() takes that one over, retain() adds another, and a
 * weak reference adds none until it is locked.
 */
#include "reef/base/RefPtr.h"

#include <gtest/gtest.h>

#include <type_traits>

#include "reef/base/WeakRef.h"

namespace {

struct Counted : reef::Ref {};

// Every construction from a raw pointer names what it does; nothing converts silently.
static_assert(!std::is_convertible_v<Counted*, reef::RefPtr<Counted>>,
              "`RefPtr<T> p = new T` would retain the creation reference a second time");
// Covers direct initialization too: an explicit constructor would pass the conversion check above
// but fail here.
static_assert(!std::is_constructible_v<reef::RefPtr<Counted>, Counted*>);
static_assert(!std::is_assignable_v<reef::RefPtr<Counted>&, Counted*>);
static_assert(!std::is_convertible_v<reef::RefPtr<Counted>, Counted*>);

TEST(RefPtrTest, RetainSharesAndAdoptTakesOver) {
    auto* object = new Counted();
    {
        auto adopted = reef::RefPtr<Counted>::adopt(object);
        EXPECT_EQ(object->getReferenceCount(), 1u);
        auto shared = reef::RefPtr<Counted>::retain(object);
        EXPECT_EQ(object->getReferenceCount(), 2u);
        shared.reset();
        EXPECT_EQ(object->getReferenceCount(), 1u);
        object->retain();  // outlives the scope for the check below
    }
    // The adopted pointer gave up the creation reference at the end of the scope, so the one left
    // is the manual retain, released next.
    EXPECT_EQ(object->getReferenceCount(), 1u);
    object->release();
}

TEST(WeakRefTest, ReadsNullOnceTheObjectIsGoneAndLocksWhileItLives) {
    auto* object = new Counted();
    reef::WeakRef<Counted> weak(object);
    {
        reef::RefPtr<Counted> locked = weak.lock();
        EXPECT_EQ(locked.get(), object);
        EXPECT_EQ(object->getReferenceCount(), 2u);
        object->release();  // the lock keeps it alive
        EXPECT_EQ(weak.get(), object);
    }
    // The locked pointer held the last reference, so the object is destroyed by now and only the
    // weak reference may still be used.
    EXPECT_EQ(weak.get(), nullptr);
    EXPECT_TRUE(weak.expired());
    EXPECT_FALSE(weak.lock());
    EXPECT_FALSE(reef::WeakRef<Counted>().expired()) << "nothing given, nothing expired";
}

}  // namespace
