// Gives an audio source a clip of the sound kit as soon as the kit has it: the kit is
// synthesised in the background at start-up, so a scene built early may come before its
// clips. With `playWhenLoaded` the source starts once the clip is in (scene music).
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
