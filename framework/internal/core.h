// Shared pieces of the framework: version, log prefixes and the fixed error texts.
#pragma once

#include <stdexcept>
#include <string>

namespace Tesk::Internal {

// A framework failure with one of the fixed texts below.
class TeskError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Core {
public:
    static constexpr const char* version = "v.1.2.0";
    static constexpr const char* teskDebugColor = "#9D68D3";
    static constexpr const char* editorDebugColor = "#00B454";

    // "name: " on devices; a coloured tag inside the authoring tool.
    static std::string Prefix(const std::string& name);
    static std::string Green(const std::string& message);
    // Always logged: simulated platform actions of test services.
    static void LogEditor(const std::string& message);

    struct Error {
        [[noreturn]] static void NoSupportedService(const std::string& managerName);
        [[noreturn]] static void ProductDoesNotExists(const std::string& managerName,
                                                      const std::string& key_product);
    };
    struct Message {
        static std::string Initialized(const std::string& managerName);
    };
};

} // namespace Tesk::Internal
