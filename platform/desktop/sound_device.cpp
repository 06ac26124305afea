/*
 * Lets SDL pull sound from the mixer in buffers of `kBufferFrames`; when no device opens,
 * `device_` stays 0 and pausing and closing do nothing.
 */
#include "platform/desktop/sound_device.h"

#include "platform/audio/mixer.h"
#include "platform/core/log.h"
#include "platform/desktop/sdl_internal.h"

namespace platform::desktop {
namespace {

constexpr int kBufferFrames = 512;

}  // namespace

SoundDevice::SoundDevice() {
    SDL_AudioSpec wanted{.freq = kMixRate, .format = AUDIO_F32SYS, .channels = kMixChannels, .samples = kBufferFrames};
    wanted.userdata = this;
    wanted.callback = [](void* self, Uint8* buffer, int bytes) {
        // SDL counts bytes and the mixer counts floats: 4096 bytes are 1024 samples over all
        // channels together.
        static_cast<SoundDevice*>(self)->mixer_->Render({reinterpret_cast<float*>(buffer), bytes / sizeof(float)});
    };
    {
        const QuietProbing quiet;
        audio_ = std::make_unique<SdlSubsystem>(SDL_INIT_AUDIO);
        // Asking for no obtained format makes SDL convert for the hardware, so the callback can
        // rely on floats.
        if (*audio_) device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    }
    if (device_ == 0) {
        Log::Info("There is no sound device ({}); playing on silently.", SDL_GetError());
        return;
    }
    // A device opens paused, so the callback has not run yet.
    mixer_ = ConnectSoundDevice();
    SetPaused(false);
}

SoundDevice::~SoundDevice() {
    // Closing stops the callback before `mixer_` goes.
    if (device_ != 0) SDL_CloseAudioDevice(device_);
}

void SoundDevice::SetPaused(bool paused) {
    if (device_ != 0) SDL_PauseAudioDevice(device_, paused);
}

}  // namespace platform::desktop
