#include "sdk/foundation/xml_loader.h"

#include <gmock/gmock.h>

#include "tests/support/engine_test.h"
#include "tools/devserver/dev_server.h"

namespace sdk {
namespace {

using XmlLoaderTest = EngineTest;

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
    std::optional<StringTable> loaded;
    loader.XmlLoadEvent.Subscribe(this, [&](const StringTable& table) { loaded = table; });
    loader.LoadXml(server.Url() + "/configs/mixed.xml");
    ASSERT_TRUE(RunUntil([&] { return loaded.has_value(); }));

    EXPECT_EQ(loaded->GetOr("QX_CONSENT_STYLE"), "dark") << "trimmed, and the first of a key wins";
    EXPECT_EQ(loaded->GetOr("QX_EXPONEA_KEY_EVENTS"), "session_start;purchase;first_run");
    EXPECT_EQ(loaded->GetOr("QX_COUNTRIES_TIER_1"), "DE;AT;CH;FR");
}

}  // namespace
}  // namespace sdk
