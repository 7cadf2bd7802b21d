/*
 * Copies the wallet's amount into a text, once when started and again on each change signalled
 * between Subscribe and Unsubscribe.
 */
#include "game/wallet/wallet_view.h"

#include <string>

#include "engine/core/dump.h"
#include "engine/di/container.h"
#include "engine/ui/text.h"

namespace GameAssets::Scripts {

void WalletView::inject(engine::Container& container) {
    // May be null: the later uses check it, so without a wallet the text stays as it is.
    _wallet = container.tryResolve<Wallet>();
}

void WalletView::Subscribe() {
    if (_wallet) moneyChanged_ = _wallet->OnMoneyChanged.connect([this] { UpdateText(); });
}

void WalletView::Unsubscribe() {
    moneyChanged_.disconnect();
}

void WalletView::UpdateText() {
    if (moneyText && _wallet) moneyText->setText(std::to_string(_wallet->Money()));
}

void WalletView::dump(engine::DumpWriter& w) const {
    if (_wallet) w.set("money", _wallet->Money());
}

} // namespace GameAssets::Scripts
