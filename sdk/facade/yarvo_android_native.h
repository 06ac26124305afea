#pragma once

#include "platform/engine.h"
#include "platform/services/java.h"

namespace sdk {

/// Hands things to other apps on Android. Off Android it does nothing.
class YarvoAndroidNative : public Component {
public:
    static YarvoAndroidNative& Instance();

    /// Fetches the native utilities object. Creation does it.
    void Initialize();

    void CopyToClippboard(const std::string& msg) const;

private:
    void OnCreate() override;

    JavaObject plugin_;
};

}  // namespace sdk
