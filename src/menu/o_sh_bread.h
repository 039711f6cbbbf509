#pragma once
// An upgrade-line button: an option button for one line of the upgrade store. Its frame is its
// line, or 4 for the promotion line while it is sold as strengthening. Choosing a line that is not
// maxed opens the upgrade sheet with the line's texts and price and sends the list out.
#include <cmath>
#include <string>

#include "core/kinds.h"
#include "ui/buttons.h"

namespace bungeo {

class o_sh_bread final : public OptionButton {
 public:
  static constexpr KindId kKind = kind::o_sh_bread;
  static constexpr double kClosingSpeed = 20;
  static constexpr double kStrengtheningFrame = 4;
  double sh = 0;     // its line, 0 to 3
  std::string name;  // title for its sheet
  std::string cont;  // description for its sheet
  double sysm = 0;   // price of the line's next level when the list was built
  double alpha = 1;  // 1, or 0.5 when the line is maxed

  explicit o_sh_bread(Global& g) : OptionButton(g, "spr_sh_bread", kClosingSpeed) {}
  void on_step() override;
  void on_release() override;
  void fields(FieldSink& sink) const override;

  int line() const { return static_cast<int>(std::lround(sh)); }

 protected:
  bool badge() const override;
};

}  // namespace bungeo
