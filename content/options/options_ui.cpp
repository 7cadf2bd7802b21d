#include "content/options/options_ui.h"

#include "content/options/kit_clip.h"
#include "content/services/ad_offer_ui.h"
#include "content/style/style.h"
#include "content/ui/ui_builder.h"
#include "engine/assets/sprite.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "framework/sound/sound.h"
#include "game/audio/audio_controller.h"
#include "game/menus/options/options_buttons.h"
#include "game/menus/options/options_key.h"
#include "game/menus/options/settings_toggle_button.h"

namespace content::options {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using GameAssets::Scripts::SettingsType;
using GameAssets::Scripts::Audio::AudioController;
namespace Options = GameAssets::Scripts::UI::Options;

namespace {

constexpr Vec2 kWindowSize{860, 1180};
constexpr Vec2 kTrackSize{260, 124};
constexpr Vec2 kKnobSize{112, 112};
constexpr Vec2 kWideButton{460, 124};

engine::Sprite kitSprite(const GameObject& object, const char* name) {
    return object.engine().sprites().find(name);
}

void routeTo(engine::AudioSource& source, const char* group) {
    if (auto* g = engine::AudioMixer::of(source.engine()).group(group)) source.setOutputGroup(g);
}

// A button whose action is a button handler of type T (added after its click sound).
template <class T>
T* handlerButton(Transform& parent, const std::string& name, const ui::TextKey& text, Vec2 position,
                 Vec2 size, const std::string& sprite) {
    engine::Button* b = ui::button(parent, name, text, position, size, {}, sprite);
    addClickSound(b->gameObject());
    return b->gameObject().addComponent<T>();
}

void settingsRow(Transform& parent, const std::string& name, const ui::TextKey& text, SettingsType type,
                 float y) {
    ui::label(parent, name + "Label", text, style::kTextHeading, {-170, y}, {420, 110}, style::kTextLight,
              true)
        ->setAlignment(engine::TextAlign::Left);
    engine::Image* track =
        ui::image(parent, name + "Switch", {220, y}, kTrackSize, Color::white(), "ui/switch/track_on");
    GameObject& switchObject = track->gameObject();
    switchObject.addComponent<engine::Button>();
    addClickSound(switchObject);
    engine::Image* knob =
        ui::image(track->transform(), "Knob", {70, 0}, kKnobSize, Color::white(), "ui/switch/knob");
    knob->setRaycastTarget(false);

    auto* toggle = switchObject.addComponent<Options::SettingsToggleButton>();
    toggle->settingsType = type;
    toggle->background = track->handle<engine::Image>();
    toggle->handleImage = knob->handle<engine::Image>();
    toggle->bgOnSprite = kitSprite(switchObject, "ui/switch/track_on");
    toggle->bgOffSprite = kitSprite(switchObject, "ui/switch/track_off");
    toggle->handleOnSprite = kitSprite(switchObject, "ui/switch/knob");
    toggle->handleOffSprite = kitSprite(switchObject, "ui/switch/knob");
    toggle->handle = knob->gameObject().handle();
}

} // namespace

void addClickSound(GameObject& button) {
    auto* source = button.addComponent<engine::AudioSource>();
    routeTo(*source, Tesk::Sound::kSfxGroup);
    auto* controller = button.addComponent<AudioController>();
    controller->audioType = SettingsType::Sound;
    controller->ApplySetting();
    button.addComponent<KitClip>()->clipName = "sfx/click";
}

GameObject* addMusic(engine::Engine& engine, const std::string& clipName) {
    GameObject* music = engine.createObject("Music");
    auto* source = music->addComponent<engine::AudioSource>();
    source->setLoop(true);
    routeTo(*source, Tesk::Sound::kMusicGroup);
    music->addComponent<AudioController>()->audioType = SettingsType::Music;
    auto* clip = music->addComponent<KitClip>();
    clip->clipName = clipName;
    clip->playWhenLoaded = true;
    return music;
}

engine::Button* addOptionsButton(Transform& parent, Vec2 position) {
    engine::Image* gear =
        ui::image(parent, "OptionsButton", position, {140, 140}, Color::white(), "ui/options");
    GameObject& o = gear->gameObject();
    auto* b = o.addComponent<engine::Button>();
    addClickSound(o);
    o.addComponent<Options::OpenOptionsButton>();
    return b;
}

Options::OptionsPanel* buildOptionsPanel(engine::Engine& engine, bool inBattle) {
    GameObject* canvas = ui::canvas(engine, "OptionsCanvas", kOptionsCanvasOrder);
    GameObject* panelObject = engine.createObject("OptionsPanel", &canvas->transform());
    ui::stretch(panelObject->rectTransform());
    panelObject->setActive(false);

    // Hidden from the start, so the closed panel never shows for a frame.
    engine::Image* dimmer =
        ui::image(panelObject->transform(), "Dimmer", {0, 0}, {0, 0},
                  Color{Options::OptionsPanel::kDimmerGrey, Options::OptionsPanel::kDimmerGrey,
                        Options::OptionsPanel::kDimmerGrey, 0});
    ui::stretch(dimmer->transform());
    dimmer->gameObject().setActive(false);

    engine::Image* window =
        ui::image(dimmer->transform(), "Window", {0, 0}, kWindowSize, Color::white(), "ui/panel/dark", true);
    Transform& w = window->transform();
    ui::label(w, "Title", ui::loc("options_title"), style::kTextTitle, {0, 480}, {800, 130}, style::kTextGold,
              true);

    GameObject* settings = ui::rectObject(w, "Settings", {0, 0}, kWindowSize);
    Transform& s = settings->transform();
    settingsRow(s, "Music", ui::loc("options_music"), SettingsType::Music, 340);
    settingsRow(s, "Sound", ui::loc("options_sound"), SettingsType::Sound, 210);
    settingsRow(s, "Vibration", ui::loc("options_vibration"), SettingsType::Vibration, 80);
    services::addNoAdsButton(s, {0, -50}, {600, 124});

    GameObject* about = ui::rectObject(w, "About", {0, 0}, kWindowSize);
    Transform& a = about->transform();
    ui::label(a, "Text", ui::loc("about_line1"), style::kTextBody, {0, 240}, {780, 70}, style::kTextLight);
    ui::label(a, "Text2", ui::loc("about_line2"), style::kTextBody, {0, 170}, {780, 70}, style::kTextLight);
    auto* back = handlerButton<Options::ChangePanelButton>(a, "BackButton", ui::loc("button_back"), {0, -170},
                                                           kWideButton, "ui/button/blue");
    back->panelToHide = about->handle();
    back->panelToShow = settings->handle();
    about->setActive(false);

    auto* toAbout = handlerButton<Options::ChangePanelButton>(s, "AboutButton", ui::loc("options_about"),
                                                              {0, -185}, kWideButton, "ui/button/blue");
    toAbout->panelToHide = settings->handle();
    toAbout->panelToShow = about->handle();

    if (inBattle)
        handlerButton<Options::LeaveButton>(w, "LeaveButton", ui::loc("options_main_menu"), {0, -320},
                                            kWideButton, "ui/button/orange");

    auto* panel = panelObject->addComponent<Options::OptionsPanel>();
    panel->backgroundImage = dimmer->handle<engine::Image>();
    panel->contentHolder = window->gameObject().handle();
    auto* close = handlerButton<Options::CloseOptionsButton>(w, "CloseButton", ui::loc("options_close"),
                                                             {0, -460}, kWideButton, "ui/button/green");
    close->panel = panel->handle<Options::OptionsPanel>();
    panelObject->addComponent<Options::OptionsKey>()->panel = panel->handle<Options::OptionsPanel>();
    panelObject->setActive(true);
    return panel;
}

} // namespace content::options
