#pragma once

#include "platform/services/java.h"
#include "sdk/foundation/kv_logger.h"

namespace sdk {

/// Holds one Java object that its class hands out through a static getter. A failure of the bridge is logged and gives
/// nothing or the default value; it never reaches the caller.
class JavaWrapper {
public:
    std::string ClassName;
    std::string InstanceGetter;  ///< The static method that gives the object.

    /// These two keep what they get, and ask again after a failure.
    JavaObject GetInstance();
    JavaObject GetContext();

    template <class... Args>
    void Call(std::string_view methodName, const Args&... args) {
        Try([&] { GetInstance().Call(methodName, args...); });
    }
    template <class... Args>
    void CallStatic(std::string_view methodName, const Args&... args) {
        Try([&] { GetInstance().Class().CallStatic(methodName, args...); });
    }

    template <class T>
    T Get(std::string_view fieldName) {
        return Try([&] { return GetInstance().Get<T>(fieldName); });
    }
    template <class T>
    T GetStatic(std::string_view fieldName) {
        return Try([&] { return GetInstance().Class().GetStatic<T>(fieldName); });
    }

    void Set(std::string_view fieldName, const JavaValue& value);
    void SetStatic(std::string_view fieldName, const JavaValue& value);

private:
    template <class Function>
    static std::invoke_result_t<Function> Try(Function function) {
        try {
            return function();
        } catch (const JavaError& error) {
            KVLogger::Info(error.what());
            return std::invoke_result_t<Function>();
        }
    }

    JavaObject context_;
    JavaObject instance_;
};

}  // namespace sdk
