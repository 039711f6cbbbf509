/*
 * Checks line wrapping, deleting the last character of a UTF-8 string, and the timed states of an
 * interstitial ad. No window, font or clock is needed: wrap_text is handed its measuring function,
 * and the ad state is told the time and the network's state. Calls on one ad state go forward in
 * time, as its answers depend on the calls before.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/ad_state.h"
#include "platform/sdl/text_layout.h"

namespace bungeo::sdl {
namespace {

// Every character is 10 wide, whatever its bytes.
double ten_per_char(std::string_view s) {
  double n = 0;
  // Stepping by utf8_len counts characters, not bytes: "가나다" is nine bytes but measures 30.
  for (size_t i = 0; i < s.size(); i += utf8_len(s, i)) n += 10;
  return n;
}

struct WrapCase {
  const char* text;
  double width;
  std::vector<std::string> lines;
};

TEST(SdlTextLayout, WrapsAtLineBreaksThenSpacesThenCharacters) {
  // A line may fill the width exactly: seven characters fit in 70. At 50 the same text breaks at
  // its space, which neither line keeps.
  const WrapCase cases[] = {
      {"가나다 라마바", 50, {"가나다", "라마바"}},
      {"가나다 라마바", 70, {"가나다 라마바"}},
      {"abc\ndef", 100, {"abc", "def"}},
      {"a\n\nb", 100, {"a", "", "b"}},
      {"가나다라마바사", 50, {"가나다라마", "바사"}},
      {"저장 가나다라마바사아자", 50, {"저장", "가나다라마", "바사아자"}},
      {"", 50, {""}},
  };
  for (const WrapCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(wrap_text(c.text, c.width, ten_per_char), c.lines);
  }
}

TEST(SdlTextLayout, BackspaceTakesAWholeCharacter) {
  struct Case {
    std::string before, after;
  } cases[] = {{"abc가", "abc"}, {"가나", "가"}, {"a", ""}, {"", ""}, {"€x", "€"}};
  for (auto& c : cases) {
    std::string s = c.before;
    utf8_pop_back(s);
    EXPECT_EQ(s, c.after) << c.before;
  }
}

TEST(SdlInterstitial, ReadyTwoSecondsAfterALoadWithTheNetworkUp) {
  InterstitialState ad;
  EXPECT_EQ(ad.status(0, true), "Not ready");
  ad.load(10, true);
  EXPECT_EQ(ad.status(11.9, true), "Loading");
  // Had this load restarted the two seconds, the ad would be ready at 13.9 and the next check
  // would still see "Loading".
  ad.load(11.9, true);  // a second load does not start the fetch again
  EXPECT_EQ(ad.status(12, true), "Ready");
  ad.load(13, true);  // nor does a load while one is ready
  EXPECT_EQ(ad.status(20, true), "Ready");
  EXPECT_TRUE(ad.show(20, true));
  EXPECT_EQ(ad.status(20, true), "Not ready");
  EXPECT_FALSE(ad.show(20, true));
}

TEST(SdlInterstitial, NothingArrivesWithoutTheNetwork) {
  InterstitialState offline;
  offline.load(0, false);
  EXPECT_EQ(offline.status(5, false), "Not ready");
  EXPECT_FALSE(offline.show(5, true));

  InterstitialState lost;  // the network drops while the fetch is on its way
  lost.load(0, true);
  EXPECT_EQ(lost.status(3, false), "Not ready");
  // The drop seen at 3 ended the fetch, so the network's return does not revive it, though more
  // than two seconds have passed since the load.
  EXPECT_EQ(lost.status(4, true), "Not ready");
}

}  // namespace
}  // namespace bungeo::sdl
