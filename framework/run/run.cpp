#include "framework/run/run.h"

#include "engine/core/random.h"

namespace Tesk {

namespace {
std::uint64_t nextSerial() {
    static std::uint64_t serial = 0;
    return ++serial;
}
std::unique_ptr<Run>& ambient() {
    static std::unique_ptr<Run> run;
    return run;
}
} // namespace

Run::Run() : previous_(current_), serial_(nextSerial()), random_(std::random_device{}()) {
    previousRandom_ = engine::Random::use(&random_);
    makeCurrent(this);
}

// The ambient run draws from the process's own random source and is current whenever no
// run of the app's is.
Run::Run(Ambient) : own_(false), serial_(nextSerial()) {}

Run::~Run() {
    destroyValues();
    if (!own_) return;
    engine::Random::use(previousRandom_);
    // Runs end in the reverse order of their start.
    makeCurrent(previous_);
}

Run& Run::current() {
    if (current_) return *current_;
    auto& run = ambient();
    if (!run) run.reset(new Run(Ambient{}));
    currentSerial_ = run->serial_;
    return *run;
}

void Run::makeCurrent(Run* run) {
    current_ = run;
    if (run)
        currentSerial_ = run->serial_;
    else if (auto& a = ambient())
        currentSerial_ = a->serial_;
    else
        currentSerial_ = 0;
}

std::size_t Run::newSlot() {
    static std::size_t count = 0;
    return count++;
}

detail::RunSlot*& Run::slot(std::size_t index) {
    if (index >= slots_.size()) slots_.resize(index + 1, nullptr);
    detail::RunSlot*& s = slots_[index];
    if (!s) made_.push_back(index);
    return s;
}

void Run::destroyValues() {
    while (!made_.empty()) {
        const std::size_t index = made_.back();
        made_.pop_back();
        std::unique_ptr<detail::RunSlot> value(std::exchange(slots_[index], nullptr));
        // Values cached by their RunLocals are looked up again from now on.
        serial_ = nextSerial();
        if (isCurrent()) currentSerial_ = serial_;
        value.reset();
    }
}

} // namespace Tesk
