#pragma once

#include "platform/engine.h"

namespace platform {
class WebForm;
}

namespace game {

/// Sends a saved ghost file to the upload page as a form, and reports the server's reply. Its operations run on the
/// instance made last; without one they do nothing.
class ServerConnect : public Component {
public:
    /// The upload page; an address ending in "/FileUpload.php". Empty: the shipped one.
    std::string uploadUrl;
    std::string settingsData, settingsDataTrailer;

    static inline StaticEvent<const std::string&> DataUploaded;
    static inline StaticEvent<const std::string&> FailedWhenConnectingWithServer;

    static std::string URL();
    static void UploadFile(std::string filePath, std::string fileName, std::string fileExtension, std::string mimeType);
    static void SaveOnServer(std::string data, std::string fileName);
    static void UploadData(const WebForm& form, std::string url);

private:
    void OnCreate() override;
    void OnDestroy() override;

    Routine SendFile(std::string filePath, std::string fileName, std::string fileExtension, std::string mimeType);
    Routine SendText(std::string data, std::string fileName);
    Routine SendForm(std::shared_ptr<WebForm> form, std::string url);
};

}  // namespace game
