// A cache of clips loaded from the ".mp3" files of the streaming-assets folder, for platforms
// that fetch clips at run time. This platform has no such loading: `available` is false and
// initialising completes at once. Listing the folder's files still works.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/audio_clip.h"
#include "framework/initializable.h"
#include "framework/run/run.h"

namespace Tesk {

class AudioWebCash : public Initializable {
public:
    static constexpr bool available = false;
    static inline RunLocal<std::map<std::string, engine::AudioClip>> cashedClips;

    // The folder the clips are listed from.
    std::filesystem::path _streamingAssetsPath;

    void Initialize() override;
    // Every "*.mp3" file name (with its extension) in the folder, then in each subfolder,
    // recursively, files before subfolders, each level in name order.
    void LoadCashNames();
    const std::vector<std::string>& cashedClipNames() const { return _cashedClipNames; }
    void LoadAllClips();
    int loadedClips() const { return _loadedClips; }

    // The clip stored under `name` + ".mp3"; empty (with a warning) when it is not cached.
    static engine::AudioClip GetClip(const std::string& name);

    std::string typeName() const override { return "AudioWebCash"; }

private:
    std::vector<std::string> _cashedClipNames;
    int _loadedClips = 0;
};

} // namespace Tesk
