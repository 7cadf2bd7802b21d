/*
 * Checks the localization code end to end: CSV text is parsed into a table, loaded into a string
 * store and served through Localization's static calls, with labels following language and token
 * changes. The fixture builds a Localization component by hand, fills its fields and then calls
 * Initialize(), because its static lookups answer from that configured instance. The later tests
 * leave the fixture behind and cover how a starting language is found: language codes, locale
 * names, and a definer that asks its services in list order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "framework/internal/language.h"
#include "framework/localization/lang_definer.h"
#include "framework/localization/localization.h"
#include "framework/localization/localized_string.h"
#include "framework/localization/system_locale_lang_definer_service.h"
#include "framework/tables/csv_parcer.h"
#include "framework/tables/google_tables.h"

using Tesk::Language;
using Tesk::Localization;
using Tesk::Internal::TeskError;

namespace {

// Fills the cells straight from the parsed text, so the two arguments left empty play no part in
// what the tests read.
Tesk::Table localizationTable(const std::string& csv) {
    Tesk::Table t("localization_main", "", "");
    t._cells = Tesk::CsvParcer::Parce(csv);
    return t;
}

// The map holds a pointer to a local table, good only during LoadData(); the strings returned are
// used after that table is gone. A malformed table makes this helper itself throw, which one test
// relies on.
std::shared_ptr<Tesk::Strings_LocalizedData> stringsFrom(const std::string& csv) {
    const Tesk::Table table = localizationTable(csv);
    auto strings = std::make_shared<Tesk::Strings_LocalizedData>();
    strings->LoadData({{table.key(), &table}});
    return strings;
}

// Three data rows, of which the last has an empty key, so two entries are expected after loading.
// Only "score" carries a token.
const char* const kTexts = "key,ru,en,tr\n"
                           "play,Играть,Play,Oyna\n"
                           "score,Очки: {score},Score: {score},Puan: {score}\n"
                           ",orphan,orphan,orphan\n";

// Localization keeps its state in statics, so it is reset on both sides of a test to keep one
// test's language, tokens and listeners from reaching the next. The destructor body runs before
// the members are destroyed, so the second reset happens while the engine and its components still
// exist.
class LocalizationTest : public ::testing::Test {
protected:
    LocalizationTest() { Localization::ResetForTests(); }
    ~LocalizationTest() override { Localization::ResetForTests(); }

    // Every field is set before Initialize(), which completes inside the call when no table loader
    // is assigned. The default is EN, while the supported list can be narrowed by a test to force
    // the fallback.
    Localization* start(const std::string& csv,
                        std::vector<Language> supported = {Language::RU, Language::EN, Language::TR}) {
        engine::GameObject* o = engine.createObject("Localization");
        auto* l = o->addComponent<Localization>();
        l->_stringData = stringsFrom(csv);
        l->_tokenData->_tokenKeys = {"score"};
        l->_defaultLanguage = Language::EN;
        l->_supportedLanguages = std::move(supported);
        l->Initialize();
        return l;
    }
    // Returns the Text; a test adds the LocalizedString to the same object afterwards, and that
    // component writes into this Text.
    engine::Text* label(const std::string& name, const std::string& initial) {
        return engine.createObject(name)->addComponent<engine::Text>(initial);
    }

    engine::Engine engine;
};

} // namespace

TEST_F(LocalizationTest, SetLanguageFallsBackToTheDefaultAndAlwaysNotifies) {
    Localization* l = start(kTexts, {Language::RU, Language::EN});
    ASSERT_TRUE(l->initialized()); // no table loader to wait for
    EXPECT_EQ(Localization::currentLanguage(), Language::RU);
    EXPECT_EQ(Localization::GetString("play"), "Играть"); // before any SetLanguage
    int notified = 0;
    Localization::onChangeLanguage.add([&] { ++notified; });
    struct Case {
        Language asked, chosen;
    } cases[] = {{Language::TR, Language::EN}, {Language::RU, Language::RU}, {Language(7), Language::EN}};
    // The language goes RU, EN, RU, EN: TR is not in this test's supported list and 7 is no listed
    // language, so both end at the default. Each of the three calls must notify, including those
    // that fell back.
    for (const auto& c : cases) {
        Localization::SetLanguage(c.asked);
        EXPECT_EQ(Localization::currentLanguage(), c.chosen);
    }
    EXPECT_EQ(notified, 3);
    Localization::SetLanguage(Language::EN);
    EXPECT_EQ(Localization::GetString("play"), "Play");
    EXPECT_THROW(Localization::GetString("missing"), TeskError);
}

TEST_F(LocalizationTest, RowsWithAnEmptyKeyAreLeftOutAndBadTablesFail) {
    // kTexts already ends in a line feed, so this one adds a blank last line, which must not
    // become an entry or an error.
    start(std::string(kTexts) + "\n"); // a closing line feed too
    EXPECT_EQ(Localization::instance->_stringData->translations().size(), 2u);
    EXPECT_EQ(Localization::instance->_stringData->translations().count(""), 0u);

    // A repeated key passes loading and is refused only by Initialize(), whereas a row with three
    // cells under four headings already fails inside stringsFrom().
    auto twice = stringsFrom("key,ru,en,tr\nplay,a,b,c\nplay,d,e,f");
    EXPECT_THROW(twice->Initialize(), TeskError);
    EXPECT_THROW(stringsFrom("key,ru,en,tr\nplay,a,b"), TeskError);
    Tesk::Strings_LocalizedData strings;
    EXPECT_THROW(strings.LoadData({}), TeskError);
    Tesk::String_Translation t("k", "ru", "en", "tr");
    EXPECT_THROW(t.Get(Language(3)), TeskError);
}

TEST_F(LocalizationTest, TokensAreSubstitutedOnlyWhereAskedFor) {
    start(kTexts);
    Localization::SetLanguage(Language::EN);
    engine::Text* withTokens = label("WithTokens", "");
    engine::Text* plain = label("Plain", "");
    engine::Text* keyless = label("Keyless", "as built");
    withTokens->gameObject().addComponent<Tesk::LocalizedString>()->SetKey("score", true);
    plain->gameObject().addComponent<Tesk::LocalizedString>()->SetKey("score", false);
    keyless->gameObject().addComponent<Tesk::LocalizedString>();

    // The token arrives after the keys were set, so the label shows "Score: 5" only if it
    // refreshes itself on a token change. The plain label keeps the braces, since it was set up
    // with false.
    Localization::SetToken("score", "5");
    EXPECT_EQ(withTokens->text(), "Score: 5");
    EXPECT_EQ(plain->text(), "Score: {score}");
    EXPECT_EQ(Localization::GetString("score", true), "Score: 5");

    Localization::SetLanguage(Language::TR);
    EXPECT_EQ(withTokens->text(), "Puan: 5");
    EXPECT_EQ(plain->text(), "Puan: {score}");
    EXPECT_EQ(keyless->text(), "as built");

    // A key without entry logs and leaves the text; a disabled label stops following.
    engine::log::Capture capture;
    plain->gameObject().getComponent<Tesk::LocalizedString>()->SetKey("nope");
    EXPECT_EQ(plain->text(), "Puan: {score}");
    EXPECT_TRUE(capture.contains("no text for the key \"nope\""));
    // Had the hidden label followed the switch to RU, it would read "Очки: 5"; it keeps the
    // Turkish text instead.
    withTokens->gameObject().setActive(false);
    Localization::SetLanguage(Language::RU);
    EXPECT_EQ(withTokens->text(), "Puan: 5");
}

// Initialize() on Localization only starts the wait here: a whole frame passes without completion
// until the loader is initialised too. The check comes after one more frame, so completion need
// not be immediate.
TEST_F(LocalizationTest, WaitsForTheTableLoaderToInitialise) {
    engine::GameObject* tablesObject = engine.createObject("GoogleTables");
    auto* tables = tablesObject->addComponent<Tesk::GoogleTables>();
    engine::GameObject* o = engine.createObject("Localization");
    auto* l = o->addComponent<Localization>();
    l->_googleTables = tables->handle<Tesk::GoogleTables>();
    l->Initialize();
    engine.frame(1.f / 60.f);
    EXPECT_FALSE(l->initialized());
    tables->Initialize();
    engine.frame(1.f / 60.f);
    EXPECT_TRUE(l->initialized());
}

TEST(LanguageCodes, EveryLanguageRoundTripsAndOnlyTwoLetterCodesInAnyCaseMap) {
    for (Language language : {Language::RU, Language::EN, Language::TR})
        EXPECT_EQ(Tesk::LanguageFromCode(Tesk::LanguageCode(language)), language) << Tesk::ToString(language);
    // Length counts in bytes and nothing is trimmed: "ru " has three characters and fails. The
    // last code is a single non-ASCII letter of two bytes, so a length check alone would let it
    // through.
    struct Case {
        const char* code;
        std::optional<Language> language;
    } cases[] = {
        {"ru", Language::RU},  {"EN", Language::EN}, {"tR", Language::TR},
        {"", std::nullopt},    {"r", std::nullopt},  {"rus", std::nullopt},
        {"ru ", std::nullopt}, {"de", std::nullopt}, {"\xc3\xbc", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(Tesk::LanguageFromCode(c.code), c.language);
    }
}

TEST(SystemLocale, LanguageOfALocaleName) {
    // The language is the whole part before the territory or encoding, in any case:
    // "EN_gb.utf8@euro" gives EN and a bare "tr" is enough. "rus_RU" gives nothing although it
    // begins with "ru", so comparing just the first two letters would be wrong.
    struct Case {
        const char* locale;
        std::optional<Language> language;
    } cases[] = {
        {"ru_RU.UTF-8", Language::RU}, {"tr_TR", Language::TR},
        {"en_US", Language::EN},       {"EN_gb.utf8@euro", Language::EN},
        {"tr", Language::TR},          {"C", std::nullopt},
        {"C.UTF-8", std::nullopt},     {"POSIX", std::nullopt},
        {"de_DE.UTF-8", std::nullopt}, {"", std::nullopt},
        {"rus_RU", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(Tesk::SystemLocale_LangDefinerService::LanguageOf(c.locale), c.language);
    }
}

TEST(LangDefiner, FirstSupportedServiceAnswersAndReceiversHearBeforeTheInitializedLine) {
    struct Case {
        const char* locale;
        Language defined;
        const char* service;
    } cases[] = {
        {"ru_RU.UTF-8", Language::RU, "SystemLocale_LangDefinerService"},
        {"tr_TR", Language::TR, "SystemLocale_LangDefinerService"},
        {"C", Language::EN, "ConstantLanguage_LangDefinerService"},
        {"de_DE", Language::EN, "ConstantLanguage_LangDefinerService"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        engine::Engine e;
        engine::GameObject* root = e.createObject("LangDefiner");
        // Kept inactive until the service list is complete, so the components are not activated
        // half configured.
        root->setActive(false);
        auto* definer = root->addComponent<Tesk::LangDefiner>();
        definer->_debugLogs = true;
        auto* system = e.createObject("System", &root->transform())
                           ->addComponent<Tesk::SystemLocale_LangDefinerService>();
        // Fixes the locale by hand, so the result does not depend on the machine running the test.
        system->_locale = c.locale;
        auto* fallback = e.createObject("Constant", &root->transform())
                             ->addComponent<Tesk::ConstantLanguage_LangDefinerService>(Language::EN);
        // Order decides: the constant service answers only when the locale yields no supported
        // language, as with "C" or "de_DE".
        definer->_services = {system->handle<Tesk::Internal::Service>(),
                              fallback->handle<Tesk::Internal::Service>()};
        root->setActive(true);

        // Starts after activation and before Initialize(), so the captured lines are those of the
        // initialisation alone.
        engine::log::Capture capture;
        std::vector<std::string> heard;
        // Records how many lines were logged when the receiver ran. Zero shows that it hears the
        // language before even the "Language defined" line, not just before "Initialized."
        definer->_onLanguageDefined.add([&](Language l) {
            heard.push_back(std::string("defined ") + Tesk::ToString(l) + " after " +
                            std::to_string(capture.lines().size()) + " lines");
        });
        definer->onInitialized.add([&] { heard.push_back("onInitialized"); });
        definer->Initialize();
        EXPECT_EQ(heard, (std::vector<std::string>{std::string("defined ") + Tesk::ToString(c.defined) +
                                                       " after 0 lines",
                                                   "onInitialized"}));
        EXPECT_EQ(capture.lines(),
                  (std::vector<std::string>{std::string("Tesk System Language: Language defined: ") +
                                                Tesk::ToString(c.defined),
                                            "Tesk System Language: Initialized."}));
        // The chosen service is held in a static but belongs to this round's engine, so it is read
        // before the round ends.
        EXPECT_EQ(Tesk::LangDefiner::service->typeName(), c.service);
    }
}
