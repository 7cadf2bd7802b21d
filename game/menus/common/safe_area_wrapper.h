// Fits its rectangle to the screen's safe area (the part not under notches or rounded
// corners), once, when its object is created.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"

namespace GameAssets::Scripts::UI::Common {

class SafeAreaWrapper : public engine::Component {
public:
    engine::Rect safeArea() const { return _safeArea; }
    engine::Vec2 minAnchor() const { return _minAnchor; }
    engine::Vec2 maxAnchor() const { return _maxAnchor; }
    std::string typeName() const override { return "SafeAreaWrapper"; }

protected:
    void onCreated() override;

private:
    engine::RectTransform* _rectTransform = nullptr;
    engine::Rect _safeArea;
    engine::Vec2 _minAnchor{0, 0};
    engine::Vec2 _maxAnchor{1, 1};
};

} // namespace GameAssets::Scripts::UI::Common
