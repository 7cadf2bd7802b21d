// Clips the object's children to its rectangle, for drawing and for the pointer alike.
// Nested masks clip to the intersection. The mask's own graphics are not clipped by it.
// Rotation is not taken into account: the clip is the unrotated screen rectangle.
#pragma once

#include "engine/core/component.h"

namespace engine {

class Mask : public Component {
public:
    using KindOwner = Mask;
    static KindMask kind() {
        static const KindMask k = newKind();
        return k;
    }
    Mask() { addKind(kind()); }

    std::string typeName() const override { return "Mask"; }

protected:
    void onCreated() override;
};

} // namespace engine
