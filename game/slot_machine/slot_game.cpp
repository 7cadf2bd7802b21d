/*
 * Builds a centred row of reels and drives them from bus events. AddNewReelEvent grows the row
 * through SetReelCount, SpinReelEvent starts a waiting reel, ReelStoppedEvent turns the reel's
 * middle symbol into a PlayerAttackEvent, and MagicDestroyedEvent makes that reel ready again. A
 * reel's index in `Reels` is also the id it is built with, so events and ApplyResult address reels
 * by position. The row count has to be settled before the first reel, because the layout of each
 * reel is derived from it.
 */
#include "game/slot_machine/slot_game.h"
#include "framework/run/run.h"

#include <algorithm>
#include <numeric>

#include "engine/audio/audio_source.h"
#include "engine/core/dump.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/di/container.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"

namespace Zor {

using namespace GameAssets::Scripts;

void SlotGame::inject(engine::Container& container) {
    // Without a bus the row still shows but nothing drives it; say so instead of failing
    // the whole scene.
    _eventBus = container.tryResolve<Events::EventBus>();
    if (!_eventBus) engine::log::error("SlotGame: no EventBus is bound; the reels will not react to events");
    // Unlike the bus, the images and the reel levels are required. Only their addresses are kept,
    // so the container's objects must outlive this component.
    _imagesStorage = &container.resolve<ImagesStorage>();
    levelsContainer = &container.resolve<ReelLevelsContainer>();
}

// An event added here needs its counterpart in Unsubscribe, or its registration stays on the bus.
void SlotGame::Subscribe() {
    if (!_eventBus) return;
    _eventBus->Register<Events::ReelStoppedEvent>(this);
    _eventBus->Register<Events::AddNewReelEvent>(this);
    _eventBus->Register<Events::BoostReelStatsEvent>(this);
    _eventBus->Register<Events::BoostTimeEvent>(this);
    _eventBus->Register<Events::SpinReelEvent>(this);
    _eventBus->Register<Events::MagicDestroyedEvent>(this);
}

void SlotGame::Unsubscribe() {
    if (!_eventBus) return;
    _eventBus->Unregister<Events::ReelStoppedEvent>(this);
    _eventBus->Unregister<Events::AddNewReelEvent>(this);
    _eventBus->Unregister<Events::BoostReelStatsEvent>(this);
    _eventBus->Unregister<Events::BoostTimeEvent>(this);
    _eventBus->Unregister<Events::SpinReelEvent>(this);
    _eventBus->Unregister<Events::MagicDestroyedEvent>(this);
}

void SlotGame::onCreated() {
    gameObject().rectTransform();
    SetRowCount(0);
    SetRowCount(5);
    // Reels may be added before the first start hook runs; they need the derived sizes.
    computeDerivedSizes();
}

// Must run again whenever SymbolSize or MarginSize changes. With a symbol of 100 and a margin of
// 20 the results are 120 and 40.
void SlotGame::computeDerivedSizes() {
    SymbolSizePlusMargin = float(SymbolSize + MarginSize);
    DampingHeight = float(SymbolSize) * 0.4f;
}

// The sizes are refreshed before the event goes out, so a listener that adds a reel in response
// builds it with current values.
void SlotGame::onStarted() {
    computeDerivedSizes();
    if (_eventBus) _eventBus->Raise(Events::SlotGameStartSpawnEvent());
}

// Returns false whenever reels exist, even if the requested count equals the current one; the
// warning is kept for a request that would have changed it. A count outside 0 to kMaxRows is
// clamped, not refused.
bool SlotGame::SetRowCount(int count) {
    // Built reels size their symbols, stop values and motion by the row count they were made
    // with; giving their symbols back to the pool under them let two rows share one object.
    // The count is only set before the first reel.
    if (!Reels.empty()) {
        if (std::clamp(count, 0, kMaxRows) != RowCount)
            engine::log::warning("SlotGame: the row count stays " + std::to_string(RowCount) +
                                 " while reels exist");
        return false;
    }
    RowCount = std::clamp(count, 0, kMaxRows);
    RepositionSymbols();
    return true;
}

// The first match wins; null means no symbol has this element and grade. The result points into
// `Symbols`, so it is valid only until that list changes.
const Symbol* SlotGame::FindSymbol(MagicClass magicClass, ItemGrade grade) const {
    for (const Symbol& s : Symbols) {
        const MagicBase* m = s.item ? s.item->Magic.get() : nullptr;
        if (m && m->magicClass == magicClass && m->itemGrade == grade) return &s;
    }
    return nullptr;
}

// Symbols go back to the pool before their window is destroyed, so that the pool gets live
// objects. Each slot is nulled as well, leaving the reel no pointer to an object the pool may hand
// out again.
void SlotGame::tearDownReels() {
    for (UISGReel* reel : Reels) {
        for (SlottableMagic*& s : reel->Symbols)
            if (s) {
                pool_.Unspawn(s->gameObject());
                s = nullptr;
            }
        if (engine::Transform* container = reel->transform().parent()) container->gameObject().destroyNow();
    }
    // The list does not own the reels; its pointers are stale once the containers are gone.
    Reels.clear();
}

// New reels are appended after the existing ones and take `magicClass`; reels already standing
// keep theirs. A target of 0 or 1 clears the row first: going from 3 reels to 1 destroys all three
// and builds a single new one of the given class.
void SlotGame::SetReelCount(int value, MagicClass magicClass) {
    const int n = std::clamp(value, 0, kMaxReels);
    if (n == int(Reels.size())) return;
    if (n <= 1) tearDownReels();

    engine::Engine& eng = engine();
    const float side = symbolCoefficent * float(SymbolSize);
    for (int k = int(Reels.size()); k < n; ++k) {
        const std::string index = std::to_string(k);
        engine::GameObject* container = eng.createObject("ReelContainer" + index, &transform());
        auto& rect = container->rectTransform();
        rect.setSizeDelta({side, side});
        auto* background = container->addComponent<engine::Image>();
        auto found = substrateSprites.find(magicClass);
        // An element without an entry, or with an empty sprite in its entry, falls back to the
        // common substrate.
        background->setSprite(found != substrateSprites.end() && found->second ? found->second
                                                                               : substrateSprite);
        // Without art, a dark window rather than a white one.
        if (!background->sprite()) background->setColor(engine::Color::rgba8(24, 26, 38));
        background->setRaycastTarget(false);
        // Clips the strip to the window, since a reel holds one symbol more than its visible rows.
        container->addComponent<engine::Mask>();
        container->transform().setLocalScale({scaleSize, scaleSize, scaleSize});

        // The timer and the audio source are optional: without their prefabs both stay null and
        // the reel is built all the same.
        ReelTimer* timer = nullptr;
        engine::GameObject* timerObject = nullptr;
        if (timerCanvas) {
            timerObject = timerCanvas.instantiate(eng, &container->transform());
            timer = timerObject->getComponent<ReelTimer>();
        }
        engine::AudioSource* audio = nullptr;
        if (reelAudio)
            audio = reelAudio.instantiate(eng, &container->transform())
                        ->getComponentInChildren<engine::AudioSource>();

        engine::GameObject* reelObject = eng.createObject("Reel" + index, &container->transform());
        reelObject->rectTransform().setSizeDelta({float(SymbolSize), float(SymbolSize)});
        reelObject->transform().setLocalScale(engine::Vec3::one());
        // The cooldown bar is drawn over the strip.
        if (timerObject) timerObject->transform().setAsLastSibling();

        auto* reel = reelObject->addComponent<UISGReel>();
        // Static, so that it still exists after this call, should the reel keep a reference to it.
        static const ImagesStorage kNoImages;
        // A reel made without a bus still gets one: a bus of the run's own, which nothing
        // else hears.
        static Tesk::RunLocal<Events::EventBus> kNoBus;
        reel->Init(*this, k, _eventBus ? *_eventBus : kNoBus.current(),
                   _imagesStorage ? *_imagesStorage : kNoImages, magicClass, timer, audio);
        reel->SetSymbolRandom();
        if (reelOverlay) reelOverlay.instantiate(eng, &container->transform());
        Reels.push_back(reel);
    }
    // Runs once after the loop because every window's x depends on the final number of reels.
    RepositionSymbols();
}

// Spreads the windows evenly about the row's centre and lays out each strip. Safe to repeat: it
// sets positions outright instead of moving things by an offset.
void SlotGame::RepositionSymbols() {
    // Besides saving work, this keeps the unsigned `Reels.size() - 1` below from wrapping round on
    // an empty row.
    if (Reels.empty()) return;
    // The windows are scaled but their positions are in the row's own space, so the scale is
    // multiplied in here; the symbol pitch below lies inside the window and leaves it out.
    const double step = double(scaleSize) * (double(SymbolSize) * 1.27 + double(MarginSize));
    // With a step of 100, three reels stand at -100, 0 and 100, and two at -50 and 50.
    double x = -step * double(Reels.size() - 1) / 2.0;
    const float pitch = float(SymbolSize + MarginSize);
    for (UISGReel* reel : Reels) {
        if (engine::Transform* container = reel->transform().parent())
            container->setLocalPosition({float(x), 0, 0});
        reel->SymbolPos.resize(size_t(RowCount + 1));
        // Only ever grows, so no symbol pointer is dropped without going back to the pool.
        if (reel->Symbols.size() < size_t(RowCount + 1)) reel->Symbols.resize(size_t(RowCount + 1), nullptr);
        for (int i = 0; i <= RowCount; ++i) {
            // With 5 rows the slots lie at -2, -1, 0, 1 and 2 pitches, and the extra sixth at 3,
            // just above the visible rows. Slot 2 is the centre.
            reel->SymbolPos[size_t(i)] = {0, -pitch * float(RowCount - 1) / 2.f + float(i) * pitch, 0};
            if (SlottableMagic* s = reel->Symbols[size_t(i)])
                s->transform().setLocalPosition(reel->SymbolPos[size_t(i)]);
        }
        x += step;
    }
}

// A Fisher-Yates shuffle from the end: each draw picks one of the first n entries and swaps it
// into the last open place. From 0 1 2 3, drawing k = 1 first gives 0 3 2 1, and the final 1 is
// then fixed.
std::vector<int> SlotGame::ShuffledEntries() {
    std::vector<int> list(UISGReel::kSlotCount);
    std::iota(list.begin(), list.end(), 0);
    int n = int(list.size());
    while (n > 1) {
        const int k = engine::Random::range(0, n);
        --n;
        std::swap(list[size_t(k)], list[size_t(n)]);
    }
    return list;
}

// Gives each row of the reel an entry from a fresh shuffle, so no entry repeats while the rows do
// not outnumber the entries. An unknown id is ignored.
void SlotGame::ApplyResult(int id) {
    if (id < 0 || id >= int(Reels.size())) return;
    const std::vector<int> list = ShuffledEntries();
    UISGReel& reel = *Reels[size_t(id)];
    reel.FinalValues.resize(size_t(RowCount));
    // More rows than entries (never in battle) repeat the order rather than read past it.
    for (int i = 0; i < RowCount; ++i)
        reel.FinalValues[size_t(i)] = list[size_t(i) % list.size()];
}

// The attack is raised even when there is no middle symbol; it then carries an empty handle, which
// listeners must check.
void SlotGame::OnEvent(Events::ReelStoppedEvent e) {
    if (e.id < 0 || e.id >= int(Reels.size())) return;
    UISGReel& reel = *Reels[size_t(e.id)];
    SlottableMagic* middle = reel.MiddleSymbol();
    if (_eventBus)
        _eventBus->Raise(Events::PlayerAttackEvent(
            middle ? middle->handle<SlottableMagic>() : engine::Handle<SlottableMagic>(), e.id));
}

void SlotGame::OnEvent(Events::AddNewReelEvent e) {
    SetReelCount(int(Reels.size()) + 1, e.reelClass);
    addedReels[e.reelClass] = true;
}

// Only the first reel of the element is boosted. An event without infos changes nothing, but still
// ends the search.
void SlotGame::OnEvent(Events::BoostReelStatsEvent e) {
    for (UISGReel* reel : Reels)
        if (reel->magicClass == e.reelClass) {
            if (e.infos) reel->UpgradeStartInfo(*e.infos, e.increaseAmount);
            return;
        }
}

void SlotGame::OnEvent(Events::BoostTimeEvent e) {
    for (UISGReel* reel : Reels)
        if (reel->magicClass == e.reelClass) {
            reel->appliedTimeBoosters += 1;
            return;
        }
}

// One event starts one reel, the leftmost that is waiting: if the first is spinning and the second
// waits, the second starts. With none waiting the event is dropped, not queued.
void SlotGame::OnEvent(Events::SpinReelEvent) {
    for (UISGReel* reel : Reels)
        if (reel->reelState == ReelState::WaitingForSpin) {
            reel->Spin();
            return;
        }
}

void SlotGame::OnEvent(Events::MagicDestroyedEvent e) {
    for (UISGReel* reel : Reels)
        if (reel->ID == e.reelId) {
            reel->MakeReelReady();
            return;
        }
}

void SlotGame::dump(engine::DumpWriter& w) const {
    w.set("reels", int(Reels.size()));
    w.set("RowCount", RowCount);
    w.set("timeForStop", timeForStop);
    std::string added;
    for (auto& [c, on] : addedReels)
        if (on) added += std::string(added.empty() ? "" : " ") + ToString(c);
    w.set("addedReels", added);
}

} // namespace Zor
