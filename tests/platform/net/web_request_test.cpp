/*
 * Runs WebRequest against a real HTTP server on a local port, served from its own thread. Most
 * tests start a request, run one frame and read the result, which works because a frame under the
 * stepped clock waits for the answer in real time, up to the stall patience. Tests about stalling
 * lower that patience and let engine time run ahead of the server. Others check which addresses
 * reach bundled files, the disk or a replacement server, and how requests end on abort, timeout
 * and relaunch.
 */
#include "platform/net/web_request.h"

#include <atomic>
#include <thread>

#include <httplib.h>

#include "platform/services/device.h"
#include "tests/support/engine_test.h"

namespace platform {
namespace {

using httplib::Request;
using httplib::Response;
using namespace std::chrono_literals;
using namespace std::string_literals;
using testing::HasSubstr;

class WebRequestTest : public EngineTest {
protected:
    WebRequestTest() {
        // Sends back the body followed by the "say" parameter, and puts the method and the X-Token
        // header into X-Seen, so a test can see what arrived.
        const auto echo = [](const Request& request, Response& response) {
            response.set_header("X-Seen", request.method + " " + request.get_header_value("X-Token"));
            response.set_content(request.body + request.get_param_value("say"), "text/plain");
        };
        server.Get("/echo", echo).Post("/echo", echo).Put("/echo", echo);
        server.Get("/slow", [](const Request&, Response&) { std::this_thread::sleep_for(150ms); });
        server.Get("/go", [](const Request& request, Response& response) {
            response.set_redirect(request.get_param_value("to"));
        });
        server.Get("/broken", [](const Request&, Response& response) {
            response.status = 503;
            response.set_content("try later", "text/plain");
        });
        server.Get("/half", [this](const Request&, Response& response) {
            // Announces 8 bytes but sends 4, then holds the connection open while stalling is set.
            // Returning false afterwards breaks it off with the body incomplete.
            response.set_content_provider(8, "text/plain", [this](size_t, size_t, httplib::DataSink& sink) {
                sink.write("1234", 4);
                while (stalling) std::this_thread::sleep_for(1ms);
                return false;
            });
        });
        server.Get("/drip", [](const Request&, Response& response) {
            // Sends one byte every 100 ms, so data keeps arriving although the whole takes long.
            response.set_content_provider(40, "text/plain", [](size_t offset, size_t, httplib::DataSink& sink) {
                std::this_thread::sleep_for(100ms);
                sink.write(offset % 2 ? "b" : "a", 1);
                return true;
            });
        });
        server.Post("/upload", [](const Request& request, Response& response) {
            const auto file = request.get_file_value("file");
            response.body = request.get_file_value("action").content + "|" + file.filename + "|" + file.content;
        });
        // Binding comes before the thread starts, so the port is known here and base can be built
        // from it.
        base = fmt::format("http://127.0.0.1:{}", server.bind_to_any_port("127.0.0.1"));
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::yield();
        // Long enough that a slow machine does not make a frame give up on an answer; tests that
        // need less set it themselves.
        WebRequest::SetStallPatience(60);
    }

    ~WebRequestTest() override {
        // Has to come first: a handler still waiting in "/half" would otherwise keep the server
        // from finishing, and the join would hang.
        stalling = false;
        server.stop();
        thread.join();
    }

    /// Every request that is answered at all ends in the frame after its start.
    std::shared_ptr<WebRequest> Finish(std::shared_ptr<WebRequest> request) {
        // Even a request that is bound to fail must not be done before a frame has run.
        EXPECT_FALSE(request->IsDone()) << request->Url();
        RunFrames();
        EXPECT_TRUE(request->IsDone()) << request->Url();
        return request;
    }
    std::shared_ptr<WebRequest> Get(const std::string& url) { return Finish(WebRequest::Get(url)); }

    httplib::Server server;
    std::thread thread;
    // Atomic because the server's threads read it while the test's thread writes it.
    std::atomic<bool> stalling = true;
    std::string base;
};

TEST_F(WebRequestTest, CarriesMethodsHeadersAndBodies) {
    // The s suffix keeps the zero byte inside the body; a plain literal would end there.
    const auto put = Finish(
        WebRequest::Send({.url = base + "/echo", .method = "PUT", .headers = {{"X-Token", "7"}}, .body = "a\0b"s}));
    EXPECT_TRUE(put->Succeeded());
    // Header names are looked up without regard to case.
    EXPECT_EQ(put->Header("x-seen"), "PUT 7");
    EXPECT_EQ(put->Body(), "a\0b"s);
    EXPECT_EQ(Get(base + "/echo?say=two words")->Text(), "two words");
    // Text leaves out the UTF-8 byte order mark that the body starts with.
    EXPECT_EQ(Finish(WebRequest::Post(base + "/echo", "\xEF\xBB\xBF<a/>", "text/xml"))->Text(), "<a/>");
    EXPECT_TRUE(Finish(WebRequest::Post(base + "/echo", WebForm()))->Succeeded());
}

TEST_F(WebRequestTest, PostsBothKindsOfForm) {
    WebForm form;
    form.AddField("action", "level upload&x=1");
    // Without a file the form is sent URL-encoded, so the ampersand and the equals sign in the
    // value must be escaped.
    EXPECT_EQ(Finish(WebRequest::Post(base + "/echo", form))->Body(), "action=level+upload%26x%3D1");

    // Holds a zero byte, line breaks and a line shaped like a multipart boundary, none of which
    // may cut the file short. The quote in the file name arrives as %22, so it cannot end the
    // quoted name early.
    const std::string bytes = "\0\r\n--KalderFormBoundary00000000--\r\n"s;
    form.AddFile("file", bytes, "gh\"ost.bin");
    EXPECT_EQ(Finish(WebRequest::Post(base + "/upload", form))->Body(), "level upload&x=1|gh%22ost.bin|" + bytes);
}

TEST_F(WebRequestTest, KeepsStatusErrorAndBodyApart) {
    const auto refused = Get(base + "/broken");
    EXPECT_TRUE(refused->IsHttpError() && !refused->IsNetworkError() && !refused->Succeeded());
    EXPECT_EQ(refused->Status(), 503);
    EXPECT_EQ(refused->Body(), "try later");
    EXPECT_THAT(refused->Error(), HasSubstr("503"));

    // Makes "/half" drop the connection after 4 of its 8 bytes.
    stalling = false;
    // One answer breaks off, one connection is refused, and one body of 5 bytes exceeds the limit
    // of 4. In each case the status stays 0 and no part of the body is kept, even if some had
    // arrived.
    for (const auto& failed : {Get(base + "/half"), Get("http://127.0.0.1:1/"),
                               Finish(WebRequest::Send({.url = base + "/echo?say=12345", .sizeLimit = 4}))}) {
        EXPECT_TRUE(failed->IsNetworkError()) << failed->Url();
        EXPECT_EQ(failed->Status(), 0);
        EXPECT_EQ(failed->Body(), "");
    }
}

TEST_F(WebRequestTest, NoAddressReachesAFileOrAnotherProtocol) {
    WriteResource("secret.txt", "secret");
    WriteResource("Bundled/page.txt", "page");
    const std::string file = (options.dataFolder / "secret.txt").string();
    // Covers file addresses, bare paths, another protocol, a redirect to a file, and paths that
    // climb out of the bundled folder, both plain and percent-encoded.
    for (const std::string& url :
         {"file://" + file, file, ""s, "ftp://127.0.0.1/"s, base + "/go?to=file://" + file,
          "http://bundled.invalid/../secret.txt"s, "http://bundled.invalid/%2e%2e/secret.txt"s,
          "http://bundled.invalid/" + file, "http://bundled.invalid/"s, "http://other.invalid/page.txt"s}) {
        const auto request = Get(url);
        EXPECT_FALSE(request->Succeeded()) << url;
        EXPECT_EQ(request->Body(), "") << url;
    }
    // A line break in a header value would start a second header, so the request fails instead.
    EXPECT_TRUE(Finish(WebRequest::Send({.url = base + "/echo", .headers = {{"A", "1\r\nB: 2"}}}))->IsNetworkError());

    // Ordinary redirects are still followed, here to a relative address.
    EXPECT_EQ(Get(base + "/go?to=/broken")->Status(), 503);
    // For bundled pages the scheme, the case of the host and the query make no difference.
    EXPECT_EQ(Get("https://Bundled.invalid/page.txt?lang=en")->Body(), "page");
    // Reading from disk has its own entry point, which takes the same path that Get refused above.
    EXPECT_EQ(Finish(WebRequest::ReadFile(file))->Body(), "secret");
    EXPECT_TRUE(Finish(WebRequest::ReadFile(file + ".missing"))->IsNetworkError());
}

TEST_F(WebRequestTest, ASelfSignedServerIsRefused) {
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"),
                                                                  EVP_PKEY_free);
    const std::unique_ptr<X509, decltype(&X509_free)> certificate(X509_new(), X509_free);
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const uint8_t*>("127.0.0.1"), -1, -1, 0);
    // Subject and issuer are the same name, and the key below signs its own certificate. The name
    // and the dates fit the server, which leaves the missing authority as the reason for refusal.
    X509_set_issuer_name(certificate.get(), name);
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -60);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600);
    X509_set_pubkey(certificate.get(), key.get());
    // Signing comes last because the signature covers all the fields set before it.
    X509_sign(certificate.get(), key.get(), EVP_sha256());

    httplib::SSLServer impostor(certificate.get(), key.get());
    const int port = impostor.bind_to_any_port("127.0.0.1");
    // Declared after the server, so it is joined before the server is destroyed. That join returns
    // once stop has been called, which is why the check above it must not leave the test early.
    const std::jthread listener([&] { impostor.listen_after_bind(); });
    while (!impostor.is_running()) std::this_thread::yield();
    EXPECT_THAT(Get(fmt::format("https://127.0.0.1:{}/", port))->Error(), HasSubstr("certificate"));
    impostor.stop();
}

TEST_F(WebRequestTest, AServerTakesOverThePlaceholderHostsWhileTheDeviceIsOnline) {
    // The trailing slash must not double up with the one that begins the request's path.
    options.server = base + "/";
    Relaunch();
    EXPECT_EQ(Get("http://bundled.invalid/echo?say=a")->Body(), "a");
    // Scheme, host and port are all replaced, while path and query are kept.
    EXPECT_EQ(Get("https://tracking.korvane.invalid:8443/echo?say=b")->Body(), "b");

    Device::Facts().reachability = Reachability::NotReachable;
    EXPECT_TRUE(Get("http://bundled.invalid/echo")->IsNetworkError());
    // Being offline also stops requests that name the server directly.
    EXPECT_TRUE(Get(base + "/echo")->IsNetworkError());
}

TEST_F(WebRequestTest, ASteppedClockDoesNotOutrunASlowServer) {
    // The answer takes 150 ms of real time, three times the timeout, but the timeout counts engine
    // time, and that stands still while the frame waits.
    EXPECT_TRUE(Finish(WebRequest::Get(base + "/slow", 0.05f))->Succeeded());
}

TEST_F(WebRequestTest, ADrippingServerHoldsASteppedFrameNoLongerThanThePatience) {
    WebRequest::SetStallPatience(0.5f);
    // The huge timeout keeps engine time from ending the request, so the patience alone limits the
    // wait.
    const auto dripping = WebRequest::Get(base + "/drip", 1e6f);
    const auto start = std::chrono::steady_clock::now();
    RunFrames(2);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);  // The whole answer takes 4 s.
    EXPECT_FALSE(dripping->IsDone());
    ASSERT_TRUE(RunUntil(
        [&] {
            // Stepped frames pass far faster than real time, so a short sleep in each gives the
            // server time to send.
            std::this_thread::sleep_for(1ms);
            return dripping->IsDone();
        },
        1e5));
    EXPECT_EQ(dripping->Body().size(), 40u);
}

TEST_F(WebRequestTest, AStalledRequestShowsProgressAndEndsByTheEnginesClockOrByAbort) {
    WebRequest::SetStallPatience(0.2f);
    const auto aborted = WebRequest::Get(base + "/half", 1e6f);
    ASSERT_TRUE(RunUntil(
        [&] {
            std::this_thread::sleep_for(1ms);
            // Reached when 4 of the announced 8 bytes have arrived.
            return aborted->Progress() == 0.5f;
        },
        100));
    aborted->Abort();
    // Abort takes effect at once, with no frame in between, and does not count as a timeout.
    EXPECT_TRUE(aborted->IsDone() && aborted->IsNetworkError() && !aborted->TimedOut());

    const auto stalled = WebRequest::Get(base + "/half", 10);
    // The timeout of 10 falls between the two checks, at 9.9 and 10.1 seconds of engine time.
    RunSeconds(9.9);
    EXPECT_FALSE(stalled->IsDone());
    RunSeconds(0.2);
    EXPECT_TRUE(stalled->TimedOut());

    // Requests do not outlive the engine run that started them; they end as failed and not as
    // pending.
    const auto leftBehind = WebRequest::Get(base + "/half");
    Relaunch();
    EXPECT_TRUE(leftBehind->IsNetworkError());
}

TEST_F(WebRequestTest, ARoutineAwaitsARequestUnderAMeasuredClock) {
    options.steppedClock = false;
    Relaunch();
    // The address is taken by value because the routine outlives the call: a reference to the
    // temporary string would dangle after the first wait. The text it points to must live until
    // the routine has finished.
    const auto download = [](std::string url, std::string* text) -> Routine {
        const auto request = WebRequest::Get(url, 1e6f);
        co_await request;
        *text = request->Text();
    };
    std::string text;
    Object::Create("Host").Add<Component>().StartRoutine(download(base + "/echo?say=hello", &text));
    // The result is not checked here, since the comparison below fails anyway if time runs out.
    RunUntil(
        [&] {
            std::this_thread::sleep_for(1ms);
            return !text.empty();
        },
        600);
    EXPECT_EQ(text, "hello");
}

}  // namespace
}  // namespace platform
