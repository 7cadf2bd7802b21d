// Opening web pages (store pages, privacy policy, links in menus). The back end supplies the
// opener that hands the address to the system browser; the default one only records and
// logs it. Addresses come from configuration and remote data, so only http and https are
// let through, and never through a shell.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // Gets only addresses that passed isOpenableUrl; false when it could not open it.
    virtual bool open(const std::string& url) = 0;
};

// http:// or https:// (any case) with a host, and no spaces or control characters.
bool isOpenableUrl(std::string_view url);

class RecordingUrlOpener : public UrlOpener {
public:
    bool open(const std::string& url) override;
    const std::vector<std::string>& opened() const { return opened_; }

private:
    std::vector<std::string> opened_;
};

} // namespace engine
