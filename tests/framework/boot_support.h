// Shared pieces of the start-up tests: an engine with a boot scene built by each test and a
// menu scene that records when it was built, and initialisable components and services whose
// completion the tests control.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "framework/initializable.h"
#include "framework/internal/global_object.h"
#include "framework/internal/manager.h"
#include "framework/internal/service.h"
#include "framework/startup/startup.h"

namespace boot_support {

using Journal = std::vector<std::string>;

// Completes inside Initialize() when `synchronous`, else when the test calls complete().
class Probe : public Tesk::Initializable {
public:
    explicit Probe(bool synchronous = true, Journal* journal = nullptr)
        : synchronous_(synchronous), journal_(journal) {}
    int initializeCalls = 0;

    void Initialize() override {
        ++initializeCalls;
        if (journal_) journal_->push_back(gameObject().name() + " Initialize");
        if (synchronous_) InitCompleted();
    }
    void complete() { InitCompleted(); }
    std::string typeName() const override { return "Probe"; }

protected:
    void OnInitialized() override {
        if (journal_) journal_->push_back(gameObject().name() + " OnInitialized");
    }

private:
    bool synchronous_;
    Journal* journal_;
};

class ProbeService : public Tesk::Internal::Service {
public:
    ProbeService(bool isSupported, bool synchronous, Journal* journal = nullptr)
        : supported_(isSupported), synchronous_(synchronous), journal_(journal) {}
    int initializeCalls = 0;

    bool supported() const override { return supported_; }
    void Initialize() override {
        ++initializeCalls;
        if (synchronous_) InitCompleted();
    }
    void complete() { InitCompleted(); }
    std::string typeName() const override { return "ProbeService"; }

protected:
    void OnInitialized() override {
        if (journal_)
            journal_->push_back("service OnInitialized (initialized=" + std::to_string(initialized()) + ")");
    }

private:
    bool supported_;
    bool synchronous_;
    Journal* journal_;
};

class ProbeManager : public Tesk::Internal::Manager {
public:
    explicit ProbeManager(std::string name, Journal* journal = nullptr)
        : name_(std::move(name)), journal_(journal) {}
    static inline ProbeManager* instance = nullptr;

    Tesk::Internal::Service* chosen() const { return supportedService; }
    void log(const std::string& message) const { Log(message); }
    std::string typeName() const override { return "ProbeManager"; }

protected:
    std::string managerName() const override { return name_; }
    void OnInitialized() override {
        instance = this;
        if (journal_)
            journal_->push_back("manager OnInitialized (initialized=" + std::to_string(initialized()) + ")");
    }

private:
    std::string name_;
    Journal* journal_;
};

// An engine whose scene 0 runs `buildBoot` and whose scene 1 records the frame it was built
// in. Start() loads scene 0, which is built at the end of the first frame.
struct BootRig {
    engine::Engine engine;
    std::function<void(engine::Engine&)> buildBoot;
    std::int64_t bootBuiltAt = -1;
    std::int64_t menuBuiltAt = -1;
    int onLoadedCalls = 0;

    BootRig() {
        Tesk::Startup::ResetForTests();
        engine.registerScene(0, "Boot", [this](engine::Engine& e) {
            bootBuiltAt = e.time().frameCount;
            if (buildBoot) buildBoot(e);
        });
        engine.registerScene(1, "Menu", [this](engine::Engine& e) {
            menuBuiltAt = e.time().frameCount;
            e.createObject("Menu");
        });
        Tesk::Startup::onLoaded.add([this] { ++onLoadedCalls; });
    }
    ~BootRig() { Tesk::Startup::ResetForTests(); }

    void start() {
        engine.loadScene(0);
        engine.frame(1.f / 60.f);
    }
    void frames(int n, float dt = 1.f / 60.f) {
        for (int i = 0; i < n; ++i)
            engine.frame(dt);
    }
};

// Builds the framework object the way the boot scene does: a root that survives scene loads,
// configured while inactive, one child object per listed entry, the Startup on the last
// child, then activated.
class FrameworkBuilder {
public:
    explicit FrameworkBuilder(engine::Engine& e) : engine_(e), root_(e.createObject("Tesk")) {
        root_->setActive(false);
        root_->addComponent<Tesk::Internal::GlobalObject>();
    }
    engine::GameObject& root() const { return *root_; }

    // A listed entry on its own child object.
    template <class T, class... A> T* add(const std::string& name, bool active, A&&... args) {
        engine::GameObject* o = engine_.createObject(name, &root_->transform());
        T* c = o->addComponent<T>(std::forward<A>(args)...);
        if (!active) o->setActive(false);
        listed_.push_back(c->template handle<Tesk::Initializable>());
        return c;
    }
    // A service on a child of `manager`'s object, appended to its list.
    ProbeService* addService(Tesk::Internal::Manager& manager, const std::string& name, bool isSupported,
                             bool synchronous, Journal* journal = nullptr) {
        engine::GameObject* o = engine_.createObject(name, &manager.transform());
        auto* s = o->addComponent<ProbeService>(isSupported, synchronous, journal);
        manager._services.push_back(s->handle<Tesk::Internal::Service>());
        return s;
    }
    Tesk::Startup* finish() {
        auto* startup = engine_.createObject("Startup", &root_->transform())->addComponent<Tesk::Startup>();
        startup->_initializables = listed_;
        root_->setActive(true);
        return startup;
    }

private:
    engine::Engine& engine_;
    engine::GameObject* root_;
    std::vector<engine::Handle<Tesk::Initializable>> listed_;
};

} // namespace boot_support
