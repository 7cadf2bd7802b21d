// The boot scene: the framework object that lives for the whole run (its start-up and the
// components it waits for), and a screen with the title, one status row per listed component
// and the version, shown for as long as the boot lasts.
#include "content/localization/localization_setup.h"
#include "content/scenes/scenes.h"
#include "content/services/service_objects.h"
#include "content/ui/save_notice.h"
#include "content/ui/ui_builder.h"
#include "engine/core/object_template.h"
#include "framework/environment.h"
#include "framework/internal/defined_language_boot_status.h"
#include "framework/internal/global_object.h"
#include "framework/internal/initializing_color_boot_status.h"
#include "framework/internal/status_item.h"
#include "framework/internal/status_list.h"
#include "framework/internal/version_label.h"
#include "framework/saves/autosave.h"
#include "framework/saves/prefs_save_service.h"
#include "framework/saves/saves.h"
#include "framework/sound/audio_web_cash.h"
#include "framework/sound/sound.h"
#include "framework/startup/startup.h"
#include "framework/startup/test_objest.h"
#include "framework/timers/key_repeat.h"
#include "framework/timers/real_time.h"
#include "framework/timers/repeater.h"
#include "framework/timers/screen_status.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::Handle;

namespace {

constexpr Color kBackground = Color::rgba8(20, 18, 32);

struct Framework {
    Tesk::Startup* startup = nullptr;
    Tesk::Saves* saves = nullptr;
    Tesk::LangDefiner* langDefiner = nullptr;
};

// The framework object and what the start-up waits for, in the order they initialise. The
// object is configured while inactive, so every component is set up before the first of them
// is created, and the start-up, created last, finds the others ready to be asked.

Framework buildFramework(engine::Engine& engine) {
    GameObject* tesk = engine.createObject("Tesk");
    tesk->setActive(false);
    tesk->addComponent<Tesk::Internal::GlobalObject>();
    // Commits the saves every second of real time and when the application loses focus,
    // pauses or quits (only once the boot has loaded).
    tesk->addComponent<Tesk::Autosave>()->_autosaveTimeInterval = 1.f;
    tesk->addComponent<Tesk::RealTime>();
    tesk->addComponent<Tesk::ScreenStatus>();
    auto& root = tesk->transform();

    std::vector<Handle<Tesk::Initializable>> listed;
    // Platform, test flag and frame rate first: the others may read them.
    auto* environment = engine.createObject("Environment", &root)->addComponent<Tesk::Environment>();
    environment->_testVersion = false;
    listed.push_back(environment->handle<Tesk::Initializable>());

    // The save store, from the stored preference "data" (the preferences the app opened).
    GameObject* savesObject = engine.createObject("Saves", &root);
    auto* saves = savesObject->addComponent<Tesk::Saves>();
    saves->_debugLogs = true;
    auto* prefsService = engine.createObject("Prefs_SaveService", &savesObject->transform())
                             ->addComponent<Tesk::Prefs_SaveService>();
    saves->_services.push_back(prefsService->handle<Tesk::Internal::Service>());
    listed.push_back(saves->handle<Tesk::Initializable>());

    // After the saves: the real-time clock reads the saved last-time stamp through it.
    auto* repeater = engine.createObject("Repeater", &root)->addComponent<Tesk::Repeater>();
    repeater->AddHandler(Tesk::Key_Repeat::one_second, 1.f);
    listed.push_back(repeater->handle<Tesk::Initializable>());

    // The sound channels, with the stored music and effects switches applied before any
    // scene plays a sound; the clip cache, which completes at once where clips are built in.
    GameObject* soundObject = engine.createObject("Sound", &root);
    auto* sound = soundObject->addComponent<Tesk::Sound>();
    sound->_sfxAudioStack = soundObject->addComponent<Tesk::AudioStack>()->handle<Tesk::AudioStack>();
    listed.push_back(sound->handle<Tesk::Initializable>());
    auto* webCash = engine.createObject("AudioWebCash", &root)->addComponent<Tesk::AudioWebCash>();
    listed.push_back(webCash->handle<Tesk::Initializable>());

    // The texts and the language, before anything that shows text.
    Tesk::LangDefiner* langDefiner = addLocalization(engine, root, listed);

    // Ads, purchases, analytics, leaderboards, review and the release mark.
    services::addServiceManagers(engine, root, listed);

    auto* startup = engine.createObject("Startup", &root)->addComponent<Tesk::Startup>();
    startup->_initializables = std::move(listed);

    tesk->setActive(true);
    return {startup, saves, langDefiner};
}

// One status row: the component's name, left aligned.
engine::ObjectTemplate statusRowTemplate() {
    return engine::ObjectTemplate("StatusItem", [](GameObject& row) {
        auto& rect = row.rectTransform();
        rect.setSizeDelta({760, 52});
        auto* text = row.addComponent<engine::Text>();
        text->setFontSize(40);
        text->setAlignment(engine::TextAlign::Left);
        text->setRaycastTarget(false);
        row.addComponent<Tesk::Internal::StatusItem>()->_text = text->handle<engine::Text>();
    });
}

void buildScreen(engine::Engine& engine, const Framework& framework) {
    addSceneCamera(engine, kBackground);
    GameObject* canvas = ui::canvas(engine, "BootCanvas");
    auto& root = canvas->transform();
    ui::stretch(ui::image(root, "Background", {0, 0}, {0, 0}, kBackground)->transform());
    ui::label(root, "Title", ui::loc("game_title"), 110, {0, 520}, {1000, 160}, Color::rgba8(255, 214, 84),
              true);
    // Yellow while the saves load, green once they are ready.
    auto* loading = ui::label(root, "Loading", ui::loc("boot_loading"), 52, {0, 380}, {1000, 80},
                              Color::rgba8(200, 196, 220));
    if (framework.saves) {
        GameObject& loadingObject = loading->gameObject();
        loadingObject.setActive(false);
        auto* indicator = loadingObject.addComponent<Tesk::Internal::InitializingColor_BootStatus>();
        indicator->_initializable = framework.saves->handle<Tesk::Initializable>();
        Handle<engine::Text> loadingText = loading->handle<engine::Text>();
        indicator->_onStatusColor.add([loadingText](Color c) {
            if (auto* t = loadingText.get()) t->setColor(c);
        });
        loadingObject.setActive(true);
    }

    GameObject* rows = ui::rectObject(root, "StatusRows", {0, 0}, {760, 520});
    GameObject* listObject = engine.createObject("StatusList", &root);
    listObject->setActive(false);
    auto* list = listObject->addComponent<Tesk::Internal::StatusList>();
    list->_showStatusList = true;
    if (framework.startup) list->_startup = framework.startup->handle<Tesk::Startup>();
    list->_statusItemTemplate = statusRowTemplate();
    list->_container = rows->handle();
    listObject->setActive(true);

    // Filled in when a language has been defined.
    auto* language = ui::label(root, "Language", "", 36, {0, -800}, {1000, 60}, Color::rgba8(200, 196, 220));
    auto* languageStatus = language->gameObject().addComponent<Tesk::Internal::DefinedLanguage_BootStatus>();
    Handle<engine::Text> languageText = language->handle<engine::Text>();
    languageStatus->_onLanguageDefined.add([languageText](const std::string& line) {
        if (auto* t = languageText.get()) t->setText(line);
    });
    // The language is usually defined while the framework starts, before this screen exists.
    if (Tesk::LangDefiner* definer = framework.langDefiner) {
        if (definer->initialized() && Tesk::LangDefiner::service)
            languageStatus->SetLanguage(Tesk::LangDefiner::service->GetLanguage());
        else
            definer->_onLanguageDefined.add(
                [status =
                     languageStatus->handle<Tesk::Internal::DefinedLanguage_BootStatus>()](Tesk::Language l) {
                    if (auto* s = status.get()) s->SetLanguage(l);
                });
    }

    auto* version = ui::label(root, "Version", "", 36, {0, -880}, {1000, 60}, Color::rgba8(150, 146, 170));
    version->gameObject().addComponent<Tesk::Internal::VersionLabel>();

    auto* test = ui::label(root, "TestBuild", ui::loc("boot_test_build"), 40, {0, 860}, {1000, 70},
                           Color::rgba8(255, 120, 90), true);
    test->gameObject().addComponent<Tesk::TestObjest>();
}

} // namespace

void buildBootScene(engine::Engine& engine) {
    buildScreen(engine, buildFramework(engine));
    // Lives for the whole run, as the framework object does.
    addSaveFailureNotice(engine);
}

} // namespace content
