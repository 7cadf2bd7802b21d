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
    if (_debugLogs) engine::log::info(Core::Prefix(managerName()) + message);
}

} // namespace Tesk::Internal
