// The engine's registrations, one list per area; RegisterEngineTypes (type_registry.h) runs them.
#pragma once

namespace sk {

void RegisterWorldTypes();         // physics, navigation, animation
void RegisterPresentationTypes();  // UI, renderers, effects, cameras, input

}  // namespace sk
