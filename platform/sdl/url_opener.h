// Opening web links in the user's browser. Only http and https links are passed on, so a
// link from configuration or a server cannot start a local program or open a file.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// True for an http:// or https:// link with a host part and no spaces or control characters.
bool isOpenableUrl(std::string_view url);

// Hands the link to the system; false (with a warning) for a link that is refused or fails.
bool openUrl(const std::string& url);

} // namespace platform
