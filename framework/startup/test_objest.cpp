/*
 * Sets its object's active state once, at creation, from the environment's test flag.
 */
#include "framework/startup/test_objest.h"

#include "engine/core/game_object.h"
#include "framework/environment.h"

namespace Tesk {

void TestObjest::onCreated() {
    gameObject().setActive(Environment::test());
}

} // namespace Tesk
