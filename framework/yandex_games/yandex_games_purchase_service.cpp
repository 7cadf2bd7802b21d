/*
 * Applies owned products and collects prices at start, then sells products and consumes them at
 * the platform. Initialisation sends both requests and waits until each has filled its optional,
 * in whichever order they are answered. The catalogue has to be set before the owned products
 * arrive, as without it each of them counts as unknown.
 */
#include "framework/yandex_games/yandex_games_purchase_service.h"

#include <memory>
#include <utility>

#include "engine/core/log.h"
#include "framework/purchases/purchases_handler.h"
#include "framework/saves/saves.h"
#include "framework/yandex_games/bridge.h"

namespace Tesk {

using YandexGames::YG_Purchases;

void YandexGames_PurchaseService::Initialize() {
    // Connected before the wait for payments, so deleting the saves during initialisation also
    // asks for the owned products.
    savesDeleted_ = Saves::onDeleted.connect([] { ConsumeEveryOwnedProduct(); });
    startRoutine(InitializeWhenReceived());
}

engine::Routine YandexGames_PurchaseService::InitializeWhenReceived() {
    co_await engine::waitUntil([] { return YG_Purchases::available(); });
    // An answer may come after this service is gone; the handle then yields null and the answer is
    // dropped, where a captured this would dangle.
    auto self = handle<YandexGames_PurchaseService>();
    YG_Purchases::GetPurchasedProducts([self](const std::vector<std::string>& ids) {
        if (auto* s = self.get()) s->OnPurchasesReceived(ids);
    });
    YG_Purchases::GetPrices([self](const std::map<std::string, std::string>& prices) {
        if (auto* s = self.get()) s->_productPrices = prices;
    });
    // Tests that the answers came, not that they hold entries: an empty price map also ends the
    // wait.
    co_await engine::waitUntil([this] { return _purchasedProductIds && _productPrices; });
    InitCompleted();
}

void YandexGames_PurchaseService::OnPurchasesReceived(const std::vector<std::string>& ids) {
    _purchasedProductIds = ids;
    for (const std::string& id : ids) {
        if (id.empty()) continue;
        if (!_productCatalog || !_productCatalog->ProductExists(id)) {
            engine::log::warning("YandexGames_PurchaseService: the player owns \"" + id +
                                 "\", which this game does not sell; it is not applied.");
            continue;
        }
        PurchasesHandler::HandlePurchase(id);
        // Consumed only after it is applied: the other way round, a stop between the two steps
        // could lose a paid product. A product that is not consumable stays owned and is applied
        // again at the next start.
        if (_productCatalog->GetProduct(id).consumable) YG_Purchases::Consume(id);
    }
}

void YandexGames_PurchaseService::ConsumeEveryOwnedProduct() {
    YG_Purchases::GetPurchasedProducts([](const std::vector<std::string>& ids) {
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
    // Shared, as the bridge calls a copy of the stored callback.
    auto answer = std::make_shared<std::function<void(bool)>>(std::move(onSuccess));
    YG_Purchases::Purchase(key_product, [key_product, answer](bool success) {
        // Answered once: a repeated answer reaches the same callback again.
        if (!*answer) return;
        // The shared function is emptied before it is called, so an answer arriving from inside
        // the callback is ignored. Consuming comes last, once the caller has had its chance to
        // grant the product.
        std::exchange(*answer, nullptr)(success);
        if (success) YG_Purchases::Consume(key_product);
    });
}

} // namespace Tesk
