#pragma once
// Links opened by the system's URL handler. A desktop has no store app, so store links go to the
// store's web page there.
#include <string>

#include "services/services.h"

namespace bungeo::sdl {

class SdlLinks final : public Links {
 public:
  void open(const std::string& url) override;
};

// The address that the system is handed for a link on this platform.
std::string url_for_platform(const std::string& url);

}  // namespace bungeo::sdl
