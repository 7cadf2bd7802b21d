// What a platform store offers the purchases manager.
#pragma once

#include <functional>
#include <string>

#include "framework/internal/service.h"

namespace Tesk {

class PurchaseService : public Internal::Service {
public:
    // The display price with its currency; empty while the platform has not sent prices.
    virtual std::string GetPriceString(const std::string& key_product) = 0;
    // Runs the platform's purchase dialogue and calls back exactly once.
    virtual void Purchase(const std::string& key_product, std::function<void(bool success)> onSuccess) = 0;
};

} // namespace Tesk
