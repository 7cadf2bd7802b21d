/*
 * Searches the catalogue front to back by key, so the first of two products with the same key is
 * the one found.
 */
#include "framework/purchases/product.h"

#include "framework/internal/core.h"

namespace Tesk {

bool ProductCatalog::ProductExists(const std::string& productKey) const {
    for (const auto& p : _products)
        if (p.key == productKey) return true;
    return false;
}

// The reference points into the catalogue and must not outlive it.
const Product& ProductCatalog::GetProduct(const std::string& productKey) const {
    for (const auto& p : _products)
        if (p.key == productKey) return p;
    Internal::Core::Error::ProductDoesNotExists("Tesk Purchases", productKey);
}

} // namespace Tesk
