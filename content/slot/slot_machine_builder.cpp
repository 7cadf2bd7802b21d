/*
 * Builds the battle's slot machine in two steps that must run in order: first the magic
 * definitions, as inactive objects under one holder, then the slot game, which makes a symbol from
 * each definition it finds there. The game also receives templates for the reel's sound and info
 * overlay. Their lambdas run later, when a copy is made, so they capture nothing and reach the
 * engine through the object they are given.
 */
#include "content/slot/slot_machine_builder.h"

#include "content/magic/magic_builder.h"
#include "content/ui/info_panel.h"
#include "content/ui/ui_builder.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "framework/sound/sound.h"
#include "game/audio/audio_controller.h"
#include "game/magic/magic_base.h"
#include "game/slot_machine/slot_templates.h"
#include "game/slot_machine/uisg_reel.h"

namespace content {

using namespace GameAssets::Scripts;

engine::GameObject* buildMagicDefinitions(engine::Engine& engine,
                                          const std::vector<MagicDefinitionConfig>& magics) {
    registerEffectModels(engine);
    engine::GameObject* holder = engine.createObject("MagicDefinitions");
    // Definitions are templates: they never take part in the frame themselves.
    holder->setActive(false);
    for (const MagicDefinitionConfig& m : magics) {
        const engine::ObjectTemplate tpl = magicTemplate(m);
        engine::GameObject* o = tpl.instantiate(engine, &holder->transform());
        // The definition keeps the very template it was made from, so later instances match it. An
        // object without MagicBase stays under the holder but yields no symbol, since
        // buildSlotMachine collects by that component.
        if (auto* magic = o->getComponent<MagicBase>()) magic->instanceTemplate = tpl;
    }
    return holder;
}

Zor::SlotGame* buildSlotMachine(engine::Transform& canvas, engine::GameObject& definitions,
                                const ImagesStorage& images, const SlotGameConfig& config) {
    engine::Engine& engine = canvas.gameObject().engine();
    engine::GameObject* o = engine.createObject("SlotGame", &canvas);
    auto& rect = o->rectTransform();
    rect.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.setAnchoredPosition({0, config.rowPositionY});

    auto* game = o->addComponent<Zor::SlotGame>();
    // Set only now because SymbolSize is read from the component just added. The height is a
    // product: a symbol size of 200 with coefficient 1.5 and scale 0.5 gives 150.
    rect.setSizeDelta({1080, config.symbolCoefficent * float(game->SymbolSize) * config.scaleSize});
    game->timeForStop = config.timeForStop;
    game->symbolCoefficent = config.symbolCoefficent;
    game->scaleSize = config.scaleSize;
    game->timerCanvas = Zor::MakeReelTimerTemplate();
    // Each reel gets its own copy: the whirr of its spin, following the sound setting.
    game->reelAudio = engine::ObjectTemplate("ReelAudio", [](engine::GameObject& root) {
        // Neither looping nor playing on awake, so a fresh copy is silent until something starts
        // it. If the mixer has no such group, the source keeps its default output.
        auto* source = root.addComponent<engine::AudioSource>(root.engine().clips().find("sfx/reel_spin"));
        source->setLoop(false);
        source->setPlayOnAwake(false);
        source->setVolume(0.6f);
        if (auto* group = engine::AudioMixer::of(root.engine()).group(Tesk::Sound::kSfxGroup))
            source->setOutputGroup(group);
        root.addComponent<Audio::AudioController>()->audioType = SettingsType::Sound;
    });
    // Over each window: a clear target the focus can reach and a pointer can hover or long
    // press, which tells what the reel's magic does.
    game->reelOverlay = engine::ObjectTemplate("ReelInfo", [](engine::GameObject& root) {
        ui::stretch(root.rectTransform());
        root.addComponent<engine::Image>()->setColor(engine::Color::clear());
        root.addComponent<engine::Button>();
        // Looks the reel up through the parent window at each call, so the answer follows the
        // magic that is there now; no window or no reel gives nullopt.
        root.addComponent<InfoSource>()->info = [](engine::GameObject& self) -> std::optional<MagicInfo> {
            engine::Transform* window = self.transform().parent();
            const auto* reel =
                window ? window->gameObject().getComponentInChildren<Zor::UISGReel>() : nullptr;
            if (!reel) return std::nullopt;
            std::optional<MagicInfo> info = reelMagicInfo(reel->magicClass);
            // Shows the cooldown as this reel has it: a base of 4 with a factor of 0.5 reads 2.
            if (info) info->cooldown *= reel->CooldownFactor();
            return info;
        };
    });
    for (auto& [element, name] : config.substrateSprites)
        game->substrateSprites[element] = o->engine().sprites().find(name);
    // Without art the window is a dark tile.
    if (!game->substrateSprite) game->substrateSprite = o->engine().sprites().find("reel/window/Air");

    // The `true` takes in inactive objects; the holder is inactive, so without it the search would
    // find no definition and the game would have no symbols.
    for (MagicBase* magic : definitions.getComponentsInChildren<MagicBase>(true))
        game->Symbols.push_back(
            Zor::MakeSymbol(magic->handle<MagicBase>(),
                            images.GetSprite(o->engine().sprites(), magic->magicClass, magic->itemGrade),
                            float(game->SymbolSize)));
    return game;
}

} // namespace content
