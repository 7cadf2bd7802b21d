/*
 * Lists clip file names from disk and looks clips up in a static map shared by all instances.
 * LoadAllClips empties that map and completes initialisation if that is still pending, so GetClip
 * finds only what is put into the public map from outside.
 */
#include "framework/sound/audio_web_cash.h"

#include <algorithm>
#include <system_error>

#include "engine/core/log.h"

namespace Tesk {

namespace fs = std::filesystem;

namespace {

void listFolder(const fs::path& folder, std::vector<std::string>& out) {
    // With an error code, opening a missing folder gives an empty listing instead of an exception.
    std::error_code ec;
    std::vector<fs::path> files, folders;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        // The extension test is case-sensitive: "a.MP3" is not listed.
        if (entry.is_directory(ec))
            folders.push_back(entry.path());
        else if (entry.is_regular_file(ec) && entry.path().extension() == ".mp3")
            files.push_back(entry.path());
    }
    // Directory iteration has no guaranteed order, so sorting makes the list repeatable. Only file
    // names are kept: x/hit.mp3 and y/hit.mp3 both appear as "hit.mp3".
    std::sort(files.begin(), files.end());
    std::sort(folders.begin(), folders.end());
    for (const auto& f : files)
        out.push_back(f.filename().string());
    for (const auto& d : folders)
        listFolder(d, out);
}

} // namespace

void AudioWebCash::Initialize() {
    InitCompleted();
}

void AudioWebCash::LoadCashNames() {
    _cashedClipNames.clear();
    if (!_streamingAssetsPath.empty()) listFolder(_streamingAssetsPath, _cashedClipNames);
}

void AudioWebCash::LoadAllClips() {
    cashedClips.clear();
    _loadedClips = 0;
    if (!_cashedClipNames.empty())
        engine::log::warning("AudioWebCash: clips are not fetched on this platform; " +
                             std::to_string(_cashedClipNames.size()) + " listed file(s) left unloaded");
    // Nothing will be loaded, so the cache is as complete as it gets now.
    if (!initialized()) InitCompleted();
}

engine::AudioClip AudioWebCash::GetClip(const std::string& name) {
    auto it = cashedClips.find(name + ".mp3");
    if (it == cashedClips.end()) {
        engine::log::warning("AudioWebCash: no cached clip \"" + name + "\"");
        return {};
    }
    return it->second;
}

} // namespace Tesk
