/*
 * Shows the panel with the key and rebinds both buttons, so that a click hides the panel and
 * answers the purchase.
 */
#include "framework/purchases/test_purchase_service.h"

#include <memory>

namespace Tesk {

void Test_PurchaseService::Purchase(const std::string& key_product,
                                    std::function<void(bool success)> onSuccess) {
    if (auto* p = _purchasePanel.get()) p->setActive(true);
    if (auto* t = _idText.get()) t->setText(key_product);
    // Shared by both buttons: the first click answers, once; a later request replaces both.
    auto answer = std::make_shared<std::function<void(bool)>>(std::move(onSuccess));
    auto bind = [&](const engine::Handle<engine::Button>& button, bool success) {
        if (auto* b = button.get()) {
            b->onClick.replace([panel = _purchasePanel, answer, success] {
                // Hidden before answering, so a callback that opens another purchase leaves the
                // panel visible.
                if (auto* p = panel.get()) p->setActive(false);
                // Emptying the shared function before the call makes a second click find nothing
                // to answer.
                if (*answer) std::exchange(*answer, nullptr)(success);
            });
        }
    };
    bind(_acceptButton, true);
    bind(_rejectButton, false);
}

} // namespace Tesk
