// The window's speaker: plays each sound cue the game makes heard (engine/device/sound.h),
// mixed through SDL's audio so cues may overlap. With no audio device the game plays silently.
#pragma once

#include <SDL.h>

#include <array>
#include <memory>
#include <ostream>

#include "app/render/sound_synth.h"
#include "engine/signal/signal.h"

namespace sk {

class AudioOutput {
  public:
    // Null, with a one-line note on `err`, when there is no audio device.
    static std::unique_ptr<AudioOutput> Open(std::ostream& err);
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

  private:
    struct Playing {
        const std::vector<float>* clip = nullptr;  // null: a free slot
        size_t at = 0;
    };
    static constexpr int kVoices = 16;  // at most this many cues at once; more replace the oldest

    AudioOutput() = default;
    void Start(SoundCue cue);
    static void Mix(void* self, Uint8* stream, int bytes);

    SDL_AudioDeviceID device_ = 0;
    SoundClips clips_;
    std::array<Playing, kVoices> voices_{};
    size_t nextVoice_ = 0;
    ConnectionId heard_ = 0;
};

}  // namespace sk
