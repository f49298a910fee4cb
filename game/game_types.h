// The game's component and asset types, one registration list per subsystem. Programs and tests
// call RegisterGameTypes (which also registers the engine's types) before loading content.
#pragma once

namespace skirmish {

void RegisterGameTypes();

void RegisterFlowTypes();
void RegisterPlayerTypes();
void RegisterEnemyTypes();
void RegisterItemTypes();
void RegisterPresentationTypes();
void RegisterMetaTypes();
void RegisterToolsTypes();
void RegisterBoxTypes();

}  // namespace skirmish
