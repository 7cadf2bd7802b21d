/*
 * Turns a caught exception and the place it came from into one line in the error log.
 */
#include "engine/core/callback_guard.h"

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

std::string sourceOf(const Component& component) {
    return component.gameObject().path() + " (" + component.typeName() + ")";
}

std::string sourceOf(const GameObject& object) {
    return object.path();
}

void reportCallbackFailure(std::string_view kind, std::string_view source, std::exception_ptr error) {
    std::string what = "an unknown error";
    try {
        // Rethrowing gives access to the exception's type and text, so error must not be null;
        // anything not derived from std::exception keeps the default text.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    log::error(std::string(kind) + " of " + std::string(source) + " failed: " + what);
}

} // namespace engine
