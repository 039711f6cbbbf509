/*
 * Each payout is the current bread's table value times a level and a fixed count: with s_3 at 2, a
 * delivery pays ten times that value.
 */
#include "minigames/payouts.h"

#include "core/at_level.h"
#include "core/economy.h"
#include "core/game_state.h"

namespace bungeo {

namespace {
constexpr double kBreadsPerStore = 30;
constexpr double kBreadsPerLevel = 5;
}  // namespace

double bankbook_payout(const Global& global) {
  return at_level(arraybreadm, global.bread) * global.breadch * kBreadsPerStore;
}

double delivery_payout(const Global& global) {
  return at_level(arraybreadm, global.bread) * global.s_3 * kBreadsPerLevel;
}

}  // namespace bungeo
