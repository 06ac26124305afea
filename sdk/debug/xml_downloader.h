#pragma once

#include "platform/core/xml.h"
#include "platform/engine.h"
#include "sdk/facade/quorix_types.h"

namespace sdk {

/// Fetches an XML document, one at a time, and turns it into a flat table of its top elements' names and texts.
class XmlDownloader : public Component {
public:
    static constexpr const char* ScriptVersion = "1.3.0";

    Event<const std::string& /*url*/, const StringMap& /*table*/> XmlDownloadedEvent;
    Event<const std::string& /*url*/, const std::string& /*message*/> XmlDownloadFailedEvent;

    /// A request made while another runs is dropped.
    void DownloadXml(const std::string& url);
    /// A later element of the same name replaces the earlier value; deeper elements give only their text.
    static StringMap GetDictionaryFromXml(const XmlElement& document);

    bool IsDownloading() const { return downloading; }

private:
    Routine Download(std::string url);

    bool downloading = false;
    std::string urlToDownload;
    StringMap lastDownloadedDict;
};

}  // namespace sdk
