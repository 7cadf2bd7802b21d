/*
 * Carries out the developer buttons' clicks on the saves, the preferences and the analytics. The
 * count-down buttons share one click handler, which calls the derived class's Act once and then
 * colours the image with its doneColor. The other two buttons act on every click.
 */
#include "game/menus/developer/developer_buttons.h"

#include "engine/core/dump.h"
#include "engine/core/game_object.h"
#include "engine/prefs/preferences.h"
#include "engine/ui/image.h"
#include "framework/analytics/analytics.h"
#include "framework/saves/key_save.h"
#include "framework/saves/saves.h"
#include "game/menus/ad_offer/hack.h"

void CountDownButton::OnClick() {
    if (click <= 0) return;
    if (--click != 0) return;
    Act();
    if (auto* image = gameObject().getComponent<engine::Image>()) image->setColor(doneColor());
}

void CountDownButton::dump(engine::DumpWriter& w) const {
    w.set("click", click);
}

// Clearing the preferences also removes the mark written by Hack::SetRelease, so a device marked
// earlier loses it.
void DeleteSaves_Button::Act() {
    if (engine::Preferences::hasShared()) engine::Preferences::shared().deleteAll();
    Tesk::Saves::Delete();
}

void SetRelease_Button::Act() {
    Tesk::Saves::Delete();
    Hack::SetRelease();
}

void SkipAds_Button::Act() {
    Tesk::Saves::Bool.at(Tesk::Key_Save::ads_enabled())->Value(false);
}

// Event sends a bare event; any other type sends the saved test count as the event's parameter.
void TestAnalytics_Button::OnClick() {
    if (_testType == TestType::Event) {
        Tesk::Analytics::SendEvent(Tesk::Key_Event::test_event);
        return;
    }
    const std::int64_t test = Tesk::Saves::Int.at(Tesk::Key_Save::test_count())->Value();
    Tesk::Analytics::SendEvent(Tesk::Key_Event::test_counter::eventName,
                               Tesk::AnalyticsParameters{{Tesk::Key_Event::test_counter::value, test}});
}

void IncreaseTestCount_Button::OnClick() {
    auto& test = *Tesk::Saves::Int.at(Tesk::Key_Save::test_count());
    test.Value(test.Value() + 1);
    Tesk::Saves::Commit();
}
