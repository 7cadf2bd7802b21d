// Shows the framework's version in the text component on its own object.
#pragma once

#include "engine/core/component.h"

namespace Tesk::Internal {

class VersionLabel : public engine::Component {
public:
    std::string typeName() const override { return "VersionLabel"; }

protected:
    void onEnabled() override;
};

} // namespace Tesk::Internal
