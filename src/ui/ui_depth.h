#pragma once
// Draw depths of the menus and popups (lower depth draws on top). Everything here stands above
// the play field and its HUD; the popups stand above the sheet and every menu button.
namespace bungeo::ui_depth {

inline constexpr double kMenuButton = -100;
inline constexpr double kOverlay = -1000;
inline constexpr double kList = -1100;  // option buttons, the upgrade sheet
inline constexpr double kSheetButton = -1200;
inline constexpr double kPopup = -2000;
inline constexpr double kPopupSparkle = -2100;

}  // namespace bungeo::ui_depth
