/*
 * Checks what the boot screen shows while the framework starts: the list of entries coloured by
 * state, two status indicators, the version label and objects that depend on the build or outlive
 * a scene. The status list tests run a whole boot through BootRig, with the list attached to the
 * finished startup object, while the others use a bare engine. A probe either completes inside
 * Initialize or waits for complete(), so a test can hold an entry unfinished. Components that read
 * their fields on activation are wired on an inactive object and switched on last.
 */
#include <gtest/gtest.h>

#include "boot_support.h"
#include "engine/ui/text.h"
#include "framework/environment.h"
#include "framework/internal/defined_language_boot_status.h"
#include "framework/internal/global_object.h"
#include "framework/internal/initializing_color_boot_status.h"
#include "framework/internal/status_item.h"
#include "framework/internal/status_list.h"
#include "framework/internal/version_label.h"
#include "framework/startup/test_objest.h"

using namespace boot_support;
using namespace Tesk::Internal;
using engine::Color;
using Tesk::Startup;

namespace {

// Green marks an initialised entry, white one that is not, whether it is still pending or was
// never asked.
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kWhite{1, 1, 1, 1};

// The text sits on the row object itself, so rowText can read it without looking for a child.
engine::ObjectTemplate rowTemplate() {
    return engine::ObjectTemplate("Row", [](engine::GameObject& row) {
        row.rectTransform();
        auto* text = row.addComponent<engine::Text>();
        row.addComponent<StatusItem>()->_text = text->handle<engine::Text>();
    });
}

struct Display {
    engine::GameObject* rows = nullptr;
    StatusList* list = nullptr;
};

// A status list configured before it is created, as the boot scene does it; under a root
// that survives the menu load when `keep` is set.
Display addStatusList(engine::Engine& e, Startup* startup, bool show, bool keep = false) {
    Display d;
    engine::GameObject* canvas = e.createObject("Canvas");
    // Without this the canvas goes away with the boot scene, and the list could not be inspected
    // after the menu load.
    if (keep) canvas->addComponent<GlobalObject>();
    d.rows = e.createObject("Rows", &canvas->transform());
    d.rows->rectTransform();
    engine::GameObject* o = e.createObject("StatusList", &canvas->transform());
    // Switched off before the component is added, so the list does not start with empty fields;
    // the activation below starts it fully wired.
    o->setActive(false);
    d.list = o->addComponent<StatusList>();
    d.list->_showStatusList = show;
    d.list->_startup = startup->handle<Startup>();
    d.list->_statusItemTemplate = rowTemplate();
    d.list->_container = d.rows->handle();
    o->setActive(true);
    return d;
}

// Rows follow the order of the startup entries, so i is also the entry's index.
engine::Text* rowText(const Display& d, size_t i) {
    return d.rows->transform().child(i).gameObject().getComponent<engine::Text>();
}

} // namespace

TEST(StatusList, OneRowPerListedEntryInOrderColouredByItsState) {
    BootRig rig;
    Probe* slow = nullptr;
    Display d;
    // Runs when the boot scene is built, so slow and d are filled in only after start().
    rig.buildBoot = [&](engine::Engine& e) {
        FrameworkBuilder f(e);
        f.add<Probe>("Environment", true, true);
        slow = f.add<Probe>("Saves", true, false);
        f.add<Probe>("Hidden", false, false);
        d = addStatusList(e, f.finish(), true);
    };
    rig.start();
    // Made and coloured at once, so the first frame drawn shows them.
    ASSERT_EQ(d.rows->transform().childCount(), 3u);
    const std::vector<std::string> names = {"Environment", "Saves", "Hidden"};
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(d.rows->transform().child(i).gameObject().name(), names[i]);
        EXPECT_EQ(rowText(d, i)->text(), names[i]);
    }
    EXPECT_EQ(rowText(d, 0)->color(), kGreen);
    EXPECT_EQ(rowText(d, 1)->color(), kWhite);
    // The inactive entry is counted too, although it is not initialised.
    EXPECT_EQ(d.list->initDictionary().size(), 3u);
    EXPECT_TRUE(d.rows->activeSelf());

    // Time alone must not change the colour; only completion does, and one frame is enough to show
    // it.
    rig.frames(2);
    EXPECT_EQ(rowText(d, 1)->color(), kWhite);
    slow->complete();
    rig.frames(1);
    EXPECT_EQ(rowText(d, 1)->color(), kGreen);
    EXPECT_EQ(rowText(d, 2)->color(), kWhite); // inactive, never initialised
}

TEST(StatusList, HidesItselfOnceTheMenuIsRequested) {
    BootRig rig;
    Display d;
    rig.buildBoot = [&](engine::Engine& e) {
        FrameworkBuilder f(e);
        f.add<Probe>("Environment", true, true);
        d = addStatusList(e, f.finish(), true, /*keep=*/true);
    };
    rig.start();
    rig.frames(1);
    ASSERT_TRUE(Startup::loaded());
    // The frame before this one requests the menu. This one lets the list notice and hide, and it
    // is still there to be checked because its canvas was kept.
    rig.frames(1);
    EXPECT_FALSE(d.list->enabled());
    EXPECT_FALSE(d.rows->activeSelf());
}

TEST(StatusList, WhenNotShownTheRowsExistButStayHidden) {
    BootRig rig;
    Display d;
    rig.buildBoot = [&](engine::Engine& e) {
        FrameworkBuilder f(e);
        f.add<Probe>("Environment", true, true);
        d = addStatusList(e, f.finish(), false);
    };
    rig.start();
    // Already hidden without a single frame having run, so the rows do not flash up.
    EXPECT_FALSE(d.list->enabled());
    EXPECT_FALSE(d.rows->activeSelf());
    EXPECT_EQ(d.rows->transform().childCount(), 1u);
}

TEST(BootStatus, InitializingColourIsYellowUntilInitialisedThenGreen) {
    engine::Engine e;
    auto* watched = e.createObject("Saves")->addComponent<Probe>(false);
    engine::GameObject* o = e.createObject("Indicator");
    o->setActive(false);
    auto* status = o->addComponent<InitializingColor_BootStatus>();
    status->_initializable = watched->handle<Tesk::Initializable>();
    std::vector<Color> seen;
    // Subscribed before activation, so that the first report is not missed.
    status->_onStatusColor.add([&](Color c) { seen.push_back(c); });
    o->setActive(true);
    e.frame(0.016f);
    watched->complete();
    e.frame(0.016f);
    // Not pure yellow: green is 235/255, about 0.92, and blue is 4/255, about 0.016.
    const Color yellow{1, 235.f / 255.f, 4.f / 255.f, 1};
    // Activation and the first frame give two yellow reports, so the colour is sent again even
    // when unchanged. Green follows in the frame after complete().
    EXPECT_EQ(seen, (std::vector<Color>{yellow, yellow, kGreen}));
}

TEST(BootStatus, DefinedLanguageLineNamesTheLanguage) {
    engine::Engine e;
    auto* status = e.createObject("Language")->addComponent<DefinedLanguage_BootStatus>();
    std::vector<std::string> lines;
    status->_onLanguageDefined.add([&](const std::string& s) { lines.push_back(s); });
    for (auto language : {Tesk::Language::RU, Tesk::Language::EN, Tesk::Language::TR})
        status->SetLanguage(language);
    // No frame runs here, so each line is sent from inside SetLanguage.
    EXPECT_EQ(lines, (std::vector<std::string>{"Language: RU", "Language: EN", "Language: TR"}));
}

TEST(BootWidgets, VersionLabelShowsTheVersionWhenEnabled) {
    engine::Engine e;
    engine::GameObject* o = e.createObject("Version");
    auto* text = o->addComponent<engine::Text>("old");
    // The text is added first, so the label finds it and replaces "old" as soon as it is added.
    o->addComponent<VersionLabel>();
    EXPECT_EQ(text->text(), "v.1.2.0");
}

TEST(BootWidgets, TestObjectStaysActiveOnlyInATestBuild) {
    for (bool testVersion : {false, true}) {
        SCOPED_TRACE(testVersion ? "test build" : "release build");
        // The environment keeps static state, so each round starts by clearing it, and the call
        // after the loop keeps it from leaking into later tests.
        Tesk::Environment::ResetForTests();
        engine::Engine e;
        // Set to 30 so that the 60 checked below can only come from Initialize.
        e.setTargetFrameRate(30);
        auto* env = e.createObject("Environment")->addComponent<Tesk::Environment>();
        env->_testVersion = testVersion;
        env->Initialize();
        EXPECT_EQ(Tesk::Environment::test(), testVersion);
        EXPECT_EQ(e.time().targetFrameRate, 60);
        EXPECT_TRUE(env->initialized());

        // Created after the environment is initialised, because the widget reads the test flag
        // while it is being added.
        engine::GameObject* widget = e.createObject("TestOnly");
        widget->addComponent<Tesk::TestObjest>();
        // Already before the first frame that draws it.
        EXPECT_EQ(widget->activeSelf(), testVersion);
        e.frame(0.016f);
        EXPECT_EQ(widget->activeSelf(), testVersion);
    }
    Tesk::Environment::ResetForTests();
}

TEST(BootWidgets, GlobalObjectBecomesARootAndSurvivesSceneLoads) {
    engine::Engine e;
    e.registerScene(0, "A", [](engine::Engine& eng) {
        engine::GameObject* parent = eng.createObject("Parent");
        engine::GameObject* kept = eng.createObject("Kept", &parent->transform());
        eng.createObject("Child", &kept->transform());
        // Added while the object still has a parent and a child, to show that it leaves the one
        // and takes the other along.
        kept->addComponent<GlobalObject>();
    });
    e.registerScene(1, "B", [](engine::Engine&) {});
    e.loadScene(0);
    e.frame(0.016f);
    engine::GameObject* kept = e.find("Kept");
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->transform().parent(), nullptr);
    // A handle can still be asked about the object after the load, when a plain pointer might no
    // longer be valid.
    auto handle = kept->handle();
    e.loadScene(1);
    e.frame(0.016f);
    EXPECT_FALSE(handle.gone());
    // Proves that scene A was really unloaded, so Kept did not survive merely because nothing was
    // destroyed.
    EXPECT_EQ(e.find("Parent"), nullptr);
    EXPECT_NE(e.find("Kept/Child"), nullptr);
}
