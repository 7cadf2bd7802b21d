// The boot scene: the framework object that lives for the whole run (its start-up and the
// components it waits for), and a screen with the title, one status row per listed component
// and the version, shown for as long as the boot lasts.
#include "content/scenes/scenes.h"
#include "content/ui/ui_builder.h"
#include "engine/core/object_template.h"
#include "framework/environment.h"
#include "framework/internal/defined_language_boot_status.h"
#include "framework/internal/global_object.h"
#include "framework/internal/status_item.h"
#include "framework/internal/status_list.h"
#include "framework/internal/version_label.h"
#include "framework/startup/startup.h"
#include "framework/startup/test_objest.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::Handle;

namespace {

constexpr Color kBackground = Color::rgba8(20, 18, 32);

// The framework object and what the start-up waits for, in the order they initialise. The
// object is configured while inactive, so every component is set up before the first of them
// is created, and the start-up, created last, finds the others ready to be asked.
Tesk::Startup* buildFramework(engine::Engine& engine) {
    GameObject* tesk = engine.createObject("Tesk");
    tesk->setActive(false);
    tesk->addComponent<Tesk::Internal::GlobalObject>();
    auto& root = tesk->transform();

    std::vector<Handle<Tesk::Initializable>> listed;
    auto* environment = engine.createObject("Environment", &root)->addComponent<Tesk::Environment>();
    environment->_testVersion = false;
    listed.push_back(environment->handle<Tesk::Initializable>());

    auto* startup = engine.createObject("Startup", &root)->addComponent<Tesk::Startup>();
    startup->_initializables = std::move(listed);

    tesk->setActive(true);
    return startup;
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

void buildScreen(engine::Engine& engine, Tesk::Startup* startup) {
    addSceneCamera(engine, kBackground);
    GameObject* canvas = ui::canvas(engine, "BootCanvas");
    auto& root = canvas->transform();
    ui::stretch(ui::image(root, "Background", {0, 0}, {0, 0}, kBackground)->transform());
    ui::label(root, "Title", "Spellreel", 110, {0, 520}, {1000, 160}, Color::rgba8(255, 214, 84), true);
    ui::label(root, "Loading", "Loading", 52, {0, 380}, {1000, 80}, Color::rgba8(200, 196, 220));

    GameObject* rows = ui::rectObject(root, "StatusRows", {0, 0}, {760, 520});
    GameObject* listObject = engine.createObject("StatusList", &root);
    listObject->setActive(false);
    auto* list = listObject->addComponent<Tesk::Internal::StatusList>();
    list->_showStatusList = true;
    if (startup) list->_startup = startup->handle<Tesk::Startup>();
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

    auto* version = ui::label(root, "Version", "", 36, {0, -880}, {1000, 60}, Color::rgba8(150, 146, 170));
    version->gameObject().addComponent<Tesk::Internal::VersionLabel>();

    auto* test = ui::label(root, "TestBuild", "TEST BUILD", 40, {0, 860}, {1000, 70},
                           Color::rgba8(255, 120, 90), true);
    test->gameObject().addComponent<Tesk::TestObjest>();
}

} // namespace

void buildBootScene(engine::Engine& engine) {
    Tesk::Startup* startup = buildFramework(engine);
    buildScreen(engine, startup);
}

} // namespace content
