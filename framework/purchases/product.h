// The products the game sells: their keys, the catalogue the purchases manager sells from,
// and one product's record.
#pragma once

#include <string>
#include <vector>

namespace Tesk {

struct Key_Product {
    static constexpr const char* no_ads = "no_ads";
    static constexpr const char* test_consumable = "test_consumable";
    // What a widget may be set to; "None" is no product.
    static inline const std::vector<std::string> all = {"None", no_ads, test_consumable};
};

struct Product {
    std::string key;
    // Whether the platform consumes an owned product once it has been applied at start-up.
    bool consumable = false;
};

class ProductCatalog {
public:
    ProductCatalog() = default;
    explicit ProductCatalog(std::vector<Product> products) : _products(std::move(products)) {}

    const std::vector<Product>& products() const { return _products; }
    // Exact, case-sensitive.
    bool ProductExists(const std::string& productKey) const;
    // Raises the missing-product error when no product has this key.
    const Product& GetProduct(const std::string& productKey) const;

private:
    std::vector<Product> _products;
};

} // namespace Tesk
