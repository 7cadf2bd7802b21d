/*
 * Keeps the developer readout in step with two saved values. Subscribe connects one shared refresh
 * to whichever of the two entries exist, so a change of either redraws both the mark and the text.
 */
#include "game/menus/developer/saves_check_info.h"

#include "framework/saves/key_save.h"
#include "framework/saves/saves.h"

void SavesCheck_Info::Subscribe() {
    auto update = [self = handle<SavesCheck_Info>()] {
        if (auto* i = self.get()) i->UpdateValue();
    };
    if (auto it = Tesk::Saves::Bool.find(Tesk::Key_Save::ads_enabled()); it != Tesk::Saves::Bool.end())
        ads_ = it->second->onChanged.connect(update);
    if (auto it = Tesk::Saves::Int.find(Tesk::Key_Save::test_count()); it != Tesk::Saves::Int.end())
        test_ = it->second->onChanged.connect(update);
}

void SavesCheck_Info::Unsubscribe() {
    ads_.disconnect();
    test_.disconnect();
}

void SavesCheck_Info::UpdateValue() {
    auto ads = Tesk::Saves::Bool.find(Tesk::Key_Save::ads_enabled());
    auto test = Tesk::Saves::Int.find(Tesk::Key_Save::test_count());
    // Both entries are needed: if one is missing, neither the mark nor the text is touched.
    if (ads == Tesk::Saves::Bool.end() || test == Tesk::Saves::Int.end()) return;
    if (auto* image = _adsCheck.get())
        image->setColor(ads->second->Value() ? engine::Color{0, 1, 0, 1} : engine::Color{1, 0, 0, 1});
    if (auto* text = _testCountValue.get()) {
        std::string line = _counterFormat;
        // Replaces only the first "{0}", whose length is the 3 skipped: "Counter = {0}" with 7
        // becomes "Counter = 7". A format without it is shown as it stands.
        if (auto at = line.find("{0}"); at != std::string::npos)
            line = line.substr(0, at) + std::to_string(test->second->Value()) + line.substr(at + 3);
        text->setText(line);
    }
}
