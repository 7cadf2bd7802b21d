// Gives an audio source a clip of the sound kit by name, as soon as its engine's clip registry
// has it (a scene built before the kit was registered waits for it). With `playWhenLoaded` the
// source starts once the clip is in (scene music).
#pragma once

#include <string>

#include "engine/core/component.h"

namespace content {

class KitClip : public engine::Component {
public:
    std::string clipName;
    bool playWhenLoaded = false;
    std::string typeName() const override { return "KitClip"; }

protected:
    void onStarted() override { update(); }
    void update() override;

private:
    bool done_ = false;
};

} // namespace content
