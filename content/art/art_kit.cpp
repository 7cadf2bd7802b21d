/*
 * Builds one catalogue of sprite recipes on first use and derives the rest from it: the name
 * lists, the sprites painted ahead for a battle, and the registration into a SpriteRegistry.
 * Registration walks the catalogue in order and hands over each sprite with finished pixels, with
 * a callback that paints it later, or with neither. The animation table is separate, hand-written
 * data that the recipes do not feed, so a change to an animation's frames has to agree in both
 * places.
 */
#include "content/art/art_kit.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>

#include "content/art/recipes.h"
#include "content/util/parallel.h"

namespace content {

namespace {

// Built once, on the first call, and never changed afterwards. Paint callbacks set up in
// registerArtKit keep references to its elements, so adding or removing recipes later would leave
// them dangling. The order of the add calls is the registration order.
const std::vector<art::SpriteRecipe>& recipes() {
    static const std::vector<art::SpriteRecipe> all = [] {
        std::vector<art::SpriteRecipe> r;
        art::addIconRecipes(r);
        art::addInterfaceRecipes(r);
        art::addLocationRecipes(r);
        art::addCharacterRecipes(r);
        art::addEffectRecipes(r);
        return r;
    }();
    return all;
}

} // namespace

// Each row gives model, animation, frames, frames per second and loop. The mage's walk, 6 frames
// at 10 per second, lasts 0.6 s a cycle.
const std::vector<SpriteAnimationInfo>& artKitAnimations() {
    static const std::vector<SpriteAnimationInfo> all = {
        {"mage", "idle", 4, 6, true},
        {"mage", "walk", 6, 10, true},
        {"mage", "attack", 5, 12, false},
        {"mage", "death", 5, 8, false},
        {"mage", "win", 4, 6, true},
        {"enemy_slime", "Front_Idle", 4, 6, true},
        {"enemy_slime", "Front_Walk", 6, 10, true},
        {"enemy_slime", "Front_Attack", 5, 12, false},
        {"enemy_slime", "Front_Death", 5, 8, false},
        {"enemy_skeleton", "Front_Idle", 4, 6, true},
        {"enemy_skeleton", "Front_Walk", 6, 10, true},
        {"enemy_skeleton", "Front_Attack", 5, 12, false},
        {"enemy_skeleton", "Front_Death", 5, 8, false},
        {"enemy_brute", "Front_Idle", 4, 6, true},
        {"enemy_brute", "Front_Walk", 6, 10, true},
        {"enemy_brute", "Front_Attack", 5, 12, false},
        {"enemy_brute", "Front_Death", 5, 8, false},
        {"enemy_bat", "Front_Idle", 4, 6, true},
        {"enemy_bat", "Front_Walk", 6, 10, true},
        {"enemy_bat", "Front_Attack", 5, 12, false},
        {"enemy_bat", "Front_Death", 5, 8, false},
        {"enemy_shroom", "Front_Idle", 4, 6, true},
        {"enemy_shroom", "Front_Walk", 6, 10, true},
        {"enemy_shroom", "Front_Attack", 5, 12, false},
        {"enemy_shroom", "Front_Death", 5, 8, false},
        {"fx_fire", "play", 6, 14, true},
        {"fx_ice", "play", 5, 12, false},
        {"fx_wind", "play", 4, 12, true},
        {"fx_tornado", "play", 6, 14, true},
        {"fx_lightning", "play", 4, 16, true},
        {"fx_stones", "play", 5, 12, false},
        {"fx_spikes", "play", 5, 14, false},
        {"fx_sparks", "play", 4, 18, false},
    };
    return all;
}

// Linear search with exact, case-sensitive matching: "Front_Idle" is found for enemy_slime,
// "front_idle" gives 0.
int artKitFrameCount(std::string_view model, std::string_view animation) {
    for (auto& a : artKitAnimations())
        if (model == a.model && animation == a.animation) return a.frames;
    return 0;
}

std::string iconSpriteName(std::string_view element, std::string_view grade) {
    return "icon/" + std::string(element) + "/" + std::string(grade);
}

// The index is not checked, so a frame past the animation's count still yields a name.
std::string frameSpriteName(std::string_view model, std::string_view animation, int frame) {
    return std::string(model) + "/" + std::string(animation) + "/" + std::to_string(frame);
}

std::vector<std::string> artKitNames() {
    std::vector<std::string> out;
    for (auto& r : recipes())
        out.push_back(r.name);
    return out;
}

std::vector<std::string> battleOpeningSprites() {
    // Matched as plain prefixes: "location/lane" has no closing slash, so it also takes in
    // location/lane_desert and location/lane_ice_cave.
    static constexpr std::string_view kPrefixes[] = {"location/lane",  "mage/idle/", "mage/attack/",
                                                     "reel/window/",   "icon/",      "ui/bar/",
                                                     "ui/panel/light", "ui/rays"};
    std::vector<std::string> out;
    for (auto& r : recipes())
        for (std::string_view p : kPrefixes)
            if (std::string_view(r.name).starts_with(p)) {
                out.push_back(r.name);
                // Stops at the first match, so a name is listed once even if several prefixes fit
                // it.
                break;
            }
    return out;
}

namespace {
std::shared_ptr<const std::vector<std::uint8_t>> paintRecipe(const art::SpriteRecipe& r) {
    art::Canvas cv(r.width, r.height);
    r.paint(cv);
    return std::make_shared<const std::vector<std::uint8_t>>(cv.toRGBA8());
}
} // namespace

ArtKitStats registerArtKit(bool withPixels, engine::SpriteRegistry& registry, bool paintNow) {
    const auto& all = recipes();
    // Sprites are independent, so they are painted on a few threads; each result depends only
    // on its recipe, and they are registered in catalogue order, so the output is the same.
    std::vector<std::shared_ptr<const std::vector<std::uint8_t>>> pixels(all.size());
    if (withPixels && paintNow) {
        // biggest first, so the large backgrounds overlap with everything else
        std::vector<size_t> order(all.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        // Compares areas: a 540x960 background (518,400 pixels) goes before a 540x192 lane
        // (103,680). Equal areas keep catalogue order.
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            return all[a].width * all[a].height > all[b].width * all[b].height;
        });
        // Each task writes only its own slot, since `order` holds every index once, so no lock is
        // needed. The loop below relies on all slots being filled when this returns.
        runInParallel(all.size(), [&](size_t k) { pixels[order[k]] = paintRecipe(all[order[k]]); });
    }
    ArtKitStats stats;
    for (size_t i = 0; i < all.size(); ++i) {
        const auto& r = all[i];
        engine::SpriteData d;
        d.name = r.name;
        d.width = r.width;
        d.height = r.height;
        d.pivot = r.pivot;
        d.borderLeft = r.borderLeft;
        d.borderBottom = r.borderBottom;
        d.borderRight = r.borderRight;
        d.borderTop = r.borderTop;
        // The size has to be read before the next line moves the pointer away. Slots are null
        // unless everything was painted above.
        if (pixels[i]) stats.pixelBytes += pixels[i]->size();
        d.pixels = std::move(pixels[i]);
        // Capturing by reference outlives this call because `r` names an element of the static
        // catalogue, not a local copy.
        if (withPixels && !d.pixels) d.paint = [&r] { return paintRecipe(r); };
        registry.add(std::move(d));
        ++stats.sprites;
    }
    return stats;
}

} // namespace content
