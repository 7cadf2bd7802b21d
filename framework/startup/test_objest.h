// Test-only widgets: the object stays active only in a test build (Environment::test()).
#pragma once

#include "engine/core/component.h"

namespace Tesk {

class TestObjest : public engine::Component {
public:
    std::string typeName() const override { return "TestObjest"; }

protected:
    void onStarted() override;
};

} // namespace Tesk
