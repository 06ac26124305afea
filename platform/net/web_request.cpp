/*
 * The caller's view of an exchange: the static functions pass settings to `WebService`, which
 * queues the request and returns it. The service, or `Abort`, later calls `Finish`, which stores
 * the response and marks the request done. The accessors only read that response, so before then
 * the status is 0 and the error empty.
 */
#include "platform/net/web_request.h"

#include "platform/core/files.h"
#include "platform/core/text.h"
#include "platform/net/web_service.h"

namespace platform {

std::shared_ptr<WebRequest> WebRequest::Get(std::string url, float timeout) {
    return Send({.url = std::move(url), .timeout = timeout});
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, const WebForm& form, float timeout) {
    return Post(std::move(url), form.Body(), form.ContentType(), timeout);
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::string body, std::string contentType,
                                             float timeout) {
    return Send({.url = std::move(url),
                 .method = "POST",
                 .headers = {{"Content-Type", std::move(contentType)}},
                 .body = std::move(body),
                 .timeout = timeout});
}

std::shared_ptr<WebRequest> WebRequest::Send(WebRequestSettings settings) {
    return WebService::Instance().Start(std::move(settings));
}

std::shared_ptr<WebRequest> WebRequest::ReadFile(const std::filesystem::path& file) {
    std::optional<std::string> content = platform::ReadFile(file);
    // The address is only a label here: giving an answer bypasses `Route`, which would refuse its
    // scheme. The file is read inside this call, but the result is delivered in a later frame.
    return WebService::Instance().Start({.url = "file://" + file.string()},
                                        content ? WebResponse{.status = 200, .body = std::move(*content)}
                                                : WebResponse{.error = "Cannot read the file"});
}

float WebRequest::Progress() const {
    if (done_) return 1;
    // Without a transfer the answer was known from the start, and progress jumps from 0 to 1 on
    // delivery.
    return transfer_ ? transfer_->Progress() : 0;
}

void WebRequest::Abort() {
    // A finished request keeps its response. An aborted one stays in the service's queue until the
    // next `Deliver` drops it.
    if (!done_) Finish({.error = "Request aborted"});
}

bool WebRequest::TimedOut() const { return response_.error == WebService::kTimeoutError; }

std::string WebRequest::Error() const {
    return IsHttpError() ? fmt::format("HTTP error {}", response_.status) : response_.error;
}

std::string WebRequest::Text() const {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    return Body().substr(Body().starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0);
}

std::optional<std::string> WebRequest::Header(std::string_view name) const {
    for (const auto& [key, value] : response_.headers) {
        // When a header is repeated, the first one wins.
        if (EqualsIgnoringCase(key, name)) return value;
    }
    return std::nullopt;
}

void WebRequest::Finish(WebResponse response) {
    response_ = std::move(response);
    // Closes the connection if the exchange was still running. The response was passed by value,
    // so it does not depend on the transfer that is destroyed here.
    transfer_.reset();
    done_ = true;
}

void WebRequest::SetStallPatience(float seconds) { WebService::Instance().stallPatience = seconds; }

}  // namespace platform
