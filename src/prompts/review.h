#pragma once
// The review prompt: asked once per save, as soon as more than 26 breads have been developed.
// The game controller asks it in its per-second tick and handles its answer.
#include <string>

#include "build_settings.h"

namespace bungeo::review {

inline constexpr const char* kQuestion = "리뷰를 남겨주시면 개발자에게 큰힘이 됩니다! ㅠㅠ";
inline constexpr const char* kThanks = "정말 감사합니다!";
// Asked once the bread level is above this.
inline constexpr double kFromBread = 26;

// The game's page in the store.
inline std::string store_link() { return std::string("market://details?id=") + settings::kStorePackage; }

}  // namespace bungeo::review
