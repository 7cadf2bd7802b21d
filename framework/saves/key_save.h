// The keys of every saved value. Plain keys hold their own name; the seven accessors are the
// keys whose text differs from the member's name or that other code must not reassign.
#pragma once

namespace Tesk {

// Names the entries of the save store. The text each member yields is what the save blob holds, so
// changing a text leaves values saved under the old one unread, while renaming a member alone does
// not affect saved data. Texts must differ among values of the same type, or two of them would
// share one entry. They must also stay free of the blob's separators, because keys are written
// there without escaping. Members are C strings, so compare them as std::string, not pointer to
// pointer.
struct Key_Save {
    // Stored as a whole number; buying test_consumable raises it by 3.
    static constexpr const char* test_count() { return "test"; }
    // A yes/no value that turns false when no_ads is bought, so it also serves as the proof of
    // that purchase.
    static constexpr const char* ads_enabled() { return "ads"; }
    static constexpr const char* last_time() { return "lt"; }
    static constexpr const char* play_tutorial() { return "play_tutorial"; }
    static constexpr const char* upgrade_tutorial() { return "upgrade_tutorial"; }
    static constexpr const char* purchase_upgrade_tutorial() { return "purchase_upgrade_tutorial"; }
    static constexpr const char* money_amount() { return "money_amount"; }

    static constexpr const char* music = "music";
    static constexpr const char* sound = "sound";
    static constexpr const char* vibration = "vibration";

    static constexpr const char* location = "location";
    static constexpr const char* level = "level";

    // One key for each of five elements at three rarities, named element, rarity, then
    // "damage_level".
    static constexpr const char* air_common_damage_level = "air_common_damage_level";
    static constexpr const char* air_rare_damage_level = "air_rare_damage_level";
    static constexpr const char* air_legendary_damage_level = "air_legendary_damage_level";
    static constexpr const char* earth_common_damage_level = "earth_common_damage_level";
    static constexpr const char* earth_rare_damage_level = "earth_rare_damage_level";
    static constexpr const char* earth_legendary_damage_level = "earth_legendary_damage_level";
    static constexpr const char* fire_common_damage_level = "fire_common_damage_level";
    static constexpr const char* fire_rare_damage_level = "fire_rare_damage_level";
    static constexpr const char* fire_legendary_damage_level = "fire_legendary_damage_level";
    static constexpr const char* lightning_common_damage_level = "lightning_common_damage_level";
    static constexpr const char* lightning_rare_damage_level = "lightning_rare_damage_level";
    static constexpr const char* lightning_legendary_damage_level = "lightning_legendary_damage_level";
    static constexpr const char* water_common_damage_level = "water_common_damage_level";
    static constexpr const char* water_rare_damage_level = "water_rare_damage_level";
    static constexpr const char* water_legendary_damage_level = "water_legendary_damage_level";

    // Only rare and legendary have these keys, and only for air, fire, lightning and water: common
    // has none, and neither does earth.
    static constexpr const char* air_rare_bought = "air_rare_bought";
    static constexpr const char* air_legendary_bought = "air_legendary_bought";
    static constexpr const char* fire_rare_bought = "fire_rare_bought";
    static constexpr const char* fire_legendary_bought = "fire_legendary_bought";
    static constexpr const char* lightning_rare_bought = "lightning_rare_bought";
    static constexpr const char* lightning_legendary_bought = "lightning_legendary_bought";
    static constexpr const char* water_rare_bought = "water_rare_bought";
    static constexpr const char* water_legendary_bought = "water_legendary_bought";

    // One key per element, without a rarity.
    static constexpr const char* air_reel_level = "air_reel_level";
    static constexpr const char* earth_reel_level = "earth_reel_level";
    static constexpr const char* fire_reel_level = "fire_reel_level";
    static constexpr const char* lightning_reel_level = "lightning_reel_level";
    static constexpr const char* water_reel_level = "water_reel_level";
};

} // namespace Tesk
