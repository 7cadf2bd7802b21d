// Outcomes of ad requests, shared by the ads manager and its services.
#pragma once

namespace Tesk {

enum class InterstitialResult { Success = 0, Cooldown = 1, NoAds = 2, NotAvailable = 3 };
enum class RewardedResult { Success = 0, NotRewarded = 1, NotAvailable = 2 };

} // namespace Tesk
