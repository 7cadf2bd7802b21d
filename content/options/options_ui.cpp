/*
 * Builds the options window from kit pictures, labels and buttons, and leaves its behaviour to the
 * components attached to them. Each builder adds a component first and fills in its fields
 * afterwards, linking objects to one another by handle. Heights are counted from the window's top
 * edge down and become offsets from its centre once the window's height is known. The panel's
 * object is inactive while its parts are put together and is switched on last, when those links
 * are in place.
 */
#include "content/options/options_ui.h"

#include <utility>

#include "content/options/kit_clip.h"
#include "content/services/ad_offer_ui.h"
#include "content/style/style.h"
#include "content/ui/ui_builder.h"
#include "engine/assets/sprite.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"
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

constexpr float kWindowWidth = 860;
// From the window's top edge down: title, the three settings, no ads, about, the battle's
// leave button, close. The window ends a margin below its last button, so the menu's (which
// has no leave button) has no empty gap, and the buttons keep clear of the frame at any size.
constexpr float kTitleFromTop = 110;
constexpr float kFirstRowFromTop = 250;
// Rows with a 124-high switch keep 6 units between them at this step; buttons of the same height,
// 135 apart, keep 11.
constexpr float kRowStep = 130;
constexpr float kButtonStep = 135;
// Counted from the close button's lower edge, not its centre, so the window's height also includes
// half a button.
constexpr float kBottomMargin = 150;
constexpr Vec2 kTrackSize{260, 124};
constexpr Vec2 kKnobSize{112, 112};
constexpr Vec2 kWideButton{460, 124};
constexpr Vec2 kLanguageButton{250, 110};

engine::Sprite kitSprite(const GameObject& object, const char* name) {
    return object.engine().sprites().find(name);
}

void routeTo(engine::AudioSource& source, const char* group) {
    // If the mixer has no such group, the source keeps the output it had.
    if (auto* g = engine::AudioMixer::of(source.engine()).group(group)) source.setOutputGroup(g);
}

// A button whose action is a button handler of type T (added after its click sound).
template <class T>
T* handlerButton(Transform& parent, const std::string& name, const ui::TextKey& text, Vec2 position,
                 Vec2 size, const std::string& sprite) {
    // The callback stays empty because T, on the same object, handles the press. T is returned so
    // that the caller can fill in its fields.
    engine::Button* b = ui::button(parent, name, text, position, size, {}, sprite);
    addClickSound(b->gameObject());
    return b->gameObject().addComponent<T>();
}

void settingsRow(Transform& parent, const std::string& name, const ui::TextKey& text, SettingsType type,
                 float y) {
    // Well inside the window's inner frame line, which sits further in at small window sizes.
    ui::label(parent, name + "Label", text, style::kTextHeading, {-140, y}, {400, 110}, style::kTextLight,
              true)
        ->setAlignment(engine::TextAlign::Left);
    engine::Image* track =
        ui::image(parent, name + "Switch", {220, y}, kTrackSize, Color::white(), "ui/switch/track_on");
    GameObject& switchObject = track->gameObject();
    switchObject.addComponent<engine::Button>();
    addClickSound(switchObject);
    // The 112-wide knob, centred 70 right of the track's middle, reaches 70 + 56 = 126, just
    // inside the track's edge at 130.
    engine::Image* knob =
        ui::image(track->transform(), "Knob", {70, 0}, kKnobSize, Color::white(), "ui/switch/knob");
    // The button sits on the track, so the knob on top of it must let presses through.
    knob->setRaycastTarget(false);

    auto* toggle = switchObject.addComponent<Options::SettingsToggleButton>();
    toggle->settingsType = type;
    toggle->background = track->handle<engine::Image>();
    toggle->handleImage = knob->handle<engine::Image>();
    toggle->bgOnSprite = kitSprite(switchObject, "ui/switch/track_on");
    toggle->bgOffSprite = kitSprite(switchObject, "ui/switch/track_off");
    // Both states use the same knob picture; of the two images only the track changes its sprite.
    toggle->handleOnSprite = kitSprite(switchObject, "ui/switch/knob");
    toggle->handleOffSprite = kitSprite(switchObject, "ui/switch/knob");
    toggle->handle = knob->gameObject().handle();
}

} // namespace

void addClickSound(GameObject& button) {
    auto* source = button.addComponent<engine::AudioSource>();
    routeTo(*source, Tesk::Sound::kSfxGroup);
    auto* controller = button.addComponent<AudioController>();
    // Set before ApplySetting, which takes no argument and so depends on what the controller
    // already holds.
    controller->audioType = SettingsType::Sound;
    controller->ApplySetting();
    button.addComponent<KitClip>()->clipName = "sfx/click";
}

GameObject* addMusic(engine::Engine& engine, const std::string& clipName) {
    GameObject* music = engine.createObject("Music");
    auto* source = music->addComponent<engine::AudioSource>();
    source->setLoop(true);
    routeTo(*source, Tesk::Sound::kMusicGroup);
    // The setting type has to match the mixer group above, as it does for clicks (Sound with the
    // effects group); otherwise the wrong switch would rule this source.
    music->addComponent<AudioController>()->audioType = SettingsType::Music;
    auto* clip = music->addComponent<KitClip>();
    clip->clipName = clipName;
    clip->playWhenLoaded = true;
    return music;
}

// Nothing here refers to the panel, so the gear can be added before the panel exists, as both the
// menu and the battle do.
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
    // Keeps the components below from starting half configured, since their fields are filled in
    // only after they are added.
    panelObject->setActive(false);

    // Hidden from the start, so the closed panel never shows for a frame.
    engine::Image* dimmer =
        ui::image(panelObject->transform(), "Dimmer", {0, 0}, {0, 0},
                  Color{Options::OptionsPanel::kDimmerGrey, Options::OptionsPanel::kDimmerGrey,
                        Options::OptionsPanel::kDimmerGrey, 0});
    ui::stretch(dimmer->transform());
    dimmer->gameObject().setActive(false);

    // Rows from the top edge down; the "no ads" button only where a store sells it, the
    // leave button only in battle.
    const bool sellsNoAds = services::storeSellsNoAds();
    const float languageFromTop = kFirstRowFromTop + 3 * kRowStep;
    const float noAdsFromTop = languageFromTop + kButtonStep;
    const float aboutFromTop = noAdsFromTop + (sellsNoAds ? kButtonStep : 0);
    const float leaveFromTop = aboutFromTop + kButtonStep;
    // Without a leave button, close takes its slot. Where "no ads" is not sold, the menu has about
    // at 775 and close at 910, while a battle has leave at 910 and close at 1045. Where it is
    // sold, these all move down by 135.
    const float closeFromTop = leaveFromTop + (inBattle ? kButtonStep : 0);
    // With close at 910 the height is 910 + 62 + 150 = 1122, so the top edge is at 561 and the
    // first row, 250 below it, gets y = 311.
    const Vec2 windowSize{kWindowWidth, closeFromTop + kWideButton.y / 2 + kBottomMargin};
    const float top = windowSize.y / 2;
    auto row = [top](float fromTop) { return top - fromTop; };

    // A child of the dimmer, so it stays hidden for as long as the dimmer is inactive.
    engine::Image* window =
        ui::image(dimmer->transform(), "Window", {0, 0}, windowSize, Color::white(), "ui/panel/dark", true);
    Transform& w = window->transform();

    // The settings and about pages both have the window's size and centre, so row() gives the
    // right height on either.
    GameObject* settings = ui::rectObject(w, "Settings", {0, 0}, windowSize);
    Transform& s = settings->transform();
    ui::label(s, "Title", ui::loc("options_title"), style::kTextTitle, {0, row(kTitleFromTop)}, {800, 130},
              style::kTextGold, true);
    settingsRow(s, "Music", ui::loc("options_music"), SettingsType::Music, row(kFirstRowFromTop));
    settingsRow(s, "Sound", ui::loc("options_sound"), SettingsType::Sound, row(kFirstRowFromTop + kRowStep));
    settingsRow(s, "Vibration", ui::loc("options_vibration"), SettingsType::Vibration,
                row(kFirstRowFromTop + 2 * kRowStep));
    // The language switch, each language named in itself.
    const std::pair<Tesk::Language, const char*> languages[] = {{Tesk::Language::RU, "language_ru"},
                                                                {Tesk::Language::EN, "language_en"},
                                                                {Tesk::Language::TR, "language_tr"}};
    // The centres fall at x = -265, 0 and 265; buttons 250 wide leave gaps of 15 and span 780 of
    // the window's 860.
    for (int i = 0; i < 3; ++i) {
        auto* b = handlerButton<Options::LanguageButton>(
            s, std::string("Language") + Tesk::ToString(languages[i].first), ui::loc(languages[i].second),
            {float(i - 1) * 265, row(languageFromTop)}, kLanguageButton, "ui/button/grey");
        b->language = languages[i].first;
        if (auto* label = b->gameObject().getComponentInChildren<engine::Text>(true))
            label->setFontSize(style::kTextBody);
    }
    if (sellsNoAds) services::addNoAdsButton(s, {0, row(noAdsFromTop)}, {600, 124});

    GameObject* about = ui::rectObject(w, "About", {0, 0}, windowSize);
    Transform& a = about->transform();
    ui::label(a, "Title", ui::loc("options_about"), style::kTextTitle, {0, row(kTitleFromTop)}, {800, 130},
              style::kTextGold, true);
    ui::label(a, "Text", ui::loc("about_line1"), style::kTextBody, {0, row(kFirstRowFromTop + 60)}, {780, 70},
              style::kTextLight);
    ui::label(a, "Text2", ui::loc("about_line2"), style::kTextBody, {0, row(kFirstRowFromTop + 130)},
              {780, 70}, style::kTextLight);
    // At the same height as the about button on the settings page, so the two trade places when
    // the pages switch.
    auto* back = handlerButton<Options::ChangePanelButton>(
        a, "BackButton", ui::loc("button_back"), {0, row(aboutFromTop)}, kWideButton, "ui/button/blue");
    back->panelToHide = about->handle();
    back->panelToShow = settings->handle();
    // The pages overlap, so only one may be active at a time; the window begins with the settings.
    about->setActive(false);

    auto* toAbout = handlerButton<Options::ChangePanelButton>(
        s, "AboutButton", ui::loc("options_about"), {0, row(aboutFromTop)}, kWideButton, "ui/button/blue");
    toAbout->panelToHide = settings->handle();
    toAbout->panelToShow = about->handle();

    // Leave and close belong to the window rather than to a page, so they stay in view on both.
    if (inBattle)
        handlerButton<Options::LeaveButton>(w, "LeaveButton", ui::loc("options_main_menu"),
                                            {0, row(leaveFromTop)}, kWideButton, "ui/button/orange");

    // The panel and its key sit on the outer object, which is active even while the dimmer and
    // window are hidden.
    auto* panel = panelObject->addComponent<Options::OptionsPanel>();
    panel->backgroundImage = dimmer->handle<engine::Image>();
    panel->contentHolder = window->gameObject().handle();
    auto* close = handlerButton<Options::CloseOptionsButton>(
        w, "CloseButton", ui::loc("options_close"), {0, row(closeFromTop)}, kWideButton, "ui/button/green");
    close->panel = panel->handle<Options::OptionsPanel>();
    panelObject->addComponent<Options::OptionsKey>()->panel = panel->handle<Options::OptionsPanel>();
    // Must stay after the close button and the key have received their panel handles, so that they
    // start fully linked.
    panelObject->setActive(true);
    return panel;
}

} // namespace content::options
