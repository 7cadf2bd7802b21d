// The review manager: asks the player to rate the game through the first supported
// ReviewService. The desktop stand-in only logs that its dialog opened and closed.
#pragma once

#include <functional>

#include "engine/core/handle.h"
#include "framework/internal/manager.h"
#include "framework/internal/service.h"
#include "framework/run/run.h"

namespace Tesk {

class ReviewService : public Internal::Service {
public:
    // Either callback may be empty.
    virtual void Request(std::function<void()> onOpened, std::function<void()> onClosed) = 0;
};

class Review : public Internal::Manager {
public:
    // A request before initialisation is dropped with a warning.
    static void Request(std::function<void()> onOpened = {}, std::function<void()> onClosed = {});

    static Review* instance();
    static ReviewService* service();
    std::string typeName() const override { return "Review"; }
    static void ResetForTests() { instance_.reset(); }

protected:
    std::string managerName() const override { return "Tesk Review"; }
    void OnInitialized() override;

private:
    static inline RunLocal<engine::Handle<Review>> instance_;
};

// Opens and closes at once, in that order, logging both.
class Test_ReviewService : public ReviewService {
public:
    bool _useInBuild = false;
    bool supported() const override { return _useInBuild; }
    void Initialize() override { InitCompleted(); }
    void Request(std::function<void()> onOpened, std::function<void()> onClosed) override;
    std::string typeName() const override { return "Test_ReviewService"; }
};

} // namespace Tesk
