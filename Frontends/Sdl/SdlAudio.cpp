// The desktop's sound: our mixer played on SDL2's audio device, which calls it from SDL's audio thread.
#include "Frontends/Sdl/SdlAudio.h"

#include <SDL.h>

#include <cstdint>
#include <cstring>

namespace Frontends::Sdl {

namespace {

// SDL's audio device, asking the mixer for mono 16-bit samples; SDL converts them to what the card
// takes. SDL holds the device's lock around each call of `fill`, so `lock` keeps it off the mixer.
class SdlAudioDevice final : public Platform::Audio::MixerDevice {
public:
    // Starts SDL's audio; nullptr when no device opens.
    static std::unique_ptr<SdlAudioDevice> open() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
        auto device = std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice());
        SDL_AudioSpec want{};
        want.freq = kAudioSampleRate;
        want.format = AUDIO_S16SYS;
        want.channels = 1;
        want.samples = kAudioBufferSamples;
        want.callback = &SdlAudioDevice::fill;
        want.userdata = device.get();
        SDL_AudioSpec got{};
        device->_id = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
        if (device->_id == 0) return nullptr;  // the destructor ends SDL's audio again
        return device;
    }

    // A frontend that has ended SDL as a whole (SDL_Quit closes every device) leaves nothing to close.
    ~SdlAudioDevice() override {
        if (SDL_WasInit(SDL_INIT_AUDIO) == 0) return;
        if (_id != 0) SDL_CloseAudioDevice(_id);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    int sampleRate() const override { return kAudioSampleRate; }

    void start(Platform::Audio::Mixer& mixer) override {
        lock();
        _mixer = &mixer;
        unlock();
        SDL_PauseAudioDevice(_id, 0);
    }

    void lock() override { SDL_LockAudioDevice(_id); }
    void unlock() override { SDL_UnlockAudioDevice(_id); }

private:
    SdlAudioDevice() = default;

    static void SDLCALL fill(void* self, Uint8* stream, int bytes) {
        Platform::Audio::Mixer* mixer = static_cast<SdlAudioDevice*>(self)->_mixer;
        if (mixer == nullptr) {
            std::memset(stream, 0, std::size_t(bytes));
            return;
        }
        // SDL's buffers are aligned for any sample type.
        mixer->mix({reinterpret_cast<std::int16_t*>(stream), std::size_t(bytes) / sizeof(std::int16_t)});
    }

    SDL_AudioDeviceID _id = 0;
    Platform::Audio::Mixer* _mixer = nullptr;
};

}  // namespace

std::unique_ptr<Platform::Audio::MixerAudioManager> openSdlAudio() {
    return std::make_unique<Platform::Audio::MixerAudioManager>(SdlAudioDevice::open());
}

}  // namespace Frontends::Sdl
