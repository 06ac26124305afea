#include "sdk/foundation/qx_utils.h"

#include <cmath>
#include <cstdio>

#include <unistd.h>

#include "platform/core/files.h"
#include "platform/core/random.h"
#include "platform/render/screen.h"
#include "platform/services/device.h"
#include "platform/services/java.h"
#include "platform/storage/stored_settings.h"

namespace sdk {
namespace {

constexpr std::string_view kIdentifierAlphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::string_view kStoredDatePattern = "MM/dd/yyyy HH:mm:ss";
constexpr int kLargestPlainScreenSide = 768;
constexpr float kLandscapeThumbPortion = 0.09f;
constexpr float kPortraitThumbPortion = 0.06f;

template <class... Args>
std::string ContextFolder(const char* getter, const Args&... args) {
    const auto context = Java::CurrentActivity().Call<JavaObject>("getApplicationContext");
    const JavaObject folder = context.Call<JavaObject>(getter, args...);
    return folder.Call<std::string>("getPath");
}

}  // namespace

std::string QXUtils::RandomString(int length) {
    std::string text;
    for (int i = 0; i < length; ++i) text += Random::Stream().Pick(kIdentifierAlphabet);
    return text;
}

void QXUtils::StoredPrefsSetDate(std::string_view key, DateTime date) {
    StoredSettings::SetText(key, date.Format(kStoredDatePattern));
}

DateTime QXUtils::StoredPrefsGetDate(std::string_view key, DateTime defaultDate) {
    return DateTime::TryParse(StoredSettings::GetText(key)).value_or(defaultDate);
}

float QXUtils::RoundFloat(float number, int decimalPlaces) {
    const float scale = decimalPlaces < 1 ? 1 : std::pow(10.0f, static_cast<float>(decimalPlaces));
    return Round(number * scale) / scale;
}

bool QXUtils::IsHDScreen() { return Min(Screen::Width(), Screen::Height()) > kLargestPlainScreenSide; }
bool QXUtils::IsLandscape() { return Screen::Width() > Screen::Height(); }
int QXUtils::GetPixelWidth(float portion) { return static_cast<int>(Screen::Size().x * portion); }
int QXUtils::GetPixelHeight(float portion) { return static_cast<int>(Screen::Size().y * portion); }

int QXUtils::GetVerticalScrollbarThumbOptimalHeight() {
    return GetPixelHeight(IsLandscape() ? kLandscapeThumbPortion : kPortraitThumbPortion);
}

Rect QXUtils::MakeRect(float posXFactor, float posYFactor, float widthFactor, float heightFactor, bool noRoundToInt) {
    const Vector2 screen = Screen::Size();
    const Rect exact(screen.x * posXFactor, screen.y * posYFactor, screen.x * widthFactor, screen.y * heightFactor);
    return noRoundToInt ? exact : Rect(std::trunc(exact.x), std::trunc(exact.y), exact.width, exact.height);
}

Routine QXUtils::WaitForFrames(int waitFrames) {
    for (int i = 0; i < waitFrames; ++i) co_await EndOfFrame();
}

Routine QXUtils::WaitForSecondsRealTime(float waitSeconds) {
    if (waitSeconds > 0) co_await RealSeconds(waitSeconds);
}

void QXUtils::LoadScene(int index) { LoadScene(At(Resources::List("Scenes"), index)); }
void QXUtils::LoadScene(std::string_view sceneName) { Scenes::LoadAloneAsync(sceneName); }
std::string QXUtils::GetLoadedSceneName() { return Scenes::ActiveName(); }
void QXUtils::ReloadScene() { LoadScene(GetLoadedSceneName()); }

std::string QXUtils::GetProvidersDataFilePath(PlatformEnum platform) {
    switch (platform) {
        case PlatformEnum::IOS: return "Quorix/common/qx_ios_providers_data";
        case PlatformEnum::Android: return "Quorix/common/qx_android_providers_data";
        case PlatformEnum::Amazon: return "Quorix/common/qx_amazon_providers_data";
        default: return "Quorix/common/qx_editor_providers_data";
    }
}

const std::string& QXUtils::PersistentDataPath() {
    static RunLocal<std::string> persistentDataPath;
    if (persistentDataPath->empty()) {
        const Path& profile = Engine::Options().profileFolder;
        *persistentDataPath = profile.empty() ? ContextFolder("getFilesDir") : profile.string();
    }
    return *persistentDataPath;
}

const std::string& QXUtils::TemporaryCachePath() {
    static RunLocal<std::string> temporaryCachePath;
    if (temporaryCachePath->empty()) {
        const Path& profile = Engine::Options().profileFolder;
        *temporaryCachePath =
            profile.empty() ? ContextFolder("getExternalFilesDir", nullptr) : (profile / "cache").string();
    }
    return *temporaryCachePath;
}

std::string QXUtils::DirSeparator() { return {Path::preferred_separator}; }

bool QXUtils::IsItWindowsOs() { return Device::IsEditor() && DirSeparator() != "/"; }

bool QXUtils::SelectFile(std::string assetPath) {
    constexpr std::string_view kAssets = "Assets/";
    if (!Device::IsEditor()) return false;
    if (!assetPath.starts_with(kAssets)) assetPath.insert(0, kAssets);
    if (FileExists(Engine::Options().dataFolder / assetPath.substr(kAssets.size()))) {
        Log::Info("File can't be selected in the DLL version of SDK. Path: {}", assetPath);
    } else {
        Log::Error("File doesn't exist! / Directories can't be selected! {}", assetPath);
    }
    return false;
}

bool QXUtils::RemoveDirectory(const std::string& fullPathToDir, bool recursive) {
    if (!FolderExists(fullPathToDir)) {
        Log::Info("Directory doesn't exist! {}", fullPathToDir);
        return false;
    }
    std::error_code error;
    if (recursive) {
        std::filesystem::remove_all(fullPathToDir, error);
    } else {
        std::filesystem::remove(fullPathToDir, error);
    }
    if (error) Fail("cannot delete {}: {}", fullPathToDir, error.message());
    Log::Info("Congratulations! ;) Deleted dir: {}", fullPathToDir);
    return true;
}

void QXUtils::ClearEditorConsole() {
    constexpr const char* kClearTerminal = "\033[2J\033[H";
    if (Device::IsEditor() && isatty(STDERR_FILENO)) std::fputs(kClearTerminal, stderr);
}

REGISTER_ENUM(PlatformEnum, IOS, Android, Amazon, AppleTV, Editor, MacOS, StandaloneWindows, Unknown);

}  // namespace sdk
