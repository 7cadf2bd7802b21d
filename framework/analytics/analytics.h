// The analytics manager: named events with optional parameters, sent through the first
// supported AnalyticsService. Events sent before it has initialised are dropped with a
// warning.
#pragma once

#include "engine/core/handle.h"
#include "framework/analytics/analytics_service.h"
#include "framework/internal/manager.h"
#include "framework/run/run.h"

namespace Tesk {

struct Key_Event {
    static constexpr const char* test_event = "test_event";
    struct test_counter {
        static constexpr const char* eventName = "test_counter";
        static constexpr const char* value = "value";
    };
};

class Analytics : public Internal::Manager {
public:
    static void SendEvent(const std::string& eventName,
                          const std::optional<AnalyticsParameters>& parameters = {});

    static Analytics* instance();
    static AnalyticsService* service();
    std::string typeName() const override { return "Analytics"; }
    static void ResetForTests() { instance_.reset(); }

protected:
    std::string managerName() const override { return "Tesk Analytics"; }
    void OnInitialized() override;

private:
    static inline RunLocal<engine::Handle<Analytics>> instance_;
};

// Writes every event to the log and sends nothing.
class Editor_AnalyticsService : public AnalyticsService {
public:
    bool _useInBuild = false;
    bool supported() const override { return _useInBuild; }
    void Initialize() override { InitCompleted(); }
    void SendEvent(const std::string& key_analytics,
                   const std::optional<AnalyticsParameters>& parameters) override;
    std::string typeName() const override { return "Editor_AnalyticsService"; }
};

} // namespace Tesk
