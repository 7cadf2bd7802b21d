// Test-only widgets: the object stays active only in a test build (Environment::test()).
//
// Decided when the component is created, not when it starts: the engine draws a freshly built
// scene before its components start, so a release build would otherwise show the widget for
// a frame. The test flag is final by then, since the environment initialises in the boot's
// first pass, before any scene's widgets exist.
#pragma once

#include "engine/core/component.h"

namespace Tesk {

class TestObjest : public engine::Component {
public:
    std::string typeName() const override { return "TestObjest"; }

protected:
    void onCreated() override;
};

} // namespace Tesk
