// The boot scene: for now it shows its name and moves on to the main menu.
#include "content/scenes/scenes.h"

namespace content {

namespace {

// Requests the main menu on its first frame.
class BootToMenu : public engine::Component {
public:
    std::string typeName() const override { return "BootToMenu"; }

protected:
    void update() override {
        if (done_) return;
        done_ = true;
        engine().loadScene(kMainMenuScene);
    }

private:
    bool done_ = false;
};

} // namespace

void buildBootScene(engine::Engine& engine) {
    placeholderScreen(engine, "Boot", engine::Color::rgba8(20, 18, 32))->addComponent<BootToMenu>();
}

} // namespace content
