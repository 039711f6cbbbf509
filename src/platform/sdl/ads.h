#pragma once
// The advertising service where the platform has none (a desktop, a browser). A player's game gets
// the plain one: no interstitial is ever ready and no banner is drawn, so the game's pacing runs
// and nothing shows. For trying the ad flows by hand (--placeholder-ads), the placeholder: a banner
// strip in display pixels where the game puts it, and an interstitial that is "Ready" a short while
// after it was asked for (with the network up) and, shown, covers the whole window until its close
// button is pressed. It fetches nothing.
#include <string>

#include "platform/sdl/ad_state.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/overlay.h"
#include "services/services.h"

namespace bungeo::sdl {

class SdlAds final : public Ads, public Overlay {
 public:
  SdlAds(Network& network, bool placeholder) : network_(network), placeholder_(placeholder) {}
  // The display as it is now; banner sizes follow its pixel scale.
  void set_layout(const Letterbox& l) { layout_ = l; }

  void init(const std::string& interstitial_unit, const std::string& app_id) override;
  void add_banner(const std::string& banner_unit, int size_type) override;
  double banner_width() override;
  double banner_height() override;
  void add_banner_at(const std::string& banner_unit, int size_type, double x, double y) override;
  void load_interstitial() override;
  std::string interstitial_status() override;
  void show_interstitial() override;

  // The card, over everything; the banner is drawn apart, under the dialogs.
  bool modal() const override { return showing_; }
  void draw(Painter& p) override;
  void draw_banner(Painter& p);
  void pointer(const UiPointer& e) override;

 private:
  static double now();
  // The banner's size in display pixels for a size type, as on a phone 360 density pixels wide.
  void banner_size(int size_type, double& w, double& h) const;

  Network& network_;
  bool placeholder_ = false;
  Letterbox layout_;
  InterstitialState interstitial_;
  int size_type_ = 1;
  bool banner_shown_ = false;
  BannerAnchor anchor_;
  bool showing_ = false;
  bool close_pressed_ = false;
  Box2 close_box_;
};

}  // namespace bungeo::sdl
