/*
 * A static request goes through the handle set at initialisation to the manager's chosen service,
 * which receives both callbacks. The test service answers within the call itself.
 */
#include "framework/review/review.h"

#include "engine/core/log.h"
#include "framework/internal/core.h"

namespace Tesk {

Review* Review::instance() {
    return instance_.get();
}

// Null before initialisation, and also when the chosen service is not a ReviewService.
ReviewService* Review::service() {
    Review* m = instance();
    return m ? dynamic_cast<ReviewService*>(m->supportedService) : nullptr;
}

void Review::OnInitialized() {
    instance_ = handle<Review>();
    Log(Internal::Core::Message::Initialized(managerName()));
}

void Review::Request(std::function<void()> onOpened, std::function<void()> onClosed) {
    Review* m = instance();
    ReviewService* s = service();
    // Neither callback runs for a dropped request, so a caller must not wait for onClosed here.
    if (!m || !s) {
        engine::log::warning(Internal::Core::Prefix("Tesk Review") +
                             "Requested before initialisation: dropped.");
        return;
    }
    s->Request(std::move(onOpened), std::move(onClosed));
    // After the service returned: with a synchronous service the callbacks have run.
    m->Log("Requested.");
}

void Test_ReviewService::Request(std::function<void()> onOpened, std::function<void()> onClosed) {
    Internal::Core::LogEditor("Review opened.");
    // An empty std::function throws when called, hence the checks.
    if (onOpened) onOpened();
    Internal::Core::LogEditor("Review closed.");
    if (onClosed) onClosed();
}

} // namespace Tesk
