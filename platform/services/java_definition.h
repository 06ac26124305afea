#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/services/java.h"

namespace platform {

/// The answering side of the Java bridge: one class, described by functions whose parameters take the call's arguments
/// (see `JavaValue::As` for the types). A method or a constructor takes the object itself first.
///
///     JavaDefinition::Of("com.example.Counter")
///         .Field("count", 0)
///         .Method("add", [](JavaObject self, int step) { self.Set("count", self.Get<int>("count") + step); })
///         .Static("version", [] { return "1.0"; });
class JavaDefinition {
public:
    /// Told of each call before it runs. A constructor is reported as the method "new".
    using Observer = std::function<void(const std::string& className, std::string_view method, const JavaArray& args)>;

    /// This run's definition of a class, begun when there is none, so that several files can add to one class.
    static JavaDefinition& Of(std::string_view name);
    static void SetObserver(Observer observer);

    explicit JavaDefinition(std::string_view name) : name_(name) {}

    /// Without a constructor, `New` takes no arguments and leaves the fields as they are declared.
    template <class Function>
    JavaDefinition& Constructor(Function function) {
        return Method(kConstructor, std::move(function));
    }

    template <class Function>
    JavaDefinition& Method(std::string name, Function function) {
        methods_[std::move(name)] = Adapt(std::move(function));
        return *this;
    }

    template <class Function>
    JavaDefinition& Static(std::string name, Function function) {
        staticMethods_[std::move(name)] = Adapt(std::move(function));
        return *this;
    }

    JavaDefinition& Field(std::string name, JavaValue initial = {});
    JavaDefinition& StaticField(std::string name, JavaValue value);
    /// A static field that is worked out at each reading, such as a fact that a test may change.
    JavaDefinition& LiveStaticField(std::string name, std::function<JavaValue()> read);

private:
    friend class Java;
    friend class JavaClass;
    friend class JavaObject;
    friend struct JavaInstance;

    static constexpr const char* kConstructor = "new";

    struct Body {
        std::optional<size_t> parameters;  ///< Absent when any number will do.
        std::function<JavaValue(const JavaArray&)> run;
    };
    using Bodies = std::map<std::string, Body, std::less<>>;
    using Fields = std::map<std::string, JavaValue, std::less<>>;

    template <class Function>
    static Body Adapt(Function function) {
        return AdaptAs(std::move(function), static_cast<decltype(std::function(function))*>(nullptr));
    }

    template <class Function, class Result, class... Parameters>
    static Body AdaptAs(Function function, std::function<Result(Parameters...)>*) {
        return {sizeof...(Parameters), [function](const JavaArray& args) -> JavaValue {
                    const auto call = [&]<size_t... I>(std::index_sequence<I...>) {
                        return function(args[I].template As<std::decay_t<Parameters>>()...);
                    };
                    if constexpr (std::is_void_v<Result>) {
                        call(std::index_sequence_for<Parameters...>());
                        return {};
                    } else {
                        return call(std::index_sequence_for<Parameters...>());
                    }
                }};
    }

    /// Calls a method of `self`, or a static one when `self` is null.
    JavaValue Run(std::string_view method, const JavaObject& self, JavaArray args) const;

    std::string name_;
    Bodies methods_;
    Bodies staticMethods_;
    Fields fields_;  ///< What each new object starts with.
    std::map<std::string, std::function<JavaValue()>, std::less<>> staticFields_;
};

}  // namespace platform
