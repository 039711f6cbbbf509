#pragma once
// Links opened by the system's usual opener (xdg-open on a Linux desktop, a new tab in a browser).
// A desktop has no store app: the store link goes to the web address the build names for the
// store page, and nowhere when the build names none.
#include <string>

#include "services/services.h"

namespace bungeo::sdl {

class SdlLinks final : public Links {
 public:
  void open(const std::string& url) override;
};

// The address that the system is handed for a link on this platform, given the store page's web
// address; empty when nothing is to open (a store link with no web address set, or a link that is
// neither http nor https).
std::string url_for_platform(const std::string& url, const std::string& store_web_url);

}  // namespace bungeo::sdl
