/*
 * Checks the script language that drives the headless host. parse_script() turns a text into a
 * list of commands or into an error with a line number, and the first tests look at that result
 * alone. The later ones pass scripts to run_script() on a runtime world and check its exit code,
 * its output and the frames that ran. Calls on the same host continue in the same world, so input
 * given in one call can act in the next.
 */
#include "platform/headless/script.h"

#include <gtest/gtest.h>

#include <sstream>

#include "runtime_fixture.h"

namespace bungeo::headless {
namespace {

TEST(Script, ParsesEveryCommand) {
  const char* text =
      "# a comment\n\nframes 20\npress 10 20.5\nmove 11 21\nrelease\ntap 5 6\nkey back\nkey shift\n"
      "answer yes\nanswer no\nanswer ok\nanswer text 1234 5\nblocking 치트 코드\nnetwork off\nad-ready on\n"
      "signed-in on\nclock +12.5\ndump\nentities o_sys\ndraws\nquit";
  auto parsed = parse_script(text);
  ASSERT_TRUE(std::holds_alternative<std::vector<Command>>(parsed));
  const auto& cmds = std::get<std::vector<Command>>(parsed);
  ASSERT_EQ(cmds.size(), 20u);
  EXPECT_EQ(cmds[0].type, Command::Type::kFrames);
  EXPECT_EQ(cmds[0].count, 20);
  EXPECT_EQ(cmds[0].line, 3);
  EXPECT_EQ(cmds[1].y, 20.5);
  EXPECT_EQ(cmds[10].text, "1234 5");
  EXPECT_EQ(cmds[11].text, "치트 코드");
  EXPECT_FALSE(cmds[12].on);
  EXPECT_EQ(cmds[15].x, 12.5);
  EXPECT_EQ(cmds[17].text, "o_sys");
  EXPECT_EQ(cmds.back().type, Command::Type::kQuit);
}

TEST(Script, SeedAndSaveLines) {
  auto parsed = parse_script("seed 42\nsave bread.ini m=1.5\nsave leaderboards.ini [best] lb_fish=12 \"x\"\n");
  ASSERT_TRUE(std::holds_alternative<std::vector<Command>>(parsed));
  const auto& cmds = std::get<std::vector<Command>>(parsed);
  ASSERT_EQ(cmds.size(), 3u);
  EXPECT_EQ(cmds[0].type, Command::Type::kSeed);
  EXPECT_EQ(cmds[0].seed, 42u);
  EXPECT_EQ(cmds[1].file, "bread.ini");
  EXPECT_EQ(cmds[1].section, "sys");  // the game's own section unless one is named
  EXPECT_EQ(cmds[1].key, "m");
  EXPECT_EQ(cmds[1].text, "1.5");
  EXPECT_EQ(cmds[2].section, "best");
  EXPECT_EQ(cmds[2].key, "lb_fish");
  EXPECT_EQ(cmds[2].text, "12 \"x\"");  // the rest of the line, as typed
}

TEST(Script, MalformedLinesNameTheirLine) {
  struct Case {
    const char* text;
    int line;
  };
  // Rows cover missing, extra and unreadable arguments as well as unknown words. A clock step
  // needs its sign, so "clock 5" fails where "clock +12.5" parses. A save file must be a plain
  // name, so a path with a slash is refused.
  const Case cases[] = {{"frames\n", 1},
                        {"frames 2\nframes x\n", 2},
                        {"frames -1", 1},
                        {"dump\n\npress 1\n", 3},
                        {"key enter", 1},
                        {"answer maybe", 1},
                        {"network up", 1},
                        {"clock 5", 1},
                        {"jump 1 2", 1},
                        {"entities", 1},
                        {"dump now", 1},
                        {"frames 1.5", 1},
                        {"seed", 1},
                        {"seed -3", 1},
                        {"seed 12x", 1},
                        {"save bread.ini", 1},
                        {"save bread.ini m", 1},
                        {"save ../bread.ini m=1", 1},
                        {"save a/b.ini m=1", 1},
                        {"save bread.ini =1", 1},
                        {"save bread.ini [sys]", 1},
                        {"ticket", 1},
                        {"ticket dice abc", 1},
                        {"ticket fishing abc 12x", 1},
                        {"ticket contest abc 1 2", 1}};
  for (const Case& c : cases) {
    auto parsed = parse_script(c.text);
    ASSERT_TRUE(std::holds_alternative<ScriptError>(parsed)) << c.text;
    EXPECT_EQ(std::get<ScriptError>(parsed).line, c.line) << c.text;
  }
}

TEST(Script, RunReportsErrorsWithExitCodeTwoAndRunsNothing) {
  test::RuntimeWorld w;
  std::ostringstream out, err;
  EXPECT_EQ(w.host->run_script("frames 5\nbogus\n", out, err), 2);
  EXPECT_NE(err.str().find("line 2"), std::string::npos);
  EXPECT_EQ(w.world().frame_number(), 0);
  // A kind the game does not have is as malformed as a bad command.
  err.str("");
  EXPECT_EQ(w.host->run_script("frames 5\nentities a\nentities o_nothing\n", out, err), 2);
  EXPECT_NE(err.str().find("line 3: unknown kind o_nothing"), std::string::npos) << err.str();
  EXPECT_EQ(w.world().frame_number(), 0);
  // The count ends at 5 and not 10, as quit stops the script before the second "frames 5".
  EXPECT_EQ(w.host->run_script("frames 5\ndump\nquit\nframes 5\n", out, err), 0);
  EXPECT_EQ(w.world().frame_number(), 5);
  EXPECT_NE(out.str().find("\"frame\":5"), std::string::npos);
}

TEST(Script, InputTakesEffectInTheNextFrameAndAnswersArriveLater) {
  test::RuntimeWorld w;
  test::Probe* a = w.make(0, 0, 0);
  std::ostringstream out, err;
  w.log.clear();
  // A press with no frame after it reaches no entity. The next call runs three frames with the
  // release before the third, which gives one press, two held and one release event.
  w.host->run_script("press 3 4\n", out, err);
  EXPECT_TRUE(w.log.empty());
  w.host->run_script("frames 1\nframes 1\nrelease\nframes 1\n", out, err);
  EXPECT_EQ(std::count(w.log.begin(), w.log.end(), "a:press_any"), 1);
  EXPECT_EQ(std::count(w.log.begin(), w.log.end(), "a:held_any"), 2);
  EXPECT_EQ(std::count(w.log.begin(), w.log.end(), "a:release_any"), 1);
  (void)a;
  // The question is opened on the host directly, and "answer yes" goes to it. The answer then
  // waits until take_answers() collects it under the same id.
  const int id = w.host->dialogs().question("q?");
  w.host->run_script("answer yes\n", out, err);
  auto answers = w.host->dialogs().take_answers();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].id, id);
  EXPECT_TRUE(answers[0].ok);
}

}  // namespace
}  // namespace bungeo::headless
