// The upgrade page of the main menu: one element at a time (header, a preview of its reel
// strip, a slot per grade) and what the wallet's money buys there: opening the rare and the
// legendary grade (which changes the element's reel level, so its reel gets symbols of that
// grade) and damage levels of an open grade. Elements switch with a slide by arrows and
// swipes, wrapping round. The badge (UpgradeNotifier) shows while some purchase is affordable.
//
// A grade whose damage level has reached the end of its price list is at its maximum: its slot
// says so, cannot be bought, and the badge leaves it out. No price is read past a list's end.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/signal.h"
#include "engine/tweens/ease.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/ui/button_handler.h"
#include "game/events/event_bus.h"
#include "game/events/game_events.h"
#include "game/magic/images_storage.h"
#include "game/magic/magic_upgrade_data_container.h"
#include "game/menus/main_menu/menu_pages.h"
#include "game/slot_machine/slot_info.h"
#include "game/wallet/wallet.h"

namespace GameAssets::Scripts::UI::MainMenu::UpgradePage {

// The price of the next purchase of (element, grade) from the saved values: the open price of
// a closed grade, else the damage level's entry of the grade's list; nothing at the list's end.
std::optional<int> NextPrice(const MagicUpgradeDataContainer& data, MagicClass magicClass, ItemGrade grade);

struct ElementUpgradeSpriteHolder {
    std::string headerSprite, upgradeBackgroundSprite, darkenedSprite; // art kit names
};
struct ElementData {
    MagicClass magicClass = MagicClass::Air;
    ElementUpgradeSpriteHolder spriteHolder;
};
// The page's elements in the order it cycles through them.
class UpgradeSpriteContainer {
public:
    std::vector<ElementData> elementsData;
    const std::vector<ElementData>& ElementsData() const { return elementsData; }
};

class PurchaseUpgradeButton;

// One upgrade slot (one grade).
class ItemUpgrader : public engine::Component {
public:
    engine::Handle<engine::Image> mainImage, lockImage, abilityImage;
    engine::Handle<engine::Text> levelText, amountText;
    // Shown instead of the amount while the grade is closed: what opening it brings.
    engine::Handle<engine::Text> lockedText;
    MagicClass magicClass = MagicClass::Air; // written by the page
    ItemGrade grade = ItemGrade::Common;
    engine::Handle<PurchaseUpgradeButton> upgradeButton;
    bool locked = false;
    // Texts with "{0}" for the number, in the player's language (set by the builder).
    std::string levelFormat = "Level {0}", amountFormat = "+{0}", maxText = "Max";

    void ShowLock(bool isLocked);
    void HideLock();
    std::string typeName() const override { return "ItemUpgrader"; }
    void dump(engine::DumpWriter& w) const override;
};

class PurchaseUpgradeButton : public Tesk::ButtonHandler {
public:
    engine::Handle<engine::Text> priceText;

    void inject(engine::Container& container) override;
    bool CanUpgrade() const;
    // A price, or none: the grade is at its maximum.
    void SetPrice(std::optional<int> value);
    void ChangeText();
    int CurrentPrice() const { return _currentPrice; }
    bool AtMaximum() const { return atMaximum_; }

    std::string typeName() const override { return "PurchaseUpgradeButton"; }

protected:
    void onCreated() override;
    void onDestroyed() override;
    void OnClick() override;

private:
    std::shared_ptr<EventBusSystem::EventBus> _eventBus;
    Wallet* _wallet = nullptr;
    engine::Handle<ItemUpgrader> _itemUpgrader;
    int _currentPrice = 50;
    bool atMaximum_ = false;
    engine::Connection moneyChanged_;
};

class UpgradePage : public ArrowNavigablePage,
                    public EventBusSystem::IEventReceiver<EventBusSystem::UpgradeMagicEvent> {
public:
    engine::Handle<engine::GameObject> imagesContainer, buttonsContainer;
    std::vector<engine::Handle<engine::Image>> magicImages;
    engine::Handle<engine::Image> headerImage;
    engine::Handle<engine::Text> headerText;
    engine::Handle<engine::Button> leftArrowButton, rightArrowButton;
    std::vector<engine::Handle<ItemUpgrader>> upgraders;
    engine::Ease animationEase = engine::Ease::InOutQuad;
    float animationDuration = 0.2f;
    // The element names as shown (by MagicClass value); the class's own name when empty.
    std::vector<std::string> elementNames;

    void inject(engine::Container& container) override;
    void Initialize() override;
    void GoLeft() override;
    void GoRight() override;
    void OnEvent(EventBusSystem::UpgradeMagicEvent e) override;
    bool IsUpgradePage() const override { return true; }
    bool receiverAlive() const override { return isAlive(); }
    int CurrentElementIndex() const { return _currentElementIndex; }

    std::string typeName() const override { return "UpgradePage"; }
    void dump(engine::DumpWriter& w) const override;

protected:
    void onCreated() override;
    void onStarted() override;
    void onDestroyed() override;

private:
    const ElementData* Element() const;
    ItemUpgrader* Slot(ItemGrade grade) const;
    void UpdateMagicImages();
    void UpdateUpgradeButtons();
    void UpdateElementPrices();
    void SwitchMagicClass(bool goingLeft);
    void DisableButtons();
    void EnableButtons();

    const ReelLevelsContainer* _reelLevelsContainer = nullptr;
    const ImagesStorage* _imagesStorage = nullptr;
    const UpgradeSpriteContainer* _upgradeSpriteContainer = nullptr;
    const MagicUpgradeDataContainer* _magicUpgradeData = nullptr;
    Wallet* _wallet = nullptr;
    std::shared_ptr<EventBusSystem::EventBus> _eventBus;
    int _currentElementIndex = 0;
    engine::Connection languageChanged_;
};

// The badge: shown exactly while some purchase on the upgrade page is affordable. Each grade
// is judged by the price its slot asks (NextPrice): a closed grade by its opening price, so
// legendary opened before rare leaves rare at its opening price.
class UpgradeNotifier : public engine::Component {
public:
    engine::Handle<engine::GameObject> redDot;

    void inject(engine::Container& container) override;
    void ChangeDotState();
    std::string typeName() const override { return "UpgradeNotifier"; }

protected:
    void onCreated() override;
    void onStarted() override { ChangeDotState(); }
    void onDestroyed() override;

private:
    bool CanUpgradeCommon(MagicClass magicClass) const { return CanBuy(magicClass, ItemGrade::Common); }
    bool CanUpgradeRare(MagicClass magicClass) const { return CanBuy(magicClass, ItemGrade::Rare); }
    bool CanUpgradeLegendary(MagicClass magicClass) const { return CanBuy(magicClass, ItemGrade::Legendary); }
    // The slot's next price exists (not at the list's end) and is affordable.
    bool CanBuy(MagicClass magicClass, ItemGrade grade) const;
    std::vector<MagicClass> Elements() const;

    Wallet* _wallet = nullptr;
    const MagicUpgradeDataContainer* _magicUpgradeData = nullptr;
    // The page's elements; the four elements when the menu binds none.
    const UpgradeSpriteContainer* _upgradeSpriteContainer = nullptr;
    engine::Connection moneyChanged_;
    // The saved levels and bought flags the prices come from: a purchase spends the money
    // before it raises what it bought.
    std::vector<engine::Connection> pricesChanged_;
};

} // namespace GameAssets::Scripts::UI::MainMenu::UpgradePage
