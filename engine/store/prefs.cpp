/*
 * Holds the settings store pointer in a service looked up on the engine, so access goes through
 * the current engine and aborts with a message when there is no current engine or the pointer is
 * null.
 */
#include "engine/store/prefs.h"

#include <cstdio>
#include <cstdlib>

#include "engine/scene/engine.h"

namespace sk {
namespace {

struct StoreBinding : EngineService {
    explicit StoreBinding(Engine&) {}
    SettingsStore* store = nullptr;
};

}  // namespace

void Prefs::Bind(Engine& engine, SettingsStore* store) {
    engine.Service<StoreBinding>().store = store;
}

SettingsStore& Prefs::Store() {
    SettingsStore* store =
        Engine::HasCurrent() ? Engine::Current().Service<StoreBinding>().store : nullptr;
    if (!store) {
        std::fputs("settings store used before one was bound to the engine\n", stderr);
        std::abort();
    }
    return *store;
}

}  // namespace sk
