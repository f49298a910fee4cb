/*
 * Plays sound cues by mixing ready-made clips in SDL's audio callback. Open synthesises the clips
 * and opens the device before it connects to Sound::Heard, so a cue finds both in place. Start
 * then puts the cue in a slot of voices_, and Mix adds the slots up on the audio thread. The two
 * threads share voices_ under the device lock.
 */
#include "app/render/audio_output.h"

#include <algorithm>

namespace sk {

constexpr int kRate = 44100;

std::unique_ptr<AudioOutput> AudioOutput::Open(std::ostream& err) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        err << "play: no audio (" << SDL_GetError() << "); playing silently\n";
        return nullptr;
    }
    std::unique_ptr<AudioOutput> out(new AudioOutput);
    out->clips_ = SynthesiseSounds(kRate);
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 512;  // about 12 ms: a cue starts within a frame
    want.callback = &AudioOutput::Mix;
    want.userdata = out.get();
    out->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (out->device_ == 0) {
        err << "play: no audio device (" << SDL_GetError() << "); playing silently\n";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    AudioOutput* self = out.get();
    // The raw pointer stays good when the unique_ptr is moved to the caller, since the object
    // itself does not move.
    out->heard_ = Sound::Heard().Connect([self](SoundCue cue) { self->Start(cue); });
    // SDL opens a device paused; Mix is not called until this line.
    SDL_PauseAudioDevice(out->device_, 0);
    return out;
}

AudioOutput::~AudioOutput() {
    // Disconnected first, so no cue reaches Start once the device is closed. Closing also ends the
    // callbacks before the clips they read are destroyed.
    Sound::Heard().Disconnect(heard_);
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioOutput::Start(SoundCue cue) {
    const std::vector<float>& clip = clips_[static_cast<size_t>(cue)];
    SDL_LockAudioDevice(device_);
    voices_[nextVoice_] = {&clip, 0};
    nextVoice_ = (nextVoice_ + 1) % kVoices;
    SDL_UnlockAudioDevice(device_);
}

// On SDL's audio thread, with the device locked: no allocation, no waiting.
void AudioOutput::Mix(void* self, Uint8* stream, int bytes) {
    auto& out = *static_cast<AudioOutput*>(self);
    float* samples = reinterpret_cast<float*>(stream);
    const size_t count = static_cast<size_t>(bytes) / sizeof(float);
    std::fill(samples, samples + count, 0.f);
    for (Playing& v : out.voices_) {
        if (!v.clip) {
            continue;
        }
        // A clip of 700 samples gives 512 to the first buffer and 188 to the next, and then its
        // slot is freed.
        const size_t n = std::min(count, v.clip->size() - v.at);
        for (size_t i = 0; i < n; ++i) {
            samples[i] += (*v.clip)[v.at + i];
        }
        v.at += n;
        if (v.at >= v.clip->size()) {
            v.clip = nullptr;
        }
    }
    for (size_t i = 0; i < count; ++i) {
        // Overlapping cues can add up past full scale: 0.8 + 0.8 is cut to 1.
        samples[i] = std::clamp(samples[i], -1.f, 1.f);
    }
}

}  // namespace sk
