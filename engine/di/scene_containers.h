// Container lifetimes over a run: the project container, built once from the project
// installers (with the engine bound in it under Engine) and started at once, and one scene container per
// loaded scene, built from the installers registered for its build index with the project container as
// parent.
//
// On a scene load the engine raises sceneUnloading(old), destroys the old scene's objects,
// raises sceneBuilding(new) and runs the new scene's builder. Here:
//   - sceneUnloading: the project container becomes the engine's injector again;
//   - sceneBuilding: the old scene's container is disposed and released (its objects'
//     destroyed hooks have run by now, so they could still use what was injected), then the
//     new scene's container is built, started and made the injector before the builder runs.
// Destroy this before the engine: it ends the run (destroys every object, so no component
// outlives what was injected into it), then disposes the scene container and the project
// container.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/core/signal.h"
#include "engine/di/container.h"

namespace engine {

class Engine;

class SceneContainers {
public:
    SceneContainers(Engine& engine, const std::vector<std::shared_ptr<Installer>>& projectInstallers);
    ~SceneContainers();
    SceneContainers(const SceneContainers&) = delete;
    SceneContainers& operator=(const SceneContainers&) = delete;

    // Installers of the scene under `buildIndex`, run in the order added, from its next load.
    void addSceneInstaller(int buildIndex, std::shared_ptr<Installer> installer);

    Container& project() { return *project_; }
    // The running scene's container; null before the first scene is built.
    Container* scene() const { return scene_.get(); }

private:
    void onUnloading(int buildIndex);
    void onBuilding(int buildIndex);

    Engine& engine_;
    std::unique_ptr<Container> project_;
    std::unique_ptr<Container> scene_;
    std::map<int, std::vector<std::shared_ptr<Installer>>> sceneInstallers_;
    Connection unloading_;
    Connection building_;
};

} // namespace engine
