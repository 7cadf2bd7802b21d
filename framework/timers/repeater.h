// Named callbacks fired at fixed intervals of real time (pausing and slow motion do not
// affect them). Each entry counts down from its own time left; when it drops below zero it
// fires once and starts again from the full interval, so a long frame fires it only once.
//
//   Tesk::Repeater::handlers.at(Tesk::Key_Repeat::one_second)->onUpdate.add([] { ... });
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "framework/initializable.h"
#include "framework/run/run.h"

namespace Tesk {

class Repeater : public Initializable {
public:
    struct RepeatInfo {
        std::string _key;
        float _timeInterval = 1.f;
        engine::Signal<> onUpdate;
        // Seconds until the next firing; 0 fires on the first frame.
        float _timeLeft = 0.f;

        const std::string& key() const { return _key; }
    };

    // Configured entries, counted down in this order every frame.
    std::vector<std::shared_ptr<RepeatInfo>> _handlers;

    // The entries of initialised repeaters by key.
    static inline RunLocal<std::map<std::string, std::shared_ptr<RepeatInfo>, std::less<>>> handlers;

    // Adds a configured entry (before Initialize, as the boot scene does).
    RepeatInfo& AddHandler(std::string key, float timeInterval, float timeLeft = 0.f);

    void Initialize() override;
    std::string typeName() const override { return "Repeater"; }

    static void ResetForTests() { handlers.clear(); }

protected:
    void update() override;
    void onDestroyed() override;
};

} // namespace Tesk
