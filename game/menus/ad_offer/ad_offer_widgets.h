// Widgets between the interface and the ads and purchases managers: the "no_ads" offer that
// pops up after every few shown interstitials and closes when the product is bought, a
// window that closes itself when its product is bought, and the two indicators shown while
// ads are on in a run that is not the release build.
#pragma once

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/signal.h"
#include "framework/purchases/product_id.h"
#include "framework/ui/event_handler.h"
#include "framework/ui/info.h"

// Sits on an object that stays enabled (not on the offer, which it hides and shows).
class ShowNoAdsOffer_Event : public Tesk::EventHandler {
public:
    engine::Handle<engine::GameObject> _offer;
    int _showEveryAd = 2;
    // Shown interstitials left before the next offer; not saved.
    int _currentShowsToOffer = 3;

    std::string typeName() const override { return "ShowNoAdsOffer_Event"; }
    void dump(engine::DumpWriter& w) const override;

protected:
    void Subscribe() override;
    void Unsubscribe() override;

private:
    engine::Connection interstitials_;
    engine::Connection purchases_;
};

class ClosePurchaseWindow_Event : public engine::Component {
public:
    Tesk::ProductContainer _product;
    std::string typeName() const override { return "ClosePurchaseWindow_Event"; }

protected:
    void onEnabled() override;
    void onDisabled() override { purchases_.disconnect(); }

private:
    engine::Connection purchases_;
};

// Base of the indicators: follows the saved "ads".
class AdsFlagInfo : public Tesk::Info {
protected:
    void Subscribe() override;
    void Unsubscribe() override { adsChanged_.disconnect(); }
    static bool showIndicator();

private:
    engine::Connection adsChanged_;
};

class AdWarning_Info : public AdsFlagInfo {
public:
    engine::Handle<engine::GameObject> _warning;
    std::string typeName() const override { return "AdWarning_Info"; }

protected:
    void UpdateValue() override;
};

// Hides its own object, which ends its subscription: it shows again only when re-enabled
// from outside.
class HackedAdIcon_Info : public AdsFlagInfo {
public:
    std::string typeName() const override { return "HackedAdIcon_Info"; }

protected:
    void UpdateValue() override;
};
