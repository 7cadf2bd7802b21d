// Purchases on the web games platform, through the bridge. While it initialises it applies
// what the player owns to the save store, once per run, and waits for the prices. A
// consumable product (owned at start-up or just bought) is consumed at the platform only once
// a commit of the saves begun after it was applied is stored, so what it gave is kept; a
// non-consumable one ("no_ads") is never consumed: it stays owned and is applied again at
// every start. Deleting the save store consumes everything owned, so a reset also gives up
// what was bought. When the page reports payments unavailable the service completes without
// prices and refuses every purchase. Chosen in the browser build only.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "engine/routines/routine.h"
#include "framework/environment.h"
#include "framework/purchases/product.h"
#include "framework/purchases/purchase_service.h"

namespace Tesk {

class YandexGames_PurchaseService : public PurchaseService {
public:
    std::shared_ptr<const ProductCatalog> _productCatalog;

    // Only in the browser, where the page answers the bridge.
    bool supported() const override { return Environment::platform() == Environment::Platform::WebGL; }
    // Completes once the page has reported payments unavailable, or once both the owned
    // products and the prices have arrived.
    void Initialize() override;
    // Empty until the prices have arrived, and for a product without one.
    std::string GetPriceString(const std::string& key_product) override;
    void Purchase(const std::string& key_product, std::function<void(bool success)> onSuccess) override;

    std::string typeName() const override { return "YandexGames_PurchaseService"; }

protected:
    void onDestroyed() override {
        savesDeleted_.disconnect();
        savesCommitted_.disconnect();
    }

private:
    engine::Routine InitializeWhenReceived();
    // Applies every owned product; an empty id (nothing owned) or one outside the catalogue
    // is skipped, the latter with a warning. Later answers to the same request are ignored.
    void OnPurchasesReceived(const std::vector<std::string>& ids);
    bool Consumable(const std::string& id) const;
    // Commits the saves, then consumes `ids` once that commit is stored; when it fails, at the
    // next commit that is.
    void ConsumeOnceSaved(std::vector<std::string> ids);
    static void ConsumeAll(const std::vector<std::string>& ids);
    static void ConsumeEveryOwnedProduct();

    std::optional<std::vector<std::string>> _purchasedProductIds;
    std::optional<std::map<std::string, std::string>> _productPrices;
    bool paymentsUnavailable_ = false;
    // Consumables whose own save failed, consumed after the next successful commit.
    std::vector<std::string> awaitingSave_;
    engine::Connection savesDeleted_;
    engine::Connection savesCommitted_;
};

} // namespace Tesk
