/*
 * Connects the offer, the closing window and the ad indicators to the signals of the ads,
 * purchases and saves managers. Each callback holds a handle to its widget and looks it up again
 * on every call, so a signal that arrives after the widget is gone does nothing. The connections
 * are kept as members so that they can be dropped when the widget stops listening.
 */
#include "game/menus/ad_offer/ad_offer_widgets.h"

#include "engine/core/dump.h"
#include "framework/ads/ads.h"
#include "framework/purchases/product.h"
#include "framework/purchases/purchases.h"
#include "framework/saves/key_save.h"
#include "framework/saves/saves.h"
#include "game/menus/ad_offer/hack.h"

namespace {
void setShown(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (auto* o = object.get()) o->setActive(shown);
}
} // namespace

void ShowNoAdsOffer_Event::Subscribe() {
    auto self = handle<ShowNoAdsOffer_Event>();
    interstitials_ =
        Tesk::Ads::Interstitial::onShown.connect([self](const std::string&, Tesk::InterstitialResult r) {
            ShowNoAdsOffer_Event* e = self.get();
            if (!e || r != Tesk::InterstitialResult::Success) return;
            // Only successfully shown interstitials count. With the defaults of 3 and 2, the offer
            // appears after the third, then after the fifth and the seventh, because the counter
            // restarts from _showEveryAd.
            if (--e->_currentShowsToOffer <= 0) {
                setShown(e->_offer, true);
                e->_currentShowsToOffer = e->_showEveryAd;
            }
        });
    purchases_ = Tesk::Purchases::onPurchased.connect([self](const std::string& key, bool success) {
        if (auto* e = self.get(); e && success && key == Tesk::Key_Product::no_ads)
            setShown(e->_offer, false);
    });
}

void ShowNoAdsOffer_Event::Unsubscribe() {
    interstitials_.disconnect();
    purchases_.disconnect();
}

void ShowNoAdsOffer_Event::dump(engine::DumpWriter& w) const {
    w.set("currentShowsToOffer", _currentShowsToOffer);
}

void ClosePurchaseWindow_Event::onEnabled() {
    purchases_ = Tesk::Purchases::onPurchased.connect(
        [self = handle<ClosePurchaseWindow_Event>()](const std::string& key, bool success) {
            if (auto* e = self.get(); e && success && key == e->_product.id())
                e->gameObject().setActive(false);
        });
}

void AdsFlagInfo::Subscribe() {
    auto it = Tesk::Saves::Bool.find(Tesk::Key_Save::ads_enabled());
    if (it == Tesk::Saves::Bool.end()) return;
    adsChanged_ = it->second->onChanged.connect([self = handle<AdsFlagInfo>()] {
        if (auto* i = self.get()) i->UpdateValue();
    });
}

// A missing "ads" entry counts as ads on. A change of Hack::release() triggers no update by
// itself; it is read when UpdateValue runs.
bool AdsFlagInfo::showIndicator() {
    auto it = Tesk::Saves::Bool.find(Tesk::Key_Save::ads_enabled());
    const bool ads = it == Tesk::Saves::Bool.end() || it->second->Value();
    return ads && !Hack::release();
}

void AdWarning_Info::UpdateValue() {
    setShown(_warning, showIndicator());
}

void HackedAdIcon_Info::UpdateValue() {
    gameObject().setActive(showIndicator());
}
