/*
 * Holds the settings file pointer in a service looked up on the engine; each access fetches it
 * from the current engine and aborts with a message when no engine is current or the pointer is
 * null.
 */
#include "engine/store/settings_store.h"

#include <cstdio>
#include <cstdlib>

#include "engine/scene/engine.h"

namespace sk {
namespace {

struct StoreBinding : EngineService {
    explicit StoreBinding(Engine&) {}
    SettingsFile* store = nullptr;
};

}  // namespace

void SettingsStore::Bind(Engine& engine, SettingsFile* store) {
    engine.Service<StoreBinding>().store = store;
}

SettingsFile& SettingsStore::Store() {
    SettingsFile* store =
        Engine::HasCurrent() ? Engine::Current().Service<StoreBinding>().store : nullptr;
    if (!store) {
        std::fputs("settings store used before one was bound to the engine\n", stderr);
        std::abort();
    }
    return *store;
}

}  // namespace sk
