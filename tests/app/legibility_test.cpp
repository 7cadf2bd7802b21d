// Every text a player sees on each screen of the game (and the developer keys' hint), in every
// language, reads at a glance on a 540×960 screen: at least 16 pixels to the em, and enough contrast with
// what borders its letters.
//
// How a text's contrast is measured: the frame is painted with the whole draw list and again
// without that one label. The pixels that differ are the text's ink (where nothing differs the
// text is hidden or empty and is not judged). Legibility depends on the edge between a letter
// and what surrounds it, so the pixels behind the text are taken as the ring of pixels touching
// the ink (which is where an outline or a plate sits when the text has one). Each ring
// pixel's contrast with the text colour is the usual relative-luminance ratio; nine pixels of
// ten must reach 4.5:1 (3:1 for bold text of 24 pixels and more), so a busy picture behind a
// few letters fails as well as a plain colour that is too close.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "content/scenes/scenes.h"
#include "content/ui/info_panel.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/prefs/memory_file_store.h"
#include "engine/prefs/preferences.h"
#include "engine/render/draw_list_builder.h"
#include "engine/ui/button.h"
#include "engine/ui/hit_test.h"
#include "engine/ui/image.h"
#include "framework/localization/localization.h"
#include "game/battle/result_panels.h"
#include "game/menus/main_menu/menu_pages.h"
#include "game/slot_machine/reel_timer.h"
#include "game_engine.h"
#include "platform/sdl/sdl_front_end.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;
constexpr float kMinEm = 16;
constexpr float kMinContrast = 4.5f, kMinContrastLargeBold = 3.f, kLargeBold = 24;
// Share of the ring around the letters that may fall short.
constexpr float kShortShare = 0.1f;

double channel(std::uint8_t c) {
    const double s = c / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
}
double luminance(platform::Rgba8 c) {
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}
double contrast(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

struct Finding {
    std::string screen, text;
    float em = 0;
    double contrast = 0, needed = 0;
};

class Frames {
public:
    Frames() {
        platform::FrontEndOptions o;
        o.headless = true;
        o.windowWidth = kWidth;
        o.windowHeight = kHeight;
        ready_ = fe_.init(o);
    }
    ~Frames() { fe_.shutdown(); }
    bool ready() const { return ready_; }

    platform::FrameImage paint(engine::Engine& engine, const engine::DrawList& list) {
        fe_.present(engine, list);
        return fe_.captureFrame();
    }
    const platform::Letterbox& box() const { return fe_.letterbox(); }

private:
    platform::SdlFrontEnd fe_;
    bool ready_ = false;
};

// Whether a later picture lies over the whole label: a dimmer or a panel in front of it. The
// layer in front is what the player reads; what shows through it is not judged.
bool covered(const engine::DrawList& list, size_t label) {
    const engine::Rect& r = list.items[label].dest;
    for (size_t j = label + 1; j < list.items.size(); ++j) {
        const engine::DrawItem& o = list.items[j];
        if (o.kind != engine::DrawItem::SolidRect && o.kind != engine::DrawItem::SpriteQuad) continue;
        if (o.rotation != 0) continue;
        if (o.dest.x <= r.x && o.dest.y <= r.y && o.dest.x + o.dest.width >= r.x + r.width &&
            o.dest.y + o.dest.height >= r.y + r.height)
            return true;
    }
    return false;
}

// Whether the label is one of the copies drawn under a later label as its outline: the same
// text a few pixels aside, just before it. Those are part of what the text stands on.
bool outlineOfNext(const engine::DrawList& list, size_t label) {
    const engine::DrawItem& a = list.items[label];
    for (size_t j = label + 1; j < list.items.size() && j <= label + 8; ++j) {
        const engine::DrawItem& b = list.items[j];
        if (b.kind == engine::DrawItem::Label && b.text == a.text && b.fontSize == a.fontSize &&
            b.bold == a.bold && !(b.color == a.color) && std::abs(b.dest.x - a.dest.x) <= 8 &&
            std::abs(b.dest.y - a.dest.y) <= 8)
            return true;
    }
    return false;
}

// Judges every label of the frame the engine shows now.
void judge(engine::Engine& engine, Frames& frames, const std::string& screen, std::vector<Finding>& out,
           int& judged) {
    const engine::DrawList list = engine::buildDrawList(engine, {float(kWidth), float(kHeight)});
    const platform::FrameImage full = frames.paint(engine, list);
    ASSERT_FALSE(full.empty());
    const auto& box = frames.box();
    for (size_t i = 0; i < list.items.size(); ++i) {
        const engine::DrawItem& item = list.items[i];
        if (item.kind != engine::DrawItem::Label || item.text.empty()) continue;
        if (outlineOfNext(list, i) || covered(list, i)) continue;
        engine::DrawList without = list;
        without.items.erase(without.items.begin() + long(i));
        const platform::FrameImage rest = frames.paint(engine, without);
        // Only the label's own rectangle (with room for the ring) can differ.
        const int x0 = std::max(0, box.x + int(std::floor(item.dest.x)) - 4);
        const int x1 = std::min(full.width, box.x + int(std::ceil(item.dest.x + item.dest.width)) + 4);
        const int y0 = std::max(0, box.y + box.height - int(std::ceil(item.dest.y + item.dest.height)) - 4);
        const int y1 = std::min(full.height, box.y + box.height - int(std::floor(item.dest.y)) + 4);
        if (x1 <= x0 || y1 <= y0) continue;
        const int w = x1 - x0, h = y1 - y0;
        std::vector<char> ink(size_t(w * h), 0);
        // The text's colour as drawn (through its own alpha and its canvas's tint): the ink
        // pixel that changed most, where a letter covers the pixel whole.
        int strongest = 0;
        platform::Rgba8 drawn;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const platform::Rgba8 a = full.at(x0 + x, y0 + y), b = rest.at(x0 + x, y0 + y);
                const int change = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
                if (change > 8) ink[size_t(y * w + x)] = 1;
                if (change > strongest) strongest = change, drawn = a;
            }
        if (strongest <= 8) continue; // hidden behind something, or nothing drawn
        ++judged;
        const double text = luminance(drawn);
        std::vector<double> ring;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (ink[size_t(y * w + x)]) continue;
                bool near = false;
                for (int dy = -1; dy <= 1 && !near; ++dy)
                    for (int dx = -1; dx <= 1 && !near; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        near = nx >= 0 && ny >= 0 && nx < w && ny < h && ink[size_t(ny * w + nx)];
                    }
                if (near) ring.push_back(contrast(text, luminance(rest.at(x0 + x, y0 + y))));
            }
        if (ring.empty()) continue;
        std::sort(ring.begin(), ring.end());
        const double measured = ring[size_t(double(ring.size()) * kShortShare)];
        const double needed = item.bold && item.fontSize >= kLargeBold ? kMinContrastLargeBold : kMinContrast;
        if (item.fontSize < kMinEm || measured < needed)
            out.push_back({screen, item.text, item.fontSize, measured, needed});
    }
}

engine::GameObject* findActive(engine::GameObject& o, const std::string& name) {
    if (!o.activeInHierarchy()) return nullptr;
    if (o.name() == name) return &o;
    for (size_t i = 0; i < o.transform().childCount(); ++i)
        if (auto* found = findActive(o.transform().child(i).gameObject(), name)) return found;
    return nullptr;
}
engine::GameObject* findActive(engine::Engine& engine, const std::string& name) {
    for (const auto& root : engine.roots())
        if (auto* found = findActive(*root, name)) return found;
    return nullptr;
}

void run(engine::Engine& engine, float seconds) {
    for (int f = 0; f < int(seconds * 60); ++f)
        engine.frame(1.f / 60.f);
}
// The frame limit only ends a stuck wait; it is no measure of speed.
bool runUntil(engine::Engine& engine, const std::function<bool()>& done) {
    for (int f = 0; f < 1200 && !done(); ++f)
        engine.frame(1.f / 60.f);
    return done();
}
bool click(engine::Engine& engine, const std::string& name) {
    engine::GameObject* o = findActive(engine, name);
    engine::Button* b = o ? o->getComponent<engine::Button>() : nullptr;
    if (!b) return false;
    b->click();
    return true;
}
void key(engine::Engine& engine, const std::string& name) {
    auto* input = engine.module<engine::Input>();
    input->feedKeyDown(name);
    engine.frame(1.f / 60.f);
    input->feedKeyUp(name);
    engine.frame(1.f / 60.f);
}

} // namespace

TEST(Legibility, EveryTextOnEveryScreenIsLargeAndContrastedEnoughInEveryLanguage) {
    Frames frames;
    ASSERT_TRUE(frames.ready());
    std::vector<Finding> findings;
    int judged = 0;
    std::vector<std::string> screens;
    for (Tesk::Language language : {Tesk::Language::RU, Tesk::Language::EN, Tesk::Language::TR}) {
        const auto dir = std::filesystem::temp_directory_path() /
                         ("spellreel-legible-" + std::to_string(::getpid()) + Tesk::ToString(language));
        engine::Preferences::openShared(std::make_shared<engine::MemoryFileStore>(), dir);
        {
            app_testing::GameEngine game(kWidth, kHeight, true);
            engine::Engine& engine = game.engine;
            ASSERT_TRUE(game.bootToMenu());
            Tesk::Localization::SetLanguage(language);
            const std::string lang = Tesk::ToString(language);
            auto look = [&](const std::string& screen) {
                // Panels and pages finish moving in (real-time tweens of a second at most).
                run(engine, 1.5f);
                judge(engine, frames, lang + " " + screen, findings, judged);
                screens.push_back(lang + " " + screen);
            };

            // The info panel opens over what a mouse hovers.
            auto hover = [&](const std::string& name) {
                engine::GameObject* o = findActive(engine, name);
                ASSERT_TRUE(o) << name;
                auto at = engine::screenPointOf(engine, *o);
                ASSERT_TRUE(at) << name;
                engine.module<engine::Input>()->feedPointerMove(*at);
            };
            look("battle page");
            // A new player's upgrade page opens after the first battle: shown here at once.
            engine::GameObject* upgradeIcon = findActive(engine, "UpgradeIcon");
            ASSERT_TRUE(upgradeIcon);
            upgradeIcon->getComponent<PageIcon>()->Choose();
            look("upgrade page");
            hover("CommonSlot");
            look("upgrade info");
            engine.module<engine::Input>()->feedPointerLeave();
            ASSERT_TRUE(click(engine, "BattleIcon"));
            ASSERT_TRUE(click(engine, "OptionsButton"));
            look("options");
            ASSERT_TRUE(click(engine, "CloseButton"));
            run(engine, 1);
            key(engine, "f12");
            ASSERT_TRUE(runUntil(engine, [&] { return findActive(engine, "DeveloperPanel") != nullptr; }));
            look("developer panel");
            key(engine, "f12");
            run(engine, 1);

            ASSERT_TRUE(click(engine, "PlayButton"));
            ASSERT_TRUE(runUntil(engine, [&] {
                return engine.activeScene() == content::kBattleScene && findActive(engine, "Card0");
            }));
            look("choice");
            hover("Card0");
            look("card info");
            engine.module<engine::Input>()->feedPointerLeave();
            ASSERT_TRUE(click(engine, "Card0"));
            run(engine, 3);
            look("battle");
            // Judged at once when no reel cools down: the cooldown's veil over a reel is the
            // battle's own look, judged on the battle screen.
            hover("ReelInfo");
            ASSERT_TRUE(runUntil(engine, [&] {
                auto* panel = engine.findComponent<content::InfoPanel>();
                for (auto* timer : engine.findComponents<GameAssets::Scripts::ReelTimer>())
                    if (timer->IsActive) return false;
                return panel && panel->open();
            }));
            judge(engine, frames, lang + " reel info", findings, judged);
            screens.push_back(lang + " reel info");
            engine.module<engine::Input>()->feedPointerLeave();

            using GameAssets::Scripts::ResultPanel;
            auto* victory = engine.findComponent<GameAssets::Scripts::VictoryPanel>(true);
            auto* defeat = engine.findComponent<GameAssets::Scripts::DefeatPanel>(true);
            ASSERT_TRUE(victory && defeat);
            for (ResultPanel* panel :
                 {static_cast<ResultPanel*>(victory), static_cast<ResultPanel*>(defeat)}) {
                panel->OpenPanel(1234);
                look(panel == victory ? "victory" : "defeat");
                panel->backgroundImage.get()->gameObject().setActive(false);
            }

            // The battle of --developer-keys, with the hint of its keys.
            content::setDeveloperKeys(true);
            engine.setTimeScale(1);
            engine.loadScene(content::kBattleScene);
            ASSERT_TRUE(runUntil(engine, [&] {
                return engine.activeScene() == content::kBattleScene && findActive(engine, "Card0");
            }));
            ASSERT_TRUE(click(engine, "Card0"));
            run(engine, 3);
            ASSERT_TRUE(findActive(engine, "DeveloperHint"));
            look("developer battle");
            content::setDeveloperKeys(false);
        }
        engine::Preferences::closeShared();
    }
    EXPECT_EQ(screens.size(), 36u);
    EXPECT_GT(judged, 36 * 3);

    std::ostringstream report;
    float smallest = 1e9f;
    double worst = 1e9;
    for (const Finding& f : findings) {
        smallest = std::min(smallest, f.em);
        worst = std::min(worst, f.contrast / f.needed);
        report << "\n  " << f.screen << ": \"" << f.text << "\" " << f.em << " px, contrast " << f.contrast
               << ":1 (needs " << f.needed << ":1" << (f.em < kMinEm ? ", and 16 px" : "") << ")";
    }
    EXPECT_TRUE(findings.empty()) << findings.size() << " texts are hard to read (smallest " << smallest
                                  << " px, worst contrast " << worst
                                  << " of what is needed):" << report.str();
}
