#pragma once
// The side incomes collected by a tap, in money units: the income of one bread of the current kind
// without the promotion, the dice or the giant bread, times a count, at the levels of the moment.
namespace bungeo {

struct Global;

// The bankbook: 30 breads for each chain store.
double bankbook_payout(const Global& global);
// The delivery box: 5 breads for each level of the delivery card.
double delivery_payout(const Global& global);

// Draw depths of the bankbook, the delivery box and its label. The bankbook can be collected while
// a menu is open, so it stands over the menus (under the popups); the box and its label belong to
// the field and dim with it under the overlay, though a press anywhere still collects the box.
namespace side_depth {
inline constexpr double kBankbook = -1500;
inline constexpr double kBox = -40;
inline constexpr double kLabel = -60;
}  // namespace side_depth

}  // namespace bungeo
