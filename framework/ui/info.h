// Base of a component that subscribes to notifications while enabled and shows a value in
// the text on its object.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/text.h"

namespace Tesk {

class Info : public engine::Component {
public:
    engine::Text* text();
    std::string typeName() const override { return "Info"; }

protected:
    virtual void Subscribe() = 0;
    virtual void Unsubscribe() = 0;
    virtual void UpdateValue() = 0;
    void onEnabled() override;
    void onDisabled() override;
    void onDestroyed() override;

private:
    engine::Text* _text = nullptr;
};

} // namespace Tesk
