// The texts the web page sends back to the game, read without any engine, so that they can be
// tested and fuzzed on their own: ad action names, the owned products and the price list.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Tesk::YandexGames {

enum class RewardedAction { Opened = 0, Closed = 1, Rewarded = 2, Failed = 3 };
enum class InterstitialAction { Opened = 0, Closed = 1, Failed = 2 };

// The action whose name the text is, matched case-sensitively; Opened for any other text.
RewardedAction ReadRewardedAction(std::string_view text);
InterstitialAction ReadInterstitialAction(std::string_view text);

// The ids between commas, in order, empty pieces kept: "" is one empty id.
std::vector<std::string> ReadPurchasedProducts(std::string_view text);

// "id,price;id,price;…": product id → display price. Empty entries (also after a final ";")
// are skipped; pieces after a second comma are dropped. An entry without a comma, or with an
// id read before, is the page's fault: it is skipped (the first price of an id stays) and
// described in `problems`, and every other entry is kept.
std::map<std::string, std::string> ReadPriceList(std::string_view text, std::vector<std::string>& problems);

} // namespace Tesk::YandexGames
