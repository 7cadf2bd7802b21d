#include "content/sound/sound_kit.h"
namespace content {
std::vector<std::string> soundKitNames() { return {}; }
std::vector<std::string> soundKitLoopNames() { return {}; }
size_t registerSoundKit(engine::AudioClipRegistry&) { return 0; }
}
