#pragma once

#include "platform/engine.h"
#include "platform/services/java.h"

namespace platform {
class Texture;
}

namespace sdk {

/// Hands things to other apps on Android. Off Android it does nothing.
class YarvoAndroidNative : public Component {
public:
    static YarvoAndroidNative& Instance();

    /// Fetches the native utilities object. Creation does it.
    void Initialize();

    void CopyToClippboard(const std::string& msg) const;
    /// Opens the native web view.
    void LoadURL(const std::string& url) const;

    void OpenSharePanel(const std::string& msg, const std::string& subject, const std::string& panelTitle) const;
    void OpenSharePanel(const std::string& msg, const std::string& subject, const Texture& tex,
                        const std::string& panelTitle) const;
    void ShareWithWhatsApp(const std::string& msg) const;
    void ShareWithSMS(const std::string& msg) const;
    /// Opens the tweet composer, whatever its name says, as the app of the local parameters "TwitterConsumerKey" and
    /// "TwitterConsumerSecret".
    void ShareByFacebook(const std::string& msg, const std::string& subject, const Texture& tex,
                         const std::string& panelTitle) const;

private:
    void OnCreate() override;

    JavaObject plugin_;
};

}  // namespace sdk
