/*
 * Both widgets ask their ProductContainer for the key at the moment of use and pass it on to
 * Purchases.
 */
#include "framework/purchases/purchase_widgets.h"

#include "engine/core/game_object.h"
#include "framework/purchases/purchases.h"

namespace Tesk {

void PurchaseButton::OnClick() {
    Purchases::Purchase(_product.id());
}

void PurchasePrice::onStarted() {
    if (auto* text = gameObject().getComponent<engine::Text>())
        text->setText(Purchases::GetPriceString(_product.id()));
}

} // namespace Tesk
