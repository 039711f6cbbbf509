#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "core/state_dump.h"
#include "game/definition.h"
#include "platform/headless/host.h"
#include "platform/headless/script.h"
#include "platform/sdl/recorder.h"

namespace bungeo {
namespace {

// A replay starts from the recorded seed and save files: the leading seed and save lines run
// before the game starts.
TEST(Replay, LeadingSeedAndSaveLinesComeBeforeTheStart) {
  headless::Host host(game_definition(), {BUNGEO_ASSETS_DIR, "", 1});
  host.global_fields = describe_global;
  std::ostringstream out, err;
  ASSERT_EQ(
      host.run_script("seed 99\nsave bread.ini [sys] m=777\nsave bread.ini bread=3\nframes 200\ndump\n", out, err), 0)
      << err.str();
  const auto dump = nlohmann::json::parse(out.str());
  EXPECT_EQ(dump["room"], "play");
  EXPECT_GE(dump["global"]["m"].get<double>(), 777);
  EXPECT_EQ(dump["global"]["bread"], 3);
}

TEST(Replay, ADamagedRecordingFailsWithItsLineNumber) {
  headless::Host host(game_definition(), {BUNGEO_ASSETS_DIR, "", 1});
  std::ostringstream out, err;
  EXPECT_EQ(host.run_script("seed 5\nsave bread.ini m=1\nframes 10\npress 10 2O\nframes 2\n", out, err), 2);
  EXPECT_NE(err.str().find("line 4"), std::string::npos) << err.str();
  EXPECT_EQ(host.world().frame_number(), 0);  // nothing ran
}

// The recorder writes each frame's input and what the services answered ahead of that frame, and
// the frames between as one count.
TEST(Replay, RecorderWritesInputAndServiceAnswersAheadOfTheirFrame) {
  std::ostringstream text;
  {
    sdl::ScriptRecorder rec(text);
    rec.seed(7);
    rec.save("bread.ini", "sys", "m", "12.5");
    rec.frame({});
    rec.frame({});
    rec.frame({.pressed = true, .held = true, .x = 10, .y = 20});
    rec.frame({.held = true, .x = 10, .y = 20});
    rec.network(true);  // as the replay assumes: nothing to say
    rec.network(false);
    rec.frame({.held = true, .x = 15, .y = 20});
    rec.answer({3, true, ""});
    rec.answer({4, true, "1234"});
    rec.answer({5, false, ""});
    rec.ad_ready(true);
    rec.clock(2);
    rec.frame({.released = true, .x = 16, .y = 21, .back = true});
    rec.blocking("치트 코드");
    rec.frame({.x = 16, .y = 21, .shift = true});
    rec.frame({.x = 16, .y = 21});
  }
  EXPECT_EQ(text.str(),
            "# Recorded by bungeo --record; replay with: bungeo --headless --script FILE\n"
            "seed 7\n"
            "save bread.ini [sys] m=12.5\n"
            "frames 2\n"
            "press 10 20\n"
            "frames 2\n"
            "network off\n"
            "move 15 20\n"
            "frames 1\n"
            "answer yes\n"
            "answer text \"1234\"\n"
            "answer no\n"
            "ad-ready on\n"
            "clock +2\n"
            "move 16 21\n"
            "release\n"
            "key back\n"
            "frames 1\n"
            "blocking \"치트 코드\"\n"
            "key shift\n"
            "frames 2\n");
}

// Whatever the player typed comes back from the script exactly: blanks at either end, tabs,
// quotes, backslashes, line breaks and Hangul.
TEST(Replay, TypedTextsRoundTripThroughTheScript) {
  const std::string texts[] = {"  b4958",    "b4958  ",     "   ",           "\t", "a\tb",
                               "say \"hi\"", "back\\slash", "two\nlines",    "\"", "붕어빵 포장마차",
                               " 치트 ",     "\x01ctl",     "#not a comment"};
  for (const std::string& t : texts) {
    std::ostringstream text;
    {
      sdl::ScriptRecorder rec(text);
      rec.answer({1, true, t});
      rec.blocking(t);
      rec.frame({});
    }
    auto parsed = headless::parse_script(text.str());
    ASSERT_TRUE(std::holds_alternative<std::vector<headless::Command>>(parsed))
        << std::get<headless::ScriptError>(parsed).message;
    const auto& cmds = std::get<std::vector<headless::Command>>(parsed);
    ASSERT_EQ(cmds.size(), 3u) << text.str();
    EXPECT_EQ(cmds[0].type, headless::Command::Type::kAnswerText);
    EXPECT_EQ(cmds[0].text, t) << text.str();
    EXPECT_EQ(cmds[1].type, headless::Command::Type::kBlocking);
    EXPECT_EQ(cmds[1].text, t) << text.str();
  }
}

TEST(Replay, QuotedTextsThatAreBrokenNameTheirLine) {
  for (const char* line :
       {"answer text \"open", "blocking \"bad \\q escape\"", "blocking \"x\" trailing", "answer text \"\\x4\""}) {
    auto parsed = headless::parse_script(std::string("frames 1\n") + line + "\n");
    ASSERT_TRUE(std::holds_alternative<headless::ScriptError>(parsed)) << line;
    EXPECT_EQ(std::get<headless::ScriptError>(parsed).line, 2) << line;
  }
}

// Going to the background saves (and sets the controller's key): the recorder writes it after the
// frames that ran before it, and the replay saves at the same point, so the next dump agrees.
TEST(Replay, SuspendAndResumeAreRecordedAndReplayed) {
  std::ostringstream text;
  {
    sdl::ScriptRecorder rec(text);
    rec.frame({});
    rec.frame({});
    rec.suspend();
    rec.resume();
    rec.frame({});
  }
  EXPECT_EQ(text.str(), "frames 2\nsuspend\nresume\nframes 1\n");

  auto run = [](const std::string& middle) {
    headless::Host host(game_definition(), {BUNGEO_ASSETS_DIR, "", 3});
    host.global_fields = describe_global;
    std::ostringstream out, err;
    EXPECT_EQ(host.run_script("save bread.ini m=50\nframes 300\ntap 240 400\nframes 3\n" + middle + "frames 1\ndump\n",
                              out, err),
              0)
        << err.str();
    return nlohmann::json::parse(out.str());
  };
  const auto slept = run("suspend\nresume\n");
  const auto awake = run("");
  EXPECT_NE(slept["sys"]["key"], awake["sys"]["key"]);
  EXPECT_EQ(slept["global"], awake["global"]);
}

}  // namespace
}  // namespace bungeo
