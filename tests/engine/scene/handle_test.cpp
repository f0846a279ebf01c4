/*
 * Checks that a Handle reads as null once the object behind it dies, whichever copy is asked. The
 * objects sit in unique_ptrs, so a test picks the moment of death with reset() and then asks
 * handles made beforehand.
 */
#include "engine/scene/handle.h"

#include <gtest/gtest.h>

#include <memory>

namespace fellnest {
namespace {

struct Toy : Tracked {
    virtual ~Toy() = default;
    int size = 1;
};
struct Ball : Toy {};

TEST(Handle, GoesNullWhenItsObjectIsDestroyedAndCopiesAgree) {
    auto toy = std::make_unique<Toy>();
    Handle<Toy> a = handle_of(*toy);
    Handle<Toy> b = a;
    EXPECT_EQ(a.get(), toy.get());
    EXPECT_FALSE(a.expired());
    toy.reset();
    EXPECT_EQ(a.get(), nullptr);
    EXPECT_EQ(b.get(), nullptr);
    EXPECT_FALSE(static_cast<bool>(b));
    // expired() is narrower than a null get(): it is true for a handle that lost its object, and
    // false for one that never had any.
    EXPECT_TRUE(a.expired());
    EXPECT_FALSE(Handle<Toy>().expired()) << "an empty handle never pointed at anything";
}

TEST(Handle, ACopiedObjectIsANewObject) {
    auto original = std::make_unique<Toy>();
    Handle<Toy> h = handle_of(*original);
    Toy copy = *original;
    Handle<Toy> hc = handle_of(copy);
    EXPECT_FALSE(h == hc);
    original.reset();
    EXPECT_EQ(h.get(), nullptr);
    EXPECT_EQ(hc.get(), &copy) << "the copy keeps living after the original died";
}

TEST(Handle, ConvertsUpAndCastsDown) {
    auto ball = std::make_unique<Ball>();
    Handle<Toy> as_toy = handle_of(*ball);  // Handle<Ball> -> Handle<Toy>
    EXPECT_EQ(handle_cast<Ball>(as_toy).get(), ball.get());
    Toy plain;
    EXPECT_EQ(handle_cast<Ball>(handle_of(plain)).get(), nullptr);
    ball.reset();
    // The Ball is destroyed by now, so the cast has to give null without looking at the object's
    // type.
    EXPECT_EQ(handle_cast<Ball>(as_toy).get(), nullptr);
}

TEST(Handle, ObjectsWithALifetimeMemberCanBeHeldToo) {
    struct Bowl {
        Tracked life;
        int food = 3;
    };
    auto bowl = std::make_unique<Bowl>();
    // Bowl does not derive from Tracked, so the handle takes the pointer and the member's token
    // separately.
    Handle<Bowl> h(bowl.get(), bowl->life.life_token());
    EXPECT_EQ(h->food, 3);
    bowl.reset();
    EXPECT_TRUE(h.get() == nullptr);  // not EXPECT_EQ: GCC 12 -O3 frets over printing a freed pointer
}

}  // namespace
}  // namespace fellnest
