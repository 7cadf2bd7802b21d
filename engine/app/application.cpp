#include "engine/app/application.h"

#include "engine/core/log.h"

namespace engine {

namespace {
// What is logged of a refused address: it comes from outside, so it must not be able to
// break the log into fake lines or flood it.
std::string printable(const std::string& text) {
    constexpr size_t kMax = 200;
    std::string out;
    for (char c : text.substr(0, kMax)) {
        auto u = static_cast<unsigned char>(c);
        out += (u < 0x20 || u == 0x7f) ? '?' : c;
    }
    if (text.size() > kMax) out += "...";
    return out;
}
} // namespace

Application::Application()
    : urlOpener_(std::make_shared<RecordingUrlOpener>()), haptics_(std::make_shared<RecordingHaptics>()) {}

Application& Application::of(Engine& engine) {
    if (auto* a = engine.module<Application>()) return *a;
    return *engine.addModule(std::make_shared<Application>());
}

void Application::feedFocus(bool focused) {
    queue_.push_back({Notice::Focus, focused});
}

void Application::feedPause(bool paused) {
    queue_.push_back({Notice::Pause, paused});
}

void Application::onFrameBegin(Engine&) {
    // Listeners may feed more; those wait for the next frame.
    auto notices = std::move(queue_);
    queue_.clear();
    for (const Notice& n : notices) {
        if (n.kind == Notice::Focus) {
            if (n.value == focused_) continue;
            focused_ = n.value;
            focusChanged.invoke(focused_);
        } else {
            if (n.value == paused_) continue;
            paused_ = n.value;
            pauseChanged.invoke(paused_);
        }
    }
}

void Application::notifyQuitting() {
    if (quitNotified_) return;
    quitNotified_ = true;
    quitting.invoke();
}

bool Application::openUrl(const std::string& url) {
    if (!isOpenableUrl(url)) {
        log::warning("open url refused (only http and https addresses are opened): " + printable(url));
        return false;
    }
    return urlOpener_->open(url);
}

void Application::setUrlOpener(std::shared_ptr<UrlOpener> opener) {
    if (opener) urlOpener_ = std::move(opener);
}

void Application::setHaptics(std::shared_ptr<Haptics> haptics) {
    if (haptics) haptics_ = std::move(haptics);
}

} // namespace engine
