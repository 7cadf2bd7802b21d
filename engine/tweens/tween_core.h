// Internal to the tween facility: the state behind a Tween handle, the playing of one
// tween's loops, and sequences. Game code uses tween.h and tween_manager.h instead.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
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

    // Rarely read fields come first and those every step reads last, next to the values of
    // the derived kind (which follow in memory): a frame steps many tweens, and a steady step
    // (see `steady`) reads one cache line of its core, a general step two.

    // --- target: the key killTweensOf() matches, and the object (and component) whose
    // death kills the tween. `object` is only read while the tween is unfinished: the
    // manager kills the tween when the object is destroyed, before its memory goes.
    const void* targetKey = nullptr;
    std::weak_ptr<Component> componentLife;
    TweenManager* manager = nullptr; // null once finished

    std::function<void()> onComplete;
    std::function<void()> onUpdate; // set through setOnUpdate (hasOnUpdate below)

    // --- the manager's indexes: by target key and by target object, so killing the tweens
    // of one target touches only those
    std::uint64_t serial = 0; // start order
    TweenCore* prevByKey = nullptr;
    TweenCore* nextByKey = nullptr;
    TweenCore* prevByObject = nullptr;
    TweenCore* nextByObject = nullptr;

    // --- what a general step reads besides the line below: one cache line
    alignas(64) GameObject* targetObject = nullptr; // see targetKey above
    double position = 0; // seconds played after the delay (while steady, see played())
    std::int64_t bornFrame = 0;
    SequenceCore* parent = nullptr;
    Component* targetComponent = nullptr;
    bool relative = false;
    // Setting its values runs no code but the engine's own (no getter or setter of the
    // game's): a step then needs no guard against callbacks that complete it.
    bool quietApply = false;
    bool started = false;  // start values read
    bool paused = false;   // set through pause() (clears steady)
    bool finished = false; // completed or killed; never touches anything again
    bool busy = false;     // being advanced by the manager (top level only)
    bool completeRequested = false;
    bool landing = false;       // the step that completes it: loop ends are ends, not starts
    bool passCompleted = false; // inside a sequence: reached its end in this pass
    bool indexed = false;       // in the manager's indexes (above)
    bool sequence = false;      // a SequenceCore: render() is its own
    bool hasOnUpdate = false;

    // --- what a steady step reads: one cache line with applyValue and the kind's values,
    // which follow
    alignas(64) double elapsed = 0; // top level: clock time received, delay included
    float duration = 0;             // one loop
    float delay = 0;                // changed through setDelay (clears steady)
    int loops = 1;                  // -1 = forever; changed through setLoops (clears steady)
    Clock clock = Clock::Game;
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    // A started top-level tween with a quiet kind (quietApply), not a sequence, neither
    // finished nor paused, with no onUpdate and no target component: the manager steps it
    // without the general checks and without storing its position. Every change to one of
    // those, or to its loops or delay, leaves the steady state first (leaveSteady); the
    // manager sets it again after a general step.
    bool steady = false;

    bool targetAlive() const {
        if (targetObject && !targetObject->isAlive()) return false;
        if (targetComponent && (componentLife.expired() || !targetComponent->isAlive())) return false;
        return true;
    }
    // Seconds from the end of the delay to the end of the last loop (0 for zero length).
    double fullDuration() const {
        if (duration <= 0) return 0;
        if (loops < 0) return std::numeric_limits<double>::infinity();
        return double(duration) * double(loops > 1 ? loops : 1);
    }
    // Where complete() lands: the end of the run, or of the loop `at` is in when endless.
    double endPosition(double at) const;
    bool endless() const { return loops < 0 && duration > 0; }

    // Reads start values; called once, on the first step that plays the tween.
    virtual void begin() {}
    // Shows the tween at `p` seconds after its delay (0..fullDuration) and runs onUpdate.
    virtual void render(double p) { renderValue(p); }
    // The same without the virtual call (inlined where the manager steps tweens).
    void show(double p) {
        if (sequence)
            render(p);
        else
            renderValue(p);
    }
    // Inside a sequence: back to the start values, for a restarting loop.
    virtual void rewind();
    // Marks finished (no callbacks); a sequence finishes its children too.
    virtual void finish();
    void setOnUpdate(std::function<void()> f) {
        leaveSteady();
        onUpdate = std::move(f);
        hasOnUpdate = bool(onUpdate);
    }
    // Whether the next steps may take the steady way (see `steady`).
    bool canStepSteady() const {
        return started && quietApply && duration > 0 && !finished && !paused && !parent && !sequence &&
               !targetComponent && !hasOnUpdate && !completeRequested;
    }
    // Adds a top-level step's clock time; returns the seconds played after the delay.
    double addTime(double gameDelta, double realDelta) {
        elapsed += clock == Clock::Game ? gameDelta : realDelta;
        return elapsed - double(delay);
    }
    // p < fullDuration() for a steady tween (whose duration is above 0 and loops -1 or 1 up).
    bool beforeSteadyEnd(double p) const { return loops < 0 || p < double(duration) * double(loops); }
    // Seconds played after the delay: a steady tween does not store them at each step.
    double played() const { return steady ? elapsed - double(delay) : position; }
    // Before anything that ends the steady state: stores the position it played to.
    void leaveSteady() {
        if (!steady) return;
        position = elapsed - double(delay);
        steady = false;
    }
    // show() of a started tween that is not a sequence, inside its run (0 <= p < fullDuration(),
    // not landing): no loop end or start to place.
    [[gnu::always_inline]] void showSteady(double p) {
        showQuiet(p);
        if (hasOnUpdate && !finished) onUpdate();
    }
    // The same for a tween without onUpdate.
    [[gnu::always_inline]] void showQuiet(double p) { applyEased(evaluateEase(ease, steadyFraction(p))); }

protected:
    // Sets the values for an eased fraction (exactly 0 at the start, 1 at the end); each kind
    // sets its own. A plain function, kept with the fields a step reads: calling through
    // the virtual table would read one more cache line of every core.
    void (*applyValue)(TweenCore&, float eased) = nullptr;
    // Loop index and time into that loop for position p.
    void locate(double p, int& loop, double& t) const;

private:
    // The linear fraction of the loop `p` is in, played backwards on odd ping-pong loops,
    // where 0 <= p < fullDuration() and not landing (so duration > 0).
    [[gnu::always_inline]] float steadyFraction(double p) const {
        const double q = p / double(duration);
        if (loops == 1) return float(q);
        // q >= 0: truncation is the floor while exact in an int64.
        const double k = q < 0x1p62 ? double(std::int64_t(q)) : std::floor(q);
        float x = float(q - k);
        if (loopType == LoopType::Yoyo) {
            const int loop = k > double(std::numeric_limits<int>::max() - 1)
                                 ? std::numeric_limits<int>::max() - 1
                                 : int(k);
            if (loop & 1) x = 1.f - x;
        }
        return x;
    }
    // The eased fraction a tween that is not a sequence shows at `p` seconds after its delay.
    [[gnu::always_inline]] float easedAt(double p) const {
        if (duration > 0 && p >= 0 && !landing && p < fullDuration())
            return evaluateEase(ease, steadyFraction(p));
        // At or past an end, or of zero length.
        int loop;
        double t;
        locate(p, loop, t);
        float x = duration > 0 ? float(t / double(duration)) : 1.f;
        if (loopType == LoopType::Yoyo && (loop & 1)) x = 1.f - x;
        return evaluateEase(ease, x);
    }
    void applyEased(float eased) {
        if (applyValue) applyValue(*this, eased);
    }
    // render() of a tween that is not a sequence.
    [[gnu::always_inline]] void renderValue(double p) {
        applyEased(easedAt(p));
        if (hasOnUpdate && !finished) onUpdate();
    }
};

class SequenceCore final : public TweenCore {
public:
    SequenceCore() { sequence = true; }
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
