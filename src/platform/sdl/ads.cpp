/*
 * Plays the part of an ad service with a drawn banner and a full-window card, and fetches nothing.
 * The game's calls only change state: add_banner_at places the banner, and show_interstitial takes
 * a ready interstitial and raises showing_. The draw methods read that state on each frame, and
 * pointer lowers showing_ again through the close box that draw laid out. Without placeholder_,
 * neither the banner nor the card is raised, though banner sizes are still answered.
 */
#include "platform/sdl/ads.h"

#include <SDL.h>

namespace bungeo::sdl {

namespace {
constexpr const char* kAdTag = "광고";
constexpr const char* kBannerText = "배너 광고 자리";
constexpr const char* kCardTitle = "전면 광고";
constexpr const char* kCardText = "광고 자리표시자입니다#X를 눌러 닫으세요";
}  // namespace

double SdlAds::now() { return static_cast<double>(SDL_GetTicks64()) / 1000.0; }

void SdlAds::init(const std::string&, const std::string&) {}

void SdlAds::banner_size(int size_type, double& w, double& h) const {
  // The standard banner sizes in density pixels.
  switch (size_type) {
    case 2:
      w = 320, h = 100;
      break;
    case 3:
      w = 300, h = 250;
      break;
    case 4:
      w = 468, h = 60;
      break;
    case 5:
      w = 728, h = 90;
      break;
    // Size type 1 and unknown types land here.
    default:
      w = 320, h = 50;
      break;
  }
  // 360 density pixels span kCanvasUnitsWide canvas units, so a 320 wide banner takes 8/9 of that
  // width, times the pixel scale.
  const double px_per_dp = layout_.pixel_scale() * kCanvasUnitsWide / 360.0;
  w = std::round(w * px_per_dp);
  h = std::round(h * px_per_dp);
}

void SdlAds::add_banner(const std::string&, int size_type) { size_type_ = size_type; }

double SdlAds::banner_width() {
  double w, h;
  banner_size(size_type_, w, h);
  return w;
}

double SdlAds::banner_height() {
  double w, h;
  banner_size(size_type_, w, h);
  return h;
}

void SdlAds::add_banner_at(const std::string&, int size_type, double x, double y) {
  size_type_ = size_type;
  // The size type is kept even when nothing will be drawn, since banner_width and banner_height
  // read it.
  if (!placeholder_) return;
  double w, h;
  banner_size(size_type_, w, h);
  anchor_ = BannerAnchor::place(x, y, w, h, layout_.out_w, layout_.out_h);
  banner_shown_ = true;
}

void SdlAds::load_interstitial() {
  if (placeholder_) interstitial_.load(now(), network_.connected());
}

std::string SdlAds::interstitial_status() {
  return placeholder_ ? interstitial_.status(now(), network_.connected()) : "Not ready";
}

void SdlAds::show_interstitial() {
  // The order matters: interstitial_.show uses up the ready interstitial, so it is asked only when
  // a card can really open.
  if (!placeholder_ || showing_ || !interstitial_.show(now(), network_.connected())) return;
  showing_ = true;
  close_pressed_ = false;
}

void SdlAds::draw_banner(Painter& p) {
  if (!banner_shown_) return;
  double w, h;
  banner_size(size_type_, w, h);
  // The place is worked out again on each draw, so the banner follows a change of the display's
  // size.
  const auto [x, y] = anchor_.at(w, h, p.layout().out_w, p.layout().out_h);
  const Box2 b{static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)};
  p.fill(b, Rgba{52, 58, 72, 255});
  p.fill({b.x, b.y, b.w, std::max(1.0f, p.u(1))}, Rgba{250, 204, 60, 255});
  // The text takes 0.4 of the banner's height, at most 18: a height of 60 at pixel scale 2 gives
  // 30 * 0.4 = 12.
  const double size = std::min(18.0, h / p.layout().pixel_scale() * 0.4);
  const float lh = p.line_height(size);
  const Box2 tag{b.x + p.u(6), b.y + (b.h - lh - p.u(4)) / 2, p.text_width(kAdTag, size) + p.u(12), lh + p.u(4)};
  p.rounded(tag, p.u(4), Rgba{250, 204, 60, 255});
  p.text(kAdTag, size, tag.x + tag.w / 2, tag.y + p.u(2), HAlign::kCenter, Rgba{52, 58, 72, 255});
  // Shifted right by half the tag's width, to centre the text in the space beside the tag.
  p.text(kBannerText, size, b.x + b.w / 2 + tag.w / 2, b.y + (b.h - lh) / 2, HAlign::kCenter, Rgba{235, 235, 240, 255});
}

void SdlAds::draw(Painter& p) {
  if (!showing_) return;
  p.fill(p.window(), Rgba{20, 20, 28, 235});
  const Box2 card = p.centred(240, 425, 420, 720);
  p.rounded(card, p.u(24), Rgba{255, 236, 190, 255});
  const Box2 band{card.x, card.y + p.u(250), card.w, p.u(160)};
  p.fill(band, Rgba{250, 204, 60, 255});
  p.text(kCardTitle, 40, card.x + card.w / 2, band.y + p.u(30), HAlign::kCenter, ui::kInk);
  p.text(kAdTag, 22, card.x + card.w / 2, band.y + p.u(100), HAlign::kCenter, ui::kInk);
  float y = card.y + p.u(450);
  for (const std::string& line : p.wrap(kCardText, 20, card.w - p.u(60))) {
    p.text(line, 20, card.x + card.w / 2, y, HAlign::kCenter, ui::kSoftInk);
    y += p.line_height(20);
  }
  const Box2 tag{card.x + p.u(18), card.y + p.u(18), p.text_width(kAdTag, 16) + p.u(14), p.line_height(16) + p.u(6)};
  p.rounded(tag, p.u(5), Rgba{52, 58, 72, 255});
  p.text(kAdTag, 16, tag.x + tag.w / 2, tag.y + p.u(3), HAlign::kCenter, ui::kWhite);
  // The close button, with a margin around it that still counts as on it.
  close_box_ = {card.x + card.w - p.u(78), card.y + p.u(6), p.u(72), p.u(72)};
  // The disc sits 12 units inside the 72 unit close box on each side, which leaves 48.
  const Box2 disc{close_box_.x + p.u(12), close_box_.y + p.u(12), p.u(48), p.u(48)};
  p.rounded(disc, p.u(24), close_pressed_ ? Rgba{90, 90, 100, 255} : Rgba{52, 58, 72, 255});
  p.text("X", 24, disc.x + disc.w / 2, disc.y + (disc.h - p.line_height(24)) / 2, HAlign::kCenter, ui::kWhite);
}

void SdlAds::pointer(const UiPointer& e) {
  if (!showing_) return;
  // Tested against the box from the last draw. Closing takes a press and a release both on it, so
  // sliding off cancels and sliding on does nothing.
  const bool on = close_box_.contains(e.x, e.y);
  if (e.type == UiPointer::Type::kPress) close_pressed_ = on;
  if (e.type == UiPointer::Type::kRelease) {
    if (close_pressed_ && on) showing_ = false;
    close_pressed_ = false;
  }
}

}  // namespace bungeo::sdl
