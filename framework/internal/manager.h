// A manager holds an ordered list of services of one kind, picks the first supported one,
// initialises only that one and completes when it does. Concrete managers keep a static
// instance and offer static operations that go through the chosen service.
#pragma once

#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "framework/initializable.h"
#include "framework/internal/service.h"

namespace Tesk::Internal {

class Manager : public Initializable {
public:
    bool _debugLogs = false;
    std::vector<engine::Handle<Service>> _services;

    void Initialize() override;

protected:
    virtual std::string managerName() const = 0;
    // The first supported service in list order; raises the no-supported-service error.
    Service* GetSupportedService();
    // Writes Core::Prefix(managerName()) + message when debug logs are on.
    void Log(const std::string& message) const;

    Service* supportedService = nullptr;
};

} // namespace Tesk::Internal
