/*
 * Runs the XML loader against a small HTTP server that each test starts for itself. A test
 * subscribes to the loader's events, calls LoadXml, and then runs the engine until an event has
 * changed a local variable, since the result arrives through events and not as a return value. The
 * tests cover how element text becomes table values, what is logged when a load fails, and when
 * the cached copy appears on disk.
 */
#include "sdk/foundation/xml_loader.h"

#include <filesystem>

#include <gmock/gmock.h>

#include "platform/services/device.h"
#include "tests/support/engine_test.h"
#include "tools/devserver/dev_server.h"

namespace sdk {
namespace {

using XmlLoaderTest = EngineTest;

// The text pieces of nested elements are joined in reading order and the tags drop out: "DE",
// ";AT", ";CH", ";" and "FR" become "DE;AT;CH;FR".
TEST_F(XmlLoaderTest, EachValueIsAllTheTextBelowItsElementInDocumentOrder) {
    tools::DevServer server(options.dataFolder);
    server.Serve("/configs/mixed.xml",
                 "<config>"
                 "<QX_CONSENT_STYLE> dark </QX_CONSENT_STYLE>"
                 "<QX_EXPONEA_KEY_EVENTS kind='list'>session_start;<b>purchase</b>;first_run</QX_EXPONEA_KEY_EVENTS>"
                 "<QX_COUNTRIES_TIER_1>DE<i>;AT<u>;CH</u>;</i>FR</QX_COUNTRIES_TIER_1>"
                 "<QX_CONSENT_STYLE>light</QX_CONSENT_STYLE>"
                 "</config>");
    XmlLoader& loader = Object::Create("XmlLoader").Add<XmlLoader>();
    loader.Init();
    // Stays empty until the load event fires, which is what the wait below tests for.
    std::optional<StringTable> loaded;
    loader.XmlLoadEvent.Subscribe(this, [&](const StringTable& table) { loaded = table; });
    loader.LoadXml(server.Url() + "/configs/mixed.xml");
    ASSERT_TRUE(RunUntil([&] { return loaded.has_value(); }));

    EXPECT_EQ(loaded->GetOr("QX_CONSENT_STYLE"), "dark") << "trimmed, and the first of a key wins";
    EXPECT_EQ(loaded->GetOr("QX_EXPONEA_KEY_EVENTS"), "session_start;purchase;first_run");
    EXPECT_EQ(loaded->GetOr("QX_COUNTRIES_TIER_1"), "DE;AT;CH;FR");
}

TEST_F(XmlLoaderTest, AFailedDownloadSaysWhy) {
    tools::DevServer server(options.dataFolder);
    // The launch options are set before Relaunch so that the relaunched engine starts with this
    // server address.
    options.server = server.Url();
    Relaunch();
    struct Case {
        const char* url;
        const char* cause;
        bool offline = false;
    };
    // Kept in a named string because the first case holds only a pointer into it.
    const std::string missing = server.Url() + "/configs/missing.xml";
    const Case cases[] = {
        {missing.c_str(), "the server answered with status 404"},
        {"htp:/nowhere", "\"htp:/nowhere\" is not an http or https address"},
        {"http://127.0.0.1:1/configs/config.xml", "the host 127.0.0.1:1 did not answer"},
        // Offline, the address named is the server's, which the built-in one stands for.
        {"http://bundled.invalid/configs/config.xml", "the phone is offline", true},
    };
    XmlLoader& loader = Object::Create("XmlLoader").Add<XmlLoader>();
    loader.Init();
    int failures = 0;
    loader.XmlLoadFailEvent.Subscribe(this, [&](const std::string&) { ++failures; });
    for (const Case& each : cases) {
        SCOPED_TRACE(each.url);
        Device::Facts().reachability = each.offline ? Reachability::NotReachable : Reachability::LocalNetwork;
        // Emptied for each case, so that a warning from an earlier failure cannot satisfy the
        // checks of a later one.
        log.clear();
        // The counter runs on across the cases, so a new failure shows as a rise above this value.
        const int before = failures;
        loader.LoadXml(each.url);
        ASSERT_TRUE(RunUntil([&] { return failures > before; }));
        std::vector<std::string> warnings;
        for (const LogEntry& entry : log) {
            if (entry.level == LogLevel::Warning) warnings.push_back(entry.text);
        }
        ASSERT_THAT(warnings, testing::Contains(testing::HasSubstr("ERROR XML!!!")));
        EXPECT_THAT(warnings, testing::Contains(testing::HasSubstr(each.cause)));
        // The placeholder host must not reach the log, not even in the last case, where it is the
        // address asked for.
        EXPECT_THAT(warnings, testing::Not(testing::Contains(testing::HasSubstr(".invalid"))));
    }
    // The log was last cleared before the offline case, so this one entry comes from that case and
    // shows the server's address in place of the built-in one.
    EXPECT_EQ(CountLogged("url: " + server.Url() + "/configs/config.xml"), 1);
}

TEST_F(XmlLoaderTest, ADownloadIsReportedBeforeItsCopyIsWritten) {
    tools::DevServer server(options.dataFolder);
    server.Serve("/configs/fresh.xml", "<config><KEY>value</KEY></config>");
    XmlLoader& loader = Object::Create("XmlLoader").Add<XmlLoader>();
    loader.Init();
    const auto cachedFiles = [] {
        int files = 0;
        // The iterator throws if the directory does not exist, so it has to be there by the time
        // the download is reported.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(XmlLoader::GetXmlDirectoryPath())) {
            files += entry.is_regular_file();
        }
        return files;
    };
    // An optional tells "never reported" from "no files yet": an empty one does not equal 0 and
    // fails the check below.
    std::optional<int> filesWhenReported;
    bool loaded = false;
    loader.XmlDownloadSuccessEvent.Subscribe(this, [&] { filesWhenReported = cachedFiles(); });
    loader.XmlLoadEvent.Subscribe(this, [&](const StringTable&) { loaded = true; });
    loader.LoadXml(server.Url() + "/configs/fresh.xml");
    ASSERT_TRUE(RunUntil([&] { return loaded; }));
    EXPECT_EQ(filesWhenReported, 0);
    EXPECT_EQ(cachedFiles(), 1);
}

}  // namespace
}  // namespace sdk
