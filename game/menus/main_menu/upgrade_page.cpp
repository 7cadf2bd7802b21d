/*
 * Shows one element's three upgrade grades at a time, sells the next step of each, and lights a
 * dot while something is affordable. A click makes the purchase button take the money, save the
 * bought flag and raise UpgradeMagicEvent; the page's handler then writes the level and redraws.
 * Levels and bought flags live in the saves, while the page itself keeps just the index of the
 * shown element. The page and the notifier both ask NextPrice, so the price on a button and the
 * dot follow the same rule. UpdateUpgradeButtons has to run before UpdateElementPrices, which uses
 * the text formats it stores in the slots.
 */
#include "game/menus/main_menu/upgrade_page.h"

#include <array>

#include "engine/core/dump.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/di/container.h"
#include "engine/tweens/tween_manager.h"
#include "framework/localization/localization.h"
#include "framework/saves/key_save.h"
#include "framework/saves/saves.h"
#include "game/magic/magic_data_provider.h"

namespace GameAssets::Scripts::UI::MainMenu::UpgradePage {

using EventBusSystem::UpgradeMagicEvent;

namespace {

constexpr float kSlideDistance = 1100;
// UpdateUpgradeButtons indexes both arrays with the numeric value of MagicClass, so their order
// must match that enum. A value past the end shows "None".
constexpr std::array<const char*, 4> kElementKeys = {"element_air", "element_fire", "element_lightning",
                                                     "element_water"};
constexpr std::array<const char*, 4> kElementNames = {"Air", "Fire", "Lightning", "Water"};

// Replaces the first "{0}" only; 3 is the length of that mark. "+{0} damage" with 5 gives "+5
// damage", and a translation without the mark comes back unchanged.
std::string withNumber(const std::string& format, int value) {
    const auto at = format.find("{0}");
    if (at == std::string::npos) return format;
    return format.substr(0, at) + std::to_string(value) + format.substr(at + 3);
}

std::string text(const char* key, const char* fallback) {
    return Tesk::Localization::GetStringOr(key, fallback);
}

bool bought(MagicClass c, ItemGrade g) {
    return MagicDataProvider::GetBool(MagicDataProvider::GetMagicBoughtKey(c, g));
}

// `level` is the number of steps already bought and so the index of the next one. With prices {10,
// 20}, level 0 costs 10, level 1 costs 20, and level 2 gives nullopt, which callers treat as the
// maximum. A negative level gives nullopt too.
std::optional<int> entry(std::span<const int> prices, int level) {
    if (level < 0 || size_t(level) >= prices.size()) return std::nullopt;
    return prices[size_t(level)];
}

} // namespace

// Common starts at its price list. Rare and Legendary quote their opening price until the bought
// flag is set, and after that their own list by damage level, so opening a grade uses up no entry
// of the list.
std::optional<int> NextPrice(const MagicUpgradeDataContainer& data, MagicClass magicClass, ItemGrade grade) {
    const int level = MagicDataProvider::GetDamageLevel(magicClass, grade);
    switch (grade) {
    case ItemGrade::Common:
        return entry(data.CommonPrices(), level);
    case ItemGrade::Rare:
        return bought(magicClass, grade) ? entry(data.RarePrices(), level) : data.priceToOpenRare;
    case ItemGrade::Legendary:
        return bought(magicClass, grade) ? entry(data.LegendaryPrices(), level) : data.priceToOpenLegendary;
    }
    // Reached by a grade value outside the three cases; it then counts as being at its maximum and
    // cannot be bought.
    return std::nullopt;
}

// --- ItemUpgrader

void ItemUpgrader::ShowLock(bool isLocked) {
    // The amount and the "what this opens" text take turns: exactly one of them is active,
    // depending on the lock.
    if (auto* l = lockImage.get()) l->gameObject().setActive(isLocked);
    const float tint = isLocked ? 0.5f : 1.f;
    if (auto* m = mainImage.get()) m->setColor({tint, tint, tint, 1});
    if (auto* a = amountText.get()) a->gameObject().setActive(!isLocked);
    if (auto* n = lockedText.get()) n->gameObject().setActive(isLocked);
    // OnClick of the purchase button reads this to tell opening a grade from raising its level, so
    // it must agree with the saved bought flag.
    locked = isLocked;
}

void ItemUpgrader::HideLock() {
    // If a handler of the purchase event has already redrawn the slot with ShowLock(false),
    // nothing is left to do here.
    if (!locked) return;
    locked = false;
    if (auto* l = lockImage.get()) l->gameObject().setActive(false);
    if (auto* a = amountText.get()) a->gameObject().setActive(true);
    if (auto* n = lockedText.get()) n->gameObject().setActive(false);
}

void ItemUpgrader::dump(engine::DumpWriter& w) const {
    w.set("grade", static_cast<int>(grade));
    w.set("locked", locked);
    if (auto* t = levelText.get()) w.set("level", t->text());
    if (auto* b = upgradeButton.get()) {
        // At the maximum this is still the last real price, because SetPrice does not clear it;
        // read it together with "max".
        w.set("price", b->CurrentPrice());
        w.set("max", b->AtMaximum());
    }
}

// --- PurchaseUpgradeButton

void PurchaseUpgradeButton::inject(engine::Container& container) {
    // The bus is optional: its presence is tested before the shared reference is requested, and
    // OnClick checks it again before raising.
    if (container.tryResolve<EventBusSystem::EventBus>())
        _eventBus = container.resolveShared<EventBusSystem::EventBus>();
    _wallet = container.tryResolve<Wallet>();
}

void PurchaseUpgradeButton::onCreated() {
    // A text assigned beforehand wins; the search among the children is a fallback.
    if (!priceText.get())
        if (auto* t = gameObject().getComponentInChildren<engine::Text>(true))
            priceText = t->handle<engine::Text>();
    // The enclosing slot supplies the grade, the element and the lock state. Without one, OnClick
    // does nothing and the maximum is written as plain "Max".
    if (auto* upgrader = gameObject().getComponentInParent<ItemUpgrader>())
        _itemUpgrader = upgrader->handle<ItemUpgrader>();
    if (_wallet)
        moneyChanged_ = _wallet->OnMoneyChanged.connect([self = handle<PurchaseUpgradeButton>()] {
            if (auto* b = self.get()) b->ChangeText();
        });
}

void PurchaseUpgradeButton::onDestroyed() {
    moneyChanged_.disconnect();
}

bool PurchaseUpgradeButton::CanUpgrade() const {
    // Exactly enough money is enough: 100 buys a step that costs 100. Before the first SetPrice
    // the result rests on the members' initial values.
    return !atMaximum_ && _wallet && _wallet->Money() >= _currentPrice;
}

void PurchaseUpgradeButton::SetPrice(std::optional<int> value) {
    // No value means there is nothing left to buy. The old price stays in _currentPrice, so code
    // that uses it has to test atMaximum_ first.
    atMaximum_ = !value.has_value();
    if (value) _currentPrice = *value;
    ChangeText();
}

void PurchaseUpgradeButton::ChangeText() {
    auto* t = priceText.get();
    if (!t) return;
    if (atMaximum_) {
        auto* upgrader = _itemUpgrader.get();
        t->setText(upgrader ? upgrader->maxText : "Max");
        t->setColor(engine::Color::white());
        return;
    }
    t->setText(std::to_string(_currentPrice));
    // Without a wallet the price is red, in line with CanUpgrade, which then refuses.
    const bool short_ = !_wallet || _wallet->Money() < _currentPrice;
    t->setColor(short_ ? engine::Color{1, 0, 0, 1} : engine::Color::white());
}

void PurchaseUpgradeButton::OnClick() {
    // EnableButtons leaves the button pressable even when the price is too high, so this test is
    // what stops a purchase the player cannot pay for.
    if (!CanUpgrade()) return;
    auto* upgrader = _itemUpgrader.get();
    if (!upgrader) return;
    // The money spent and what it bought (the flag, then the page's level) are one commit:
    // after a crash at any moment the disk holds both or neither.
    Tesk::Saves::CommitGroup purchase;
    // Clearing the flag also hides the Tutorial pointer of this type, which listens for the
    // change.
    auto& tutorial = *Tesk::Saves::Bool.at(Tesk::Key_Save::purchase_upgrade_tutorial());
    if (tutorial.Value()) tutorial.Value(false);
    _wallet->RemoveMoney(_currentPrice);
    // Common has no bought flag. The flag must be saved before the event is raised, since the
    // page's handler derives the lock and the next price from it. For a grade that is already open
    // this writes true again.
    if (upgrader->grade != ItemGrade::Common)
        MagicDataProvider::SetBool(
            MagicDataProvider::GetMagicBoughtKey(upgrader->magicClass, upgrader->grade), true);
    // Taken before the event is raised, because redrawing the page calls ShowLock and overwrites
    // `locked`.
    const bool opened = upgrader->locked;
    const MagicClass magicClass = upgrader->magicClass;
    const ItemGrade grade = upgrader->grade;
    if (_eventBus) _eventBus->Raise(UpgradeMagicEvent(magicClass, grade, opened));
    // The handle is asked again instead of reusing `upgrader`, because event handlers have run
    // since it was read.
    if (auto* u = _itemUpgrader.get()) u->HideLock();
}

// --- UpgradePage

void UpgradePage::inject(engine::Container& container) {
    // Each of these may be missing; the page's methods test the pointer before using it and skip
    // the part that depends on it.
    _reelLevelsContainer = container.tryResolve<ReelLevelsContainer>();
    _imagesStorage = container.tryResolve<ImagesStorage>();
    _upgradeSpriteContainer = container.tryResolve<UpgradeSpriteContainer>();
    _magicUpgradeData = container.tryResolve<MagicUpgradeDataContainer>();
    _wallet = container.tryResolve<Wallet>();
    if (container.tryResolve<EventBusSystem::EventBus>())
        _eventBus = container.resolveShared<EventBusSystem::EventBus>();
}

void UpgradePage::onCreated() {
    // The bus is given this object itself, not a handle, so onDestroyed must unregister it.
    if (_eventBus) _eventBus->Register<UpgradeMagicEvent>(this);
    // The element's name and the level texts are written, not bound: write them again.
    languageChanged_ = Tesk::Localization::onChangeLanguage.connect([self = handle<UpgradePage>()] {
        if (auto* p = self.get()) {
            p->UpdateUpgradeButtons();
            p->UpdateElementPrices();
        }
    });
}

void UpgradePage::onStarted() {
    if (_wallet) _wallet->AddMoney(0);
}

void UpgradePage::onDestroyed() {
    if (_eventBus) _eventBus->Unregister<UpgradeMagicEvent>(this);
    languageChanged_.disconnect();
}

const ElementData* UpgradePage::Element() const {
    if (!_upgradeSpriteContainer || _upgradeSpriteContainer->ElementsData().empty()) return nullptr;
    const auto& list = _upgradeSpriteContainer->ElementsData();
    // The modulo keeps the index inside the list whatever its length: index 5 with four elements
    // gives entry 1.
    return &list[size_t(_currentElementIndex) % list.size()];
}

ItemUpgrader* UpgradePage::Slot(ItemGrade grade) const {
    // The first slot with the grade wins; a second one with the same grade would get neither texts
    // nor prices.
    for (const auto& u : upgraders)
        if (auto* p = u.get(); p && p->grade == grade) return p;
    return nullptr;
}

void UpgradePage::Initialize() {
    _currentElementIndex = 0;
    // The order matters: UpdateUpgradeButtons stores the level format and the maximum text that
    // UpdateElementPrices then writes.
    UpdateMagicImages();
    UpdateUpgradeButtons();
    UpdateElementPrices();
    EnableButtons();
    Initialized = true;
}

void UpgradePage::UpdateMagicImages() {
    const ElementData* element = Element();
    if (!element || !_reelLevelsContainer || !_imagesStorage) return;
    // The saved reel level picks a row, and each entry of that row gives the grade of one picture.
    // A level outside the table leaves the pictures as they are, and so do surplus pictures when
    // the row is shorter.
    const int level = MagicDataProvider::GetInt(MagicDataProvider::GetMagicReelLevelKey(element->magicClass));
    if (level < 0 || size_t(level) >= _reelLevelsContainer->reelLevels.size()) return;
    const auto& slots = _reelLevelsContainer->reelLevels[size_t(level)].slotsInfo;
    for (size_t i = 0; i < slots.size() && i < magicImages.size(); ++i)
        if (auto* image = magicImages[i].get())
            image->setSprite(
                _imagesStorage->GetSprite(engine().sprites(), element->magicClass, slots[i].grade));
}

void UpgradePage::UpdateUpgradeButtons() {
    const ElementData* element = Element();
    if (!element) return;
    const MagicClass c = element->magicClass;
    const auto index = static_cast<size_t>(c);
    if (auto* t = headerText.get())
        t->setText(index < kElementKeys.size() ? text(kElementKeys[index], kElementNames[index]) : "None");
    if (auto* h = headerImage.get())
        h->setSprite(engine().sprites().find(element->spriteHolder.headerSprite));
    const engine::Sprite background = engine().sprites().find(element->spriteHolder.upgradeBackgroundSprite);
    // Storing the class in each slot ties a later click to the element on display, as the purchase
    // button reads it from there.
    for (const auto& u : upgraders)
        if (auto* slot = u.get()) {
            if (auto* m = slot->mainImage.get()) m->setSprite(background);
            slot->magicClass = c;
        }
    const std::string amount = text("upgrade_damage", "+{0} damage");
    auto setUp = [&](ItemGrade g, bool isLocked) {
        ItemUpgrader* slot = Slot(g);
        if (!slot) return;
        slot->amountFormat = amount;
        slot->levelFormat = text("upgrade_level", "Level {0}");
        slot->maxText = text("upgrade_max", "Max");
        // Both the amount and the locked text are filled in below whatever the lock state, so
        // HideLock can switch between them without writing any text.
        slot->ShowLock(isLocked);
        if (auto* a = slot->abilityImage.get())
            if (_imagesStorage) a->setSprite(_imagesStorage->GetSprite(engine().sprites(), c, g));
        if (auto* t = slot->amountText.get())
            t->setText(withNumber(amount, _magicUpgradeData ? _magicUpgradeData->DamagePerLevel(g) : 0));
        if (auto* t = slot->lockedText.get())
            t->setText(g == ItemGrade::Legendary ? text("upgrade_opens_legendary", "Adds legendary symbols")
                                                 : text("upgrade_opens_rare", "Adds rare symbols"));
    };
    // Common is never locked; the other two follow their saved bought flags.
    setUp(ItemGrade::Common, false);
    setUp(ItemGrade::Rare, !bought(c, ItemGrade::Rare));
    setUp(ItemGrade::Legendary, !bought(c, ItemGrade::Legendary));
}

void UpgradePage::UpdateElementPrices() {
    const ElementData* element = Element();
    if (!element || !_magicUpgradeData) return;
    const MagicClass c = element->magicClass;
    for (ItemGrade g : {ItemGrade::Common, ItemGrade::Rare, ItemGrade::Legendary}) {
        ItemUpgrader* slot = Slot(g);
        if (!slot) continue;
        const std::optional<int> price = NextPrice(*_magicUpgradeData, c, g);
        if (auto* b = slot->upgradeButton.get()) b->SetPrice(price);
        const bool open = g == ItemGrade::Common || bought(c, g);
        // The shown level is one above the saved one: a saved 0 reads "Level 1". A closed grade
        // shows 1 without looking at its saved level.
        const int level = open ? MagicDataProvider::GetDamageLevel(c, g) + 1 : 1;
        if (auto* t = slot->levelText.get())
            t->setText(price ? withNumber(slot->levelFormat, level) : slot->maxText);
    }
}

void UpgradePage::OnEvent(UpgradeMagicEvent e) {
    // Opening a grade leaves its damage level alone and only rewrites the reel level; a further
    // purchase raises the damage level by one. From saved level 0 that gives 1, so the next price
    // is entry 1 of the list and the label reads "Level 2".
    if (e.openedNewSkill)
        MagicDataProvider::WriteReelLevelFromBoughtGrades(e.magicClass);
    else {
        const char* key = MagicDataProvider::GetMagicDamageLevelKey(e.magicClass, e.itemGrade);
        MagicDataProvider::SetInt(key, MagicDataProvider::GetInt(key) + 1);
    }
    UpdateMagicImages();
    UpdateUpgradeButtons();
    UpdateElementPrices();
}

void UpgradePage::GoLeft() {
    const int count = _upgradeSpriteContainer ? int(_upgradeSpriteContainer->ElementsData().size()) : 0;
    if (count == 0) return;
    // Wraps around, unlike the battle page: from the first of four elements (0) it goes to the
    // last (3).
    _currentElementIndex = _currentElementIndex == 0 ? count - 1 : _currentElementIndex - 1;
    SwitchMagicClass(true);
}

void UpgradePage::GoRight() {
    const int count = _upgradeSpriteContainer ? int(_upgradeSpriteContainer->ElementsData().size()) : 0;
    if (count == 0) return;
    // Wraps the other way: from index 3 of four back to 0.
    _currentElementIndex = _currentElementIndex + 1 >= count ? 0 : _currentElementIndex + 1;
    SwitchMagicClass(false);
}

void UpgradePage::SwitchMagicClass(bool goingLeft) {
    // Going left moves the old content out to x = 1100, then places the container at -1100 and
    // slides it in to 0, so the new content follows in the same direction. Going right mirrors
    // this.
    const float endValue = goingLeft ? kSlideDistance : -kSlideDistance;
    // The index already names the new element while the slots still show and hold the old one, so
    // the arrows and purchase buttons stay off until the slide has ended.
    DisableButtons();
    auto& tweens = engine().tweens();
    auto self = handle<UpgradePage>();
    // Runs one container through both halves of the slide. The callbacks hold a handle to the
    // page, as it may be gone when a tween completes, but a plain reference to the container's
    // transform, so the container has to live as long as the page.
    auto slide = [&](engine::GameObject* container, bool buttons) {
        if (!container) return;
        engine::Transform& t = container->transform();
        tweens.anchorPosX(t, endValue, animationDuration)
            .ease(animationEase)
            .realTime()
            .onComplete([self, &t, endValue, buttons] {
                auto* page = self.get();
                if (!page) return;
                // The content is swapped here, while the container is out at the far side: the
                // buttons' container refreshes texts and prices, the other one the pictures.
                t.setAnchoredPosition({-endValue, t.anchoredPosition().y});
                if (buttons) {
                    page->UpdateUpgradeButtons();
                    page->UpdateElementPrices();
                    for (const auto& u : page->upgraders)
                        if (auto* slot = u.get())
                            if (auto* b = slot->upgradeButton.get()) b->ChangeText();
                } else {
                    page->UpdateMagicImages();
                }
                page->engine()
                    .tweens()
                    .anchorPosX(t, 0, page->animationDuration)
                    .ease(page->animationEase)
                    .realTime()
                    .onComplete([self] {
                        // Both containers end with this call, so either one is enough to turn the
                        // buttons back on; the second call just sets the same state again.
                        if (auto* p = self.get()) p->EnableButtons();
                    });
            });
    };
    slide(imagesContainer.get(), false);
    slide(buttonsContainer.get(), true);
}

void UpgradePage::DisableButtons() {
    if (auto* l = leftArrowButton.get()) l->setInteractable(false);
    if (auto* r = rightArrowButton.get()) r->setInteractable(false);
    for (const auto& u : upgraders)
        if (auto* slot = u.get())
            if (auto* b = slot->upgradeButton.get())
                if (auto* button = b->button()) button->setInteractable(false);
}

void UpgradePage::EnableButtons() {
    // Every purchase button is turned on whatever its price; the red text shows that money is
    // short, and CanUpgrade refuses the click.
    if (auto* l = leftArrowButton.get()) l->setInteractable(true);
    if (auto* r = rightArrowButton.get()) r->setInteractable(true);
    for (const auto& u : upgraders)
        if (auto* slot = u.get())
            if (auto* b = slot->upgradeButton.get()) {
                if (auto* button = b->button()) button->setInteractable(true);
                b->ChangeText();
            }
}

void UpgradePage::dump(engine::DumpWriter& w) const {
    w.set("element", _currentElementIndex);
}

// --- UpgradeNotifier

void UpgradeNotifier::inject(engine::Container& container) {
    _wallet = container.tryResolve<Wallet>();
    _magicUpgradeData = container.tryResolve<MagicUpgradeDataContainer>();
    _upgradeSpriteContainer = container.tryResolve<UpgradeSpriteContainer>();
}

void UpgradeNotifier::onCreated() {
    auto refresh = [self = handle<UpgradeNotifier>()] {
        if (auto* n = self.get()) n->ChangeDotState();
    };
    if (_wallet) moneyChanged_ = _wallet->OnMoneyChanged.connect(refresh);
    // A price depends on the saved damage level and, above Common, on the bought flag, so both are
    // watched: up to five connections per element, or 20 for four elements. Keys absent from the
    // saves are skipped by `find`, where `at` would throw.
    for (MagicClass c : Elements())
        for (ItemGrade g : {ItemGrade::Common, ItemGrade::Rare, ItemGrade::Legendary}) {
            if (auto it = Tesk::Saves::Int.find(MagicDataProvider::GetMagicDamageLevelKey(c, g));
                it != Tesk::Saves::Int.end())
                pricesChanged_.push_back(it->second->onChanged.connect(refresh));
            if (g == ItemGrade::Common) continue;
            if (auto it = Tesk::Saves::Bool.find(MagicDataProvider::GetMagicBoughtKey(c, g));
                it != Tesk::Saves::Bool.end())
                pricesChanged_.push_back(it->second->onChanged.connect(refresh));
        }
}

void UpgradeNotifier::onDestroyed() {
    moneyChanged_.disconnect();
    for (engine::Connection& c : pricesChanged_)
        c.disconnect();
    pricesChanged_.clear();
}

bool UpgradeNotifier::CanBuy(MagicClass c, ItemGrade g) const {
    // Uses _magicUpgradeData without a test, so callers must check it first, as ChangeDotState
    // does. A grade at its maximum has no price and never counts as affordable.
    const std::optional<int> price = NextPrice(*_magicUpgradeData, c, g);
    return price && _wallet && _wallet->Money() >= *price;
}

std::vector<MagicClass> UpgradeNotifier::Elements() const {
    // Without the sprite container the four known elements are assumed. A container with an empty
    // list gives no elements, and the dot then goes out.
    if (!_upgradeSpriteContainer)
        return {MagicClass::Air, MagicClass::Fire, MagicClass::Lightning, MagicClass::Water};
    std::vector<MagicClass> elements;
    for (const ElementData& d : _upgradeSpriteContainer->ElementsData())
        elements.push_back(d.magicClass);
    return elements;
}

void UpgradeNotifier::ChangeDotState() {
    // Without price data the dot keeps whatever state it had.
    if (!_magicUpgradeData) return;
    bool affordable = false;
    for (MagicClass c : Elements())
        if (CanUpgradeCommon(c) || CanUpgradeRare(c) || CanUpgradeLegendary(c)) {
            affordable = true;
            // One affordable step is enough, so the remaining elements need no check.
            break;
        }
    if (auto* dot = redDot.get()) dot->setActive(affordable);
}

} // namespace GameAssets::Scripts::UI::MainMenu::UpgradePage
