// Internal to the tween facility: the state behind a Tween handle, the playing of one
// tween's loops, and sequences. Game code uses tween.h and tween_manager.h instead.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/tweens/tween.h"

namespace engine::detail {

class SequenceCore;

class TweenCore {
public:
    virtual ~TweenCore() = default;

    // --- options
    float duration = 0; // one loop
    float delay = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1; // -1 = forever
    LoopType loopType = LoopType::Restart;
    bool relative = false;
    Clock clock = Clock::Game;
    std::function<void()> onComplete;
    std::function<void()> onUpdate;

    // --- target: the key killTweensOf() matches, and the object (and component) whose
    // death kills the tween. `object` is only read while the tween is unfinished: the
    // manager kills the tween when the object is destroyed, before its memory goes.
    const void* targetKey = nullptr;
    GameObject* targetObject = nullptr;
    Component* targetComponent = nullptr;
    std::weak_ptr<Component> componentLife;

    // --- the manager's indexes: by target key and by target object, so killing the tweens
    // of one target touches only those
    std::uint64_t serial = 0; // start order
    TweenCore* prevByKey = nullptr;
    TweenCore* nextByKey = nullptr;
    TweenCore* prevByObject = nullptr;
    TweenCore* nextByObject = nullptr;
    bool indexed = false;

    // --- state
    TweenManager* manager = nullptr; // null once finished
    SequenceCore* parent = nullptr;
    std::int64_t bornFrame = 0;
    double elapsed = 0;   // top level: clock time received, delay included
    double position = 0;  // seconds played after the delay
    bool started = false; // start values read
    bool paused = false;
    bool finished = false; // completed or killed; never touches anything again
    bool busy = false;     // being advanced by the manager (top level only)
    bool completeRequested = false;
    bool landing = false;       // the step that completes it: loop ends are ends, not starts
    bool passCompleted = false; // inside a sequence: reached its end in this pass

    bool targetAlive() const {
        if (targetObject && !targetObject->isAlive()) return false;
        if (targetComponent && (componentLife.expired() || !targetComponent->isAlive())) return false;
        return true;
    }
    // Seconds from the end of the delay to the end of the last loop (0 for zero length).
    double fullDuration() const;
    // Where complete() lands: the end of the run, or of the loop `at` is in when endless.
    double endPosition(double at) const;
    bool endless() const { return loops < 0 && duration > 0; }

    // Reads start values; called once, on the first step that plays the tween.
    virtual void begin() {}
    // Shows the tween at `p` seconds after its delay (0..fullDuration) and runs onUpdate.
    virtual void render(double p);
    // Inside a sequence: back to the start values, for a restarting loop.
    virtual void rewind();
    // Marks finished (no callbacks); a sequence finishes its children too.
    virtual void finish();

protected:
    // Sets the values for an eased fraction (exactly 0 at the start, 1 at the end).
    virtual void apply(float /*eased*/) {}
    // Loop index and time into that loop for position p.
    void locate(double p, int& loop, double& t) const;
};

class SequenceCore final : public TweenCore {
public:
    struct Item {
        double at = 0; // start in the sequence's time, the child's delay included
        std::shared_ptr<TweenCore> tween;
        std::function<void()> callback;
    };
    std::vector<Item> items;
    double lastStart = 0; // where join() puts the next child

    void begin() override;
    void render(double p) override;
    void rewind() override;
    void finish() override;

private:
    void moveTo(double to, bool callbacks);
    void playForward(double to, bool callbacks);
    void playBackward(double to);
    void rewindChildren();
    void renderChild(TweenCore& child, double q, bool forward);
    bool backwardPass(int pass) const { return loopType == LoopType::Yoyo && (pass & 1); }

    int pass_ = 0;     // loop being played
    double head_ = -1; // play head in the sequence's time; -1 before a fresh forward pass
};

} // namespace engine::detail
