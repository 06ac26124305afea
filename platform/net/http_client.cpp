/*
 * Runs HTTP requests through one libcurl multi handle on the caller's thread. `Start` configures
 * an easy handle for the request and adds it to the multi handle, but data moves only when `Poll`
 * is called. `Poll` also picks up ended transfers, finds the object behind each by the pointer
 * stored with its handle, and lets `Finish` turn the outcome into a `WebResponse`. Destroying a
 * transfer takes its handle out of the multi handle, so that has to happen while the client still
 * exists.
 */
#include "platform/net/http_client.h"

#include <algorithm>

#include <curl/curl.h>

#include "platform/core/text.h"
#include "platform/net/web_address.h"

namespace platform {
namespace {

constexpr const char* kProtocols = "http,https";
constexpr long kMaxRedirects = 8;

// libcurl keeps this object's address for `Poll` and `Receive`, so it must stay in one place: it
// is not copyable and lives behind a pointer.
class CurlTransfer final : public HttpClient::Transfer {
public:
    CurlTransfer(CURLM* multi, const WebRequestSettings& settings) : multi_(multi), sizeLimit_(settings.sizeLimit) {
        Set(CURLOPT_PRIVATE, this);
        // libcurl copies string options, so the temporary may go at the end of the statement.
        Set(CURLOPT_URL, Replace(settings.url, " ", "%20").c_str());
        Set(CURLOPT_PROTOCOLS_STR, kProtocols);
        // Redirects have a list of their own in libcurl, so the limit on the first address alone
        // would not cover them.
        Set(CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
        Set(CURLOPT_FOLLOWLOCATION, settings.followRedirects ? 1L : 0L);
        Set(CURLOPT_MAXREDIRS, kMaxRedirects);
        Set(CURLOPT_SSL_VERIFYPEER, 1L);
        Set(CURLOPT_SSL_VERIFYHOST, 2L);
        Set(CURLOPT_NOSIGNAL, 1L);
        Set(CURLOPT_QUICK_EXIT, 1L);    // Dropping a transfer must not wait for a slow name look-up.
        Set(CURLOPT_FORBID_REUSE, 1L);  // Requests are rare, and an idle connection only holds a server's thread.
        Set(CURLOPT_ACCEPT_ENCODING, "");
        Set(CURLOPT_WRITEFUNCTION, &CurlTransfer::Receive);
        Set(CURLOPT_WRITEDATA, this);
        if (IsLoopback(settings.url)) Set(CURLOPT_PROXY, "");
        SetMethodAndBody(settings);
        SetHeaders(settings.headers);
        curl_multi_add_handle(multi_, easy_);
    }

    CurlTransfer(const CurlTransfer&) = delete;

    ~CurlTransfer() override {
        // The handle must leave the multi handle before it is destroyed. The header list goes
        // last, because libcurl does not copy it and the handle refers to it until then.
        curl_multi_remove_handle(multi_, easy_);
        curl_easy_cleanup(easy_);
        curl_slist_free_all(headers_);
    }

    std::optional<WebResponse>& Result() override { return result_; }

    size_t BytesMoved() const override {
        // The received part is the body as stored, after decoding. The sum is meaningful only
        // until `Finish` moves the body out.
        return static_cast<size_t>(Info<curl_off_t>(CURLINFO_SIZE_UPLOAD_T)) + body_.size();
    }

    float Progress() const override {
        const auto length = static_cast<float>(Info<curl_off_t>(CURLINFO_CONTENT_LENGTH_DOWNLOAD_T));
        // libcurl reports an unknown length as -1, which gives 0 here just as an empty answer
        // does; 250 of 1000 bytes give 0.25.
        return length > 0 ? static_cast<float>(Info<curl_off_t>(CURLINFO_SIZE_DOWNLOAD_T)) / length : 0;
    }

    void Finish(CURLcode code) {
        // An HTTP status such as 404 is still `CURLE_OK` and takes the path below. An oversized
        // body arrives here as a plain write error, so the flag picks the telling message.
        if (code != CURLE_OK) {
            result_ = WebResponse{.error = tooLarge_ ? kAnswerTooLargeError : curl_easy_strerror(code)};
            return;
        }
        result_ = WebResponse{.status = static_cast<int>(Info<long>(CURLINFO_RESPONSE_CODE)), .body = std::move(body_)};
        // Index -1 selects the last request of a redirect chain, and passing the previous header
        // steps to the next.
        for (curl_header* header = nullptr; (header = curl_easy_nextheader(easy_, CURLH_HEADER, -1, header));) {
            result_->headers.emplace_back(header->name, header->value);
        }
    }

private:
    static bool IsLoopback(const std::string& url) {
        const std::optional<WebAddress> address = WebAddress::Parse(url);
        return address && (address->host == "127.0.0.1" || address->host == "localhost");
    }

    static size_t Receive(char* bytes, size_t, size_t count, void* user) {
        auto& transfer = *static_cast<CurlTransfer*>(user);
        // Tested before appending, so the body never exceeds the limit: with a limit of 100 and 90
        // bytes held, 10 more fit and 11 end the transfer.
        transfer.tooLarge_ = transfer.body_.size() + count > transfer.sizeLimit_;
        if (transfer.tooLarge_) return CURL_WRITEFUNC_ERROR;
        transfer.body_.append(bytes, count);
        return count;
    }

    // `curl_easy_setopt` is variadic and converts nothing, so callers must pass exactly the type
    // the option expects, hence `1L` and the casts to `curl_off_t`.
    template <class T>
    void Set(CURLoption option, T value) {
        curl_easy_setopt(easy_, option, value);
    }

    template <class T>
    T Info(CURLINFO what) const {
        T value = 0;
        curl_easy_getinfo(easy_, what, &value);
        return value;
    }

    void SetMethodAndBody(const WebRequestSettings& settings) {
        if (settings.method == "GET") return;
        if (settings.method == "HEAD") return Set(CURLOPT_NOBODY, 1L);
        if (settings.method != "POST") Set(CURLOPT_CUSTOMREQUEST, settings.method.c_str());
        // The size must come first: `CURLOPT_COPYPOSTFIELDS` copies that many bytes, and would
        // otherwise stop at the first zero byte.
        Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(settings.body.size()));
        Set(CURLOPT_COPYPOSTFIELDS, settings.body.data());
    }

    void SetHeaders(const WebHeaders& headers) {
        headers_ = curl_slist_append(headers_, "Expect:");  // Saves large uploads a round trip.
        for (const auto& [name, value] : headers) {
            // In libcurl "Name;" sends a header without a value, while "Name:" would suppress it.
            headers_ = curl_slist_append(headers_, (value.empty() ? name + ";" : name + ": " + value).c_str());
        }
        Set(CURLOPT_HTTPHEADER, headers_);
    }

    CURLM* multi_;
    CURL* easy_ = curl_easy_init();
    curl_slist* headers_ = nullptr;
    size_t sizeLimit_;
    bool tooLarge_ = false;
    std::string body_;
    std::optional<WebResponse> result_;
};

}  // namespace

HttpClient::HttpClient() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
}

HttpClient::~HttpClient() {
    curl_multi_cleanup(multi_);
    curl_global_cleanup();
}

std::unique_ptr<HttpClient::Transfer> HttpClient::Start(const WebRequestSettings& settings) {
    return std::make_unique<CurlTransfer>(multi_, settings);
}

void HttpClient::Poll() {
    int count = 0;
    curl_multi_perform(multi_, &count);
    while (const CURLMsg* message = curl_multi_info_read(multi_, &count)) {
        CurlTransfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        if (message->msg == CURLMSG_DONE) transfer->Finish(message->data.result);
    }
}

void HttpClient::Wait(int milliseconds) { curl_multi_poll(multi_, nullptr, 0, milliseconds, nullptr); }

}  // namespace platform
