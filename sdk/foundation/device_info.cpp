/*
 * Collects the device's hardware facts into one record per run, then judges and prints from it.
 * `DeviceInfo` makes the record on first use, and its constructor copies the platform's facts and
 * measures the diagonal through Android's display metrics. The screen size in the texts is read at
 * the time of the call, so it can differ from the size behind the stored diagonal. The reports of
 * `DeviceInfo` go out through its `Log`.
 */
#include "sdk/foundation/device_info.h"

#include <cmath>

#include "platform/core/text.h"
#include "platform/render/screen.h"
#include "platform/services/device.h"
#include "platform/services/java.h"
#include "sdk/foundation/kv_logger.h"
#include "sdk/foundation/qx_utils.h"

namespace sdk {
namespace {

constexpr int screenDiagonalPrecision = 1;
constexpr int kSmallestFontSize = 11;
constexpr int kPixelsPerFontSize = 70;

/// What a good device has at least, in the order of testing.
constexpr struct Requirement {
    // A pointer to member lets one loop in `IsGoodDevice` test different facts; a new requirement
    // is just a new row, provided the fact is an int.
    int DeviceInfoData::*fact;
    int least;
    const char* messagePart;
} kRequirements[] = {
    {&DeviceInfoData::ProcessorCores, 4, " cores, good is: "},
    {&DeviceInfoData::SystemMemorySize, 1500, " memory, good is: "},
    {&DeviceInfoData::GraphicsMemorySize, 200, " graphics memory, good is: "},
};

// `getMetrics` fills the object it is given, so an empty one is made first and returned
// afterwards. Each call asks Android again, and a bridge error passes through to the caller.
JavaObject DisplayMetrics() {
    const JavaObject activity = Java::CurrentActivity();
    const JavaObject metrics = JavaClass("android.util.DisplayMetrics").New();
    activity.Call<JavaObject>("getWindowManager").Call<JavaObject>("getDefaultDisplay").Call("getMetrics", metrics);
    return metrics;
}

std::string ScreenSizeText() { return fmt::format("{} x {}", Screen::Width(), Screen::Height()); }
// The refresh rate is a fixed part of the text, not a measurement.
std::string ResolutionText() { return ScreenSizeText() + " @ 60Hz"; }

}  // namespace

DeviceInfoData::DeviceInfoData() {
    const DeviceFacts& facts = Device::Facts();
    ProcessorFrequencyMHz = facts.processorMhz;
    ProcessorCores = facts.processorCores;
    ProcessorType = facts.processorType;
    SystemMemorySize = facts.memoryMb;
    GraphicsDeviceName = facts.graphicsName;
    GraphicsDeviceVendor = facts.graphicsVendor;
    GraphicsDeviceType = facts.graphicsApi;
    GraphicsMemorySize = facts.graphicsMemoryMb;
    ShadowSupport = facts.supportsShadows;
    DeviceName = facts.deviceName;
    DeviceType = facts.deviceType;
    DeviceModel = facts.deviceModel;
    // This call also replaces the default of `diagonalInchesPrecise`.
    ScreenDiagonal = GetScreenDiagonalInches();
    DeviceOS = facts.OperatingSystem();
    // Derived from `DeviceOS`, so it must come after the line that sets it.
    DeviceOSShort = ShortenDeviceOS(DeviceOS);
    DeviceOSFamily = facts.osFamily;
}

float DeviceInfoData::GetScreenDiagonalInches() {
    float xdpi = 0, ydpi = 0;
    const float dpi = GetDPI(xdpi, ydpi);
    // Both axes are divided by the mean density. A 1080 x 1920 screen at 400 dpi is 2.7 by 4.8
    // inches, which gives about 5.507 here and 5.5 after rounding.
    diagonalInchesPrecise = std::hypot(Screen::Size().x / dpi, Screen::Size().y / dpi);
    const float diagonal = QXUtils::RoundFloat(diagonalInchesPrecise, screenDiagonalPrecision);
    KVLogger::Info(fmt::format("DeviceInfoData : GetScreenDiagonalInches Screen.dpi: {}, my DPI: {}, diagonal: {}, "
                               "precise: {}, Width x Height: {}",
                               Screen::Dpi(), dpi, diagonal, diagonalInchesPrecise, ScreenSizeText()),
                   LogPriority::Low);
    return diagonal;
}

std::string DeviceInfoData::ShortenDeviceOS(std::string_view longOS) {
    // The cut comes first, then the spaces go, then "iPhone" shrinks: "iPhone OS 12.1" becomes
    // "iOS12.1". Without a slash `find` gives `npos` and the whole text is kept.
    return Replace(Replace(longOS.substr(0, longOS.find('/')), " ", ""), "iPhone", "i");
}

float DeviceInfoData::GetDPI(float& xdpi, float& ydpi) {
    const JavaObject metrics = DisplayMetrics();
    xdpi = metrics.Get<float>("xdpi");
    ydpi = metrics.Get<float>("ydpi");
    KVLogger::Info(fmt::format("QXDeviceInfo : GetDPI - XDPI: {}, YDPI: {}", xdpi, ydpi), LogPriority::Low);
    // Each axis falls back to the engine's density on its own, after the raw values were logged.
    // With 0 and 420 reported and an engine density of 400, the answer is (400 + 420) / 2 = 410,
    // and the caller's `xdpi` holds 400.
    if (xdpi <= 0) xdpi = Screen::Dpi();
    if (ydpi <= 0) ydpi = Screen::Dpi();
    return (xdpi + ydpi) / 2;
}

int DeviceInfoData::GetScreenWidthNative() { return DisplayMetrics().Get<int>("widthPixels"); }
int DeviceInfoData::GetScreenHeightNative() { return DisplayMetrics().Get<int>("heightPixels"); }

// Mixes stored facts with the live screen size, so two calls on the same record can differ after a
// resize.
std::string DeviceInfoData::ToString() const {
    return Join(
        {"[DeviceInfoData " + DeviceInfo::Version.ToText() + "]", "Device name: " + DeviceName,
         "Device type: " + DeviceType, "Device model: " + DeviceModel,
         "Processor frequency: " + ToText(ProcessorFrequencyMHz), "Processor type: " + ProcessorType,
         "Processor cores: " + ToText(ProcessorCores), "System memory: " + ToText(SystemMemorySize),
         "Graphics memory: " + ToText(GraphicsMemorySize), "Graphics device name: " + GraphicsDeviceName,
         "Graphics device vendor: " + GraphicsDeviceVendor, "Graphics device type: " + GraphicsDeviceType,
         "Shadow support: " + ToText(ShadowSupport), "Device OS: " + DeviceOS, "Device OS short: " + DeviceOSShort,
         "Device OS family: " + DeviceOSFamily, "Screen width x height: " + ScreenSizeText(),
         "Screen current resolution: " + ResolutionText(), "Screen diagonal: " + ToText(ScreenDiagonal)},
        "\n");
}

DeviceInfoData& DeviceInfo::deviceInfoData() {
    static RunLocal<std::optional<DeviceInfoData>> deviceData;
    // If the constructor throws, `emplace` leaves the optional empty, and the next call tries
    // again.
    return *deviceData ? **deviceData : deviceData->emplace();
}

int DeviceInfo::GetFontSizeForGUI() {
    // The longer side counts, so turning the device does not change the size. 1920 pixels give
    // 1920 / 70 = 27, while 640 would give 9 and is raised to 11.
    return Max(kSmallestFontSize, Max(Screen::Width(), Screen::Height()) / kPixelsPerFontSize);
}

bool DeviceInfo::IsGoodDevice(bool showDescription) {
    const DeviceInfoData& data = deviceInfoData();
    const std::string description = Join({data.DeviceName, data.DeviceType, data.DeviceModel}, ", ");
    // The first shortfall decides and is the only one logged: a device with 2 cores and too little
    // memory reports "has only 2 cores, good is: 4". A fact equal to its minimum passes.
    for (const auto& [fact, least, messagePart] : kRequirements) {
        if (data.*fact >= least) continue;
        if (showDescription) {
            Log(fmt::format("Weak device, has only {}{}{}. Device: {}", data.*fact, messagePart, least, description));
        }
        return false;
    }
    if (showDescription) {
        Log("This is a good device. " + description);
        ShowDeviceShortInfo();
    }
    return true;
}

void DeviceInfo::ShowDeviceShortInfo() {
    // Tested before the record is fetched, so without debug logging this call does not trigger the
    // measuring.
    if (!KVLogger::DEBUG()) return;
    const DeviceInfoData& data = deviceInfoData();
    Log(fmt::format("Processor cores: {}. System memory: {}", data.ProcessorCores, data.SystemMemorySize));
}

void DeviceInfo::ShowDeviceInfo(bool allInOneDebug) {
    if (!KVLogger::DEBUG()) return;
    const DeviceInfoData& data = deviceInfoData();
    // The verdict is asked for with `false`, which keeps `IsGoodDevice` from logging lines of its
    // own in between.
    const std::string lines[] = {
        "Processor type: " + data.ProcessorType + ", cores: " + ToText(data.ProcessorCores),
        "Graphics memory size: " + ToText(data.GraphicsMemorySize),
        "Shadows support: " + ToText(data.ShadowSupport),
        "System memory: " + ToText(data.SystemMemorySize),
        "Screen width x height: " + ScreenSizeText(),
        "Screen current resolution: " + ResolutionText(),
        "Good device: " + ToText(IsGoodDevice(false)),
    };
    if (allInOneDebug) return Log(Join(lines, "\n"));
    for (const std::string& line : lines) Log(line);
}

// Unlike the two reports above, this one does not test the debug flag itself.
void DeviceInfo::ShowDeviceFullInfo() { Log(deviceInfoData().ToString()); }

void DeviceInfo::Log(std::string_view text) { KVLogger::Info(fmt::format("DeviceInfo : {}", text)); }

}  // namespace sdk
