/*
 * Feeds pointer and key events into a PointerQueue and checks what next() then reports as one
 * frame's input. The table test queues a whole burst before the first next(), which shows how it
 * is spread out: a frame ends with the first press or release it takes, and later events wait. The
 * other tests mix events with frames, or check that repeated key presses are not merged.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/sdl/pointer_queue.h"

namespace bungeo::sdl {
namespace {

// What a frame should see; position checked only for frames that give one.
struct Seen {
  bool pressed, held, released;
  double x, y;
};

struct QueueCase {
  const char* name;
  std::function<void(PointerQueue&)> events;  // all arrive before the first frame
  std::vector<Seen> frames;
};

TEST(SdlPointerQueue, EveryTransitionGetsAFrameOfItsOwn) {
  const QueueCase cases[] = {
      {"press and release within one frame",
       [](PointerQueue& q) {
         q.press(10, 20);
         q.release(10, 20);
       },
       {{true, true, false, 10, 20}, {false, false, true, 10, 20}, {false, false, false, 10, 20}}},
      {"a drag after the press waits for the next frame",
       [](PointerQueue& q) {
         // The press closes the first frame at 10,20. The two moves and the release then share the
         // second, which shows just the release's position, 70,80.
         q.press(10, 20);
         q.move(30, 40);
         q.move(50, 60);
         q.release(70, 80);
       },
       {{true, true, false, 10, 20}, {false, false, true, 70, 80}}},
      {"moves before the press are taken with it",
       [](PointerQueue& q) {
         q.move(1, 2);
         q.move(3, 4);
         q.press(5, 6);
       },
       {{true, true, false, 5, 6}, {false, true, false, 5, 6}}},
      {"a double tap in one frame becomes four frames",
       [](PointerQueue& q) {
         q.press(1, 1);
         q.release(1, 1);
         q.press(2, 2);
         q.release(2, 2);
       },
       {{true, true, false, 1, 1}, {false, false, true, 1, 1}, {true, true, false, 2, 2}, {false, false, true, 2, 2}}},
      {"a second press while down and a release while up are nothing",
       [](PointerQueue& q) {
         // The early release leaves no frame behind it. The second press is dropped together with
         // its position, so the second frame still reports 1,1 and not 2,2.
         q.release(9, 9);
         q.press(1, 1);
         q.press(2, 2);
       },
       {{true, true, false, 1, 1}, {false, true, false, 1, 1}}},
      {"hovering only moves the position",
       [](PointerQueue& q) {
         q.move(7, 8);
         q.move(9, 10);
       },
       {{false, false, false, 9, 10}}},
  };
  for (const QueueCase& c : cases) {
    SCOPED_TRACE(c.name);
    PointerQueue q;
    c.events(q);
    for (size_t i = 0; i < c.frames.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "frame " << i);
      const InputFrame f = q.next();
      const Seen& s = c.frames[i];
      EXPECT_EQ(f.pressed, s.pressed);
      EXPECT_EQ(f.held, s.held);
      EXPECT_EQ(f.released, s.released);
      EXPECT_DOUBLE_EQ(f.x, s.x);
      EXPECT_DOUBLE_EQ(f.y, s.y);
    }
  }
}

TEST(SdlPointerQueue, HeldLastsUntilTheRelease) {
  PointerQueue q;
  q.press(1, 1);
  EXPECT_TRUE(q.next().pressed);
  for (int i = 0; i < 3; ++i) {
    q.move(i, i);
    const InputFrame f = q.next();
    EXPECT_TRUE(f.held);
    EXPECT_FALSE(f.pressed);
    EXPECT_DOUBLE_EQ(f.x, i);
  }
  q.release(5, 5);
  // down() follows the events put in, not the frames taken out: it is false before next() has
  // reported the release.
  EXPECT_FALSE(q.down());
  const InputFrame f = q.next();
  EXPECT_TRUE(f.released);
  EXPECT_FALSE(f.held);
}

TEST(SdlPointerQueue, KeyPressesAreEachSeenOnce) {
  PointerQueue q;
  q.back();
  q.back();
  q.shift();
  InputFrame f = q.next();
  EXPECT_TRUE(f.back);
  EXPECT_TRUE(f.shift);
  // Key presses are counted, not flagged: two backs fill two frames, while the single shift is
  // used up by the first.
  f = q.next();
  EXPECT_TRUE(f.back);
  EXPECT_FALSE(f.shift);
  f = q.next();
  EXPECT_FALSE(f.back);
  EXPECT_TRUE(q.empty());
}

}  // namespace
}  // namespace bungeo::sdl
