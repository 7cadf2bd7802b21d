/*
 * Runs one reel as a state machine advanced by update(). Init must come first: it binds the reel
 * to its SlotGame, sizes the row arrays and copies the six entries of the saved level into
 * startInfo, from which symbols are then built. Spin starts the scroll, and update moves the
 * strip, swaps in a symbol per row passed, feeds in FinalValues while stopping, and settles before
 * raising ReelStoppedEvent. The reel then stays in WaitingForTimer until MakeReelReady has run its
 * cooldown. Symbol instances come from the game's pool and go back to it when their row is
 * refilled or leaves the bottom.
 */
#include "game/slot_machine/uisg_reel.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/audio/audio_source.h"
#include "engine/core/dump.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/events/game_events.h"
#include "game/magic/magic_data_provider.h"
#include "game/slot_machine/slot_game.h"

namespace Zor {

using namespace GameAssets::Scripts;

namespace {

// The element's saved reel level; any other class has level 0.
int savedReelLevel(MagicClass c) {
    switch (c) {
    case MagicClass::Air:
    case MagicClass::Fire:
    case MagicClass::Lightning:
    case MagicClass::Water:
        return MagicDataProvider::GetInt(MagicDataProvider::GetMagicReelLevelKey(c));
    case MagicClass::None:
        break;
    }
    return 0;
}

// Entries are written as grade, x, amount and parted by single spaces; an empty list gives an
// empty string.
std::string slotsText(const std::vector<SlotInfo>& slots) {
    std::string s;
    for (const SlotInfo& i : slots) {
        if (!s.empty()) s += ' ';
        s += ToString(i.grade);
        s += 'x';
        s += std::to_string(i.amount);
    }
    return s;
}

} // namespace

void UISGReel::Init(SlotGame& game_, int id, EventBusSystem::EventBus& eventBus,
                    const ImagesStorage& imagesStorage, MagicClass magicClass_, ReelTimer* timer,
                    engine::AudioSource* audio) {
    game = &game_;
    ID = id;
    _eventBus = &eventBus;
    _imagesStorage = &imagesStorage;
    magicClass = magicClass_;
    Timer = timer;
    reelAudio = audio;
    tr = &transform();
    reelState = ReelState::WaitingForSpin;

    if (Timer && tr->parent()) {
        engine::Rect r = tr->parent()->rect();
        Timer->Init(r.width, r.height);
    }

    const int rows = game->RowCount;
    // SymbolPos is all zero at this point, and SetSymbol and SymbolShiftDown place rows by it, so
    // it has to be filled before rows are laid out.
    Symbols.assign(size_t(rows + 1), nullptr);
    SymbolPos.assign(size_t(rows + 1), engine::Vec3{});
    FinalValues.assign(size_t(rows), 0);
    // Placeholders from the first template fill the rows until SetSymbol replaces them, which also
    // returns them to the pool.
    if (!game->Symbols.empty()) {
        for (int i = 0; i <= rows; ++i) {
            engine::GameObject* o = game->Pool().Spawn(engine(), game->Symbols.front().prfab, tr);
            o->transform().setLocalScale(engine::Vec3::one());
            o->setName("Symbol" + std::to_string(i));
            Symbols[size_t(i)] = o->getComponent<SlottableMagic>();
        }
    }

    // A save may hold a level the configuration does not have: keep to the last one.
    startInfo.assign(kSlotCount, SlotInfo{});
    // The entries are copied, so UpgradeStartInfo changes this reel alone and not the shared
    // configuration.
    const ReelLevelsContainer* levels = game->LevelsContainer();
    if (levels && !levels->reelLevels.empty()) {
        const int last = int(levels->reelLevels.size()) - 1;
        const int level = std::clamp(savedReelLevel(magicClass), 0, last);
        const auto& slots = levels->reelLevels[size_t(level)].slotsInfo;
        for (int k = 0; k < kSlotCount && k < int(slots.size()); ++k)
            startInfo[size_t(k)] = SlotInfo{slots[size_t(k)].grade, slots[size_t(k)].amount, k};
    }
    // Numbers every entry, including those a short or absent level left at their defaults.
    for (int k = 0; k < kSlotCount; ++k)
        startInfo[size_t(k)].index = k;
}

void UISGReel::releaseSymbol(int index) {
    SlottableMagic*& s = Symbols[size_t(index)];
    if (s) game->Pool().Unspawn(s->gameObject());
    s = nullptr;
}

// The old instance is released first, so a row never holds two. With -1 the row number picks the
// entry, clamped to the last one: row 2 shows entry 2, row 8 shows entry 5. If no template
// matches, the row stays null, which is why readers of Symbols check for null.
void UISGReel::SetSymbol(int y, int value) {
    releaseSymbol(y);
    const int entry = value == -1 ? y : value;
    currentSlot = startInfo[size_t(std::clamp(entry, 0, kSlotCount - 1))];
    const Symbol* symbol = game->FindSymbol(magicClass, currentSlot.grade);
    if (!symbol) {
        engine::log::error("reel " + std::to_string(ID) + ": no symbol template for " + ToString(magicClass) +
                           " " + ToString(currentSlot.grade));
        return;
    }
    engine::GameObject* o = game->Pool().Spawn(engine(), symbol->prfab, tr);
    auto* magic = o->getComponent<SlottableMagic>();
    magic->SetAmount(currentSlot.amount);
    o->transform().setLocalScale(engine::Vec3::one());
    o->transform().setLocalPosition(SymbolPos[size_t(y)]);
    o->setName("Symbol" + std::to_string(y));
    Symbols[size_t(y)] = magic;
}

// Nothing is drawn here: -1 makes row i show entry i, so three visible rows plus the hidden one
// show entries 0 to 3.
void UISGReel::SetSymbolRandom() {
    for (int i = 0; i <= game->RowCount; ++i)
        SetSymbol(i, -1);
}

void UISGReel::SymbolShiftDown(int newValue) {
    const int rows = game->RowCount;
    releaseSymbol(0);
    for (int a = 0; a < rows; ++a)
        Symbols[size_t(a)] = Symbols[size_t(a + 1)];
    // The top pointer was just copied one row down. SetSymbol releases whatever its row holds, so
    // without this reset it would return a symbol still on show to the pool.
    Symbols[size_t(rows)] = nullptr;
    SetSymbol(rows, newValue);
    for (int a = 0; a <= rows; ++a) {
        if (SlottableMagic* s = Symbols[size_t(a)]) {
            s->transform().setLocalPosition(SymbolPos[size_t(a)]);
            s->gameObject().setName("Symbol" + std::to_string(a));
        }
    }
}

void UISGReel::Spin() {
    reelState = ReelState::Spinning;
    if (reelAudio && reelAudio->isActiveAndEnabled()) reelAudio->play();
    Speed = 0;
    MinimumRotateDistance = game->MinimumRotateDistance;
    StopOffset = -2;
    InStop = false;
    InDamping = false;
    // _time is kept: a later spin's stop timer goes on from what the last stop left in it.
    engine::Vec3 p = tr->localPosition();
    tr->setLocalPosition({p.x, 0, p.z});
    // Only the hidden row gets a new draw; the visible rows start the spin still showing what they
    // held.
    SetSymbol(game->RowCount, GetRandom());
    game->ApplyResult(ID);
}

void UISGReel::update() {
    if (reelState == ReelState::ApplyMagic) {
        // The state moves on before the raise so that whatever the handlers start sees a
        // reel that is already waiting for its timer.
        reelState = ReelState::WaitingForTimer;
        if (_eventBus) _eventBus->Raise(EventBusSystem::ReelStoppedEvent(ID));
        return;
    }
    if (reelState != ReelState::Spinning) return;

    const float frameTime = engine().time().deltaTime;
    const float S = game->SymbolSizePlusMargin;
    const int R = game->RowCount;

    // InStop, once set, holds until the reel has settled, while _time restarts from 0 and goes on
    // counting during the stop.
    if (_time >= game->timeForStop) {
        InStop = true;
        _time = 0;
    } else {
        _time += frameTime;
    }

    // Caps movement on a long frame, at speed 2000 to 200 units; the stop timer above counts the
    // full frame time.
    const float dt = std::min(frameTime, kMaxFrameTime);
    engine::Vec3 pos = tr->localPosition();
    float y = pos.y;

    // The stop time alone does not end the fast scroll: the minimum distance counts down only
    // after InStop is set. With 640 units at speed 2000 that adds about 0.32 seconds.
    if (!InStop || MinimumRotateDistance > 0) {
        Speed = std::min(Speed + dt * game->Acceleration, game->SpeedMax);
        y -= dt * Speed;
        if (InStop) MinimumRotateDistance -= dt * Speed;
        // Raising the strip by one row while every symbol moves down one leaves the picture
        // unbroken, so the scroll looks endless.
        if (y < -S) {
            y += S;
            SymbolShiftDown(GetRandom());
        }
    } else if (StopOffset < R) {
        // StopOffset counts the rows fed in while stopping. With R = 3 it runs from -2 to 3 over
        // five shifts: a random entry, FinalValues[0], [1], [2], then another random one. The last
        // shift leaves FinalValues[i] on visible row i and the random entry in the hidden row.
        y -= kStopSpeedFactor * dt * Speed;
        if (y < -S) {
            const int value =
                (StopOffset >= -1 && StopOffset < R - 1) ? FinalValues[size_t(StopOffset + 1)] : GetRandom();
            y += S;
            SymbolShiftDown(value);
            StopOffset += 1;
        }
    } else if (!InDamping) {
        y -= dt * Speed;
        if (y < -game->DampingHeight) InDamping = true;
    } else if (std::trunc(y) != 0) {
        // Closes a share of the gap each frame: at BoundSpeed 30 and 1/60 second that is half, so
        // -40 goes to -20, then -10. The clamp keeps a long frame from carrying the strip past 0.
        y += (0 - y) * std::clamp(game->BoundSpeed * frameTime, 0.f, 1.f);
    } else {
        // Reached once y is within one unit of 0; the snap lines the rows up exactly. The event
        // goes out on the next update, after this position has been set.
        y = 0;
        InStop = false;
        reelState = ReelState::ApplyMagic;
    }
    tr->setLocalPosition({pos.x, y, pos.z});
}

// Three rows give 1 and five give 2; an even count takes the lower of the two middle rows, so four
// give 1. Without a game, before Init, five rows are assumed.
int UISGReel::MiddleIndex() const {
    const int rows = game ? game->RowCount : 5;
    return std::max(0, (rows + 1) / 2 - 1);
}

SlottableMagic* UISGReel::MiddleSymbol() const {
    const int m = MiddleIndex();
    return m < int(Symbols.size()) ? Symbols[size_t(m)] : nullptr;
}

// Each booster multiplies the cooldown again: two give 0.9025, turning 10 seconds into 9.025.
float UISGReel::CooldownFactor() const {
    return std::pow(kBoosterCooldownFactor, float(appliedTimeBoosters));
}

// The cooldown is that of the magic now in the middle row, so call this before that row changes.
// Without a symbol or magic it is 0.
void UISGReel::MakeReelReady() {
    SlottableMagic* middle = MiddleSymbol();
    const MagicBase* magic = middle ? middle->Magic.get() : nullptr;
    const float cooldown = float(magic ? magic->ReelCooldown() : 0) * CooldownFactor();
    // The callback may run after the reel is gone, so it holds a handle and does nothing when that
    // no longer resolves.
    auto ready = [self = handle<UISGReel>()] {
        if (UISGReel* r = self.get()) r->reelState = ReelState::WaitingForSpin;
    };
    if (Timer)
        Timer->ActivateTimer(cooldown, ready);
    else
        ready();
}

// Indexes out of range are skipped, and a repeated one is raised each time it occurs. Symbols
// already placed keep their amount, since SetSymbol reads it on placing.
void UISGReel::UpgradeStartInfo(const std::vector<int>& infosIndexies, int increaseAmount) {
    for (int index : infosIndexies)
        if (index >= 0 && index < int(startInfo.size())) startInfo[size_t(index)].amount += increaseAmount;
}

int UISGReel::GetRandom() const {
    return engine::Random::range(0, int(startInfo.size()));
}

// Cutting a shuffled 0 to 5 short gives distinct entries, so no two cards upgrade the same one;
// the count is clamped to 0 to 6.
std::vector<int> UISGReel::GetUpgradedSlotsIndexes(int cardsAmount) const {
    std::vector<int> list = SlotGame::ShuffledEntries();
    list.resize(size_t(std::clamp(cardsAmount, 0, kSlotCount)));
    return list;
}

// Stops at the shorter of the two lists; a view may leave out its image or its text.
void UISGReel::SetReelIcons(const std::vector<ReelIconView>& icons) const {
    for (size_t k = 0; k < icons.size() && k < startInfo.size(); ++k) {
        if (icons[k].image && _imagesStorage)
            icons[k].image->setSprite(
                _imagesStorage->GetSprite(engine().sprites(), magicClass, startInfo[k].grade));
        if (icons[k].amount) icons[k].amount->setText(std::to_string(startInfo[k].amount));
    }
}

void UISGReel::dump(engine::DumpWriter& w) const {
    w.set("ID", ID);
    w.set("magicClass", ToString(magicClass));
    w.set("reelState", ToString(reelState));
    w.set("startInfo", slotsText(startInfo));
    w.set("appliedTimeBoosters", appliedTimeBoosters);
    if (const SlottableMagic* m = MiddleSymbol()) {
        const MagicBase* magic = m->Magic.get();
        w.set("middleSymbol",
              std::string(magic ? ToString(magic->itemGrade) : "?") + "x" + std::to_string(m->magicAmount));
        w.set("middleItem", m->ItemName);
    }
    if (Timer) w.set("timerActive", Timer->IsActive);
}

} // namespace Zor
