# Settings the build supplies: advertising and game-service identifiers, links, cheat codes and the
# save-integrity constants. Nothing else in the code spells them. A, B and the no-key value must stay
# the same in every build that reads the same saves.
set(BUNGEO_BANNER_UNIT_ID "desktop-banner-unit" CACHE STRING "Banner ad unit id")
set(BUNGEO_INTERSTITIAL_UNIT_ID "desktop-interstitial-unit" CACHE STRING "Interstitial ad unit id")
set(BUNGEO_AD_APP_ID "desktop-ad-app" CACHE STRING "Advertising app id")
set(BUNGEO_LB_MONEY "lb_money" CACHE STRING "Leaderboard id: money")
set(BUNGEO_LB_TOUCH "lb_touch" CACHE STRING "Leaderboard id: touches")
set(BUNGEO_LB_TIME "lb_time" CACHE STRING "Leaderboard id: play time")
set(BUNGEO_LB_FISH "lb_fish" CACHE STRING "Leaderboard id: fishing")
set(BUNGEO_LB_CONTEST "lb_contest" CACHE STRING "Leaderboard id: tapping contest")
set(BUNGEO_STORE_PACKAGE "com.bungeo.stall" CACHE STRING "Store package id")
# The store page on the web, opened for the store link where there is no store app (a desktop, a
# browser): an https address, empty by default (the store link then opens nothing).
set(BUNGEO_STORE_WEB_URL "" CACHE STRING "Store page's https address for desktops and browsers (empty: none)")
if(NOT BUNGEO_STORE_WEB_URL STREQUAL "" AND NOT BUNGEO_STORE_WEB_URL MATCHES "^https://[^ \"\\]+$")
  message(FATAL_ERROR "BUNGEO_STORE_WEB_URL must be an https:// address without spaces or quotes")
endif()
# The online leaderboard service (server/, bungeo-board): its http(s) address, empty by default (the
# local stand-in keeps this machine's records then); --board URL overrides it.
set(BUNGEO_BOARD_URL "" CACHE STRING "Online leaderboard service's http(s) address (empty: local boards only)")
if(NOT BUNGEO_BOARD_URL STREQUAL "" AND NOT BUNGEO_BOARD_URL MATCHES "^https?://[^ \"\\]+$")
  message(FATAL_ERROR "BUNGEO_BOARD_URL must be an http:// or https:// address without spaces or quotes")
endif()
set(BUNGEO_SOCIAL_LINK "https://www.facebook.com/bungeo.stall" CACHE STRING "Social page link")
set(BUNGEO_CHEAT_BREAD "b4958" CACHE STRING "Cheat code: one bread level more")
set(BUNGEO_CHEAT_MONEY "m4958" CACHE STRING "Cheat code: a vast sum of money")
set(BUNGEO_CHEAT_FLAG "kraviplu" CACHE STRING "Cheat code: clears the edited-save flag")
set(BUNGEO_KEY_A "31415926" CACHE STRING "Save integrity constant A (whole, below 100000000)")
set(BUNGEO_KEY_B "2718" CACHE STRING "Save integrity constant B (whole, below 10000)")
set(BUNGEO_KEY_NONE "90817263" CACHE STRING "Save integrity value standing for no key (whole, below 100000000)")
configure_file(${CMAKE_CURRENT_LIST_DIR}/build_settings.h.in ${CMAKE_BINARY_DIR}/generated/build_settings.h @ONLY)
