#include "framework/internal/manager.h"

#include "engine/core/log.h"
#include "framework/internal/core.h"

namespace Tesk::Internal {

Service* Manager::GetSupportedService() {
    for (auto& h : _services)
        if (Service* s = h.get(); s && s->supported()) return s;
    Core::Error::NoSupportedService(managerName());
}

void Manager::Initialize() {
    supportedService = GetSupportedService();
    auto self = handle<Manager>();
    supportedService->onInitialized.add([self] {
        if (Manager* m = self.get(); m && !m->initialized()) m->InitCompleted();
    });
    supportedService->Initialize();
}

void Manager::Log(const std::string& message) const {
    // At debug level, so a normal run stays quiet and --log-level debug shows them.
    if (_debugLogs) engine::log::debug(Core::Prefix(managerName()) + message);
}

} // namespace Tesk::Internal
