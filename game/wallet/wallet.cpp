#include "game/wallet/wallet.h"

#include <algorithm>
#include <climits>

#include "engine/di/container.h"
#include "framework/saves/key_save.h"
#include "framework/saves/saves.h"

namespace GameAssets::Scripts {

using namespace EventBusSystem;

namespace {

Tesk::Saves::ItemInt* moneyItem() {
    auto it = Tesk::Saves::Int.find(Tesk::Key_Save::money_amount());
    return it == Tesk::Saves::Int.end() ? nullptr : it->second.get();
}

} // namespace

void Wallet::inject(engine::Container& container) {
    _eventBus = container.resolveShared<EventBus>();
}

void Wallet::ReadSaved() const {
    if (read_) return;
    if (Tesk::Saves::ItemInt* item = moneyItem()) {
        _money = std::max(0, int(item->Value()));
        read_ = true;
    }
}

int Wallet::Money() const {
    ReadSaved();
    return _money;
}

void Wallet::Initialize() {
    // Without a loaded store (tools, some tests) the wallet keeps its amount in memory.
    ReadSaved();
    savesDeleted_ = Tesk::Saves::onDeleted.connect([this] { read_ = false; });
    if (_eventBus) {
        _eventBus->Register<PlayerDiedEvent>(this);
        _eventBus->Register<LevelCompletedEvent>(this);
    }
}

void Wallet::Dispose() {
    savesDeleted_.disconnect();
    if (_eventBus) {
        _eventBus->Unregister<PlayerDiedEvent>(this);
        _eventBus->Unregister<LevelCompletedEvent>(this);
    }
}

void Wallet::AddMoney(int amount) {
    SetMoney((long long)Money() + amount);
}

void Wallet::RemoveMoney(int amount) {
    SetMoney((long long)Money() - amount);
}

void Wallet::SetMoney(long long amount) {
    // Summed in a wider type so that a huge reward saturates instead of wrapping negative.
    _money = int(std::clamp(amount, 0LL, (long long)INT_MAX));
    if (!OnMoneyChanged.empty()) OnMoneyChanged.invoke();
    if (Tesk::Saves::ItemInt* item = moneyItem()) {
        item->Value(_money);
        // Money is what a player minds losing most: stored at once rather than at the next
        // autosave (the store writes in the background). Spending and rewards open a commit
        // group, so the money goes to the disk with what it bought or came with.
        Tesk::Saves::Commit();
    }
}

} // namespace GameAssets::Scripts
