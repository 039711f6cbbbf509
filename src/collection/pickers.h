#pragma once
// The skin and background pickers: one push button each at (240, 640), between two arrows that
// step the choice on preview (global.next). The choice shows at once on the play field itself, on
// the baker or as the background with its boundary; a release on the picker applies it, saves its
// one key and closes the menu. Each hides the overlay's picture (x-scale 0) so that the preview is
// seen undimmed, while the overlay keeps working. A picker watches neither the overlay nor the
// back key: if the menu closes by its own rules, the picker, its arrows and the preview stay until
// the player applies.
#include <array>
#include <string>

#include "core/kinds.h"
#include "ui/buttons.h"

namespace bungeo {

inline constexpr double kPickerX = 240, kPickerY = 640;

// The skin picker: the skins bought so far, 0 to global.skin, on the baker. Its apply writes
// "skinh" and never fails, since every skin that can be on preview is owned.
class o_book_player final : public PushButton {
 public:
  static constexpr KindId kKind = kind::o_book_player;
  explicit o_book_player(Global& g) : PushButton(g, "spr_book_player", true, Closing::kEven) {}

  void on_create() override;
  void on_step() override;
  void on_release() override;
  void on_destroy() override;
};

// The background picker: all five backgrounds, applied (and "backh" written) only from the bread
// level in `stop`, which the band above the button names. A locked choice closes the picker with
// the applied background back in place.
class o_book_back final : public PushButton {
 public:
  static constexpr KindId kKind = kind::o_book_back;
  explicit o_book_back(Global& g) : PushButton(g, "spr_book_back", true, Closing::kEven) {}

  std::array<double, 5> stop{};  // the bread level from which each background may be applied
  double maxx = 4;               // the highest background number

  void on_create() override;
  void on_step() override;
  void on_release() override;
  void on_destroy() override;
  void on_draw(Canvas& canvas) override;
  void fields(FieldSink& sink) const override;

  static constexpr std::array<double, 5> kUnlock = {0, 7, 16, 20, 26};
  // "붕어빵", the unlock level, "단계부터 사용가능합니다".
  static std::string band_text(double level);
  // The unlock level of background n, for any n the picker may hold.
  double unlock_level(double n) const;
};

}  // namespace bungeo
