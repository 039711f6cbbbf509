// The window backend's sleep: synthetic SDL window events drive it as a desktop would, over the
// whole game with the real SDL_mixer music (on SDL's dummy audio driver) and saves on disk.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <ostream>

#include "core/save.h"
#include "game_fixture.h"
#include "platform/sdl/audio.h"
#include "platform/sdl/lifecycle.h"

namespace bungeo::test {
namespace {

using sdl::Lifecycle;

SDL_Event window_event(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

SDL_Event app_event(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

double saved(const std::string& dir, const char* key) {
  Storage s(dir);
  s.open(kMainFile);
  const double v = s.read_real(kSaveSection, key, -1);
  s.close();
  return v;
}

// One turn of the window's loop: the events, then a game frame unless asleep.
struct Desktop {
  GameWorld g;
  Global& global = g.global;
  sdl::SdlAudio audio;
  int saves = 0;
  Lifecycle life{[this] {
                   ++saves;
                   g.world().suspend();
                 },
                 &audio};

  Desktop() {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    audio.open(BUNGEO_ASSETS_DIR);
    g.to_play();
  }
  Lifecycle::Change turn(std::initializer_list<SDL_Event> events) {
    Lifecycle::Change last = Lifecycle::Change::kNone;
    for (const SDL_Event& e : events)
      if (const auto c = life.handle(e); c != Lifecycle::Change::kNone) last = c;
    if (!life.asleep()) g.host.frames(1);
    return last;
  }
};

TEST(SdlLifecycle, AMinimisedWindowSavesPausesTheMusicAndRunsNoFrameUntilRestored) {
  Desktop d;
  Global& global = d.global;
  ASSERT_EQ(d.g.world().room(), "play");
  d.audio.play("sound0", true);
  ASSERT_TRUE(sdl::mixer_calls()->PlayingMusic());
  ASSERT_FALSE(sdl::mixer_calls()->PausedMusic());

  // Money the per-second tick has not written yet: only the save on minimising puts it on disk.
  global.m = 12345.25;
  const std::string dir = d.g.host.storage().dir();
  ASSERT_NE(saved(dir, "m"), 12345.25);
  // X11 unmaps a minimised window and then reports it minimised.
  EXPECT_EQ(d.turn({window_event(SDL_WINDOWEVENT_HIDDEN), window_event(SDL_WINDOWEVENT_MINIMIZED)}),
            Lifecycle::Change::kSleep);
  EXPECT_EQ(d.saves, 1);
  EXPECT_EQ(saved(dir, "m"), 12345.25);
  EXPECT_EQ(saved(dir, "key"), key_formula(global));
  EXPECT_TRUE(sdl::mixer_calls()->PausedMusic());

  const long long frame = d.g.world().frame_number();
  for (int i = 0; i < 600; ++i)
    d.turn({window_event(SDL_WINDOWEVENT_FOCUS_LOST), window_event(SDL_WINDOWEVENT_MOVED),
            window_event(SDL_WINDOWEVENT_EXPOSED)});
  EXPECT_EQ(d.g.world().frame_number(), frame);
  EXPECT_EQ(global.m, 12345.25);
  EXPECT_EQ(d.saves, 1);

  EXPECT_EQ(d.turn({window_event(SDL_WINDOWEVENT_SHOWN), window_event(SDL_WINDOWEVENT_RESTORED),
                    window_event(SDL_WINDOWEVENT_FOCUS_GAINED)}),
            Lifecycle::Change::kWake);
  EXPECT_FALSE(sdl::mixer_calls()->PausedMusic());
  EXPECT_TRUE(sdl::mixer_calls()->PlayingMusic());
  EXPECT_EQ(d.g.world().frame_number(), frame + 1);
  d.g.host.frames(5);
  EXPECT_EQ(d.g.world().frame_number(), frame + 6);
}

TEST(SdlLifecycle, AWindowThatLostTheFocusKeepsPlaying) {
  Desktop d;
  d.audio.play("sound0", true);
  const long long frame = d.g.world().frame_number();
  EXPECT_EQ(d.turn({window_event(SDL_WINDOWEVENT_FOCUS_LOST), window_event(SDL_WINDOWEVENT_LEAVE)}),
            Lifecycle::Change::kNone);
  for (int i = 0; i < 9; ++i) d.turn({});
  EXPECT_EQ(d.g.world().frame_number(), frame + 10);
  EXPECT_EQ(d.saves, 0);
  EXPECT_FALSE(sdl::mixer_calls()->PausedMusic());
}

// The state machine alone: which sequences of events put the game to sleep, and which wake it.
struct Sequence {
  const char* name;
  std::vector<SDL_Event> events;
  std::vector<Lifecycle::Change> changes;  // one per event
};

void PrintTo(const Sequence& s, std::ostream* os) { *os << s.name; }

class SdlLifecycleSequence : public ::testing::TestWithParam<Sequence> {};

TEST_P(SdlLifecycleSequence, SleepsAndWakesOnceEach) {
  const Sequence& s = GetParam();
  int saves = 0;
  Lifecycle life([&] { ++saves; }, nullptr);
  int sleeps = 0;
  for (size_t i = 0; i < s.events.size(); ++i) {
    const Lifecycle::Change c = life.handle(s.events[i]);
    EXPECT_EQ(c, s.changes[i]) << "event " << i;
    if (c == Lifecycle::Change::kSleep) ++sleeps;
  }
  EXPECT_EQ(saves, sleeps);
  EXPECT_FALSE(life.asleep());
}

constexpr auto kNone = Lifecycle::Change::kNone;
constexpr auto kSleep = Lifecycle::Change::kSleep;
constexpr auto kWake = Lifecycle::Change::kWake;

INSTANTIATE_TEST_SUITE_P(
    Events, SdlLifecycleSequence,
    ::testing::Values(Sequence{"minimise_restore",
                               {window_event(SDL_WINDOWEVENT_MINIMIZED), window_event(SDL_WINDOWEVENT_RESTORED)},
                               {kSleep, kWake}},
                      // Windows: from the taskbar straight back to a maximised window.
                      Sequence{"minimise_maximise",
                               {window_event(SDL_WINDOWEVENT_MINIMIZED), window_event(SDL_WINDOWEVENT_MAXIMIZED)},
                               {kSleep, kWake}},
                      // Shown again before it says "restored": awake at the first of them, once.
                      Sequence{"hide_minimise_show_restore",
                               {window_event(SDL_WINDOWEVENT_HIDDEN), window_event(SDL_WINDOWEVENT_MINIMIZED),
                                window_event(SDL_WINDOWEVENT_SHOWN), window_event(SDL_WINDOWEVENT_RESTORED)},
                               {kSleep, kNone, kWake, kNone}},
                      // Minimised, then the desktop hides it too: awake only when both are undone.
                      Sequence{"minimised_and_in_the_background",
                               {window_event(SDL_WINDOWEVENT_MINIMIZED), app_event(SDL_APP_WILLENTERBACKGROUND),
                                window_event(SDL_WINDOWEVENT_RESTORED), app_event(SDL_APP_DIDENTERFOREGROUND)},
                               {kSleep, kNone, kNone, kWake}},
                      Sequence{"phone_background",
                               {app_event(SDL_APP_WILLENTERBACKGROUND), app_event(SDL_APP_DIDENTERBACKGROUND),
                                app_event(SDL_APP_WILLENTERFOREGROUND), app_event(SDL_APP_DIDENTERFOREGROUND)},
                               {kSleep, kNone, kNone, kWake}},
                      // Unmaximising a visible window also says "restored": nothing to wake.
                      Sequence{"unmaximise_and_focus",
                               {window_event(SDL_WINDOWEVENT_MAXIMIZED), window_event(SDL_WINDOWEVENT_RESTORED),
                                window_event(SDL_WINDOWEVENT_FOCUS_LOST), window_event(SDL_WINDOWEVENT_FOCUS_GAINED)},
                               {kNone, kNone, kNone, kNone}}));

}  // namespace
}  // namespace bungeo::test
