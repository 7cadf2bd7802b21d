// Opens web links in the user's browser through SDL. The engine's Application filters links
// before they get here; the check is repeated so nothing but http and https ever reaches the
// system, and SDL starts the browser without a shell.
#pragma once

#include "engine/app/url_opener.h"

namespace platform {

class SdlUrlOpener : public engine::UrlOpener {
public:
    bool open(const std::string& url) override;
};

} // namespace platform
