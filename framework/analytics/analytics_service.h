// An analytics backend, and the parameters an event carries: named values in the order they
// were added.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "framework/internal/service.h"

namespace Tesk {

using AnalyticsValue = std::variant<std::int64_t, double, std::string>;
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>;

// "Event sent: <name>", then one line "key: value" per parameter, in order.
std::string AnalyticsEventText(const std::string& eventKey,
                               const std::optional<AnalyticsParameters>& parameters);

class AnalyticsService : public Internal::Service {
public:
    virtual void SendEvent(const std::string& eventKey,
                           const std::optional<AnalyticsParameters>& parameters) = 0;
};

} // namespace Tesk
