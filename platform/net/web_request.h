#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/net/http_client.h"
#include "platform/net/web_form.h"
#include "platform/net/web_message.h"
#include "platform/scene/routine.h"

namespace platform {

/// One HTTP exchange. It ends in a later frame, never inside the call that starts it, and goes on when nobody holds it.
///
///     const auto request = WebRequest::Get(url);
///     co_await request;
///     if (request->Succeeded()) Parse(request->Text());
///
/// Only http and https are spoken, and certificates are verified. The host "bundled.invalid" is answered from the
/// folder Bundled of the game's data; every other host under ".invalid" fails without a look-up. When the engine has
/// the option `server`, requests for all those hosts go to it instead, with their path and query.
class WebRequest final : public Operation {
public:
    /// `timeout` is in seconds of real time; 0 gives the default.
    static std::shared_ptr<WebRequest> Get(std::string url, float timeout = 0);
    static std::shared_ptr<WebRequest> Post(std::string url, const WebForm& form, float timeout = 0);
    static std::shared_ptr<WebRequest> Post(std::string url, std::string body, std::string contentType,
                                            float timeout = 0);
    /// Any method, with any headers.
    static std::shared_ptr<WebRequest> Send(WebRequestSettings settings);

    /// Reads one of the game's own files as if it were downloaded. No address can stand in for this call.
    static std::shared_ptr<WebRequest> ReadFile(const std::filesystem::path& file);

    /// A stepped clock would outrun any real server, so under one a frame waits for the requests on the wire. A request
    /// that makes no progress for this many seconds of wall time, or has been waited for that long in all, is no longer
    /// waited for and is left to its time-out.
    static void SetStallPatience(float seconds);

    bool IsDone() const override { return done_; }
    float Progress() const override;
    /// Ends an unfinished request now, as a network error.
    void Abort();

    /// The address that was asked: with a server set in the engine's options, the server's in place of a built-in one.
    const std::string& Url() const { return url_; }

    /// Done, with a whole answer whose status is below 400.
    bool Succeeded() const { return done_ && !IsNetworkError() && !IsHttpError(); }
    /// No whole answer arrived: no connection, a time-out, an abort, a refused address.
    bool IsNetworkError() const { return !response_.error.empty(); }
    bool IsHttpError() const { return response_.status >= 400; }
    bool TimedOut() const;

    /// The HTTP status; 0 until there is one.
    int Status() const { return response_.status; }
    /// Why it failed, for both kinds of error; empty when it has not.
    std::string Error() const;
    /// The answer's bytes, also those of an error status.
    const std::string& Body() const { return response_.body; }
    /// The body without a leading byte-order mark.
    std::string Text() const;
    /// A header of the answer, whatever the case of its name.
    std::optional<std::string> Header(std::string_view name) const;

private:
    friend class WebService;

    void Finish(WebResponse response);

    std::string url_;
    std::unique_ptr<HttpClient::Transfer> transfer_;  ///< Only while it is on the wire.
    WebResponse response_;
    bool done_ = false;
};

}  // namespace platform
