// Every label of the boot screen, the menu and the battle (hidden panels and windows included), in every
// language, fits its box: measured with the game's own fonts at the label's size against its width on the
// reference layout (button labels keep clear of the rounded ends). A translated label is measured with its
// text in the language; a plain one with the text it holds in a game started in that language.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "content/boosters/booster_config.h"
#include "content/composition/composition.h"
#include "content/localization/localization_setup.h"
#include "content/scenes/scenes.h"
#include "content/slot/slot_config.h"
#include "content/style/style.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/prefs/memory_file_store.h"
#include "engine/prefs/preferences.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_dispatcher.h"
#include "engine/ui/text.h"
#include "framework/localization/localization.h"
#include "framework/localization/localized_string.h"
#include "game/slot_machine/slot_game.h"
#include "game_engine.h"

namespace {

// Matches the screen width the test gives to engine::Screen, so limits are in the same units as
// the layout.
constexpr float kReferenceWidth = 1080;
// Share of a button's width its label may take.
constexpr float kButtonLabelShare = 0.88f;

// Works out a width by climbing to the nearest canvas or root, then applying each rectangle's
// anchors on the way back. Anchors 0 to 1 with a sizeDelta of -80 under a canvas give 1 * 1080 -
// 80 = 1000. Equal anchors give just the sizeDelta, whatever the parent's width.
float referenceWidth(const engine::Transform& t) {
    if (t.gameObject().getComponent<engine::Canvas>() || !t.parent()) return kReferenceWidth;
    const float parent = referenceWidth(*t.parent());
    // A plain transform has no width of its own and hands its parent's down. The cast below relies
    // on this check.
    if (!t.isRect()) return parent;
    const auto& r = static_cast<const engine::RectTransform&>(t);
    return (r.anchorMax().x - r.anchorMin().x) * parent + r.sizeDelta().x;
}

// Keeps each opened font by size and weight, as the same few are asked for again for every label
// and language.
class Fonts {
public:
    Fonts() { ready_ = TTF_Init() == 0; }
    ~Fonts() {
        // Fonts have to be closed while SDL_ttf is still running, so this comes before TTF_Quit.
        // An entry is null if its font failed to open.
        for (auto& [key, font] : fonts_)
            if (font) TTF_CloseFont(font);
        if (ready_) TTF_Quit();
    }
    bool ready() const { return ready_; }
    // Returns -1 when the font cannot be opened or the text cannot be measured, which keeps
    // failure apart from 0, the width of an empty text.
    int width(const std::string& text, int size, bool bold) {
        // A reference into the map, so the font opened on the next line is stored for later calls.
        // A failed open leaves null and is tried again next time.
        TTF_Font*& font = fonts_[{size, bold}];
        if (!font) font = TTF_OpenFont(bold ? content::style::kFontBold : content::style::kFontRegular, size);
        int w = 0, h = 0;
        if (!font || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return -1;
        return w;
    }

private:
    bool ready_ = false;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
};

// An object's rectangle on the reference layout, from its anchors, size and position (hidden
// objects are not laid out by the engine).
engine::Rect referenceRect(const engine::Transform& t) {
    if (t.gameObject().getComponent<engine::Canvas>() || !t.parent()) return {0, 0, kReferenceWidth, 1920};
    const engine::Rect p = referenceRect(*t.parent());
    if (!t.isRect()) return p;
    const engine::Vec2 lo{p.x + t.anchorMin().x * p.width, p.y + t.anchorMin().y * p.height};
    const engine::Vec2 hi{p.x + t.anchorMax().x * p.width, p.y + t.anchorMax().y * p.height};
    const engine::Vec2 size = hi - lo + t.sizeDelta();
    const engine::Vec2 at{lo.x + (hi.x - lo.x) * t.pivot().x + t.anchoredPosition().x,
                          lo.y + (hi.y - lo.y) * t.pivot().y + t.anchoredPosition().y};
    return {at.x - t.pivot().x * size.x, at.y - t.pivot().y * size.y, size.x, size.y};
}

// The rectangle of the window frame (a panel picture of a window's size) an object is drawn in.
std::optional<engine::Rect> frameOf(const engine::Transform& t, engine::Sprite panel) {
    constexpr float kWindow = 400;
    for (const engine::Transform* p = t.parent(); p; p = p->parent())
        if (auto* image = p->gameObject().getComponent<engine::Image>(); image && image->sprite() == panel) {
            const engine::Rect r = referenceRect(*p);
            if (r.width >= kWindow && r.height >= kWindow) return r;
            return std::nullopt;
        }
    return std::nullopt;
}

// Whether `r` lies inside the frame less its rim (its outline and inner line).
bool insideFrame(const engine::Rect& r, const engine::Rect& f) {
    constexpr float kRim = 40;
    return r.x >= f.x + kRim - 0.5f && r.y >= f.y + kRim - 0.5f &&
           r.x + r.width <= f.x + f.width - kRim + 0.5f && r.y + r.height <= f.y + f.height - kRim + 0.5f;
}

std::string describe(const engine::Rect& r) {
    std::ostringstream out;
    out << "(" << int(r.x) << ", " << int(r.y) << ") " << int(r.width) << "x" << int(r.height);
    return out.str();
}

struct Label {
    std::string path;
    std::string key; // empty for a plain text
    bool useToken;
    std::string text; // a plain text's own
    float fontSize;
    bool bold;
    float limit;
    engine::TextAlign align;
    engine::Rect box;
    std::optional<engine::Rect> frame;
    std::optional<engine::Rect> button; // when it is a button's label
    std::vector<Tesk::TextArg> args;    // the values a composed text is shown with
};

struct ButtonPlace {
    std::string path;
    engine::Rect rect;
    engine::Rect frame;
};

// Every label, and every button inside a window, depth first.
void collect(const engine::GameObject& o, const std::string& path, engine::Sprite panel,
             std::vector<Label>& out, std::vector<ButtonPlace>& buttons) {
    const std::string here = path.empty() ? o.name() : path + "/" + o.name();
    auto* localized = o.getComponent<Tesk::LocalizedString>();
    auto* text = o.getComponent<engine::Text>();
    const bool translated = localized && !localized->_key.empty();
    if (text && (translated || !text->text().empty())) {
        float limit = referenceWidth(o.transform());
        const engine::Transform* parent = o.transform().parent();
        std::optional<engine::Rect> button;
        if (parent && parent->gameObject().getComponent<engine::Button>()) {
            limit *= kButtonLabelShare;
            button = referenceRect(*parent);
        }
        out.push_back({here, translated ? localized->_key : std::string(), translated && localized->_useToken,
                       translated ? std::string() : text->text(), text->fontSize(), text->bold(), limit,
                       text->alignment(), referenceRect(o.transform()), frameOf(o.transform(), panel), button,
                       translated ? localized->_args : std::vector<Tesk::TextArg>{}});
    }
    if (o.getComponent<engine::Button>())
        if (auto frame = frameOf(o.transform(), panel))
            buttons.push_back({here, referenceRect(o.transform()), *frame});
    for (size_t i = 0; i < o.transform().childCount(); ++i)
        collect(o.transform().child(i).gameObject(), here, panel, out, buttons);
}

// A text a screen writes when it is shown, with the key and values it may take.
Label written(const engine::GameObject& o, const std::string& here, const engine::Text& text, std::string key,
              std::vector<Tesk::TextArg> args) {
    return {here,
            std::move(key),
            false,
            std::string(),
            text.fontSize(),
            text.bold(),
            referenceWidth(o.transform()),
            text.alignment(),
            referenceRect(o.transform()),
            std::nullopt,
            std::nullopt,
            std::move(args)};
}

// The upgrade page writes its slots' texts when it is shown: each with the texts it may take.
void collectUpgradeSlots(const engine::GameObject& o, const std::string& path, std::vector<Label>& out) {
    const std::string here = path.empty() ? o.name() : path + "/" + o.name();
    if (auto* text = o.getComponent<engine::Text>(); text && here.find("UpgradePage/") != std::string::npos) {
        const auto& upgrades = content::loadMagicUpgrades();
        const int step = std::max(
            {upgrades.commonDamagePerLevel, upgrades.rareDamagePerLevel, upgrades.legendaryDamagePerLevel});
        if (o.name() == "Amount")
            out.push_back(
                written(o, here, *text, "upgrade_damage", {Tesk::TextArg::plain(std::to_string(step))}));
        if (o.name() == "Opens")
            for (const char* key : {"upgrade_opens_rare", "upgrade_opens_legendary"})
                out.push_back(written(o, here, *text, key, {}));
    }
    for (size_t i = 0; i < o.transform().childCount(); ++i)
        collectUpgradeSlots(o.transform().child(i).gameObject(), here, out);
}

// The result panels write their lines when they open: each line with every text it may take,
// at the longest location name and the largest numbers.
void collectResultLines(const engine::GameObject& o, const std::string& path, std::vector<Label>& out) {
    const std::string here = path.empty() ? o.name() : path + "/" + o.name();
    auto* text = o.getComponent<engine::Text>();
    if (text && here.rfind("ResultsCanvas/", 0) == 0 && o.name().rfind("Info", 0) == 0) {
        using Tesk::TextArg;
        auto add = [&](const char* key, std::vector<TextArg> args) {
            out.push_back(written(o, here, *text, key, std::move(args)));
        };
        for (const char* location : {"location_meadow", "location_desert", "location_ice_cave"})
            for (const char* key : {"result_level_done", "result_next_open", "result_level_lost"})
                add(key, {TextArg::key(location), TextArg::plain("12")});
        for (const auto& m : content::loadMagicDefinitions()) {
            std::string name = "magic_";
            for (char c : m.kind)
                name += char(std::tolower(static_cast<unsigned char>(c)));
            add("result_try_damage", {TextArg::key(name), TextArg::plain("20"), TextArg::plain("20035")});
            add("result_try_open", {TextArg::key(name), TextArg::plain("2500")});
        }
        add("result_save_up", {});
    }
    for (size_t i = 0; i < o.transform().childCount(); ++i)
        collectResultLines(o.transform().child(i).gameObject(), here, out);
}

} // namespace

class TextFit : public testing::TestWithParam<Tesk::Language> {
protected:
    ~TextFit() override { content::setLanguageChoice({}); }
};

TEST_P(TextFit, EveryLabelFitsItsBox) {
    const Tesk::Language language = GetParam();
    content::setLanguageChoice({"C", language});
    Fonts fonts;
    ASSERT_TRUE(fonts.ready());
    const auto dir = std::filesystem::temp_directory_path() / ("spellreel-fit-" + std::to_string(::getpid()));
    engine::Preferences::openShared(std::make_shared<engine::MemoryFileStore>(), dir);
    {
        app_testing::GameEngine game;
        engine::Engine& engine = game.engine;
        engine.loadScene(content::kBootScene);

        const engine::Sprite panel = engine.sprites().find("ui/panel/dark");
        std::vector<Label> labels;
        std::vector<ButtonPlace> buttons;
        // The boot loads the menu by itself.
        for (int scene : {content::kBootScene, content::kMainMenuScene, content::kBattleScene}) {
            if (scene == content::kBattleScene) engine.loadScene(scene);
            // The limit only ends a stuck boot; it is no measure of speed.
            for (int frame = 0; frame < 600 && engine.activeScene() != scene; ++frame)
                engine.frame(1.f / 60.f);
            ASSERT_EQ(engine.activeScene(), scene);
            // The battle opens with the booster choice: its cards are made a moment later.
            auto cardsShown = [&] {
                for (const auto& root : engine.roots())
                    if (root->name() == "ChoiceScreen" && root->transform().find("Panel/Cards/Card0"))
                        return true;
                return false;
            };
            for (int frame = 0; scene == content::kBattleScene && frame < 600 && !cardsShown(); ++frame)
                engine.frame(1.f / 60.f);
            if (scene == content::kBattleScene) {
                EXPECT_TRUE(cardsShown());
            }
            for (const auto& root : engine.roots()) {
                collect(*root, "", panel, labels, buttons);
                collectUpgradeSlots(*root, "", labels);
                collectResultLines(*root, "", labels);
            }
        }
        // A reel of every element, so that the magic cards show their slots and their casts.
        Zor::SlotGame* slots = nullptr;
        for (const auto& root : engine.roots())
            if (!slots) slots = root->getComponentInChildren<Zor::SlotGame>(true);
        ASSERT_NE(slots, nullptr);
        for (auto c : {GameAssets::Scripts::MagicClass::Air, GameAssets::Scripts::MagicClass::Fire,
                       GameAssets::Scripts::MagicClass::Lightning, GameAssets::Scripts::MagicClass::Water})
            slots->SetReelCount(int(slots->Reels.size()) + 1, c);
        // Every booster of the catalogue on its card, whether the draw offered it or not.
        engine::GameObject* cards = engine.createObject("BoosterCards");
        cards->rectTransform();
        cards->addComponent<engine::Canvas>();
        const content::BoosterCatalogue catalogue = content::loadBoosters();
        for (const auto& booster : catalogue.holder->boostersList) {
            engine::GameObject* card = booster->CardTemplate().instantiate(engine, &cards->transform());
            card->setName(booster->id);
            booster->GetUpgradedSlots(*slots);
            card->getComponent<GameAssets::Scripts::Boosters::ConcreteChoiceView>()->ChangeView(*booster);
        }
        collect(*cards, "", panel, labels, buttons);
        ASSERT_TRUE(Tesk::Localization::ready());
        ASSERT_EQ(Tesk::Localization::currentLanguage(), language);
        ASSERT_GT(labels.size(), 10u);

        for (const Label& l : labels) {
            const std::string text = l.key.empty()    ? l.text
                                     : l.args.empty() ? Tesk::Localization::GetString(l.key, l.useToken)
                                                      : Tesk::Localization::Compose(l.key, l.args);
            const int width = fonts.width(text, int(l.fontSize + 0.5f), l.bold);
            EXPECT_GE(width, 0) << l.path;
            EXPECT_LE(float(width), l.limit)
                << Tesk::ToString(language) << " " << l.path << " (" << (l.key.empty() ? "plain" : l.key)
                << "): \"" << text << "\" is " << width << " px wide, its box allows " << l.limit;
            if (l.box.width <= 0 || width <= 0) continue;
            float left = l.box.x + (l.box.width - float(width)) / 2;
            if (l.align == engine::TextAlign::Left) left = l.box.x;
            if (l.align == engine::TextAlign::Right) left = l.box.x + l.box.width - float(width);
            const engine::Rect drawn{left, l.box.y + (l.box.height - l.fontSize) / 2, float(width),
                                     l.fontSize};
            // A button's label, wherever its box sits, keeps clear of the button's rounded ends.
            if (l.button) {
                const float end = l.button->width * (1 - kButtonLabelShare) / 2;
                EXPECT_TRUE(drawn.x >= l.button->x + end - 0.5f &&
                            drawn.x + drawn.width <= l.button->x + l.button->width - end + 0.5f)
                    << Tesk::ToString(language) << " " << l.path << ": \"" << text << "\" at "
                    << describe(drawn) << " runs past its button " << describe(*l.button);
            }
            // Inside a window, the drawn text keeps within the frame's rim.
            if (!l.frame) continue;
            EXPECT_TRUE(insideFrame(drawn, *l.frame))
                << Tesk::ToString(language) << " " << l.path << ": \"" << text << "\" at " << describe(drawn)
                << " crosses its window's frame " << describe(*l.frame);
        }
        for (const ButtonPlace& b : buttons)
            EXPECT_TRUE(insideFrame(b.rect, b.frame)) << b.path << " at " << describe(b.rect)
                                                      << " overlaps its window's frame " << describe(b.frame);
    }
    engine::Preferences::closeShared();
}

INSTANTIATE_TEST_SUITE_P(Languages, TextFit,
                         testing::Values(Tesk::Language::RU, Tesk::Language::EN, Tesk::Language::TR),
                         [](const testing::TestParamInfo<Tesk::Language>& p) {
                             return Tesk::ToString(p.param);
                         });
