#include "content/services/ad_offer_ui.h"

#include "content/options/options_ui.h"
#include "content/services/service_texts.h"
#include "content/style/style.h"
#include "content/ui/ui_builder.h"
#include "engine/core/game_object.h"
#include "framework/purchases/product.h"
#include "framework/purchases/purchase_widgets.h"
#include "framework/purchases/purchases.h"
#include "framework/purchases/purchases_handler.h"
#include "framework/purchases/test_purchase_service.h"
#include "framework/saves/key_save.h"
#include "framework/saves/saves.h"
#include "game/menus/ad_offer/ad_offer_widgets.h"

namespace content::services {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;

namespace {

// The saved ads entry is looked up first, and the purchase is queried only when that entry exists.
// With nothing stored yet the answer is false and the button stays visible.
bool noAdsOwned() {
    return Tesk::Saves::Bool.contains(Tesk::Key_Save::ads_enabled()) &&
           Tesk::PurchasesHandler::ProductPurchased(Tesk::Key_Product::no_ads);
}

// The product definition the widgets of one window point at.
Tesk::ProductContainer noAdsProduct(GameObject& holder) {
    // The definition is a component of the holder and the container keeps only a handle to it, so
    // the widgets using the container depend on the holder staying alive.
    auto* origin = holder.addComponent<Tesk::ProductOrigin>();
    origin->_originProduct = Tesk::Key_Product::no_ads;
    return {origin->handle<Tesk::ProductId>(), false};
}

void buildOffer(engine::Engine& engine) {
    GameObject* canvas = ui::canvas(engine, "NoAdsOfferCanvas", kOfferCanvasOrder);
    engine::Image* dimmer =
        ui::image(canvas->transform(), "NoAdsOffer", {0, 0}, {0, 0}, Color{0, 0, 0, 0.7f});
    ui::stretch(dimmer->transform());
    GameObject& offer = dimmer->gameObject();
    offer.setActive(false);
    Transform& w =
        ui::image(dimmer->transform(), "Window", {0, 0}, {860, 760}, Color::white(), "ui/panel/dark", true)
            ->transform();
    // Sized for the longest language (Russian) to keep inside the frame.
    ui::label(w, "Title", textKey("offer_title"), style::kTextHeading, {0, 260}, {780, 120}, style::kTextGold,
              true);
    ui::label(w, "Body", textKey("offer_body"), style::kTextSmall, {0, 140}, {780, 80}, style::kTextLight);
    addNoAdsButton(w, {0, -40}, {600, 130});
    engine::Button* later =
        ui::button(w, "CloseButton", textKey("offer_close"), {0, -230}, {460, 124}, {}, "ui/button/blue");
    later->setCancel(true);
    later->onClick.add([o = offer.handle()] {
        if (auto* g = o.get()) g->setActive(false);
    });
    offer.addComponent<ClosePurchaseWindow_Event>()->_product = noAdsProduct(offer);

    // On the canvas, which stays enabled while the offer is hidden.
    canvas->addComponent<ShowNoAdsOffer_Event>()->_offer = offer.handle();
}

} // namespace

bool storeSellsNoAds() {
    Tesk::PurchaseService* store = Tesk::Purchases::service();
    // A real store without a price for it (payments unavailable, say) cannot sell it either.
    return store && !dynamic_cast<Tesk::Test_PurchaseService*>(store) &&
           !store->GetPriceString(Tesk::Key_Product::no_ads).empty();
}

void addNoAdsButton(Transform& parent, Vec2 position, Vec2 size) {
    engine::Button* b =
        ui::button(parent, "NoAdsButton", textKey("no_ads_button"), position, size, {}, "ui/button/orange");
    GameObject& o = b->gameObject();
    options::addClickSound(o);
    Tesk::ProductContainer product = noAdsProduct(o);
    o.addComponent<Tesk::PurchaseButton>()->_product = product;
    // The label takes the left part, clear of the rounded end and of the price on the right.
    auto* label = o.getComponentInChildren<engine::Text>(true);
    label->transform().setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    label->transform().setSizeDelta({size.x * 0.6f, size.y});
    label->transform().setAnchoredPosition({-size.x * 0.17f, 4});
    label->setFontSize(style::kTextBody);
    auto* price = ui::label(o.transform(), "Price", "", style::kTextBody, {size.x * 0.3f, 0},
                            {size.x * 0.36f, size.y}, style::kTextLight);
    price->gameObject().addComponent<Tesk::PurchasePrice>()->_product = product;
    o.addComponent<ClosePurchaseWindow_Event>()->_product = product;
    if (noAdsOwned()) o.setActive(false);
}

void addAdWidgets(engine::Engine& engine, Transform& canvas) {
    // The warning badge is switched by an indicator that stays enabled; the icon hides itself.
    engine::Image* warning =
        ui::image(canvas, "AdWarning", {-400, 840}, {150, 80}, Color::white(), "ui/button/red", true);
    ui::label(warning->transform(), "Label", textKey("ads_warning"), style::kTextBody, {0, 2}, {150, 80},
              style::kTextLight, true);
    // Configured while inactive: it reads its warning as soon as it is enabled.
    GameObject* warningInfo = ui::rectObject(canvas, "AdWarningInfo", {0, 0}, {0, 0});
    warningInfo->setActive(false);
    warningInfo->addComponent<AdWarning_Info>()->_warning = warning->gameObject().handle();
    warningInfo->setActive(true);

    engine::Image* icon =
        ui::image(canvas, "HackedAdIcon", {-230, 840}, {110, 80}, Color::white(), "ui/button/purple", true);
    ui::label(icon->transform(), "Label", textKey("ads_icon"), style::kTextBody, {0, 2}, {110, 80},
              style::kTextLight, true);
    icon->gameObject().addComponent<HackedAdIcon_Info>();

    buildOffer(engine);
}

} // namespace content::services
