// The small panel that tells what a magic does, for whatever stands for one on screen: a reel
// in the battle, a booster card, an upgrade row. It opens while a mouse hovers the item, on a
// long press (until the release) and with the I key on the focused item (until I or Esc, or
// the focus moves on). It only shows: it takes no pointer input and leaves the game's time
// alone, so it can open over a running battle without pausing it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "content/magic/magic_facts.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/handle.h"
#include "framework/localization/localized_string.h"

namespace engine {
class Text;
}

namespace content {

// What the panel tells of one item: its magic and, for a reel in battle, the reel's own
// cooldown (time boosters shorten it).
struct MagicInfo {
    MagicFacts facts;
    float cooldown = 0; // seconds
};

// The panel's lines in order: the magic's name, what it does, its damage now and after the
// next upgrade, its cooldown.
std::vector<Tesk::TextLine> infoLines(const MagicInfo& info);

// The magic of an element's reel (the grade most of its slots show), as the upgrades made it.
std::optional<MagicInfo> reelMagicInfo(GameAssets::Scripts::MagicClass magicClass);

// Carried by an item the panel can tell about; `info` says what it stands for now (nothing
// when it stands for no magic at the moment).
class InfoSource : public engine::Component {
public:
    std::function<std::optional<MagicInfo>(engine::GameObject& self)> info;
    std::string typeName() const override { return "InfoSource"; }
};

// The active InfoSource on the object or the nearest above it; null when there is none.
InfoSource* infoSourceOf(engine::GameObject* object);

class InfoPanel : public engine::Component {
public:
    enum class Opener { Hover, LongPress, Key };

    engine::Handle<engine::GameObject> panel; // shown while open
    std::vector<engine::Handle<engine::Text>> lines;

    bool open() const { return shown_ != nullptr; }
    InfoSource* source() const { return source_.get(); }
    Opener opener() const { return opener_; }
    // False when the source stands for no magic now.
    bool show(InfoSource& source, Opener opener);
    void hide();

    std::string typeName() const override { return "InfoPanel"; }
    void dump(engine::DumpWriter& w) const override;

protected:
    void onCreated() override;

private:
    void place(engine::RectTransform& rect, const engine::Rect& item) const;

private:
    engine::Handle<InfoSource> source_;
    Opener opener_ = Opener::Hover;
    const MagicDefinitionConfig* shown_ = nullptr;
};

// The panel on a canvas of its own above the scene's panels, hidden; one per scene.
InfoPanel* buildInfoPanel(engine::Engine& engine);

// Opens and closes the scene's panel from the pointer gestures and keys. Add it after the
// PointerDispatcher and before the FocusNavigator, so that Esc closes the panel before it
// reaches a cancel button or the options.
class InfoPanelControl : public engine::EngineModule {
public:
    static constexpr const char* kKey = "i";
    // A mouse rests this long (real time) on an item before the panel opens, so that one
    // passing over the reels or the cards on its way does not flash it.
    static constexpr double kHoverSeconds = 0.35;
    void onFrameBegin(engine::Engine& engine) override;
    // The scene's panel, from now on (a panel tells the control of itself when made).
    void attach(InfoPanel& panel) { panel_ = panel.handle<InfoPanel>(); }

private:
    engine::Handle<InfoPanel> panel_;
    engine::Handle<InfoSource> hovering_; // where the mouse rests, since hoverSince_
    double hoverSince_ = 0;
};

} // namespace content
