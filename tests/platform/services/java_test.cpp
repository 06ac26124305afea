/*
 * Checks the Java bridge against a class defined here in C++, so no real Java class is involved.
 * The fixture registers test.Counter with its field, constructor and methods, and the tests then
 * reach it by name through JavaClass and JavaObject, as a caller would. Values cross in both
 * directions: calls go into the counter, and the counter calls back into a proxy made of C++
 * functions.
 */
#include <gmock/gmock.h>

#include "platform/services/java_definition.h"
#include "tests/support/engine_test.h"

namespace platform {
namespace {

class JavaTest : public EngineTest {
protected:
    JavaTest() {
        JavaDefinition::Of("test.Counter")
            .Field("count")
            .Constructor([](JavaObject self, int start) { self.Set("count", start); })
            .Method("add", [](JavaObject self, int step) { self.Set("count", self.Get<int>("count") + step); })
            .Method("tell", [](JavaObject self, JavaObject to) { to.Call("onCount", self.Get<int>("count")); })
            .Static("same", [](JavaValue value) { return value; });
    }
};

TEST_F(JavaTest, ObjectsHaveTheirOwnFieldsAndCallProxiesBack) {
    const JavaClass counters("test.Counter");
    const JavaObject first = counters.New(1), second = counters.New(10);
    first.Call("add", 2);
    std::vector<int> heard;
    const auto onCount = [&](const JavaArray& args) { heard.push_back(args[0].As<int>()); };
    const JavaObject listener = Java::Proxy("test.Listener", {{"onCount", onCount}});
    // Each counter reports its own count: first holds 1 + 2 = 3, second still 10.
    first.Call("tell", listener);
    second.Call("tell", listener);
    EXPECT_THAT(heard, testing::ElementsAre(3, 10));

    const std::vector<std::string> texts{"a", ""};
    EXPECT_EQ(counters.CallStatic<std::vector<std::string>>("same", texts), texts);
    // Null and empty text must stay apart: null becomes nullopt, "" an optional that holds "".
    EXPECT_EQ(counters.CallStatic<std::optional<std::string>>("same", nullptr), std::nullopt);
    EXPECT_EQ(counters.CallStatic<std::optional<std::string>>("same", ""), "");
}

TEST_F(JavaTest, UnknownNamesAndWrongArgumentsThrow) {
    const JavaObject counter = JavaClass("test.Counter").New(1);
    EXPECT_THROW(JavaClass("test.Missing"), JavaError);
    EXPECT_THROW(counter.Call("missing"), JavaError);
    EXPECT_THROW(counter.Call("add"), JavaError);
    EXPECT_THROW(counter.Call("add", "two"), JavaError);
    // A method defined for objects is not found as a static one.
    EXPECT_THROW(counter.Class().CallStatic("add", 1), JavaError);
    EXPECT_THROW(counter.Set("missing", 1), JavaError);
    EXPECT_THROW(JavaObject().Call("add", 1), JavaError);
}

}  // namespace
}  // namespace platform
