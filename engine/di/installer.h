// Installers put a group of bindings into a container; containers are built from a list.
#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace engine {

class Container;

class Installer {
public:
    virtual ~Installer() = default;
    virtual void InstallBindings(Container& container) = 0;
};

// An installer made from a function, for small groups of bindings and for tests.
class FunctionInstaller final : public Installer {
public:
    explicit FunctionInstaller(std::function<void(Container&)> install) : install_(std::move(install)) {}
    void InstallBindings(Container& container) override {
        if (install_) install_(container);
    }

private:
    std::function<void(Container&)> install_;
};

inline std::shared_ptr<Installer> makeInstaller(std::function<void(Container&)> install) {
    return std::make_shared<FunctionInstaller>(std::move(install));
}

} // namespace engine
