/*
 * Turns engine notices into trace lines by hanging small callbacks on the session's engine and
 * store and on hooks shared by the whole process. The constructor connects them and the destructor
 * takes them off again, so the session and the trace must both outlive this object.
 */
#include "app/sim/trace_wiring.h"

#include "engine/device/sound.h"
#include "engine/device/vibration.h"
#include "engine/scene/paths.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

namespace sk {

TraceWiring::TraceWiring(Session& session, Trace& trace, bool ui) : session_(session) {
    Engine& engine = session.engine();
    loaded_ = engine.sceneLoaded().Connect([&trace, &engine](int index) {
        trace.Write("scene_loaded", {{"index", index}, {"name", engine.activeSceneName()}});
    });
    session.store().SetWriteObserver([&trace](std::string_view key, double value) {
        trace.Write("store_write", {{"key", key}, {"value", value}});
    });
    SignalTrace::SetHook([&trace](std::string_view name) {
        trace.Write("signal", {{"name", name}});
    });
    // The label, visibility, vibration and sound notices below are left unconnected without `ui`,
    // and their ids stay 0.
    if (!ui) {
        return;
    }
    Text::SetObserver([&trace](const Text& label) {
        trace.Write("text", {{"object", PathOf(label.object())}, {"text", label.text()}});
    });
    active_ = engine.activeChanged().Connect([&trace](SceneObject& object) {
        // Objects outside a canvas are skipped, which keeps the scene's other activity out of the
        // trace.
        if (object.GetComponentInParent<Canvas>()) {
            trace.Write("active", {{"object", PathOf(object)}, {"active", object.activeSelf()}});
        }
    });
    vibrate_ = Vibration::Requests().Connect([&trace](int ms) {
        trace.Write("vibrate", {{"ms", ms}});
    });
    sound_ = Sound::Heard().Connect([&trace](SoundCue cue) {
        trace.Write("sound", {{"name", SoundCueName(cue)}});
    });
}
// The callbacks hold references to the trace, so a notice sent after the trace is gone would reach
// a dead object if they stayed connected.
TraceWiring::~TraceWiring() {
    Engine& engine = session_.engine();
    engine.sceneLoaded().Disconnect(loaded_);
    engine.activeChanged().Disconnect(active_);
    Vibration::Requests().Disconnect(vibrate_);
    Sound::Heard().Disconnect(sound_);
    // These three hooks have no connection id; they are cleared by setting null.
    session_.store().SetWriteObserver(nullptr);
    SignalTrace::SetHook(nullptr);
    Text::SetObserver(nullptr);
}

}  // namespace sk
