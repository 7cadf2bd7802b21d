/*
 * Pointer clicks and direct calls share click(), so reacts() gates both.
 */
#include "engine/ui/button.h"

namespace engine {

bool Button::click() {
    if (!reacts()) return false;
    onClick.invoke();
    return true;
}

} // namespace engine
