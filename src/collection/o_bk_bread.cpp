#include "collection/o_bk_bread.h"

#include <cmath>

#include "collection/o_book.h"
#include "collection/pickers.h"
#include "engine/reals.h"
#include "engine/world.h"

namespace bungeo {

void o_bk_bread::on_release() {
  // A button already leaving takes no choice: a quick second tap would otherwise open a second
  // book or picker over the first.
  if (truthy(des)) return;
  switch (static_cast<int>(std::lround(image_index))) {
    case kBook:
      world().create<o_book>(o_book::kCreateX, o_book::kY);
      break;
    case kSkins:
      world().create<o_book_player>(kPickerX, kPickerY);
      break;
    case kBackgrounds:
      world().create<o_book_back>(kPickerX, kPickerY);
      break;
    default:
      break;
  }
  world().each<o_bk_bread>([](o_bk_bread& b) { b.des = 1; });
}

}  // namespace bungeo
