/*
 * Checks which environment variable decides the locale for messages: LC_ALL, then LC_MESSAGES,
 * then LANG, with an empty value counting as unset and "" returned when none is set. Each case
 * fills a global map that fakeEnvironment reads in place of the real environment.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/desktop/system_locale.h"

namespace {
std::map<std::string, std::string> g_environment;
// Returns null for an unset name, as getenv does. The pointer is good only until the next case
// replaces the map.
const char* fakeEnvironment(const char* name) {
    auto it = g_environment.find(name);
    return it == g_environment.end() ? nullptr : it->second.c_str();
}
} // namespace

TEST(SystemLocale, MessagesLocaleFollowsThePosixOrder) {
    struct Case {
        std::map<std::string, std::string> environment;
        const char* locale;
    } cases[] = {
        {{{"LC_ALL", "tr_TR.UTF-8"}, {"LC_MESSAGES", "ru_RU"}, {"LANG", "en_US"}}, "tr_TR.UTF-8"},
        {{{"LC_ALL", ""}, {"LC_MESSAGES", "ru_RU"}, {"LANG", "en_US"}}, "ru_RU"},
        {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "ru"}}, "en_US.UTF-8"},
        {{{"LC_ALL", "C"}, {"LANG", "ru_RU.UTF-8"}}, "C"},
        {{}, ""},
    };
    for (const auto& c : cases) {
        g_environment = c.environment;
        EXPECT_EQ(platform::messagesLocale(fakeEnvironment), c.locale);
    }
}
