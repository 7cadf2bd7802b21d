#include "game/menus/ad_offer/hack.h"

#include <charconv>

#include "engine/core/log.h"
#include "engine/prefs/preferences.h"
#include "framework/environment.h"
#include "framework/purchases/product.h"
#include "framework/purchases/purchases.h"

void Hack::SetRelease() {
    if (engine::Preferences::hasShared()) engine::Preferences::shared().setInt(kReleasedKey, 1);
}

bool Hack::PriceTest(const std::string& price, int threshold) {
    engine::log::info("Price = " + price);
    if (price.empty()) {
        engine::log::info("Price is empty");
        return false;
    }
    // The first piece of the text split at every run of non-digits: empty when the text
    // starts with a non-digit.
    size_t end = 0;
    while (end < price.size() && price[end] >= '0' && price[end] <= '9')
        ++end;
    const std::string first = price.substr(0, end);
    engine::log::info("Splitted Price = " + first);
    int n = 0;
    auto r = std::from_chars(first.data(), first.data() + first.size(), n);
    if (first.empty() || r.ec != std::errc{}) {
        engine::log::info("Parsed int = none: not a release price");
        return false;
    }
    engine::log::info("Parsed int = " + std::to_string(n));
    return n >= threshold;
}

void Hack::Initialize() {
    const bool marked =
        engine::Preferences::hasShared() && engine::Preferences::shared().getInt(kReleasedKey) == 1;
    if (marked || alwaysRelease) {
        release_ = true;
        InitCompleted();
        return;
    }
    if (Tesk::Environment::editor()) {
        release_ = false;
        InitCompleted();
        return;
    }
    startRoutine(DecideFromPrice());
}

engine::Routine Hack::DecideFromPrice() {
    // Captures only `this` (the routine stops with its owner): g++ 12 destroys a temporary
    // with non-trivial captures inside a co_await twice.
    co_await engine::waitUntil([this] {
        auto* p = _iap.get();
        // A missing purchases manager never initialises: decide without a price then.
        return !p || p->initialized();
    });
    release_ = PriceTest(
        _iap.get() ? Tesk::Purchases::GetPriceString(Tesk::Key_Product::no_ads) : std::string(), hackPrice);
    InitCompleted();
}
