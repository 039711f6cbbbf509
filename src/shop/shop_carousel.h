#pragma once
// What the special shop's two carousels share, the hub (o_shop) and the card carousel (o_shop_o):
// five pages with a title and a description each, growing in from nothing, shrinking away once
// closing and showing the money panel again when they have shrunk to 0.2, the close zones and the
// back key, and the price band over the top of the page.
//
// Both carousels take presses over the whole screen (their sprites' masks reach far beyond their
// pictures), so that a swipe beside the current item never closes the overlay under a carousel
// that stays up; a press in their close zones closes them and the overlay together.
#include <array>
#include <string>

#include "core/game_state.h"
#include "engine/entity.h"

namespace bungeo {

class ShopCarousel : public GameEntity {
 public:
  double des = 0;    // closing flag
  double v_max = 4;  // last page
  std::array<std::string, 5> array_name;
  std::array<std::string, 5> array_cont;

  // A press in the band of the page texts or in the strip at the bottom closes the shop.
  void on_press_anywhere() override;
  void on_back_key() override { close_shop(); }
  void fields(FieldSink& sink) const override;

  // The page texts stand strictly between these, and the bottom strip below the last.
  static constexpr double kTextBandTop = 450, kTextBandBottom = 570, kBottomStrip = 730;
  static constexpr double kX = 240;

  // The carousel, the overlay and the buy/enter button close.
  void close_shop();
  int page() const;

 protected:
  ShopCarousel(Global& g, const char* sprite) : GameEntity(g), sprite_(sprite) {}
  // x-scale 0, page 0, a still sprite, x = 240, not closing, no swipe left over, last page 4.
  void carousel_create();
  // Grows by a tenth of the gap, or shrinks by 0.1 once closing; at 0.2 or less the money panel
  // shows again and the carousel is gone (false).
  bool grow_or_close();
  // Title in font0 and description in font2, centred, black, at alpha 1, these far below the
  // carousel; then the pages in the carousel layout.
  void draw_pages(Canvas& canvas, double title_dy, double text_dy);

 private:
  const char* sprite_;
};

// The price band: a white strip at alpha 0.6 across the top of the page, and on it "가격: " with
// the price as money text and "원". Nothing is drawn for a price of `ceiling` (nothing left to buy).
void draw_price_band(Canvas& canvas, double price);
inline constexpr double kBandTop = 96, kBandBottom = 146, kBandTextY = 103;

}  // namespace bungeo
