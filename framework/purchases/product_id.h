// Which product a widget stands for: a product definition (with an optional promotion
// product) on an object, links to it, and the small record a widget holds.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace Tesk {

class ProductId : public engine::Component {
public:
    virtual std::string GetId(bool usePromotion) const = 0;
    std::string typeName() const override { return "ProductId"; }
};

class ProductOrigin : public ProductId {
public:
    std::string _originProduct = "None";
    std::string _promotionProduct = "None";
    std::string GetId(bool usePromotion) const override {
        return usePromotion ? _promotionProduct : _originProduct;
    }
    std::string typeName() const override { return "ProductOrigin"; }
};

// Points at another definition, so many widgets can share one.
class ProductLink : public ProductId {
public:
    engine::Handle<ProductId> _productId;
    std::string GetId(bool usePromotion) const override {
        const ProductId* target = _productId.get();
        return target ? target->GetId(usePromotion) : std::string();
    }
    std::string typeName() const override { return "ProductLink"; }
};

struct ProductContainer {
    engine::Handle<ProductId> _productId;
    bool _usePromotion = false;
    // Empty when the definition is gone.
    std::string id() const {
        const ProductId* p = _productId.get();
        return p ? p->GetId(_usePromotion) : std::string();
    }
};

} // namespace Tesk
