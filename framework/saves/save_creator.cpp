/*
 * Seeds the save store by calling Saves::CreateItem for each key with its default. The same run
 * serves two cases, told apart by Saves::reseting: after a load it adds only absent keys and
 * registers their items, while during Saves::Delete it overwrites the values with the defaults.
 */
#include "framework/saves/save_creator.h"

#include "framework/saves/date_time_text.h"
#include "framework/saves/key_save.h"
#include "framework/saves/saves.h"

namespace Tesk {

void SaveCreator::Create(const StartSaveValues*) {
    auto integer = [](const char* key, std::int32_t value) { Saves::CreateItem<std::int32_t>(key, value); };
    auto yesNo = [](const char* key, bool value) { Saves::CreateItem<bool>(key, value); };
    using K = Key_Save;

    // Each value type has its own map, so only the order among calls of one type shows in the
    // blob: swapping music with location changes nothing, swapping location with level does.
    integer(K::test_count(), 0);
    yesNo(K::ads_enabled(), true);
    // Taken anew on each run, so Delete stamps the moment of the reset; after a load that already
    // holds this key, the new time is dropped.
    Saves::CreateItem<std::string>(K::last_time(), DateTimeText::Now());
    yesNo(K::music, true);
    yesNo(K::sound, true);
    yesNo(K::vibration, true);
    yesNo(K::play_tutorial(), true);
    yesNo(K::upgrade_tutorial(), false);
    yesNo(K::purchase_upgrade_tutorial(), false);
    integer(K::location, 0);
    integer(K::level, 0);
    for (const char* key :
         {K::air_common_damage_level, K::air_rare_damage_level, K::air_legendary_damage_level,
          K::earth_common_damage_level, K::earth_rare_damage_level, K::earth_legendary_damage_level,
          K::fire_common_damage_level, K::fire_rare_damage_level, K::fire_legendary_damage_level,
          K::lightning_common_damage_level, K::lightning_rare_damage_level,
          K::lightning_legendary_damage_level, K::water_common_damage_level, K::water_rare_damage_level,
          K::water_legendary_damage_level})
        integer(key, 0);
    for (const char* key : {K::air_rare_bought, K::air_legendary_bought, K::fire_rare_bought,
                            K::fire_legendary_bought, K::lightning_rare_bought, K::lightning_legendary_bought,
                            K::water_rare_bought, K::water_legendary_bought})
        yesNo(key, false);
    for (const char* key : {K::air_reel_level, K::earth_reel_level, K::fire_reel_level,
                            K::lightning_reel_level, K::water_reel_level})
        integer(key, 0);
    integer(K::money_amount(), 0);
}

} // namespace Tesk
