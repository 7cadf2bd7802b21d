// One row of the boot status list: a listed component's name, white while it initialises and
// green once it is initialised.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/ui/text.h"

namespace Tesk::Internal {

class StatusItem : public engine::Component {
public:
    static constexpr engine::Color kInitializedColor{0, 1, 0, 1};
    static constexpr engine::Color kInitializingColor{1, 1, 1, 1};

    engine::Handle<engine::Text> _text;

    // Renames the row's object and shows the name.
    void SetName(const std::string& name);
    void SetStatus(bool initialized);

    std::string typeName() const override { return "StatusItem"; }
};

} // namespace Tesk::Internal
