#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/fault.h"

// The calling side of the Java bridge. Classes are defined through java_definition.h.
//
//     JavaObject vibrator = Java::CurrentActivity().Call<JavaObject>("getSystemService", "vibrator");
//     int level = JavaClass("android.os.Build$VERSION").GetStatic<int>("SDK_INT");

namespace platform {

class JavaClass;
class JavaDefinition;
class JavaValue;
struct JavaInstance;
using JavaArray = std::vector<JavaValue>;

/// An unknown class, method or field, a value of the wrong type, or an exception of the Java side.
class JavaError : public Fault {
public:
    using Fault::Fault;
};

/// A shared handle to a Java object, or null. Calling through a null one is a `JavaError`.
class JavaObject {
public:
    JavaObject() = default;
    explicit JavaObject(std::shared_ptr<JavaInstance> instance) : instance_(std::move(instance)) {}

    explicit operator bool() const { return instance_ != nullptr; }
    bool operator==(const JavaObject&) const = default;

    /// The object's class, for its static members.
    JavaClass Class() const;

    template <class Result = void, class... Args>
    Result Call(std::string_view method, const Args&... args) const;
    JavaValue Invoke(std::string_view method, const JavaArray& args) const;

    template <class T>
    T Get(std::string_view field) const;
    void Set(std::string_view field, JavaValue value) const;

private:
    JavaInstance& Instance() const;
    JavaValue& Field(std::string_view field) const;

    std::shared_ptr<JavaInstance> instance_;
};

/// Whatever crosses the bridge: null, a boolean, a number, a text, an object or an array.
class JavaValue {
public:
    JavaValue() = default;
    JavaValue(std::nullptr_t) {}
    JavaValue(bool value) : value_(value) {}
    JavaValue(int value) : value_(int64_t{value}) {}
    JavaValue(int64_t value) : value_(value) {}
    JavaValue(double value) : value_(value) {}
    JavaValue(const char* value) : value_(std::string(value)) {}
    JavaValue(std::string_view value) : value_(std::string(value)) {}
    JavaValue(std::string value) : value_(std::move(value)) {}
    JavaValue(JavaObject value) {
        if (value) value_ = std::move(value);
    }
    JavaValue(JavaArray value) : value_(std::move(value)) {}
    template <class T>
    JavaValue(const std::vector<T>& values) : value_(JavaArray(values.begin(), values.end())) {}
    template <class T>
    JavaValue(const std::optional<T>& value) : JavaValue(value ? JavaValue(*value) : JavaValue()) {}

    bool IsNull() const { return std::holds_alternative<std::monostate>(value_); }
    bool IsObject() const { return std::holds_alternative<JavaObject>(value_); }

    /// The value as bool, int, int64_t, float, double, std::string, JavaObject, or a vector or optional of those. Null
    /// reads as an empty text, object, vector or optional; any other mismatch is a `JavaError`.
    template <class T>
    T As() const {
        if constexpr (!std::is_void_v<T>) {
            T result{};
            Read(result);
            return result;
        }
    }

    /// For logs: "null", "true", "12", the text itself, the object's class, "[a, b]".
    std::string ToString() const;

private:
    template <class T>
    const T& Expect(const char* kind) const;

    void Read(JavaValue& out) const { out = *this; }
    void Read(bool& out) const;
    void Read(int& out) const;
    void Read(int64_t& out) const;
    void Read(float& out) const;
    void Read(double& out) const;
    void Read(std::string& out) const;
    void Read(JavaObject& out) const;
    void Read(JavaArray& out) const;
    template <class T>
    void Read(std::vector<T>& out) const {
        for (const JavaValue& item : As<JavaArray>()) out.push_back(item.As<T>());
    }
    template <class T>
    void Read(std::optional<T>& out) const {
        if (!IsNull()) out = As<T>();
    }

    std::variant<std::monostate, bool, int64_t, double, std::string, JavaObject, JavaArray> value_;
};

/// A Java class: its constructor and its static members.
class JavaClass {
public:
    /// Looks the class up by its full name. An unknown name is a `JavaError`.
    explicit JavaClass(std::string_view name);
    explicit JavaClass(std::shared_ptr<JavaDefinition> definition) : definition_(std::move(definition)) {}

    const std::string& Name() const;

    template <class... Args>
    JavaObject New(const Args&... args) const {
        return Construct(Pack(args...));
    }
    JavaObject Construct(const JavaArray& args) const;

    template <class Result = void, class... Args>
    Result CallStatic(std::string_view method, const Args&... args) const {
        return InvokeStatic(method, Pack(args...)).template As<Result>();
    }
    JavaValue InvokeStatic(std::string_view method, const JavaArray& args) const;

    template <class T>
    T GetStatic(std::string_view field) const {
        return Field(field).As<T>();
    }
    void SetStatic(std::string_view field, JavaValue value) const;

    /// The argument list of a call.
    template <class... Args>
    static JavaArray Pack(const Args&... args) {
        JavaArray packed;
        (packed.emplace_back(args), ...);
        return packed;
    }

private:
    JavaValue Field(std::string_view field) const;

    std::shared_ptr<JavaDefinition> definition_;
};

/// The bridge's fixed entry points.
class Java {
public:
    /// The class whose static field "currentActivity" holds the app's activity.
    static constexpr const char* kPlayerClass = "com.kalder.player.KalderPlayer";
    /// The maker's native utilities: app facts, popups, prompts, sharing and the clipboard.
    static constexpr const char* kUtilitiesClass = "com.yarvo.utilities.NativeUtilities";

    using Handlers = std::map<std::string, std::function<void(const JavaArray& args)>>;

    static JavaObject CurrentActivity();

    /// An object that the Java side can call back: it implements an interface by one handler for each method.
    static JavaObject Proxy(std::string_view interfaceName, Handlers handlers);

    /// Runs `work` on the activity's own thread: later, never inside this call.
    static void RunOnUiThread(std::function<void()> work);
};

template <class Result, class... Args>
Result JavaObject::Call(std::string_view method, const Args&... args) const {
    return Invoke(method, JavaClass::Pack(args...)).template As<Result>();
}

template <class T>
T JavaObject::Get(std::string_view field) const {
    return Field(field).As<T>();
}

}  // namespace platform
