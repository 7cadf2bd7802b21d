/*
 * Passes named events to the chosen service and formats them as text for the log. SendEvent needs
 * the static instance, which OnInitialized sets; once an event has been handed to the service, the
 * manager logs the same text that the editor service writes.
 */
#include "framework/analytics/analytics.h"

#include <charconv>

#include "engine/core/log.h"
#include "framework/internal/core.h"

namespace Tesk {

namespace {
std::string valueText(const AnalyticsValue& value) {
    if (auto* i = std::get_if<std::int64_t>(&value)) return std::to_string(*i);
    if (auto* d = std::get_if<double>(&value)) {
        char buf[64];
        // Gives the shortest text that reads back as the same double, whatever the locale: 0.5
        // stays "0.5", where std::to_string would give "0.500000". Such text fits easily in 64
        // characters. No terminator is written, so the string is built up to r.ptr.
        auto r = std::to_chars(buf, buf + sizeof buf, *d);
        return std::string(buf, r.ptr);
    }
    return std::get<std::string>(value);
}
} // namespace

// The key "test_counter" with value 3 gives "Event sent: test_counter", then "value: 3" on the
// next line. Without parameters only the first line remains.
std::string AnalyticsEventText(const std::string& eventKey,
                               const std::optional<AnalyticsParameters>& parameters) {
    std::string text = "Event sent: " + eventKey;
    if (parameters)
        for (const auto& [key, value] : *parameters)
            text += "\n" + key + ": " + valueText(value);
    return text;
}

Analytics* Analytics::instance() {
    return instance_.get();
}

AnalyticsService* Analytics::service() {
    Analytics* m = instance();
    // The cast gives null if the chosen service is of another kind, and SendEvent then drops the
    // event as well.
    return m ? dynamic_cast<AnalyticsService*>(m->supportedService) : nullptr;
}

void Analytics::OnInitialized() {
    instance_ = handle<Analytics>();
    Log(Internal::Core::Message::Initialized(managerName()));
}

void Analytics::SendEvent(const std::string& eventName,
                          const std::optional<AnalyticsParameters>& parameters) {
    Analytics* m = instance();
    AnalyticsService* s = service();
    if (!m || !s) {
        engine::log::warning(Internal::Core::Prefix("Tesk Analytics") + "Event " + eventName +
                             " sent before initialisation: dropped.");
        return;
    }
    s->SendEvent(eventName, parameters);
    m->Log(AnalyticsEventText(eventName, parameters));
}

void Editor_AnalyticsService::SendEvent(const std::string& key_analytics,
                                        const std::optional<AnalyticsParameters>& parameters) {
    Internal::Core::LogEditor(AnalyticsEventText(key_analytics, parameters));
}

} // namespace Tesk
