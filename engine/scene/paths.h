// Hierarchy paths name objects for people and scripts: "Canvas/HUD/Score" is the child "Score" of
// the child "HUD" of the root "Canvas". The first object of a name wins where names repeat.
#pragma once

#include <string>
#include <string_view>

namespace sk {

class Engine;
class SceneObject;

std::string PathOf(const SceneObject& object);
SceneObject* FindByPath(const Engine& engine, std::string_view path);

}  // namespace sk
