/*
 * Posts files, texts and ready-made forms to a web page and waits for the answer without blocking
 * the game. The three static send methods look up the registered instance and start a routine on
 * it. The file and form routines end by raising one of the two static events. The registered
 * instance and the page's address sit in one shared record, which `OnCreate` fills and `OnDestroy`
 * clears in part.
 */
#include "game/rewind/ghosts/server_connect.h"

#include "platform/net/web_form.h"
#include "platform/net/web_request.h"

namespace game {

namespace {

constexpr std::string_view kShippedUrl = "https://ghosts.kalder.invalid/FileUpload.php";

struct Upload {
    Ref<ServerConnect> instance;
    std::string url{kShippedUrl};
};
RunLocal<Upload> upload;

}  // namespace

std::string ServerConnect::URL() { return upload->url; }

void ServerConnect::OnCreate() {
    upload->instance = this;
    // An empty `uploadUrl` leaves the address as it stands, which may be one that an earlier
    // instance set.
    if (!uploadUrl.empty()) upload->url = uploadUrl;
}

void ServerConnect::OnDestroy() {
    // A newer instance may have registered itself in the meantime; it then stays registered when
    // the older one goes.
    if (upload.Exists() && upload->instance == Ref<ServerConnect>(this)) upload->instance = nullptr;
}

void ServerConnect::UploadFile(std::string filePath, std::string fileName, std::string fileExtension,
                               std::string mimeType) {
    if (const Ref<ServerConnect> instance = upload->instance) {
        // The routine takes its strings by value, because it goes on after this call has returned
        // and the caller's strings may be gone.
        instance->StartRoutine(instance->SendFile(std::move(filePath), std::move(fileName), std::move(fileExtension),
                                                  std::move(mimeType)));
    }
}

void ServerConnect::SaveOnServer(std::string data, std::string fileName) {
    if (const Ref<ServerConnect> instance = upload->instance) {
        instance->StartRoutine(instance->SendText(std::move(data), std::move(fileName)));
    }
}

void ServerConnect::UploadData(const WebForm& form, std::string url) {
    if (const Ref<ServerConnect> instance = upload->instance) {
        // The form is copied to the heap for the same reason: the caller's reference need not
        // outlive this call.
        instance->StartRoutine(instance->SendForm(std::make_shared<WebForm>(form), std::move(url)));
    }
}

Routine ServerConnect::SendFile(std::string filePath, std::string fileName, std::string fileExtension,
                                std::string mimeType) {
    std::ranges::replace(filePath, '\\', '/');
    // The parts are joined with nothing between them, so `filePath` must end in a separator and
    // `fileExtension` must start with its dot: "saves\" with "run" and ".dat" gives
    // "saves/run.dat".
    const std::string local = filePath + fileName + fileExtension;
    const std::shared_ptr<WebRequest> file = WebRequest::ReadFile(local);
    co_await file;
    Log::Warning("{}", local);
    if (!file->Succeeded()) {
        Log::Info("Error during upload: {}", file->Error());
        FailedWhenConnectingWithServer->Raise(file->Text());
        co_return;
    }
    WebForm form;
    form.AddField("action", "level upload");
    // The time in front of the name tells apart uploads of the same file made at different times.
    form.AddFile("file", file->Body(), fmt::format("{}_{}{}", Calendar::Now().ToText(), fileName, fileExtension),
                 mimeType);
    const std::shared_ptr<WebRequest> request = WebRequest::Post(URL(), form);
    co_await request;
    if (!request->Succeeded()) {
        Log::Info("Error during upload: {}", request->Error());
        FailedWhenConnectingWithServer->Raise(request->Text());
        co_return;
    }
    Log::Info("{}", request->Text());
    DataUploaded->Raise(request->Text());
}

Routine ServerConnect::SendText(std::string data, std::string fileName) {
    const DateTime now = Calendar::Now();
    // The fraction is the ticks past the whole second, padded to seven digits: 1234 ticks after
    // 9:05:03 gives "09:05:03.0001234". The file name follows directly, without a separator.
    const std::string stamp = fmt::format("{:02}:{:02}:{:02}.{:07}", now.Hour(), now.Minute(), now.Second(),
                                          now.TimeOfDay().ticks % TimeSpan::kTicksPerSecond);
    WebForm form;
    form.AddField("fileName", stamp + fileName);
    form.AddField("data", data);
    Log::Warning("{}{}", stamp, fileName);
    const std::shared_ptr<WebRequest> request = WebRequest::Post(URL(), form);
    co_await request;
    // A text upload only logs its outcome; unlike the other two routines it raises neither event.
    if (!request->Succeeded()) {
        Log::Info("Error submitting XML: {}", request->Error());
    } else {
        Log::Info("data was successfully posted!{}", request->Text());
    }
}

Routine ServerConnect::SendForm(std::shared_ptr<WebForm> form, std::string url) {
    // The form goes to the caller's address, not to the one `URL()` returns.
    const std::shared_ptr<WebRequest> request = WebRequest::Post(url, *form);
    co_await request;
    if (!request->Succeeded()) {
        Log::Info("Error submitting XML: {}", request->Error());
        FailedWhenConnectingWithServer->Raise(request->Error());
    } else {
        Log::Info("data was successfully posted! {}", request->Text());
        DataUploaded->Raise(request->Text());
    }
}

REGISTER(ServerConnect, Component) { FIELDS(uploadUrl, settingsData, settingsDataTrailer); }

}  // namespace game
