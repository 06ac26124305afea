#include "sdk/social/qx_reward_for_code.h"

#include <fmt/format.h>

#include "platform/core/digest.h"
#include "platform/core/json.h"
#include "platform/core/text.h"
#include "platform/net/web_request.h"
#include "platform/scene/time.h"
#include "sdk/facade/quorix.h"
#include "sdk/foundation/kv_logger.h"
#include "sdk/foundation/service_settings.h"

namespace sdk {
namespace {

constexpr const char* kServiceNotWork = "SERVICE_NOT_WORK";
constexpr const char* kUndefinedError = "UNDEFINED ERROR";
constexpr const char* kWwwError = "WWW ERROR";
constexpr const char* kRedeemError = "REDEEM ERROR";
constexpr const char* kFormType = "application/x-www-form-urlencoded";

/// A remote parameter, or the fallback when it is empty.
std::string Parameter(std::string_view key, std::string_view fallback) {
    std::string value = Quorix::GetRemoteParameter(key);
    return value.empty() ? std::string(fallback) : value;
}

/// The signing key of a request: the remote parameter, or the one that the build shares with the maker's servers.
std::string SigningKey(std::string_view key) { return Parameter(key, ServiceSetting("rewardSigningKey")); }

/// The text of a value as the server may send it: a text, or a number.
std::string TextOf(const Json& value) { return value.IsText() ? value.AsText() : value.Dump(); }

/// Reads an answer that must be an object; anything else is unreadable.
Json ParseObject(const std::string& text) {
    Json answer = Json::Parse(text);
    if (!answer.IsObject()) throw std::runtime_error("the answer is no object");
    return answer;
}

/// A member that must be there.
const Json& Member(const Json& object, std::string_view key) {
    const Json* member = object.IsObject() ? object.Find(key) : nullptr;
    if (!member) throw std::runtime_error(fmt::format("no \"{}\"", key));
    return *member;
}

/// "?t=…&r=…", signed over the key and the time stamp only.
std::string ProfileQuery(std::string_view keyParameter) {
    const std::string t = QXRewardForCode::TimeStamp(Calendar::Now());
    return fmt::format("?t={}&r={}", t, QXRewardForCode::Sign(SigningKey(keyParameter) + "_" + t));
}

}  // namespace

std::string QXRewardForCode::TimeStamp(DateTime now) {
    return fmt::format("{}-{}-{}-{}", now.Year(), now.Month(), now.Day(), now.TimeOfDay().Hours());
}

std::string QXRewardForCode::Sign(std::string_view text) {
    // The server reads the text as ASCII: each character beyond it, however many bytes it takes, is one "?".
    std::string ascii;
    for (const char32_t character : DecodeUtf8(text)) ascii += character < 0x80 ? static_cast<char>(character) : '?';
    return Md5Hex(ascii);
}

Ref<QXRewardForCode> QXRewardForCode::InitIfDoesntExist(Ref<Object> parent) {
    if (*instance) return *instance;
    Object& object = Object::Create("RewardForCode");
    if (parent) object.SetParent(parent);
    *instance = object.Add<QXRewardForCode>();
    return *instance;
}

// ---- Redeeming

void QXRewardForCode::GetRewardForCode(Text user) {
    const Ref<QXRewardForCode> self = *instance;
    if (!self) return;
    KVLogger::Info("QXRewardForCode : getRewardForCode");
    *userId = user;
    // One pair of handlers, however many prompts are asked for: one answer is one redemption, for the newest user.
    if (!std::exchange(self->promptSubscribed_, true)) {
        Quorix::PromptCancelledEvent->Subscribe(self.Get(), &QXRewardForCode::OnPromptCancelled);
        Quorix::PromptWithOneFieldFinishedEvent->Subscribe(self.Get(), &QXRewardForCode::OnPromptFinished);
    }
    Quorix::ShowPrompt(Parameter("QX_REWARD_TITLE", "Redeem Code"),
                       Parameter("QX_REWARD_MESSAGE", "Enter the code to get your reward"), "", false);
}

void QXRewardForCode::GetRewardForCode(Text user, Text code) {
    if (*instance) (*instance)->GetReward(user, code);
}

void QXRewardForCode::StopListeningToPrompt() {
    Quorix::PromptCancelledEvent->Unsubscribe(this, &QXRewardForCode::OnPromptCancelled);
    Quorix::PromptWithOneFieldFinishedEvent->Unsubscribe(this, &QXRewardForCode::OnPromptFinished);
    promptSubscribed_ = false;
}

void QXRewardForCode::OnPromptCancelled() {
    StopListeningToPrompt();
    KVLogger::Info("QXRewardForCode : PromptCancelledEvent");
}

void QXRewardForCode::OnPromptFinished(Text code) {
    StopListeningToPrompt();
    KVLogger::Info("QXRewardForCode : PromptWithOneFieldFinishedEvent : " + code);
    GetReward(*userId, code);
}

void QXRewardForCode::GetReward(Text user, Text code) { StartRoutine(GetRewardFromServer(user, code)); }

Routine QXRewardForCode::GetRewardFromServer(std::string user, std::string code) {
    const std::string t = TimeStamp(Calendar::Now());
    const std::string r = Sign(SigningKey("QX_REWARD_PRIVKEY") + "_" + code + "_" + t);
    const std::string url =
        fmt::format("{}/redeem_codes/controller/redeem_code?code={}&t={}&r={}&user={}",
                    Parameter("QX_REWARD_URL", ServiceSetting("rewardServer")), UrlEscape(code), t, r, UrlEscape(user));
    KVLogger::Info("QXRewardForCode : GetRewardFromServer : " + url);
    const bool showPopups = Quorix::GetRemoteParameter("QX_REWARD_SHOW_FAIL") != "FALSE";

    const auto request = WebRequest::Get(url);
    co_await request;
    if (!request->Succeeded()) co_return FailRedemption(kServiceNotWork, showPopups);

    Log::Info("QXRewardForCode : GetRewardFromServer : {}", request->Text());
    ReadRewardAnswer(request->Text(), showPopups);
}

void QXRewardForCode::ReadRewardAnswer(const std::string& text, bool showPopups) {
    try {
        const Json answer = ParseObject(text);
        const Json* success = answer.Find("success");
        if (!success) return FailRedemption(kServiceNotWork, showPopups);
        if (!success->AsBool()) {
            Log::Warning("WARNING problem with connections to get REWARD ");
            if (showPopups) Quorix::ShowPopup(kRedeemError, TextOf(answer["data"]), "OK");
            return FailToGetRewardEvent->Raise(TextOf(answer["error"]));
        }
        for (const Json& entry : answer["data"].AsArray()) {
            const Json& count = Member(entry, "count");
            const std::string name = TextOf(Member(entry, "variable_name"));
            const std::optional<int> value = TryParseInt(TextOf(count));
            if (!value) continue;
            KVLogger::Info(fmt::format("QXRewardForCode : OnGetRewardSuccess : {} : {}", name, *value));
            GetRewardSuccessEvent->Raise(name, *value);
        }
    } catch (const std::exception& error) {
        Log::Info("GetRewardFromServer ERROR while parsing application {}", error.what());
        FailRedemption(kServiceNotWork, showPopups);
    }
}

void QXRewardForCode::FailRedemption(Text code, bool showPopups) {
    Log::Warning("WARNING problem with connections to get REWARD ");
    if (showPopups) Quorix::ShowPopup(kRedeemError, "SERVICE UNAVAILABLE, PLEASE TRY AGAIN LATER", "OK");
    FailToGetRewardEvent->Raise(code);
}

// ---- The profile

void QXRewardForCode::SendProfile(Text profile) {
    if (*instance) (*instance)->StartRoutine((*instance)->SendProfileToServer(profile));
}

void QXRewardForCode::GetProfile(Text code) {
    if (*instance) (*instance)->StartRoutine((*instance)->GetProfileFromServer(code));
}

Routine QXRewardForCode::SendProfileToServer(std::string profile) {
    const std::string url = Parameter("QX_SEND_PRO_URL", ServiceSetting("profileServer") + "/Profile/write") +
                            ProfileQuery("QX_SEND_PRO_PRIVKEY");
    const auto request = WebRequest::Post(url, "contents=" + UrlEscape(profile), kFormType);
    co_await request;
    if (!request->Succeeded()) co_return FailToSendProfileEvent->Raise(kUndefinedError);
    ReadSentProfileAnswer(request->Text());
}

void QXRewardForCode::ReadSentProfileAnswer(const std::string& text) {
    try {
        const Json answer = ParseObject(text);
        // The service answers a stored profile with its key and without "Success".
        if (const Json* success = answer.Find("Success")) {
            return FailToSendProfileEvent->Raise(success->AsBool() ? kUndefinedError : TextOf(answer["Error"]));
        }
        const Json* datapoint = answer.Find("datapoint");
        if (!datapoint) return FailToSendProfileEvent->Raise(kUndefinedError);
        KVLogger::Info("QXRewardForCode : OnSendProfileSuccess : " + TextOf(*datapoint));
        SendProfileSuccessEvent->Raise(TextOf(*datapoint));
    } catch (const std::exception& error) {
        Log::Info("Send Profile ERROR while parsing application {}", error.what());
        FailToSendProfileEvent->Raise(kWwwError);
    }
}

Routine QXRewardForCode::GetProfileFromServer(std::string datapoint) {
    const std::string url = Parameter("QX_GET_PRO_URL", ServiceSetting("profileServer") + "/Profile/read") +
                            ProfileQuery("QX_GET_PRO_PRIVKEY");
    const auto request = WebRequest::Post(url, "datapoint=" + UrlEscape(datapoint), kFormType);
    co_await request;
    if (!request->Succeeded()) co_return FailToGetProfileEvent->Raise(kUndefinedError);
    ReadProfileAnswer(request->Text());
}

void QXRewardForCode::ReadProfileAnswer(const std::string& text) {
    try {
        const Json answer = ParseObject(text);
        const Json* success = answer.Find("Success");
        if (!success) return FailToGetProfileEvent->Raise(kUndefinedError);
        if (!success->AsBool()) return FailToGetProfileEvent->Raise(TextOf(answer["Error"]));
        const Json* contents = answer.Find("contents");
        if (!contents) return FailToGetProfileEvent->Raise(kUndefinedError);
        KVLogger::Info("QXRewardForCode : OnGetProfileSuccess : " + TextOf(*contents));
        GetProfileSuccessEvent->Raise(TextOf(*contents));
    } catch (const std::exception& error) {
        Log::Info("OnFailToGetProfile ERROR while parsing application {}", error.what());
        FailToGetProfileEvent->Raise(kWwwError);
    }
}

REGISTER(QXRewardForCode, Component) {}

}  // namespace sdk
