/*
 * Sends the radio's web requests as routines. Get, Post and GetText share Exchange, which asks
 * Describe for the headers of each address and follows the service's redirects itself, so that
 * credentials are decided anew at every step. Clips and textures go out by a plain download that
 * passes by Describe. Text results are empty after a failure, and clips and textures are null.
 */
#include "sdk/music/v_network.h"

#include "platform/core/simple_values.h"
#include "sdk/foundation/service_settings.h"
#include "sdk/music/sonvara_player.h"

namespace sdk::music {
namespace {

constexpr float kTimeout = 30;
// The first request is not counted, so at most six leave.
constexpr int kMaxRedirects = 5;

WebRequestSettings Describe(const std::string& url, const std::optional<std::string>& body,
                            const WebHeaders& requestHeaders) {
    // The presence of a body decides the method, not its content: an empty text is still sent as
    // POST.
    WebRequestSettings settings{
        .url = url, .method = body ? "POST" : "GET", .body = body.value_or(""), .timeout = kTimeout};
    settings.headers.emplace_back("Content-Type", "application/json");
    // The slash at the end of the prefix keeps out a host whose name merely begins like the
    // service's.
    if (url.starts_with(VNetwork::ServiceUrl("/"))) {
        const SonvaraPlayer& player = *SonvaraPlayer::Instance();
        // A redirect must come back to Exchange, which describes the new address afresh. Followed
        // further down, it could carry these headers to another host.
        settings.followRedirects = false;
        settings.headers.emplace_back("Authorization", player.sonvaraApplicationID);
        if (body && !player.settings.sessionToken.empty())
            settings.headers.emplace_back("Client-Token", player.settings.sessionToken);
    }
    settings.headers.insert(settings.headers.end(), requestHeaders.begin(), requestHeaders.end());
    return settings;
}

Routine Exchange(std::string url, std::optional<std::string> body, std::string* reply, WebHeaders requestHeaders = {},
                 VNetwork::ProgressCallback progressCallback = {}) {
    // Cleared first, so that each early way out leaves the empty reply that stands for failure.
    reply->clear();
    for (int redirects = 0; redirects <= kMaxRedirects && !url.empty(); ++redirects) {
        WebRequestSettings settings = Describe(url, body, requestHeaders);
        // Exchanging the callback for null lets it hear the 0 once, however many redirects follow.
        if (progressCallback) std::exchange(progressCallback, nullptr)(0);
        // Raised before the settings are moved into the request, which may leave them empty.
        VNetwork::Sending->Raise(settings.method, settings.url);
        const auto request = WebRequest::Send(std::move(settings));
        co_await request;
        // The body of an error status is not handed on: a caller takes any text whole, as a consent string to
        // store or as an ad document, and tells failure only by an empty reply.
        if (!request->Succeeded())
            co_return Log::Warning("{}{}", body ? "Error sending POST request: " : "", request->Error());
        if (request->Status() / 100 != 3) {
            *reply = request->Text();
            co_return;
        }
        // Without a Location the address becomes empty, which ends the loop with an empty reply.
        // Otherwise the next round sends the same method and body to the new address.
        url = request->Header("Location").value_or("");
        if (url.starts_with('/')) url = VNetwork::ServiceUrl(url);
    }
}

Routine ExchangeAndTell(std::string url, std::optional<std::string> body, VNetwork::Callback callback,
                        WebHeaders requestHeaders, VNetwork::ProgressCallback progressCallback) {
    std::string reply;
    co_await Exchange(std::move(url), std::move(body), &reply, std::move(requestHeaders), std::move(progressCallback));
    // The reply belongs to this routine, so a callback that needs the text later must copy it. It
    // is called after a failure too.
    if (callback) callback(reply);
}

}  // namespace

std::string VNetwork::ServiceUrl(std::string_view path) { return ServiceSetting("musicServer").append(path); }

void VNetwork::Get(std::string url, Callback callback, WebHeaders requestHeaders, ProgressCallback progressCallback) {
    // With a callback even an empty address goes on: Exchange sends nothing, and the callback
    // hears the empty reply it may be waiting for.
    if (url.empty() && !callback) return Log::Warning("Couldn't call GET");
    SonvaraPlayer::Instance()->StartRoutine(ExchangeAndTell(std::move(url), std::nullopt, std::move(callback),
                                                            std::move(requestHeaders), std::move(progressCallback)));
}

void VNetwork::Post(std::string url, std::string body, Callback callback, WebHeaders requestHeaders,
                    ProgressCallback progressCallback) {
    if (url.empty() && !callback) return Log::Warning("Couldn't call POST");
    SonvaraPlayer::Instance()->StartRoutine(ExchangeAndTell(std::move(url), std::move(body), std::move(callback),
                                                            std::move(requestHeaders), std::move(progressCallback)));
}

Routine VNetwork::GetText(std::string url, std::string* reply) { return Exchange(std::move(url), std::nullopt, reply); }

// The results are written after the wait, so what the pointers lead to must live as long as the
// routine.
Routine VNetwork::GetAudioClip(std::string url, std::shared_ptr<AudioClip>* clip, bool* timedOut) {
    Sending->Raise("GET", url);
    const auto request = WebRequest::Get(url, kTimeout);
    co_await request;
    *clip = request->Succeeded() ? AudioClip::FromBytes(url, request->Body()) : nullptr;
    if (timedOut) *timedOut = request->TimedOut();
}

Routine VNetwork::GetTexture(std::string url, std::shared_ptr<Texture>* texture) {
    Sending->Raise("GET", url);
    const auto request = WebRequest::Get(url, kTimeout);
    co_await request;
    *texture = request->Succeeded() ? Texture::Decode(AsBytes(request->Body())) : nullptr;
}

}  // namespace sdk::music
