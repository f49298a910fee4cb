// The settings store as game code reaches it: the store bound to the current engine. Whoever
// runs the game (the window, the simulator, a test) opens the store and binds it; game code
// never opens one itself.
#pragma once

#include <string_view>

#include "engine/store/settings_file.h"

namespace sk {

class Engine;

class SettingsStore {
  public:
    // `store` must outlive the engine's use of it; null unbinds.
    static void Bind(Engine& engine, SettingsFile* store);
    // The current engine's store. Using it unbound is a programming mistake: it aborts with a
    // message.
    static SettingsFile& Store();

    static int GetInt(std::string_view key, int defaultValue = 0) {
        return Store().GetInt(key, defaultValue);
    }
    static float GetFloat(std::string_view key, float defaultValue = 0.f) {
        return Store().GetFloat(key, defaultValue);
    }
    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static void SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
    static void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
};

}  // namespace sk
