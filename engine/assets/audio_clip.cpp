#include "engine/assets/audio_clip.h"

#include <algorithm>

namespace engine {

AudioClipRegistry& AudioClipRegistry::shared() {
    static AudioClipRegistry r;
    return r;
}

AudioClip AudioClipRegistry::add(AudioClipData data) {
    auto clip = std::make_shared<const AudioClipData>(std::move(data));
    clips_[clip->name] = clip;
    return clip;
}

AudioClip AudioClipRegistry::find(const std::string& name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second;
}

std::vector<std::string> AudioClipRegistry::names() const {
    std::vector<std::string> out;
    for (auto& [k, v] : clips_)
        out.push_back(k);
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace engine
