// The exit dialog, the ending fade, the ending room and its quit dialog, on the whole game.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "core/save.h"
#include "ending/o_end.h"
#include "ending/o_ending.h"
#include "ending/o_ending_go.h"
#include "engine/reals.h"
#include "engine/storage.h"
#include "game_fixture.h"
#include "popups/popup_family.h"

namespace bungeo::test {
namespace {

// The shared base of these tests: a whole game already in the play room. The reference to the
// record is declared after the world that owns it, because members are initialised in that order.
struct Game {
  GameWorld g;
  Global& global = g.global;
  Game() {
    g.to_play();
    g.host.frames(2);
  }
  World& w() { return g.world(); }
  // Reads through a separate Storage on the game's own directory, so it checks what was written
  // out and not what the game holds in memory. The unlikely fallback keeps an absent key from
  // passing for a stored 0.
  double saved(const char* file, const char* key, double fallback = -12345) {
    Storage s(g.host.storage().dir());
    s.open(file);
    const double v = s.read_real(kSaveSection, key, fallback);
    s.close();
    return v;
  }
  void write(const char* key, double v) {
    Storage s(g.host.storage().dir());
    s.open(kMainFile);
    s.write_real(kSaveSection, key, v);
    s.close();
  }
  bool called(const std::string& call) {
    const auto& c = g.host.calls().peek();
    return std::find(c.begin(), c.end(), call) != c.end();
  }
};

// ---- exit dialog ----------------------------------------------------------------------

struct Exit : Game {
  // The dialog exists only after the frame that handles the back key, and that frame already
  // counts as the first step of the fade.
  o_end* open() {
    g.host.key_back();
    g.host.frames(1);
    return w().first<o_end>();
  }
  // A release at (x, y): the press there, one frame, the release, one frame.
  void release_at(double x, double y) {
    g.host.press(x, y);
    g.host.frames(1);
    g.host.release();
    g.host.frames(1);
  }
};

TEST(ExitDialog, FadesInOverTwentyFramesAndIgnoresReleasesMeanwhile) {
  Exit t;
  Global& global = t.global;
  o_end* d = t.open();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->x, 240);
  EXPECT_EQ(d->y, 425);
  EXPECT_NEAR(d->image_alpha, 0.05, 1e-12);
  // Eight releases of two frames each follow the opening frame, which makes 17 steps of 0.05 and
  // an alpha of 0.85. The three frames further down complete the twenty.
  for (int i = 0; i < 8; ++i) t.release_at(100, 425);  // over the quit part
  EXPECT_TRUE(d->alive());
  EXPECT_EQ(d->des, 0);
  EXPECT_EQ(t.saved(kMainFile, "check"), 0);
  EXPECT_LT(d->image_alpha, 1 - 1e-6);
  t.g.host.frames(3);
  // Twenty additions of 0.05 need not give exactly 1, so the comparison allows for rounding.
  EXPECT_TRUE(real_ge(d->image_alpha, 1));
  EXPECT_EQ(global.click, 0) << "the dialog puts up no overlay";
}

TEST(ExitDialog, ThePartsMeetAtX230) {
  struct Case {
    double x;
    bool quits;
  };
  for (const Case c : {Case{229, true}, Case{230, false}, Case{60, true}, Case{420, false}}) {
    // Each case needs a new game, since the one before it has either started to quit or closed its
    // dialog.
    Exit t;
    Global& global = t.global;
    o_end* d = t.open();
    // Longer than the 20-frame fade, so the release is no longer ignored.
    t.g.host.frames(25);
    const double ck = global.ck;
    t.release_at(c.x, 425);
    EXPECT_EQ(global.ck, ck + 1) << "the press on the dialog is a tap on the field too";
    if (c.quits) {
      ASSERT_TRUE(d->alive()) << c.x;
      EXPECT_EQ(d->des, 3);
      EXPECT_EQ(d->image_index, 3);
      EXPECT_EQ(t.saved(kMainFile, "check"), 1);
    } else {
      EXPECT_EQ(t.w().count(kind::o_end), 0) << c.x;
      EXPECT_EQ(t.saved(kMainFile, "check"), 0);
    }
  }
}

// The step chooses the frame from the pointer of its own frame, after the pointer events: a
// release acts on what the frame before highlighted.
TEST(ExitDialog, TheHighlightFollowsThePointer) {
  Exit t;
  o_end* d = t.open();
  t.g.host.frames(25);
  t.g.host.move(100, 425);
  t.g.host.frames(1);
  EXPECT_EQ(d->image_index, 1);
  t.g.host.move(300, 425);
  t.g.host.frames(1);
  EXPECT_EQ(d->image_index, 2);
  t.g.host.move(240, 50);
  t.g.host.frames(1);
  EXPECT_EQ(d->image_index, 0);
}

TEST(ExitDialog, TheQuitWritesItsKeysAndEndsTheGameAMinuteOfFramesLater) {
  Exit t;
  Global& global = t.global;
  o_end* d = t.open();
  t.g.host.frames(25);
  // The file says 2 and the record 5. Finding 2 after the quit shows that this key was left alone.
  t.write("s3", 2);
  global.s_3 = 5;  // not a key of the quit
  global.bread = 7;
  global.breadmp = 3;
  global.breadalba = 2;
  global.breadch = 1;
  global.s_0 = 1;
  global.s_1 = 2;
  global.s_2 = 3;
  global.skin = 4;
  global.time = 12.75;
  t.g.host.press(100, 425);
  t.g.host.frames(1);
  // Set between the frame of the press and that of the release, so the saved amount shows which of
  // the two moments the quit takes.
  global.m = 1234.5;  // what is held at the release
  t.g.host.release();
  t.g.host.calls().take();
  t.g.host.frames(1);
  ASSERT_EQ(d->des, 3);
  EXPECT_EQ(t.saved(kMainFile, "m"), 1234.5);
  EXPECT_EQ(t.saved(kMainFile, "bread"), 7);
  EXPECT_EQ(t.saved(kMainFile, "mp"), 3);
  EXPECT_EQ(t.saved(kMainFile, "alba"), 2);
  EXPECT_EQ(t.saved(kMainFile, "ch"), 1);
  EXPECT_EQ(t.saved(kMainFile, "time"), 12) << "whole minutes";
  EXPECT_EQ(t.saved(kMainFile, "ck"), global.ck);
  EXPECT_EQ(t.saved(kMainFile, "s0"), 1);
  EXPECT_EQ(t.saved(kMainFile, "s1"), 2);
  EXPECT_EQ(t.saved(kMainFile, "s2"), 3);
  EXPECT_EQ(t.saved(kMainFile, "skin"), 4);
  EXPECT_EQ(t.saved(kMainFile, "check"), 1);
  EXPECT_EQ(t.saved(kMainFile, "key"), key_formula(global));
  EXPECT_EQ(t.saved(kMainFile, "s3"), 2);
  t.g.host.frames(59);
  EXPECT_FALSE(t.g.host.ended());
  t.g.host.frames(1);
  EXPECT_TRUE(t.called("quit"));
  EXPECT_TRUE(t.g.host.ended());
}

TEST(ExitDialog, AQuitFlagThatReadsBackAs0KeepsTheDialogWaiting) {
  Exit t;
  o_end* d = t.open();
  t.g.host.frames(25);
  t.release_at(100, 425);
  ASSERT_EQ(d->des, 3);
  t.write("check", 0);  // the write did not reach the file
  // Three times the usual wait of 60 frames passes without a quit. Once the flag reads 1, the game
  // quits within 60 more, so the dialog keeps looking at the file.
  t.g.host.frames(180);
  EXPECT_FALSE(t.called("quit"));
  EXPECT_TRUE(d->alive());
  EXPECT_EQ(d->image_index, 3);
  t.write("check", 1);
  t.g.host.frames(60);
  EXPECT_TRUE(t.called("quit"));
}

TEST(ExitDialog, AReleaseWhileQuittingClosesItAndDropsTheQuit) {
  Exit t;
  o_end* d = t.open();
  t.g.host.frames(25);
  t.release_at(100, 425);
  ASSERT_EQ(d->des, 3);
  // The same point as before, on the quit part: once the quit is under way, a release there closes
  // the dialog instead of choosing again.
  t.release_at(100, 425);
  EXPECT_EQ(t.w().count(kind::o_end), 0);
  t.g.host.frames(120);
  EXPECT_FALSE(t.called("quit"));
  EXPECT_EQ(t.saved(kMainFile, "check"), 1) << "what was written stays until the next start";
}

// ---- ending ---------------------------------------------------------------------------

TEST(Ending, ThePopupOfTheLastKindStartsTheFade) {
  Game t;
  Global& global = t.global;
  global.bread = 55;
  t.w().create<o_bread_p>(224, 390);
  t.g.host.frames(40);
  t.g.host.tap(100, 200);
  t.g.host.frames(8);
  ASSERT_EQ(t.w().count(kind::o_ending_go), 1);
  EXPECT_EQ(t.w().count(kind::o_ad), 0);
  const Entity* fade = t.w().first(kind::o_ending_go);
  EXPECT_EQ(fade->depth, -10000);
}

TEST(Ending, TheBackupHoldsTheMomentTheFadeBeganAndPlayGoesOn) {
  Game t;
  Global& global = t.global;
  t.g.host.frames(40);  // past the first 10-second tick
  global.m = 5000;
  global.bread = 55;
  global.ck = 10;
  t.w().create(kind::o_ending_go, 0, 0);
  // No frame has run since the fade was created, so the backup must be written during its
  // creation.
  EXPECT_EQ(t.saved(kBackupFile, "m"), 5000);
  EXPECT_EQ(t.saved(kBackupFile, "bread"), 55);
  EXPECT_EQ(t.saved(kBackupFile, "key"), key_formula(global));
  EXPECT_EQ(t.saved(kMainFile, "ck"), 10);
  int frames = 0;
  // A tap takes two frames, so this loop makes 49 taps in 98 frames. The two single frames below
  // are then the 99th and the 100th.
  for (; frames < 98; frames += 2) t.g.host.tap(240, 500);
  EXPECT_GT(global.m, 5000) << "presses still earn";
  EXPECT_EQ(global.ck, 10 + 49);
  EXPECT_GT(t.saved(kMainFile, "m"), 5000) << "the per-second tick still saves";
  EXPECT_EQ(t.saved(kBackupFile, "m"), 5000);
  EXPECT_EQ(t.saved(kBackupFile, "ck"), 10);
  t.g.host.frames(1);
  EXPECT_EQ(t.w().room(), "play") << "99 steps";
  t.g.host.frames(1);
  EXPECT_EQ(t.w().room(), "ending") << "the room changes after the 100th step";
  EXPECT_EQ(t.w().count(kind::o_ending), 1);
}

// Reaches the ending by the fade, with the last bread and 777 saved beforehand. The fade needs its
// full 100 frames to change the room.
struct EndingRoom : Game {
  EndingRoom() {
    global.bread = 55;
    global.m = 777;
    // The development of the last kind saved it.
    save_upgrade(g.host.storage(), global, "bread");
    w().create(kind::o_ending_go, 0, 0);
    g.host.frames(100);
  }
  o_ending* scroll() { return w().first<o_ending>(); }
};

TEST(Ending, TheScrollRisesAndTheQuitDialogUnfoldsAtTheEndOfTheStory) {
  EndingRoom t;
  ASSERT_EQ(t.w().room(), "ending");
  o_ending* s = t.scroll();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->y, 0);
  t.g.host.frames(10);
  EXPECT_NEAR(s->y, -6, 1e-9);
  const double h = s->scroll_height();
  ASSERT_GT(h, 850);
  int frames = 10;
  // The limit turns a scroll that never gets there into a failure instead of an endless loop.
  while (t.w().count(kind::o_ending_nope) == 0 && frames < 20000) {
    t.g.host.frames(1);
    ++frames;
  }
  EXPECT_LE(s->y + h, o_ending::kNopeAtBottom + 1e-5);
  // The scroll moves 0.6 a frame, so when the dialog appears its lower end has passed the mark by
  // less than one step.
  EXPECT_GT(s->y + h, o_ending::kNopeAtBottom - 0.6 - 1e-9);
  EXPECT_EQ(t.w().first(kind::o_ending_nope)->y, o_ending::kNopeY);
  t.g.host.frames(600);
  EXPECT_EQ(t.w().count(kind::o_ending_nope), 1) << "once";
}

TEST(Ending, TheBackKeyThereBringsThePlayerBackToTheStallWithEveryBread) {
  EndingRoom t;
  Global& global = t.global;
  ASSERT_EQ(t.w().room(), "ending");
  t.g.host.frames(30);
  // Clears the record in memory, so the 55 and 777 found at the end can only have come from what
  // was saved.
  global.bread = 0;
  global.m = 0;
  t.g.host.key_back();
  t.g.host.frames(1);
  EXPECT_EQ(t.w().room(), "start");
  t.g.to_play();
  EXPECT_EQ(t.w().room(), "play");
  EXPECT_EQ(global.bread, 55);
  EXPECT_EQ(global.m, 777);
}

// Creates the dialog directly, which spares these tests the long scroll. It starts with no width
// and unfolds from there.
struct Nope : EndingRoom {
  Entity* d = nullptr;
  Nope() { d = w().create(kind::o_ending_nope, 240, o_ending::kNopeY); }
};

TEST(Ending, TheQuitDialogUnfoldsIn63FramesThenOpens) {
  Nope t;
  EXPECT_EQ(t.d->image_xscale, 0);
  EXPECT_EQ(t.d->image_yscale, 1);
  int frames = 0;
  while (!real_eq(t.d->image_xscale, 1) && frames < 200) {
    t.g.host.frames(1);
    ++frames;
  }
  EXPECT_EQ(frames, 64) << "63 frames of unfolding, then whole";
  EXPECT_EQ(t.d->image_index, 1);
  EXPECT_EQ(t.d->image_yscale, 1);
}

TEST(Ending, TheQuitDialogsHalvesMeetAtX240) {
  struct Case {
    double x;
    double held;
    bool ends;
  };
  for (const Case c : {Case{239, 2, true}, Case{240, 3, false}}) {
    Nope t;
    // More than the 64 frames of unfolding, so the dialog has its full width when pressed.
    t.g.host.frames(70);
    t.g.host.press(c.x, o_ending::kNopeY);
    t.g.host.frames(3);
    EXPECT_EQ(t.d->image_index, c.held) << c.x;
    t.g.host.release();
    t.g.host.frames(1);
    EXPECT_EQ(t.g.host.ended(), c.ends) << c.x;
    if (!c.ends) {
      EXPECT_EQ(t.w().count(kind::o_ending_nope), 0) << c.x;
    }
  }
}

TEST(Ending, TheQuitDialogKeepsItsHighlightWhenThePressIsDraggedOff) {
  Nope t;
  t.g.host.frames(70);
  t.g.host.press(100, o_ending::kNopeY);
  t.g.host.frames(2);
  // The release now happens away from the dialog, so neither half acts: it stays open and the game
  // goes on. Frame 2, the highlight of the quitting half, remains.
  t.g.host.move(100, 100);
  t.g.host.frames(2);
  t.g.host.release();
  t.g.host.frames(1);
  EXPECT_TRUE(t.d->alive());
  EXPECT_EQ(t.d->image_index, 2);
  EXPECT_FALSE(t.g.host.ended());
}

TEST(Ending, TheQuitDialogActsWhileStillUnfolding) {
  Nope t;
  t.g.host.frames(5);
  ASSERT_LT(t.d->image_xscale, 0.5);
  // The dialog is still narrow, so the tap lands only 5 units left of its centre at 240, which is
  // enough to hit the quitting half.
  t.g.host.tap(235, o_ending::kNopeY);
  EXPECT_TRUE(t.g.host.ended());
}

}  // namespace
}  // namespace bungeo::test
