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
    // Fixed per build: this is the desktop build.
    static Platform platform() { return Platform::Desctop; }

    bool _testVersion = false;

    void Initialize() override;
    std::string typeName() const override { return "Environment"; }

    // For tests that need a fresh run.
    static void ResetForTests() { test_ = false; }

private:
    static inline RunLocal<bool> test_{false};
};

} // namespace Tesk
