#pragma once

#include <map>

#include "platform/engine.h"

namespace sdk::tarvik {

/// Named objects that take the native side's callback messages. `T` is the component that has the methods.
class NativeProxyUtility {
public:
    static constexpr const char* NativeProxyParentName = "NativeProxyParent";

    template <class T>
    static T& GetOrAddNativeProxy(const std::string& proxyObjectName) {
        Ref<T>& proxy = (*proxies<T>)[proxyObjectName];
        if (!proxy) proxy = Object::Create(proxyObjectName, NativeProxyParent()).Add<T>();
        return *proxy;
    }

    /// Absent when there is none.
    template <class T>
    static Ref<T> GetNativeProxy(const std::string& proxyObjectName) {
        const auto found = proxies<T>->find(proxyObjectName);
        return found == proxies<T>->end() ? nullptr : found->second;
    }

    /// Destroys a proxy's object. False when there was none.
    template <class T>
    static bool RemoveNativeProxy(const std::string& proxyObjectName) {
        const Ref<T> proxy = GetNativeProxy<T>(proxyObjectName);
        proxies<T>->erase(proxyObjectName);
        if (proxy) proxy->Owner().Destroy();
        return static_cast<bool>(proxy);
    }

private:
    static Object& NativeProxyParent();

    template <class T>
    static inline RunLocal<std::map<std::string, Ref<T>>> proxies;
};

}  // namespace sdk::tarvik
