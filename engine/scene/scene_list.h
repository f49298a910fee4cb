// The build's ordered scene list. A scene is a named recipe that fills the engine with its
// objects; content loading supplies recipes read from files, tests write them in code.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace sk {

class Engine;

struct SceneEntry {
    std::string name;
    // Creates the scene's objects. They come to life together once it returns.
    std::function<void(Engine&)> populate;
};

class SceneList {
  public:
    void Add(SceneEntry entry) { entries_.push_back(std::move(entry)); }
    int count() const { return static_cast<int>(entries_.size()); }
    const SceneEntry& at(int buildIndex) const {
        return entries_.at(static_cast<size_t>(buildIndex));
    }
    void Clear() { entries_.clear(); }

  private:
    std::vector<SceneEntry> entries_;
};

}  // namespace sk
