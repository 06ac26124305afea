#pragma once

#include "sdk/foundation/string_utils.h"

namespace sdk {

/// Fetches one remote configuration document at a time. It keeps the last good copy of each on disk, and uses that one
/// when a download fails, times out or cannot be read.
class XmlLoader : public Component {
public:
    /// The loader that `Init` was last called on.
    static Ref<XmlLoader> Instance();

    // Every load that is not replaced by another ends in one of these two.
    Event<const StringTable&> XmlLoadEvent;
    Event<const std::string& /*url*/> XmlLoadFailEvent;

    // These tell how the download went, whatever the cache then does.
    Event<> XmlDownloadSuccessEvent;
    Event<> XmlDownloadFailEvent;

    void Init();
    /// Drops the load that is under way, and starts this one. No event is raised inside the call.
    void LoadXml(const std::string& url);

    /// Seconds that a download may take: the local parameter "timeout", or 10. With 0 the web's own limit applies.
    float GetTimeout();

    /// The cache folder, which is made when it is missing.
    static std::string GetXmlDirectoryPath();
    /// Cuts a URL at its first "?", unless it begins with that.
    static std::string DeleteUrlParameters(std::string_view url);
    /// The parameters of the configuration that ships in the app, which the built-in address serves when no server is
    /// given; absent when the app has none that reads.
    static std::optional<StringTable> ReadBundledConfig();

private:
    Routine LoadXmlFromServer(std::string url);
    Routine OnXmlDownloadError(std::string url);

    RoutineHandle load_;
    std::optional<float> timeoutFromPlist_;
};

}  // namespace sdk
