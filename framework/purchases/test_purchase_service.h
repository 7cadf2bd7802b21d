// A store stand-in with an on-screen panel that names the product and accepts or rejects the
// purchase. Its price of a product is the product's key.
#pragma once

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/purchases/purchase_service.h"

namespace Tesk {

class Test_PurchaseService : public PurchaseService {
public:
    bool _useInBuild = false;
    engine::Handle<engine::GameObject> _purchasePanel;
    engine::Handle<engine::Button> _acceptButton;
    engine::Handle<engine::Button> _rejectButton;
    engine::Handle<engine::Text> _idText;

    bool supported() const override { return _useInBuild; }
    void Initialize() override { InitCompleted(); }
    std::string GetPriceString(const std::string& key_product) override { return key_product; }
    void Purchase(const std::string& key_product, std::function<void(bool success)> onSuccess) override;

    std::string typeName() const override { return "Test_PurchaseService"; }
};

} // namespace Tesk
