// The readers of what the web page sends, on any text: ad action names, owned products and
// the price list. Owned products join back to the text; a price list written back from what
// was read reads again without a problem and equal; an action other than the first is read
// only from its exact name.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "framework/yandex_games/page_formats.h"

namespace {

using namespace Tesk::YandexGames;

void checkActions(std::string_view text) {
    const RewardedAction r = ReadRewardedAction(text);
    const char* rewardedNames[] = {"Opened", "Closed", "Rewarded", "Failed"};
    if (int(r) < 0 || int(r) > 3) std::abort();
    if (r != RewardedAction::Opened && text != rewardedNames[int(r)]) std::abort();
    const InterstitialAction i = ReadInterstitialAction(text);
    const char* interstitialNames[] = {"Opened", "Closed", "Failed"};
    if (int(i) < 0 || int(i) > 2) std::abort();
    if (i != InterstitialAction::Opened && text != interstitialNames[int(i)]) std::abort();
}

void checkOwnedProducts(std::string_view text) {
    const std::vector<std::string> ids = ReadPurchasedProducts(text);
    std::string joined;
    for (size_t k = 0; k < ids.size(); ++k) {
        if (ids[k].find(',') != std::string::npos) std::abort();
        joined += (k ? "," : "") + ids[k];
    }
    if (joined != text) std::abort();
}

void checkPriceList(std::string_view text) {
    std::vector<std::string> problems;
    const std::map<std::string, std::string> prices = ReadPriceList(text, problems);
    std::string written;
    for (const auto& [id, price] : prices) {
        if (id.find_first_of(",;") != std::string::npos || price.find_first_of(",;") != std::string::npos)
            std::abort();
        written += id + "," + price + ";";
    }
    problems.clear();
    if (ReadPriceList(written, problems) != prices || !problems.empty()) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    checkActions(text);
    checkOwnedProducts(text);
    checkPriceList(text);
    return 0;
}
