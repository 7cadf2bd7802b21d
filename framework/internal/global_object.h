// Marks its object as one that lives for the whole run: the framework's managers, loaders and
// services sit on such objects, since later scenes reach them through static operations.
#pragma once

#include "engine/core/component.h"

namespace Tesk::Internal {

class GlobalObject : public engine::Component {
public:
    std::string typeName() const override { return "GlobalObject"; }

protected:
    // Makes the object a root (only roots survive scene loads) and keeps it across scenes.
    void onCreated() override;
};

} // namespace Tesk::Internal
