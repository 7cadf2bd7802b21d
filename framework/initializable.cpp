/*
 * Sets the flag first, so the hook and the listeners already see initialized() as true.
 */
#include "framework/initializable.h"

namespace Tesk {

void Initializable::InitCompleted() {
    initialized_ = true;
    OnInitialized();
    if (!onInitialized.empty()) onInitialized.invoke();
}

} // namespace Tesk
