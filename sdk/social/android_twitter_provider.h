#pragma once

#include "platform/engine.h"
#include "sdk/ads/provider_contracts.h"

namespace sdk {

/// Posts a status, with or without a picture, through the phone's social plugin. A confirmation popup comes first;
/// "Send" hands text and picture to the installed Twitter app, or posts the text alone when there is no app or no
/// picture. A user who is not logged in is logged in first. The consumer key and secret are settings of the provider
/// table and are never logged.
class AndroidTwitterProvider : public Component, public IProvider {
    using Text = const std::string&;

public:
    /// Whether a user is logged in, as far as the provider knows.
    static inline RunLocal<bool> IsAuthenticated;

    void Initialize(Ref<Object> parent, const StringList& ids) override;

    bool CanUserTweet() const { return *IsAuthenticated; }
    void Tweet(Text status);
    void Tweet(Text status, Text pathToImage);
    /// The link is not posted.
    void Tweet(Text status, Text pathToImage, Text link);
    void TweetWithUrlGraphic(Text status, Text urlToImage, Text link);

    // The plugin's callbacks, each with "1" for success.
    void onTwitterInitialized(Text succeeded);
    void onTwitterPostingComplete(Text succeeded);
    void onTwitterUserDataRequestComplete(Text succeeded);
    void onTwitterAuthComplete(Text succeeded);

private:
    /// Every post replaces all that the last one stored.
    void StorePost(Text status, Text pathToImage, Text link);
    void StartPost(bool withDownload);
    void ShowPostPopup();
    Routine DownloadResource(std::string url);
    void OnPopupButtonClick(Text button);
    void OnPopupCancelled();
    void UnsubscribePopup();
    void SendPost();

    std::string status;
    std::string pathToImage;
    std::string link;
    Bytes byte;
    /// The after-login step waits on the next authentication answer.
    bool continueAfterLogin_ = false;
};

}  // namespace sdk
