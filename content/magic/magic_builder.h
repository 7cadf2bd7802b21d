// The battle's magic definitions made from the configuration: which magic an element and
// grade casts (its kind), its tuning, and its look and sounds from the art and sound kits.
// Every definition is an inactive object built from its template; a cast's instances are
// fresh copies of the same template.
#pragma once

#include <string>
#include <vector>

#include "content/slot/slot_config.h"
#include "engine/core/engine.h"
#include "engine/core/object_template.h"

namespace content {

// Every kind a configuration may name.
const std::vector<std::string>& magicKinds();

// The art kit's effects as skeleton models with their one animation "play" (once per engine).
void registerEffectModels(engine::Engine& engine);

// One definition's template: the kind's component with the configured values, the visible
// parts of an instance (effect animations, particles, the hit box of the kinds that hit by
// touch), its hit effect and its cast and hit sounds. Throws ConfigError for an unknown kind.
engine::ObjectTemplate magicTemplate(const MagicDefinitionConfig& config);

// A copy of a sound kit clip that plays once through the sound effects group and goes after
// a second: the template of a cast or hit sound.
engine::ObjectTemplate magicSoundTemplate(const std::string& clip, float pitch = 1);

} // namespace content
