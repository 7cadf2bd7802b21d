/*
 * Turns a product key into changes of saved values and reads ownership back from them; committing
 * is left to the caller.
 */
#include "framework/purchases/purchases_handler.h"

#include "framework/internal/core.h"
#include "framework/purchases/product.h"
#include "framework/saves/key_save.h"
#include "framework/saves/saves.h"

namespace Tesk {

namespace {
constexpr int kTestConsumableAmount = 3;

[[noreturn]] void wrongProduct(const std::string& productKey) {
    throw Internal::TeskError("Wrong product: " + productKey);
}
} // namespace

void PurchasesHandler::HandlePurchase(const std::string& productKey) {
    if (productKey == Key_Product::no_ads) {
        // Ownership of no_ads has no key of its own: ads being off is the record, which
        // ProductPurchased negates.
        Saves::Bool.at(Key_Save::ads_enabled())->Value(false);
    } else if (productKey == Key_Product::test_consumable) {
        auto& test = *Saves::Int.at(Key_Save::test_count());
        // Adds to the saved count, so repeated purchases pile up: 2 becomes 5, then 8.
        test.Value(test.Value() + kTestConsumableAmount);
    } else {
        wrongProduct(productKey);
    }
}

bool PurchasesHandler::ProductPurchased(const std::string& productKey) {
    if (productKey != Key_Product::no_ads) wrongProduct(productKey);
    return !Saves::Bool.at(Key_Save::ads_enabled())->Value();
}

} // namespace Tesk
