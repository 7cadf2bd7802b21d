// Shared helpers for the engine tests: a component that records its lifecycle.
#pragma once

#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace testing_support {

using Journal = std::vector<std::string>;

// Each lifecycle hook appends the tag, a space and the event to a journal owned by the caller, so
// several recorders can share one journal and show their relative order. The journal is held by
// reference and must outlive the component.
class Recorder : public engine::Component {
public:
    Recorder(Journal& journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}
    int updates = 0;
    int steps = 0;

protected:
    void onCreated() override { log("created"); }
    void onEnabled() override { log("enabled"); }
    void onStarted() override { log("started"); }
    void update() override {
        // The old count is compared, so the journal gets one entry while updates goes on counting.
        if (updates++ == 0) log("first update");
    }
    void physicsStep() override {
        if (steps++ == 0) log("first step");
    }
    void onDisabled() override { log("disabled"); }
    void onDestroyed() override { log("destroyed"); }

private:
    void log(const std::string& what) { journal_.push_back(tag_ + " " + what); }
    Journal& journal_;
    std::string tag_;
};

} // namespace testing_support
