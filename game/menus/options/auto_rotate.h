// Spins its object about its own axes at a constant rate, on game time (it stops while the
// game is paused).
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

class AutoRotate : public engine::Component {
public:
    // Degrees per second about x, y and z.
    engine::Vec3 RotateAngle{};
    std::string typeName() const override { return "AutoRotate"; }

protected:
    void update() override;
};
