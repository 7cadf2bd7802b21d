/*
 * Turns the raw strings of the page into enum values, a list of ids and a price map, keeping no
 * state between calls. Both list readers cut their text with the same splitter, and each decides
 * for itself what an empty piece means. Faults in a price list go to the caller's vector while
 * reading continues.
 */
#include "framework/yandex_games/page_formats.h"

#include "engine/core/printable.h"

namespace Tesk::YandexGames {

namespace {

// The pieces between separators, empty ones kept.
std::vector<std::string_view> split(std::string_view text, char separator) {
    // The pieces are views into `text`, so they live only as long as its characters do.
    std::vector<std::string_view> pieces;
    for (size_t start = 0;;) {
        const size_t end = text.find(separator, start);
        pieces.push_back(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return pieces;
        // A separator at the very end leaves `start` equal to the size, which substr accepts: "a;"
        // gives "a" and "".
        start = end + 1;
    }
}

} // namespace

RewardedAction ReadRewardedAction(std::string_view text) {
    if (text == "Closed") return RewardedAction::Closed;
    if (text == "Rewarded") return RewardedAction::Rewarded;
    if (text == "Failed") return RewardedAction::Failed;
    return RewardedAction::Opened;
}

InterstitialAction ReadInterstitialAction(std::string_view text) {
    if (text == "Closed") return InterstitialAction::Closed;
    if (text == "Failed") return InterstitialAction::Failed;
    return InterstitialAction::Opened;
}

std::vector<std::string> ReadPurchasedProducts(std::string_view text) {
    std::vector<std::string> ids;
    for (std::string_view piece : split(text, ','))
        ids.emplace_back(piece);
    return ids;
}

std::map<std::string, std::string> ReadPriceList(std::string_view text, std::vector<std::string>& problems) {
    std::map<std::string, std::string> prices;
    for (std::string_view entry : split(text, ';')) {
        if (entry.empty()) continue;
        const size_t comma = entry.find(',');
        if (comma == std::string_view::npos) {
            problems.push_back("the entry " + engine::quoted(entry) + " has no price");
            continue;
        }
        std::string id(entry.substr(0, comma));
        std::string_view price = entry.substr(comma + 1);
        // For "p1,10,x" the price is first "10,x", then "10"; without a second comma, find gives
        // npos and the whole rest stays.
        price = price.substr(0, price.find(','));
        if (prices.count(id)) {
            problems.push_back("the product " + engine::quoted(id) +
                               " is listed twice; its first price is kept");
            continue;
        }
        prices.emplace(std::move(id), std::string(price));
    }
    return prices;
}

} // namespace Tesk::YandexGames
