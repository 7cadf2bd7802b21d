// Audio clips: PCM samples made in code (the game ships no sound files), shared by name.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

struct AudioClipData {
    std::string name;
    int sampleRate = 44100;
    int channels = 1;
    // Interleaved samples in [-1, 1].
    std::vector<float> samples;
    float length() const {
        return sampleRate > 0 && channels > 0 ? float(samples.size()) / float(sampleRate * channels) : 0.f;
    }
};

using AudioClip = std::shared_ptr<const AudioClipData>;

class AudioClipRegistry {
public:
    static AudioClipRegistry& shared();
    AudioClip add(AudioClipData data);
    AudioClip find(const std::string& name) const;
    std::vector<std::string> names() const;
    void clear() { clips_.clear(); }

private:
    std::unordered_map<std::string, AudioClip> clips_;
};

} // namespace engine
