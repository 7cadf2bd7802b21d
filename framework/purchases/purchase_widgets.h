// Widgets bound to a product: a button that buys it and a text that shows its price (read
// once, at the text's first frame).
#pragma once

#include "engine/ui/text.h"
#include "framework/purchases/product_id.h"
#include "framework/ui/button_handler.h"

namespace Tesk {

class PurchaseButton : public ButtonHandler {
public:
    ProductContainer _product;
    std::string typeName() const override { return "PurchaseButton"; }

protected:
    void OnClick() override;
};

class PurchasePrice : public engine::Component {
public:
    ProductContainer _product;
    std::string typeName() const override { return "PurchasePrice"; }

protected:
    void onStarted() override;
};

} // namespace Tesk
