// The callbacks the engine dispatches to the game while it runs (clicks and the other pointer
// events, contacts, routines, delayed calls) run guarded: an error one of them raises is
// logged with its source and the kind of callback, what it was doing stays undone, and the
// frame goes on. One faulty button or routine refuses its own action instead of ending the
// game; errors while a game starts are the caller's to handle, outside these callbacks.
#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace engine {

class Component;
class GameObject;

// "Canvas/Buy (Button)": the object's path and the component's type; an object's path alone.
std::string sourceOf(const Component& component);
std::string sourceOf(const GameObject& object);

// Logs the error being handled: "<kind> of <source> failed: <what>".
void reportCallbackFailure(std::string_view kind, std::string_view source, std::exception_ptr error);

// Runs `callback`; false when it raised an error, which is then logged.
template <class F> bool runGuarded(std::string_view kind, const Component& source, F&& callback) {
    try {
        callback();
        return true;
    } catch (...) {
        reportCallbackFailure(kind, sourceOf(source), std::current_exception());
        return false;
    }
}

} // namespace engine
