#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/engine.h"
#include "platform/net/web_request.h"
#include "platform/render/texture.h"

namespace sdk::music {

/// The radio's web client. The service's credentials go to the service alone, also across redirects.
class VNetwork {
public:
    /// Hears the reply's text, which is empty after any failure.
    using Callback = std::function<void(const std::string&)>;

    /// Raised as each request of the radio leaves, with its method and address, for a trace of its traffic.
    static inline StaticEvent<const std::string& /*method*/, const std::string& /*url*/> Sending;

    /// A full address from one of the paths of `VStrings`.
    static std::string ServiceUrl(std::string_view path);

    /// Hears how much of the answer has come, from 0 to 1.
    using ProgressCallback = std::function<void(float)>;

    /// These two run on the player, whatever becomes of their caller. `requestHeaders` follow the radio's own;
    /// `progressCallback` hears the progress once, just before the request leaves.
    static void Get(std::string url, Callback callback = {}, WebHeaders requestHeaders = {},
                    ProgressCallback progressCallback = {});
    static void Post(std::string url, std::string body, Callback callback = {}, WebHeaders requestHeaders = {},
                     ProgressCallback progressCallback = {});

    /// A GET for a routine to await, which ends with that routine. The results are written through the pointers.
    static Routine GetText(std::string url, std::string* reply);
    /// A download without any header. It gives null for a failure, and for a file that cannot be decoded.
    static Routine GetAudioClip(std::string url, std::shared_ptr<AudioClip>* clip, bool* timedOut = nullptr);
    static Routine GetTexture(std::string url, std::shared_ptr<Texture>* texture);
};

}  // namespace sdk::music
