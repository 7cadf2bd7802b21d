// Platform, test flag and frame rate of the running build.
#pragma once

#include "framework/initializable.h"
#include "framework/run/run.h"

namespace Tesk {

class Environment : public Initializable {
public:
    enum class Platform { Android = 0, WebGL = 1, Desctop = 2, iOS = 3 };

    static bool test() { return test_; }
    // True only inside an authoring tool; this build never is.
    static bool editor() { return false; }
    // Fixed per build: the browser build (compiled to WebAssembly) or the desktop one.
    static Platform platform() {
#ifdef __EMSCRIPTEN__
        return Platform::WebGL;
#else
        return Platform::Desctop;
#endif
    }

    bool _testVersion = false;

    void Initialize() override;
    std::string typeName() const override {
        return "Environment";
    }

    // For tests that need a fresh run.
    static void ResetForTests() {
        test_ = false;
    }

private:
    static inline RunLocal<bool> test_{false};
};

} // namespace Tesk
