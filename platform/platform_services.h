// What the app asks of the platform it runs on, where the desktop and the browser differ: the
// file store behind the saves, the web client, and who drives the frames. Each build links
// one implementation (platform/desktop or platform/web).
#pragma once

#include <functional>
#include <memory>

#include "engine/prefs/file_store.h"
#include "engine/web/web_client.h"

namespace platform {

std::shared_ptr<engine::FileStore> makeFileStore();
std::unique_ptr<engine::WebClient> makeWebClient();

// Calls `frame` once per display frame until it returns false, then `finish` once. On the
// desktop this returns after `finish`; in the browser the page calls the frames after it has
// returned, and the run ends with the page.
void runFrames(std::function<bool()> frame, std::function<int()> finish);

} // namespace platform
