/*
 * Assembles the plate, coin and amount text, then gives the text to a WalletView on the plate.
 */
#include "content/ui/wallet_ui.h"

#include "content/ui/ui_builder.h"
#include "engine/ui/text.h"
#include "game/wallet/wallet_view.h"

namespace content::ui {

using engine::Color;

engine::GameObject* walletView(engine::Transform& parent, engine::Vec2 position) {
    engine::Image* plate =
        image(parent, "Wallet", position, {280, 96}, Color::white(), "ui/panel/dark", true);
    plate->setRaycastTarget(false);
    image(plate->transform(), "Coin", {-96, 0}, {76, 76}, Color::white(), "ui/coin")->setRaycastTarget(false);
    // Fits beside the coin: the coin spans -134 to -58 from the plate's centre, this text -54 to
    // 126, inside the plate's edge at 140.
    engine::Text* text = label(plate->transform(), "Money", std::string("0"), 44, {36, 2}, {180, 80},
                               Color::rgba8(255, 222, 120), true);
    auto* view = plate->gameObject().addComponent<GameAssets::Scripts::WalletView>();
    view->moneyText = text;
    return &plate->gameObject();
}

} // namespace content::ui
