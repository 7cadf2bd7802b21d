/*
 * Carries a purchase from request to stored result. The key is checked and the purchase marked as
 * open, then the service asks the store; a successful answer applies the product and commits the
 * saves, and either answer reaches onPurchased. The shared instance is set only in OnInitialized,
 * so the static calls use it as their test for readiness.
 */
#include "framework/purchases/purchases.h"

#include "engine/core/log.h"
#include "framework/internal/core.h"
#include "framework/purchases/purchases_handler.h"
#include "framework/saves/saves.h"

namespace Tesk {

namespace {
constexpr const char* kManagerName = "Tesk IAP";
}

Purchases* Purchases::instance() {
    return instance_.get();
}

PurchaseService* Purchases::service() {
    Purchases* m = instance();
    return m ? dynamic_cast<PurchaseService*>(m->supportedService) : nullptr;
}

void Purchases::ResetForTests() {
    instance_.reset();
    onPurchased.clear();
}

void Purchases::Initialize() {
    startRoutine(InitializeWhenSavesReady());
}

engine::Routine Purchases::InitializeWhenSavesReady() {
    co_await engine::waitUntil([] { return Saves::Initialized(); });
    Manager::Initialize();
}

void Purchases::OnInitialized() {
    instance_ = handle<Purchases>();
    // Stores whatever the service applied while it initialised.
    Saves::Commit();
    Log(Internal::Core::Message::Initialized(managerName()));
}

void Purchases::CheckProduct(const std::string& productKey) const {
    // Without a catalogue, every key counts as missing.
    if (!_productCatalog || !_productCatalog->ProductExists(productKey))
        Internal::Core::Error::ProductDoesNotExists(managerName(), productKey);
}

void Purchases::Purchase(const std::string& productKey) {
    Purchases* m = instance();
    if (!m) {
        engine::log::warning(Internal::Core::Prefix(kManagerName) + "Purchase of " + productKey +
                             " before initialisation: refused.");
        onPurchased.invoke(productKey, false);
        return;
    }
    // Checked before purchasing_ is set, so an unknown key leaves no purchase open.
    m->CheckProduct(productKey);
    if (m->purchasing_) {
        // One at a time: a store's answer need not name its product.
        engine::log::warning(Internal::Core::Prefix(kManagerName) + "Purchase of " + productKey +
                             " refused: the purchase of " + *m->purchasing_ + " is still open.");
        onPurchased.invoke(productKey, false);
        return;
    }
    m->Log("Product purchase processing: " + productKey);
    // Set before the service is called, because a store may answer within that call and the
    // callback's reset must come last.
    m->purchasing_ = productKey;
    service()->Purchase(productKey, [productKey](bool success) {
        // Looked up again rather than captured, as the manager may be gone when the answer comes;
        // a successful purchase is still applied and committed then.
        Purchases* self = instance();
        // Cleared before onPurchased is raised, so a listener can start the next purchase.
        if (self) self->purchasing_.reset();
        if (success) {
            if (self) self->Log("On purchased: " + productKey);
            PurchasesHandler::HandlePurchase(productKey);
            Saves::Commit();
        } else if (self) {
            self->Log("On not purchased: " + productKey);
        }
        onPurchased.invoke(productKey, success);
    });
}

std::string Purchases::GetPriceString(const std::string& productKey) {
    Purchases* m = instance();
    if (!m) {
        engine::log::warning(Internal::Core::Prefix(kManagerName) + "Price of " + productKey +
                             " asked before initialisation.");
        return {};
    }
    m->CheckProduct(productKey);
    return service()->GetPriceString(productKey);
}

} // namespace Tesk
