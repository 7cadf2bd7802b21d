// Every localized label of the boot screen, the menu and the battle, in every language, fits its box:
// measured with the game's own fonts at the label's size against its width on the reference layout (button
// labels keep clear of the rounded ends).
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/boosters/booster_config.h"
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
#include "engine/ui/text.h"
#include "framework/localization/localization.h"
#include "framework/localization/localized_string.h"
#include "game/slot_machine/slot_game.h"
#include "game_engine.h"

namespace {

constexpr float kReferenceWidth = 1080;
// Share of a button's width its label may take.
constexpr float kButtonLabelShare = 0.88f;

float referenceWidth(const engine::Transform& t) {
    if (t.gameObject().getComponent<engine::Canvas>() || !t.parent()) return kReferenceWidth;
    const float parent = referenceWidth(*t.parent());
    if (!t.isRect()) return parent;
    const auto& r = static_cast<const engine::RectTransform&>(t);
    return (r.anchorMax().x - r.anchorMin().x) * parent + r.sizeDelta().x;
}

class Fonts {
public:
    Fonts() { ready_ = TTF_Init() == 0; }
    ~Fonts() {
        for (auto& [key, font] : fonts_)
            if (font) TTF_CloseFont(font);
        if (ready_) TTF_Quit();
    }
    bool ready() const { return ready_; }
    int width(const std::string& text, int size, bool bold) {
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

struct Label {
    std::string path;
    std::string key;
    bool useToken;
    std::vector<Tesk::TextArg> args;
    float fontSize;
    bool bold;
    float limit;
};

void collect(const engine::GameObject& o, const std::string& path, std::vector<Label>& out) {
    const std::string here = path.empty() ? o.name() : path + "/" + o.name();
    auto* localized = o.getComponent<Tesk::LocalizedString>();
    auto* text = o.getComponent<engine::Text>();
    if (localized && text && !localized->_key.empty()) {
        float limit = referenceWidth(o.transform());
        const engine::Transform* parent = o.transform().parent();
        if (parent && parent->gameObject().getComponent<engine::Button>()) limit *= kButtonLabelShare;
        out.push_back({here, localized->_key, localized->_useToken, localized->_args, text->fontSize(),
                       text->bold(), limit});
    }
    for (size_t i = 0; i < o.transform().childCount(); ++i)
        collect(o.transform().child(i).gameObject(), here, out);
}

// The upgrade page writes its slots' texts when it is shown: each with the texts it may take.
void collectUpgradeSlots(const engine::GameObject& o, const std::string& path, std::vector<Label>& out) {
    const std::string here = path.empty() ? o.name() : path + "/" + o.name();
    if (auto* text = o.getComponent<engine::Text>(); text && here.find("UpgradePage/") != std::string::npos) {
        const float limit = referenceWidth(o.transform());
        const auto& upgrades = content::loadMagicUpgrades();
        const int step = std::max(
            {upgrades.commonDamagePerLevel, upgrades.rareDamagePerLevel, upgrades.legendaryDamagePerLevel});
        if (o.name() == "Amount")
            out.push_back({here,
                           "upgrade_damage",
                           false,
                           {Tesk::TextArg::plain(std::to_string(step))},
                           text->fontSize(),
                           text->bold(),
                           limit});
        if (o.name() == "Opens")
            for (const char* key : {"upgrade_opens_rare", "upgrade_opens_legendary"})
                out.push_back({here, key, false, {}, text->fontSize(), text->bold(), limit});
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
        const float limit = referenceWidth(o.transform());
        auto add = [&](const char* key, std::vector<TextArg> args) {
            out.push_back({here, key, false, std::move(args), text->fontSize(), text->bold(), limit});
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

TEST(TextFit, EveryLocalizedLabelFitsItsBoxInEveryLanguage) {
    Fonts fonts;
    ASSERT_TRUE(fonts.ready());
    const auto dir = std::filesystem::temp_directory_path() / ("spellreel-fit-" + std::to_string(::getpid()));
    engine::Preferences::openShared(std::make_shared<engine::MemoryFileStore>(), dir);
    {
        app_testing::GameEngine game;
        engine::Engine& engine = game.engine;
        engine.loadScene(content::kBootScene);

        std::vector<Label> labels;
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
                collect(*root, "", labels);
                collectUpgradeSlots(*root, "", labels);
                collectResultLines(*root, "", labels);
            }
        }
        // Every booster of the catalogue on its card, whether the draw offered it or not.
        engine::GameObject* cards = engine.createObject("BoosterCards");
        cards->rectTransform();
        cards->addComponent<engine::Canvas>();
        const content::BoosterCatalogue catalogue = content::loadBoosters();
        // A reel of every element, so that the magic cards show their slots and their casts.
        Zor::SlotGame* slots = nullptr;
        for (const auto& root : engine.roots())
            if (!slots) slots = root->getComponentInChildren<Zor::SlotGame>(true);
        ASSERT_NE(slots, nullptr);
        for (auto c : {GameAssets::Scripts::MagicClass::Air, GameAssets::Scripts::MagicClass::Fire,
                       GameAssets::Scripts::MagicClass::Lightning, GameAssets::Scripts::MagicClass::Water})
            slots->SetReelCount(int(slots->Reels.size()) + 1, c);
        for (const auto& booster : catalogue.holder->boostersList) {
            booster->GetUpgradedSlots(*slots);
            engine::GameObject* card = booster->CardTemplate().instantiate(engine, &cards->transform());
            card->setName(booster->id);
            card->getComponent<GameAssets::Scripts::Boosters::ConcreteChoiceView>()->ChangeView(*booster);
        }
        collect(*cards, "", labels);
        ASSERT_TRUE(Tesk::Localization::ready());
        ASSERT_GT(labels.size(), 10u);

        for (Tesk::Language language : {Tesk::Language::RU, Tesk::Language::EN, Tesk::Language::TR}) {
            Tesk::Localization::SetLanguage(language);
            for (const Label& l : labels) {
                const std::string text = l.args.empty() ? Tesk::Localization::GetString(l.key, l.useToken)
                                                        : Tesk::Localization::Compose(l.key, l.args);
                const int width = fonts.width(text, int(l.fontSize + 0.5f), l.bold);
                EXPECT_GE(width, 0) << l.path;
                EXPECT_LE(float(width), l.limit)
                    << Tesk::ToString(language) << " " << l.path << " (" << l.key << "): \"" << text
                    << "\" is " << width << " px wide, its box allows " << l.limit;
            }
        }
    }
    engine::Preferences::closeShared();
}
