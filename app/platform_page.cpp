#include "app/platform_page.h"

namespace app {

void attachPlatformPage(engine::Engine&) {}

} // namespace app
