// The purchases manager: sells the catalogue's products through the first supported
// PurchaseService, applies what a bought product gives (PurchasesHandler), commits the saves
// and then tells onPurchased listeners. It chooses and initialises its service only once the
// save store is ready, since a service may apply earlier purchases while it initialises.
//
//   Tesk::Purchases::onPurchased.add([](const std::string& key, bool success) { ... });
//   Tesk::Purchases::Purchase(Tesk::Key_Product::no_ads);
//
// A key missing from the catalogue raises "Tesk IAP: Product "<key>" does not exists!".
// Before the manager has initialised a purchase is refused (onPurchased(key, false)) and a
// price is the empty text, both with a warning. One purchase is open at a time: a purchase
// asked for while another waits for its store's answer is refused the same way.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/handle.h"
#include "engine/core/signal.h"
#include "engine/routines/routine.h"
#include "framework/internal/manager.h"
#include "framework/purchases/product.h"
#include "framework/purchases/purchase_service.h"
#include "framework/run/run.h"

namespace Tesk {

class Purchases : public Internal::Manager {
public:
    static inline RunLocal<engine::Signal<const std::string&, bool>> onPurchased;

    std::shared_ptr<const ProductCatalog> _productCatalog;

    static void Purchase(const std::string& productKey);
    static std::string GetPriceString(const std::string& productKey);

    static Purchases* instance();
    static PurchaseService* service();

    void Initialize() override;
    std::string typeName() const override { return "Purchases"; }
    static void ResetForTests();

protected:
    std::string managerName() const override { return "Tesk IAP"; }
    void OnInitialized() override;

private:
    engine::Routine InitializeWhenSavesReady();
    // Raises the missing-product error for keys outside the catalogue.
    void CheckProduct(const std::string& productKey) const;

    // The product whose purchase waits for the store's answer.
    std::optional<std::string> purchasing_;
    static inline RunLocal<engine::Handle<Purchases>> instance_;
};

} // namespace Tesk
