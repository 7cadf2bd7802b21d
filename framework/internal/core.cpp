/*
 * Builds log prefixes and raises the framework's errors with the manager's name in front. Outside
 * the authoring tool, texts stay free of colour tags, except in LogEditor, which adds them
 * regardless.
 */
#include "framework/internal/core.h"

#include "engine/core/log.h"
#include "framework/environment.h"

namespace Tesk::Internal {

// Here "Tesk Ads" becomes "Tesk Ads: ".
std::string Core::Prefix(const std::string& name) {
    if (!Environment::editor()) return name + ": ";
    return std::string("<color=") + teskDebugColor + ">[" + name + "] </color>";
}

std::string Core::Green(const std::string& message) {
    return Environment::editor() ? "<color=green>" + message + "</color>" : message;
}

void Core::LogEditor(const std::string& message) {
    engine::log::info(std::string("<color=") + editorDebugColor + ">Editor mode: </color>" + message);
}

void Core::Error::NoSupportedService(const std::string& managerName) {
    throw TeskError(Prefix(managerName) + "No supported service.");
}

void Core::Error::ProductDoesNotExists(const std::string& managerName, const std::string& key_product) {
    throw TeskError(Prefix(managerName) + "Product \"" + key_product + "\" does not exists!");
}

// The name is left out because Manager::Log already puts it in front.
std::string Core::Message::Initialized(const std::string&) {
    return "Initialized.";
}

} // namespace Tesk::Internal
