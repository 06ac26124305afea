#pragma once

#include "sdk/facade/quorix_types.h"

namespace sdk {

/// Opens Android's share panel.
class AndroidSharingProvider : public Component {
public:
    /// Raised once a panel has been asked for, before it sends the app to the background.
    Event<> FalseBackFromBackgroundEvent;

    /// The provider that `Initialize` last ran on; absent before.
    static Ref<AndroidSharingProvider> Instance();

    void Initialize(Ref<Object> parent);

    /// Shares the items as one text, with nothing between them. `mailTitle` is the subject.
    void OpenSharePanel(const StringList& shareItems, const std::string& mailTitle);
    void OpenSharePanel(const std::string& shareMsg, const TexturePtr& tex, const std::string& mailTitle);

private:
    void OnFalseBackFromBackground() { FalseBackFromBackgroundEvent.Raise(); }
};

}  // namespace sdk
