// What a bought product gives, applied to the save store.
#pragma once

#include <string>

namespace Tesk {

struct PurchasesHandler {
    // "no_ads" switches ads off; "test_consumable" adds 3 to "test". Any other key raises
    // "Wrong product: " + the key.
    static void HandlePurchase(const std::string& productKey);
    // Whether a non-consumable product is owned according to the saves ("no_ads" only).
    static bool ProductPurchased(const std::string& productKey);
};

} // namespace Tesk
