// Interstitial pacing, the like prompt and the cheat entry, on the whole game in the play room.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "build_settings.h"
#include "core/economy.h"
#include "core/game_state.h"
#include "engine/reals.h"
#include "game_fixture.h"
#include "popups/popup_family.h"
#include "prompts/o_ad.h"
#include "prompts/o_cheat.h"
#include "prompts/o_face.h"

namespace bungeo::test {
namespace {

using Calls = std::vector<std::string>;

// Enters the play room, lets two frames pass and empties the call log, so a test starts from a
// settled room and later looks at the log hold only what the test itself caused.
struct Play {
  GameWorld g;
  // Bound to a member of g, so it has to stay declared after g: members are initialised in
  // declaration order.
  Global& global = g.global;
  Play() {
    g.to_play();
    g.host.frames(2);
    g.host.calls().take();
  }
  World& w() { return g.world(); }
  // The calls since the last look that start with `prefix`.
  Calls calls(const std::string& prefix) {
    Calls out;
    // take() empties the whole log, so calls that do not match the prefix are dropped too. Asking
    // for "dialog." also discards pending "ads." lines, so a test that needs both has to read them
    // in one look.
    for (auto& c : g.host.calls().take())
      if (c.rfind(prefix, 0) == 0) out.push_back(c);
    return out;
  }
  // Creates the interstitial's entity directly, without a popup, so the pacing tests control the
  // exact frame and clock time of each attempt.
  void attempt() { w().create(kind::o_ad, 0, 0); }
  // Moves only the clock and runs no frame, so waits counted in frames do not advance with it.
  void seconds(double s) { g.host.clock().offset += s; }
  // A new-bread popup for `kind`, grown and then closed by a press on the field; steps until
  // its follow-up has been made.
  void develop_and_close(double kind) {
    global.bread = kind;
    w().create<o_bread_p>(224, 390);
    g.host.frames(40);
    g.host.tap(100, 200);
    g.host.frames(10);
  }
};

// ---- interstitial pacing --------------------------------------------------------------

TEST(Pacing, TwoPopupsClosedFiveSecondsApartShowOneInterstitial) {
  Play t;
  Global& global = t.global;
  t.g.host.ads().ready = true;
  t.develop_and_close(7);
  const Calls first = t.calls("ads.");
  EXPECT_EQ(std::count(first.begin(), first.end(), "ads.show"), 1);
  // Five seconds falls inside the refused period, which the next test pins between 9 seconds
  // (refused) and 10 (accepted).
  t.seconds(5);
  global.bread = 8;
  t.w().create<o_bread_p>(224, 390);
  t.g.host.frames(40);
  t.calls("ads.");  // what the popup's creation asked
  t.g.host.tap(100, 200);
  // Longer than the 311 frames after which a waiting attempt gives up, so an attempt wrongly
  // accepted here would have left its status calls in the log.
  t.g.host.frames(400);
  EXPECT_EQ(t.calls("ads."), Calls{"ads.load"}) << "refused in its create, with the one load of its destroy";
  EXPECT_EQ(t.w().count(kind::o_ad), 0);
}

TEST(Pacing, OfflineAtCreationStartsAPeriodThatRefusesTheNextNineSeconds) {
  Play t;
  Global& global = t.global;
  t.g.host.network().on = false;
  // Read before the attempt and compared for equality later, which works because no frame runs in
  // between.
  const double now = t.g.host.clock().now();
  t.attempt();
  EXPECT_EQ(t.w().count(kind::o_ad), 0);
  EXPECT_EQ(t.calls("ads."), Calls{"ads.load"});
  EXPECT_EQ(global.last_ad_time, now) << "stamped before the network was looked at";
  t.seconds(9);
  t.g.host.network().on = true;
  t.attempt();
  EXPECT_EQ(t.w().count(kind::o_ad), 0);
  EXPECT_EQ(t.calls("ads."), Calls{"ads.load"});
  // If a refusal moved the stamp, the attempt at 10 seconds would be only 1 second after it and
  // would be refused as well.
  EXPECT_EQ(global.last_ad_time, now) << "a refused attempt leaves the stamp";
  // 9 + 1 makes exactly 10 seconds since the stamp, so the limit itself counts as accepted.
  t.seconds(1);
  t.attempt();
  EXPECT_EQ(t.w().count(kind::o_ad), 1) << "10 seconds later it is accepted";
}

TEST(Pacing, AReadyInterstitialIsShownOneFrameAfterTheAttempt) {
  Play t;
  t.g.host.ads().ready = true;
  t.attempt();
  EXPECT_EQ(t.calls("ads."), Calls{"ads.status"}) << "nothing loaded while one is ready";
  ASSERT_EQ(t.w().count(kind::o_ad), 1);
  EXPECT_EQ(t.w().first(kind::o_ad)->depth, -1000);
  t.g.host.frames(1);
  EXPECT_EQ(t.calls("ads."), (Calls{"ads.status", "ads.show", "ads.load"}));
  EXPECT_EQ(t.w().count(kind::o_ad), 0);
}

TEST(Pacing, AnInterstitialThatBecomesReadyWhileWaitingIsShownAtTheNextCheck) {
  Play t;
  t.attempt();
  EXPECT_EQ(t.calls("ads."), (Calls{"ads.status", "ads.load"}));
  int shown_at = 0;
  for (int f = 1; f <= 40 && shown_at == 0; ++f) {
    // Ready from frame 4, between the checks of frames 1 and 11, so the show has to wait for frame
    // 11.
    if (f == 4) t.g.host.ads().ready = true;
    t.g.host.frames(1);
    const Calls c = t.calls("ads.");
    if (std::find(c.begin(), c.end(), "ads.show") != c.end()) shown_at = f;
  }
  EXPECT_EQ(shown_at, 11) << "checks fall on frames 1, 11, 21, ...";
  EXPECT_EQ(t.w().count(kind::o_ad), 0);
}

// The 32nd check, on frame 311, gives up, and still shows what is ready at that moment.
TEST(Pacing, TheAttemptGivesUpAtFrame311) {
  for (const bool ready_at_the_end : {false, true}) {
    Play t;
    t.attempt();
    // Drops the status asked at creation, so that the count below holds only the periodic checks.
    t.calls("ads.");
    int statuses = 0, gone_at = 0;
    Calls last;
    // Checks fall on frames 1 + 10 * (n - 1), which gives 311 for n = 32. The limit of 400 ends
    // the loop if the attempt never goes away; gone_at then stays 0 and the test fails.
    for (int f = 1; f <= 400 && gone_at == 0; ++f) {
      // Set before the frame runs, so only the last check can see it; setting it any earlier than
      // frame 302 would end the attempt at an earlier check.
      if (f == 311) t.g.host.ads().ready = ready_at_the_end;
      t.g.host.frames(1);
      last = t.calls("ads.");
      statuses += static_cast<int>(std::count(last.begin(), last.end(), "ads.status"));
      if (t.w().count(kind::o_ad) == 0) gone_at = f;
    }
    EXPECT_EQ(gone_at, 311) << ready_at_the_end;
    EXPECT_EQ(statuses, 32) << ready_at_the_end;
    // In the last check the load comes before the status, the reverse of an ordinary show, where
    // it comes last.
    const Calls expected =
        ready_at_the_end ? Calls{"ads.load", "ads.status", "ads.show"} : Calls{"ads.load", "ads.status"};
    EXPECT_EQ(last, expected);
  }
}

TEST(Pacing, GoingOfflineWhileWaitingEndsTheAttemptAtTheNextCheck) {
  Play t;
  t.attempt();
  t.g.host.frames(1);
  t.calls("ads.");
  t.g.host.network().on = false;
  // Brings the count to frame 10, one short of the next check, so the attempt is still alive
  // although the network is already off.
  t.g.host.frames(9);
  EXPECT_EQ(t.w().count(kind::o_ad), 1);
  t.g.host.frames(1);
  EXPECT_EQ(t.w().count(kind::o_ad), 0);
  EXPECT_EQ(t.calls("ads."), (Calls{"ads.load", "ads.status"}));
}

// ---- like prompt ----------------------------------------------------------------------

TEST(LikePrompt, TheQuestionComesAfter180Frames) {
  Play t;
  // Kind 5 is followed by the like prompt, where kind 7 in the pacing test is followed by an
  // interstitial.
  t.develop_and_close(5);
  ASSERT_EQ(t.w().count(kind::o_face), 1);
  EXPECT_EQ(t.w().count(kind::o_ad), 0) << "the like prompt takes the interstitial's place";
  auto* face = t.w().first<o_face>();
  t.calls("dialog.");
  // The popup ended some frames ago; count from a fresh prompt to pin the delay.
  face->destroy();
  face = static_cast<o_face*>(t.w().create(kind::o_face, 0, 0));
  t.g.host.frames(179);
  EXPECT_TRUE(t.calls("dialog.").empty());
  EXPECT_EQ(face->review_msg, -1);
  t.g.host.frames(1);
  const Calls asked = t.calls("dialog.question");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], "dialog.question " + std::to_string(static_cast<int>(face->review_msg)) + " " + like::kQuestion);
  t.g.host.frames(600);
  EXPECT_TRUE(t.calls("dialog.").empty()) << "asked once";
}

TEST(LikePrompt, AYesPaysExactly500000AndOpensThePage) {
  Play t;
  Global& global = t.global;
  t.w().create(kind::o_face, 0, 0);
  t.g.host.frames(180);
  // Set after the wait, so nothing that happened to the money during those 180 frames enters the
  // sum: 1234.5 becomes exactly 501234.5.
  global.m = 1234.5;
  t.g.host.calls().take();
  ASSERT_TRUE(t.g.host.dialogs().answer(true, ""));
  t.g.host.frames(1);
  EXPECT_EQ(global.m, 1234.5 + 500000);
  EXPECT_EQ(t.calls("link"), Calls{std::string("link ") + settings::kSocialLink});
}

TEST(LikePrompt, OtherAnswersAreIgnored) {
  Play t;
  Global& global = t.global;
  auto* face = static_cast<o_face*>(t.w().create(kind::o_face, 0, 0));
  // A question of someone else, answered before the like question is asked and after.
  t.g.host.dialogs().question("another question");
  ASSERT_TRUE(t.g.host.dialogs().answer(true, ""));
  t.g.host.frames(1);
  // Opened before the like question and left open, so it is the older of the two when answers are
  // given in order of age.
  t.g.host.dialogs().question("another question");
  t.g.host.frames(180);
  ASSERT_NE(face->review_msg, -1);
  // If the prompt took any yes as its own, the next answer would turn 10 into 500010.
  global.m = 10;
  ASSERT_TRUE(t.g.host.dialogs().answer(true, ""));  // the oldest open: the other one
  t.g.host.frames(1);
  EXPECT_EQ(global.m, 10);
  ASSERT_TRUE(t.g.host.dialogs().answer(false, ""));  // the like question, answered no
  t.g.host.frames(1);
  EXPECT_EQ(global.m, 10);
  EXPECT_TRUE(t.calls("link").empty());
}

// ---- cheat entry ----------------------------------------------------------------------

struct Cheat : Play {
  static constexpr double kX = 20, kY = 20;  // on the spot
  // Two presses on the spot, `gap` frames apart (press frame to press frame).
  void two_presses(int gap) {
    g.host.press(kX, kY);
    g.host.frames(1);
    g.host.release();
    // The frame after the first press already counts towards the gap. With a gap of 29, 1 + 28
    // frames pass between the presses, so they land on frames 1 and 30. The gap must be at least
    // 1.
    g.host.frames(gap - 1);
    g.host.press(kX, kY);
    g.host.frames(1);
    g.host.release();
    g.host.frames(1);
  }
  // The input opened by two quick presses, answered with `typed`.
  void enter(const std::string& typed) {
    // Queued before the presses, because the input blocks and needs its answer within the frame
    // that opens it.
    g.host.dialogs().queue_blocking(typed);
    two_presses(5);
  }
  // Empties the log as it counts, so a second call counts only the inputs opened since the first.
  int inputs() { return static_cast<int>(calls("dialog.blocking").size()); }
};

TEST(CheatEntry, TheSpotIsUnmarkedInTheCornerOfThePlayRoom) {
  Cheat t;
  const Entity* spot = t.w().first(kind::o_cheat);
  ASSERT_NE(spot, nullptr);
  EXPECT_TRUE(spot->contains_point(Cheat::kX, Cheat::kY));
  EXPECT_FALSE(spot->contains_point(240, 500));
  for (const auto& c : t.g.host.target().calls()) {
    if (c.type == headless::RecordingTarget::Call::Type::kSprite) {
      EXPECT_NE(c.sprite.sprite, spot->sprite_index) << "the spot draws nothing";
    }
  }
}

TEST(CheatEntry, TwoPressesWithin30FramesOpenTheInput) {
  struct Case {
    int gap;
    int inputs;
  };
  // The window is strict: 29 frames apart opens the input, and exactly 30 does not.
  for (const Case c : {Case{29, 1}, Case{30, 0}, Case{31, 0}}) {
    Cheat t;
    t.two_presses(c.gap);
    EXPECT_EQ(t.inputs(), c.inputs) << c.gap;
    // Every press opens a new window: a third press soon after opens the input.
    t.g.host.frames(10);
    // For gaps of 30 and 31 this succeeds only if the late second press started a window of its
    // own.
    t.g.host.tap(Cheat::kX, Cheat::kY);
    EXPECT_EQ(t.inputs(), 1) << c.gap;
  }
}

TEST(CheatEntry, APressOnTheSpotIsATapOnTheField) {
  Cheat t;
  Global& global = t.global;
  global.m = 0;
  t.g.host.tap(Cheat::kX, Cheat::kY);
  EXPECT_GT(global.m, 0);
  // The press is counted as one tap, so the spot does not keep it from the field.
  EXPECT_EQ(global.ck, 1);
}

TEST(CheatEntry, CodesAreComparedExactly) {
  const std::string money = settings::kCheatMoney;
  for (const std::string& typed : {money + " ", " " + money, std::string("M4958"), std::string("")}) {
    Cheat t;
    Global& global = t.global;
    global.m = 100;
    global.bread = 3;
    // The flag code sets this to 0, so a remaining 1 shows that it did not run.
    global.cheat = 1;
    t.enter(typed);
    EXPECT_EQ(t.inputs(), 1);
    // A bound and not an equality with 100, because the two presses on the spot also earn money as
    // taps on the field.
    EXPECT_LT(global.m, 1000) << "[" << typed << "]";
    EXPECT_EQ(global.bread, 3);
    EXPECT_EQ(global.cheat, 1);
  }
}

TEST(CheatEntry, TheThreeCodes) {
  {
    Cheat t;
    Global& global = t.global;
    global.m = 100;
    t.enter(settings::kCheatMoney);
    EXPECT_EQ(global.m, ceiling()) << "cut back in the same frame";
  }
  {
    Cheat t;
    Global& global = t.global;
    global.cheat = 1;
    t.enter(settings::kCheatFlag);
    EXPECT_EQ(global.cheat, 0);
  }
  // The bread code brings no popup, so no ending either, and never passes the last kind.
  for (const double from : {3.0, 54.0, 55.0}) {
    Cheat t;
    Global& global = t.global;
    global.bread = from;
    t.enter(settings::kCheatBread);
    // 3 gives 4, 54 gives 55, and 55 stays at 55.
    EXPECT_EQ(global.bread, std::min(from + 1, 55.0)) << from;
    EXPECT_EQ(t.w().count(kind::o_bread_p), 0);
    // Leaves time for an ending to appear, so its absence is not merely a matter of looking too
    // early.
    t.g.host.frames(120);
    EXPECT_EQ(t.w().count(kind::o_ending_go), 0);
    EXPECT_EQ(t.w().room(), "play");
  }
}

TEST(CheatEntry, ShiftDoublesTheMoney) {
  struct Case {
    double m, after;
  };
  // The last case doubles to 1.5 times the ceiling and is cut back to the ceiling within the same
  // frame.
  for (const Case c : {Case{0, 0}, Case{3.25, 6.5}, Case{ceiling() * 0.75, ceiling()}}) {
    Play t;
    Global& global = t.global;
    global.m = c.m;
    t.g.host.key_shift();
    t.g.host.frames(1);
    EXPECT_EQ(global.m, c.after) << c.m;
  }
}

}  // namespace
}  // namespace bungeo::test
