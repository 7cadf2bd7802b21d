// Analytics events sent to the web games platform's analytics counter, through the bridge,
// with their parameters as one compact JSON object. Supported only in a web build outside the
// authoring tool, so never on this platform.
#pragma once

#include "framework/analytics/analytics_service.h"

class YandexMetrica_AnalyticsService : public Tesk::AnalyticsService {
public:
    // The counter's number.
    int _counterId = 0;

    // The event data: "" without parameters; otherwise a JSON object of the parameters whose
    // key and value text are both non-empty, in order, "" when none is. A value text that
    // reads as a 32-bit whole number is written as that number, one that reads as a finite
    // decimal number in its shortest form with a point, "true"/"false" (any letter case) as a
    // JSON boolean, anything else as a JSON string. Keys and strings are escaped as JSON
    // requires (quotation mark, backslash, control characters).
    static std::string EventData(const std::optional<Tesk::AnalyticsParameters>& parameters);

    bool supported() const override;
    void Initialize() override { InitCompleted(); }
    void SendEvent(const std::string& eventName,
                   const std::optional<Tesk::AnalyticsParameters>& parameters) override;

    std::string typeName() const override { return "YandexMetrica_AnalyticsService"; }
};
