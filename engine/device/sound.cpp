/*
 * Lets a cue through to one shared signal only if the main camera's listener is live. Play looks
 * up the camera and listener on every call, so a switch of either takes effect with the next cue.
 */
#include "engine/device/sound.h"

#include "engine/camera/audio_listener.h"
#include "engine/camera/camera.h"
#include "engine/scene/scene_object.h"

namespace sk {

std::string_view SoundCueName(SoundCue cue) {
    // Indexed by the enum's value, so the names must keep the order of SoundCue.
    static constexpr std::string_view kNames[kSoundCueCount] = {
        "button", "countdown", "go",        "shot", "hit", "death",
        "pickup", "coin",      "explosion", "win",  "lose"};
    const auto index = static_cast<size_t>(cue);
    return index < kSoundCueCount ? kNames[index] : "unknown";
}

void Sound::Play(SoundCue cue) {
    const Camera* camera = Camera::main();
    const AudioListener* listener =
        camera ? camera->object().GetComponent<AudioListener>() : nullptr;
    if (listener && listener->isActiveAndEnabled()) {
        Heard().Raise(cue);
    }
}

Signal<SoundCue>& Sound::Heard() {
    // Built on first use, so it exists however early a listener connects.
    static Signal<SoundCue> sink;
    return sink;
}

}  // namespace sk
