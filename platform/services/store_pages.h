#pragma once

#include <functional>
#include <string>

namespace platform {

/// The app store's pages.
class IStorePages {
public:
    /// What becomes of a page. It is either opened and later closed, or it fails.
    enum class News { Opened, FailedToOpen, Closed };

    virtual ~IStorePages() = default;

    /// Sends the app to the background and shows another app's page. False, with the app left in front, when there can
    /// be no such page. The news comes in later frames.
    virtual bool Open(const std::string& appId, std::function<void(News)> tell) = 0;
};

}  // namespace platform
