// The browser's web client: the page's fetch(), started and read on the page's thread, where
// the frames run, and reported from poll() like the desktop's transfers.
#pragma once

#include <memory>

#include "engine/web/web_client.h"

namespace platform {

std::unique_ptr<engine::WebClient> makeFetchWebClient();

} // namespace platform
