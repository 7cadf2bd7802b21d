// Places the battle page's header half-way across the screen, 100 units below the first
// child of the transform four levels above it, once, when its object is created.
#pragma once

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace GameAssets::Scripts::UI::Common {

class BattlePageHeaderWrapper : public engine::Component {
public:
    std::string typeName() const override { return "BattlePageHeaderWrapper"; }

protected:
    void onCreated() override;

private:
    engine::RectTransform* _rectTransform = nullptr;
};

} // namespace GameAssets::Scripts::UI::Common
