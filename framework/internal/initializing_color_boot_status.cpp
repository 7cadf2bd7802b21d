/*
 * Sends the initialising colour for an empty handle too, so a missing component does not look
 * ready.
 */
#include "framework/internal/initializing_color_boot_status.h"

namespace Tesk::Internal {

void InitializingColor_BootStatus::report() {
    const Initializable* watched = _initializable.get();
    _onStatusColor.invoke(watched && watched->initialized() ? kInitializedColor : kInitializingColor);
}

} // namespace Tesk::Internal
