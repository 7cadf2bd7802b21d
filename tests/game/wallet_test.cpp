/*
 * Runs the wallet against the save store on in-memory files: its arithmetic, rewards paid through
 * the event bus, a restart, and the label that shows the amount. Tests load the store through a
 * Disk, then compare the wallet's own amount with the stored one. The store is static state shared
 * by the whole process, so a Disk resets it before loading and again when destroyed, and two of
 * them must not be in use at once.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/di/container.h"
#include "engine/prefs/memory_file_store.h"
#include "engine/prefs/preferences.h"
#include "engine/ui/text.h"
#include "framework/saves/key_save.h"
#include "framework/saves/saves.h"
#include "framework/saves/saves_setup.h"
#include "game/composition/project_installers/event_bus_installer.h"
#include "game/composition/project_installers/wallet_installer.h"
#include "game/wallet/wallet.h"
#include "game/wallet/wallet_view.h"

using namespace GameAssets::Scripts;
using namespace GameAssets::Scripts::EventBusSystem;

namespace {

// Preferences on one in-memory disk that outlives "restarts" of the store.
struct Disk {
    std::shared_ptr<engine::MemoryFileStore> files = std::make_shared<engine::MemoryFileStore>();
    engine::Engine engine;
    std::unique_ptr<engine::Preferences> prefs;

    // Stands for a restart: the files stay, the rest is made anew. The reset comes first because
    // assigning prefs destroys the Preferences the store was last initialised on.
    void loadStore() {
        Tesk::Saves::ResetForTests();
        prefs = std::make_unique<engine::Preferences>(files, "/data");
        Tesk::InitializeSavesForTests(engine, *prefs);
    }
    ~Disk() {
        Tesk::Saves::ResetForTests();
        prefs.reset();
    }
};

int savedMoney() {
    return Tesk::Saves::Int.at(Tesk::Key_Save::money_amount())->Value();
}

struct WalletCase {
    const char* what;
    int start;
    bool add;
    int amount;
    int money;
};

} // namespace

TEST(Wallet, ClampsAtZeroAndEveryChangeNotifiesAndSaves) {
    // Results are held between 0 and the largest int, also when the sign works against the call:
    // adding -9 to 3 gives 0, and 2'000'000'000 twice stops at 2'147'483'647 instead of
    // overflowing.
    const WalletCase cases[] = {
        {"a reward", 10, true, 25, 35},
        {"spending part", 40, false, 15, 25},
        {"spending more than there is", 10, false, 30, 0},
        {"adding nothing (display refresh)", 12, true, 0, 12},
        {"a negative reward", 10, true, -4, 6},
        {"a negative reward past zero", 3, true, -9, 0},
        {"a reward past the largest amount", 2'000'000'000, true, 2'000'000'000, 2'147'483'647},
    };
    for (const WalletCase& c : cases) {
        SCOPED_TRACE(c.what);
        Disk disk;
        disk.loadStore();
        Tesk::Saves::Int.at(Tesk::Key_Save::money_amount())->Value(c.start);
        Wallet wallet;
        wallet.Initialize();
        ASSERT_EQ(wallet.Money(), c.start);
        // No case expects -1, so it means the handler never ran. Reading the wallet inside the
        // handler shows that the amount changes before the notice goes out.
        int notified = 0, seenInNotice = -1;
        auto conn = wallet.OnMoneyChanged.connect([&] {
            ++notified;
            seenInNotice = wallet.Money();
        });
        // The wallet must also count from its own amount: 10 + 25 gives 35, where counting from
        // the store would give 24.
        Tesk::Saves::Int.at(Tesk::Key_Save::money_amount())->Value(-1); // shows whether it saves
        c.add ? wallet.AddMoney(c.amount) : wallet.RemoveMoney(c.amount);
        EXPECT_EQ(wallet.Money(), c.money);
        EXPECT_EQ(notified, 1);
        EXPECT_EQ(seenInNotice, c.money);
        EXPECT_EQ(savedMoney(), c.money);
        wallet.Dispose();
    }
}

TEST(Wallet, BattleRewardsOfBothEndsArePaidThroughTheBus) {
    Disk disk;
    disk.loadStore();
    engine::Container project;
    GameAssets::Scripts::Composition::ProjectInstallers::EventBusInstaller().InstallBindings(project);
    GameAssets::Scripts::Composition::ProjectInstallers::WalletInstaller().InstallBindings(project);
    project.start();
    Wallet& wallet = project.resolve<Wallet>();
    EventBus& bus = project.resolve<EventBus>();
    bus.Raise(LevelCompletedEvent(30));
    bus.Raise(PlayerDiedEvent(5));
    EXPECT_EQ(wallet.Money(), 35);
    EXPECT_EQ(savedMoney(), 35);
    // The wallet and the bus are used again below, so dispose has to end the subscription while
    // both instances stay alive.
    project.dispose();
    bus.Raise(LevelCompletedEvent(100)); // no longer listening once torn down
    EXPECT_EQ(wallet.Money(), 35);
}

TEST(Wallet, AmountSurvivesARestartAndIsNotLostWhenMadeBeforeTheStoreLoads) {
    Disk disk;
    disk.loadStore();
    {
        Wallet wallet;
        wallet.Initialize();
        wallet.AddMoney(70);
        wallet.Dispose();
    }
    // Has to come before the reset, as the next run can read only what has reached the files.
    Tesk::Saves::Flush();
    // The next run: the wallet starts with the application, before the boot scene loads the
    // store; the store then loads from the same disk.
    Tesk::Saves::ResetForTests();
    Wallet wallet;
    wallet.Initialize();
    disk.loadStore();
    EXPECT_EQ(wallet.Money(), 70);
    // 75 in the store shows that the late load was picked up; a wallet that had settled on 0 would
    // save 5.
    wallet.AddMoney(5);
    EXPECT_EQ(savedMoney(), 75);
    wallet.Dispose();
}

TEST(WalletView, ShowsTheAmountAndFollowsChangesOnlyWhileEnabled) {
    Disk disk;
    disk.loadStore();
    Tesk::Saves::Int.at(Tesk::Key_Save::money_amount())->Value(8);
    engine::Container project;
    GameAssets::Scripts::Composition::ProjectInstallers::EventBusInstaller().InstallBindings(project);
    GameAssets::Scripts::Composition::ProjectInstallers::WalletInstaller().InstallBindings(project);
    project.start();
    Wallet& wallet = project.resolve<Wallet>();
    engine::Engine& e = disk.engine;
    e.setInjector(&project);
    engine::GameObject* o = e.createObject("Wallet");
    auto* text = o->addComponent<engine::Text>(std::string("?"));
    auto* view = o->addComponent<WalletView>();
    view->moneyText = text;
    // Gives the view a frame to replace the "?" with the stored amount.
    e.frame(1.f / 60.f);
    EXPECT_EQ(text->text(), "8");
    wallet.AddMoney(4);
    EXPECT_EQ(text->text(), "12");
    o->setActive(false);
    wallet.RemoveMoney(2);
    EXPECT_EQ(text->text(), "12");
    o->setActive(true);
    // Adding 0 still notifies, which brings in the 12 - 2 = 10 missed while disabled. Whether
    // enabling alone refreshes the text is not checked.
    wallet.AddMoney(0);
    EXPECT_EQ(text->text(), "10");
    // The container is destroyed before the engine inside disk, so the engine must let go of it
    // first.
    e.setInjector(nullptr);
    project.dispose();
}
