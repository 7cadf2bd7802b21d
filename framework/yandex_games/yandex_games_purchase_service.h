// Purchases on the web games platform, through the bridge. While it initialises it applies
// what the player owns to the save store (consuming the consumable products at the platform)
// and waits for the prices; a successful purchase is consumed at once, and deleting the save
// store consumes everything owned, so a reset also gives up what was bought. Chosen in the
// browser build only.
#pragma once

#include "framework/environment.h"
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "engine/routines/routine.h"
#include "framework/purchases/product.h"
#include "framework/purchases/purchase_service.h"

namespace Tesk {

class YandexGames_PurchaseService : public PurchaseService {
public:
    std::shared_ptr<const ProductCatalog> _productCatalog;

    // Only in the browser, where the page answers the bridge.
    bool supported() const override { return Environment::platform() == Environment::Platform::WebGL; }
    // Completes once payments are available and both the owned products and the prices
    // have arrived.
    void Initialize() override;
    // Empty until the prices have arrived, and for a product without one.
    std::string GetPriceString(const std::string& key_product) override;
    void Purchase(const std::string& key_product, std::function<void(bool success)> onSuccess) override;

    std::string typeName() const override { return "YandexGames_PurchaseService"; }

protected:
    void onDestroyed() override { savesDeleted_.disconnect(); }

private:
    engine::Routine InitializeWhenReceived();
    // Applies every owned product; an empty id (nothing owned) or one outside the catalogue
    // is skipped, the latter with a warning.
    void OnPurchasesReceived(const std::vector<std::string>& ids);
    static void ConsumeEveryOwnedProduct();

    std::optional<std::vector<std::string>> _purchasedProductIds;
    std::optional<std::map<std::string, std::string>> _productPrices;
    engine::Connection savesDeleted_;
};

} // namespace Tesk
