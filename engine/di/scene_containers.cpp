/*
 * Keeps the engine's injector on a live container: the project container while scenes change, the
 * scene's own container afterwards. The constructor starts the project container before it
 * connects to the two engine signals, whose handlers then do the swapping. A scene container is
 * given a raw pointer to the project container as its parent, so it is released first.
 */
#include "engine/di/scene_containers.h"

#include "engine/core/engine.h"

namespace engine {

SceneContainers::SceneContainers(Engine& engine,
                                 const std::vector<std::shared_ptr<Installer>>& projectInstallers)
    : engine_(engine), project_(std::make_unique<Container>()) {
    // Services reach the engine they run in through the container, never through a global.
    // Not owned: the engine outlives the containers.
    project_->bindInstance<Engine>(std::shared_ptr<Engine>(std::shared_ptr<void>(), &engine));
    for (auto& installer : projectInstallers)
        if (installer) project_->install(*installer);
    project_->start();
    engine_.setInjector(project_.get());
    unloading_ = engine_.sceneUnloading.connect([this](int index) { onUnloading(index); });
    building_ = engine_.sceneBuilding.connect([this](int index) { onBuilding(index); });
}

SceneContainers::~SceneContainers() {
    // Disconnected first, so that a signal raised during the shutdown can't build another scene
    // container here.
    unloading_.disconnect();
    building_.disconnect();
    engine_.setInjector(nullptr);
    engine_.shutdown();
    scene_.reset();
    project_.reset();
}

void SceneContainers::addSceneInstaller(int buildIndex, std::shared_ptr<Installer> installer) {
    sceneInstallers_[buildIndex].push_back(std::move(installer));
}

void SceneContainers::onUnloading(int) {
    engine_.setInjector(project_.get());
}

void SceneContainers::onBuilding(int buildIndex) {
    engine_.setInjector(project_.get());
    scene_.reset();
    static const std::vector<std::shared_ptr<Installer>> none;
    auto it = sceneInstallers_.find(buildIndex);
    auto next = std::make_unique<Container>(it == sceneInstallers_.end() ? none : it->second, project_.get());
    // Started while still local: if this throws, scene() stays null and the project container
    // stays the injector.
    next->start();
    scene_ = std::move(next);
    engine_.setInjector(scene_.get());
}

} // namespace engine
