/*
 * Turns a position in seconds into a loop and a time within it, and plays sequences by moving a
 * head over their sorted items. SequenceCore::render() finishes passes left behind, then moveTo()
 * picks a direction and renderChild() starts, positions and completes each child. Callbacks may
 * finish the sequence at any point, so the code checks finished after running them and leaves at
 * once.
 */
#include "engine/tweens/tween_core.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/tweens/tween_manager.h"

namespace engine::detail {

double TweenCore::endPosition(double at) const {
    if (!endless()) return fullDuration();
    const double d = duration;
    // The end lies strictly after the position, even on a boundary: with 2 second loops, 5 gives 6
    // and 4 also gives 6.
    return (std::floor(std::max(at, 0.0) / d) + 1) * d;
}

void TweenCore::locate(double p, int& loop, double& t) const {
    const double d = duration;
    if (d <= 0) {
        loop = std::max(loops, 1) - 1;
        t = 0;
        return;
    }
    if (loops == 1) { // the common case, without the divisions below
        loop = 0;
        t = p < d ? (p > 0 ? p : 0) : d;
        return;
    }
    const double full = fullDuration();
    if (p >= full) {
        loop = std::max(loops, 1) - 1;
        t = d;
        return;
    }
    // With 2 second loops, landing at 6 gives loop 2 at time 2; the floor below would give loop 3
    // at time 0 and show a start value.
    if (landing && p > 0) {
        // Completing an endless tween: the end of the loop p is in, not the next start.
        const double k = std::ceil(p / d) - 1;
        loop = k > double(std::numeric_limits<int>::max() - 1) ? std::numeric_limits<int>::max() - 1 : int(k);
        t = d;
        return;
    }
    const double k = std::floor(std::max(p, 0.0) / d);
    loop = k > double(std::numeric_limits<int>::max() - 1) ? std::numeric_limits<int>::max() - 1 : int(k);
    t = p - k * d;
}

void TweenCore::rewind() {
    // A dead target finishes the tween first, so render(0) does not write start values to it.
    if (!finished && !targetAlive()) finish();
    if (started && !finished) render(0);
    position = 0;
    passCompleted = false;
}

void TweenCore::finish() {
    if (finished) return;
    leaveSteady();
    finished = true;
    if (manager) manager->released(*this);
    manager = nullptr;
}

// --- sequences

void SequenceCore::begin() {
    // playForward() stops at the first item past the head, so it needs this order; the stable sort
    // keeps items with equal times in the order added.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.at < b.at; });
    pass_ = 0;
    head_ = -1;
}

void SequenceCore::finish() {
    if (finished) return;
    TweenCore::finish();
    for (auto& it : items)
        if (it.tween) it.tween->finish();
}

void SequenceCore::rewindChildren() {
    // Goes backwards so that, where several children change the same value, the earliest one's
    // start value is written last and stays.
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (it->tween && it->tween->started) it->tween->rewind();
}

void SequenceCore::rewind() {
    rewindChildren();
    pass_ = 0;
    head_ = -1;
    position = 0;
    passCompleted = false;
}

void SequenceCore::render(double p) {
    const double d = duration;
    if (d <= 0) {
        // Only callbacks and zero-length tweens: everything happens at once.
        if (head_ < 0) playForward(0, true);
    } else {
        int loop;
        double t;
        locate(p, loop, t);
        // Each pass left behind is played to its end before the next begins. Going from pass 0 to
        // 10 ends pass 0, jumps from 1 to 9, ends 9 and enters 10.
        while (pass_ < loop) {
            moveTo(backwardPass(pass_) ? 0 : d, true);
            if (finished) return;
            ++pass_;
            // A very long step (real time after a suspension) skips whole passes, keeping
            // the direction of the pass it lands in.
            if (loop - pass_ > 2) pass_ += ((loop - pass_ - 1) / 2) * 2;
            if (loopType == LoopType::Restart) {
                rewindChildren();
                head_ = -1;
            } else if (!backwardPass(pass_)) {
                head_ = -1; // a fresh forward pass runs the callbacks at 0 again
            }
            if (finished) return;
        }
        // Played backwards by an enclosing ping-pong sequence.
        while (pass_ > loop) {
            moveTo(backwardPass(pass_) ? d : 0, true);
            if (finished) return;
            --pass_;
            if (loopType == LoopType::Restart) {
                // The previous pass ended with everything at its end.
                playForward(d, false);
                if (finished) return;
            }
        }
        // A backward pass mirrors the time: with duration 3, position 4 is pass 1 at time 1, so
        // the head goes to 2.
        moveTo(backwardPass(pass_) ? d - t : t, true);
    }
    if (hasOnUpdate && !finished) onUpdate();
}

void SequenceCore::moveTo(double to, bool callbacks) {
    if (to >= head_)
        playForward(to, callbacks);
    else
        playBackward(to);
}

void SequenceCore::playForward(double to, bool callbacks) {
    // Callbacks must lie strictly after the old head, so one already reached does not run twice; a
    // head of -1 lets those at 0 run.
    const double from = head_;
    for (size_t i = 0; i < items.size(); ++i) {
        Item& it = items[i];
        if (it.at > to) break;
        if (it.tween)
            renderChild(*it.tween, to - it.at, true);
        else if (callbacks && it.at > from && it.callback)
            it.callback();
        if (finished) return;
    }
    head_ = to;
}

void SequenceCore::playBackward(double to) {
    for (size_t i = items.size(); i-- > 0;) {
        Item& it = items[i];
        if (!it.tween || !it.tween->started) continue;
        renderChild(*it.tween, to - it.at, false);
        if (finished) return;
    }
    head_ = to;
}

void SequenceCore::renderChild(TweenCore& child, double q, bool forward) {
    if (child.finished) return;
    if (!child.targetAlive()) {
        child.finish();
        return;
    }
    const double full = child.fullDuration();
    q = std::clamp(q, 0.0, full);
    if (!child.started) {
        child.started = true;
        child.begin();
        if (child.finished || finished) return;
    } else if (q == child.position) {
        // An unmoved child is not rendered again, so one resting at its end does not overwrite
        // later tweens of the same value.
        return;
    }
    child.position = q;
    if (q < full) child.passCompleted = false;
    child.render(q);
    if (child.finished || finished) return;
    // The flag limits onComplete to once per pass; moving back before the end clears it, so a
    // later forward pass reports completion again.
    if (forward && q >= full && !child.passCompleted) {
        child.passCompleted = true;
        if (child.onComplete) child.onComplete();
    }
}

} // namespace engine::detail
