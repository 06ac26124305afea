/*
 * Downloads an XML text in a routine and reports the outcome through one of two events.
 * DownloadXml refuses work while the downloading flag is up; Download raises the flag, waits for
 * the request, parses the answer and lowers the flag at the end.
 */
#include "sdk/debug/xml_downloader.h"

#include "platform/net/web_request.h"
#include "sdk/foundation/kv_logger.h"

namespace sdk {
void XmlDownloader::DownloadXml(const std::string& url) {
    if (downloading) return KVLogger::Info("Can't download XML: " + url + ". Already downloading: " + urlToDownload);
    KVLogger::Info("Start download XML: " + url);
    StartRoutine(Download(url));
}

StringMap XmlDownloader::GetDictionaryFromXml(const XmlElement& document) {
    KVLogger::Info("GetDictionaryFromXml", LogPriority::Low);
    StringMap table;
    for (const XmlElement& child : document.children) table.Set(child.name, child.InnerText());
    return table;
}

// The address is taken by value, because the routine goes on after the caller's string may be
// gone.
Routine XmlDownloader::Download(std::string url) {
    downloading = true;
    urlToDownload = url;
    const auto request = WebRequest::Get(url);
    co_await request;
    if (!request->Error().empty()) {
        if (XmlDownloadFailedEvent.HasHandlers()) XmlDownloadFailedEvent.Raise(url, request->Error());
    } else if (request->Text().empty()) {
        if (XmlDownloadFailedEvent.HasHandlers()) XmlDownloadFailedEvent.Raise(url, "Downloaded XML is empty!");
    } else {
        // Text that cannot be parsed ends as a failed download, not as an exception leaving the
        // routine.
        try {
            lastDownloadedDict = GetDictionaryFromXml(XmlElement::Parse(request->Text()));
            if (XmlDownloadedEvent.HasHandlers()) XmlDownloadedEvent.Raise(url, lastDownloadedDict);
        } catch (const std::exception& e) {
            if (XmlDownloadFailedEvent.HasHandlers())
                XmlDownloadFailedEvent.Raise(url, std::string("Exception: ") + e.what());
        }
    }
    // Lowered only after the events, so a handler that asks for another download from inside one
    // is still refused.
    downloading = false;
    urlToDownload.clear();
}

REGISTER(XmlDownloader, Component) {}

}  // namespace sdk
