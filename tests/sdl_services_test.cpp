// The desktop's and the browser's stand-ins for the phone's ad service and store.
#include <gtest/gtest.h>

#include "platform/sdl/ads.h"
#include "platform/sdl/links.h"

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
