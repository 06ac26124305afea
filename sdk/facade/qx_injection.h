#pragma once

namespace sdk {

/// Native hooks that only phones with a native SDK side answer; here they do nothing.
struct QXInjection {
    static void QXIsReady() { _QXIsReady(); }
    static void RegisterPush() { _RegisterPush(); }

    static void _QXIsReady() {}
    static void _RegisterPush() {}
};

}  // namespace sdk
