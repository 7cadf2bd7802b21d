#include "framework/yandex_games/yandex_games_purchase_service.h"

#include <memory>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/printable.h"
#include "framework/purchases/purchases_handler.h"
#include "framework/saves/saves.h"
#include "framework/yandex_games/bridge.h"

namespace Tesk {

using YandexGames::YG_Purchases;

namespace {
constexpr const char* kName = "YandexGames_PurchaseService: ";
}

void YandexGames_PurchaseService::Initialize() {
    savesDeleted_ = Saves::onDeleted.connect([] { ConsumeEveryOwnedProduct(); });
    // After a save of ours failed, any later one holds what the consumables gave.
    savesCommitted_ = Saves::onCommited.connect([self = handle<YandexGames_PurchaseService>()](bool success) {
        if (auto* s = self.get(); s && success) ConsumeAll(std::exchange(s->awaitingSave_, {}));
    });
    startRoutine(InitializeWhenReceived());
}

engine::Routine YandexGames_PurchaseService::InitializeWhenReceived() {
    co_await engine::waitUntil([] { return YG_Purchases::availabilityChecked(); });
    if (!YG_Purchases::available()) {
        // The game goes on without a store: no prices, and buying is refused.
        engine::log::warning(std::string(kName) +
                             "the page reports payments unavailable: nothing can be bought in this run.");
        paymentsUnavailable_ = true;
        _purchasedProductIds.emplace();
        _productPrices.emplace();
        InitCompleted();
        co_return;
    }
    auto self = handle<YandexGames_PurchaseService>();
    YG_Purchases::GetPurchasedProducts([self](const std::vector<std::string>& ids) {
        if (auto* s = self.get()) s->OnPurchasesReceived(ids);
    });
    YG_Purchases::GetPrices([self](const std::map<std::string, std::string>& prices) {
        if (auto* s = self.get()) s->_productPrices = prices;
    });
    co_await engine::waitUntil([this] { return _purchasedProductIds && _productPrices; });
    InitCompleted();
}

bool YandexGames_PurchaseService::Consumable(const std::string& id) const {
    return _productCatalog && _productCatalog->ProductExists(id) &&
           _productCatalog->GetProduct(id).consumable;
}

void YandexGames_PurchaseService::OnPurchasesReceived(const std::vector<std::string>& ids) {
    // Granted once per run: the page may send the same list again.
    if (_purchasedProductIds) return;
    _purchasedProductIds = ids;
    std::vector<std::string> consumables;
    for (const std::string& id : ids) {
        if (id.empty()) continue;
        if (!_productCatalog || !_productCatalog->ProductExists(id)) {
            engine::log::warning(std::string(kName) + "the player owns " + engine::quoted(id) +
                                 ", which this game does not sell; it is not applied.");
            continue;
        }
        PurchasesHandler::HandlePurchase(id);
        if (Consumable(id)) consumables.push_back(id);
    }
    ConsumeOnceSaved(std::move(consumables));
}

void YandexGames_PurchaseService::ConsumeOnceSaved(std::vector<std::string> ids) {
    if (ids.empty()) return;
    // A save of our own, begun after what the products gave: an older one still open holds
    // none of it.
    Saves::Commit([self = handle<YandexGames_PurchaseService>(), ids](bool success) {
        auto* s = self.get();
        if (!s) return;
        if (success)
            ConsumeAll(ids);
        else
            s->awaitingSave_.insert(s->awaitingSave_.end(), ids.begin(), ids.end());
    });
}

void YandexGames_PurchaseService::ConsumeAll(const std::vector<std::string>& ids) {
    for (const std::string& id : ids)
        YG_Purchases::Consume(id);
}

void YandexGames_PurchaseService::ConsumeEveryOwnedProduct() {
    auto done = std::make_shared<bool>(false);
    YG_Purchases::GetPurchasedProducts([done](const std::vector<std::string>& ids) {
        if (std::exchange(*done, true)) return;
        for (const std::string& id : ids)
            if (!id.empty()) YG_Purchases::Consume(id);
    });
}

std::string YandexGames_PurchaseService::GetPriceString(const std::string& key_product) {
    if (!_productPrices) return {};
    auto it = _productPrices->find(key_product);
    return it == _productPrices->end() ? std::string() : it->second;
}

void YandexGames_PurchaseService::Purchase(const std::string& key_product,
                                           std::function<void(bool success)> onSuccess) {
    if (paymentsUnavailable_) {
        engine::log::warning(std::string(kName) + "payments are unavailable: " + engine::quoted(key_product) +
                             " cannot be bought.");
        if (onSuccess) onSuccess(false);
        return;
    }
    // Shared, as the bridge calls a copy of the stored callback.
    auto answer = std::make_shared<std::function<void(bool)>>(std::move(onSuccess));
    auto self = handle<YandexGames_PurchaseService>();
    YG_Purchases::Purchase(key_product, [self, key_product, answer](bool success) {
        // Answered once: a repeated answer reaches the same callback again.
        if (!*answer) return;
        std::exchange(*answer, nullptr)(success);
        // A consumable is given up at the platform only once a save that holds what it gave is
        // stored; a non-consumable stays owned and is applied again at every start.
        auto* s = self.get();
        if (success && s && s->Consumable(key_product)) s->ConsumeOnceSaved({key_product});
    });
}

} // namespace Tesk
