// The desktop's and the browser's stand-ins for the phone's ad service and store.
#include <gtest/gtest.h>

#include <filesystem>

#include "build_settings.h"
#include "platform/sdl/ads.h"
#include "platform/sdl/game_services.h"
#include "platform/sdl/links.h"
#include "temp_folder.h"

namespace bungeo::sdl {
namespace {

class Online final : public Network {
 public:
  bool connected() override { return true; }
};

TEST(SdlAds, APlayersServiceNeverHasAnInterstitialOrABanner) {
  Online net;
  SdlAds ads(net, /*placeholder=*/false);
  ads.add_banner("unit", 1);
  EXPECT_GT(ads.banner_width(), 0);  // the game still centres a banner it never sees
  ads.add_banner_at("unit", 1, 0, 0);
  for (int i = 0; i < 3; ++i) {
    ads.load_interstitial();
    EXPECT_NE(ads.interstitial_status(), "Ready");
    ads.show_interstitial();
    EXPECT_FALSE(ads.modal());
  }
}

TEST(SdlAds, ThePlaceholderFetchesWhenAskedFor) {
  Online net;
  SdlAds ads(net, /*placeholder=*/true);
  EXPECT_EQ(ads.interstitial_status(), "Not ready");
  ads.load_interstitial();
  EXPECT_EQ(ads.interstitial_status(), "Loading");
}

// Without an online board a read is answered from this machine's best, at the next take, and still
// after the game starts again.
TEST(SdlGames, AReadIsAnsweredFromThisMachinesRecords) {
  const test::TempFolder folder("sdl-games");
  const std::filesystem::path& dir = folder.path;
  {
    SdlGames games(dir.string());
    games.sign_in();
    games.post_score(settings::kLeaderboardContest, 42);
    games.post_score(settings::kLeaderboardContest, 40);  // not a best
  }
  SdlGames games(dir.string());
  const int contest = games.read_board(settings::kLeaderboardContest);
  const int fish = games.read_board(settings::kLeaderboardFish);
  std::vector<BoardRead> got = games.take_board_reads();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_TRUE(games.take_board_reads().empty());
  EXPECT_EQ(got[0].id, contest);
  EXPECT_TRUE(got[0].ok);
  EXPECT_FALSE(got[0].online);
  ASSERT_EQ(got[0].top.size(), 1u);
  EXPECT_EQ(got[0].top[0].rank, 1);
  EXPECT_EQ(got[0].top[0].score, 42);
  ASSERT_TRUE(got[0].me);
  EXPECT_EQ(got[0].me->score, 42);
  EXPECT_EQ(got[1].id, fish);
  EXPECT_TRUE(got[1].ok);
  EXPECT_TRUE(got[1].top.empty());
  EXPECT_FALSE(got[1].me);
}

TEST(SdlLinks, TheStoreLinkGoesToTheStoresWebAddressWhenOneIsSet) {
  struct Case {
    const char* url;
    const char* store_web;
    const char* opened;  // "" when nothing opens
  } cases[] = {
      {"market://details?id=com.bungeo.stall", "", ""},
      {"market://details?id=com.bungeo.stall", "https://example.org/bungeo", "https://example.org/bungeo"},
      {"market://details?id=com.bungeo.stall", "http://example.org/bungeo", ""},  // https only
      {"https://www.facebook.com/bungeo.stall", "", "https://www.facebook.com/bungeo.stall"},
      {"http://example.org/", "", "http://example.org/"},
      {"file:///etc/passwd", "", ""},
      {"javascript:alert(1)", "", ""},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(url_for_platform(c.url, c.store_web), c.opened);
  }
}

}  // namespace
}  // namespace bungeo::sdl
