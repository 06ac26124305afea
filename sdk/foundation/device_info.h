#pragma once

#include <string>
#include <string_view>

#include "platform/core/version.h"

namespace sdk {

/// The device's hardware, as it was when the record was made.
class DeviceInfoData {
public:
    /// Gathers the facts. A failure of the Java bridge reaches the caller.
    DeviceInfoData();

    std::string DeviceName, DeviceType, DeviceModel;
    int ProcessorFrequencyMHz = 0;
    int ProcessorCores = 0;
    std::string ProcessorType;
    int SystemMemorySize = 0;    ///< In MB.
    int GraphicsMemorySize = 0;  ///< In MB.
    std::string GraphicsDeviceName, GraphicsDeviceVendor, GraphicsDeviceType;
    bool ShadowSupport = false;
    float ScreenDiagonal = 0;  ///< In inches, to one decimal.
    std::string DeviceOS, DeviceOSShort, DeviceOSFamily;
    float diagonalInchesPrecise = 5;

    /// Measures the screen as it is now. Only `diagonalInchesPrecise` is brought up to date by it.
    float GetScreenDiagonalInches();
    /// "Android OS 8.1.0 / API-27" gives "AndroidOS8.1.0".
    static std::string ShortenDeviceOS(std::string_view longOS);
    /// The display's density along each axis, and as the answer their mean.
    static float GetDPI(float& xdpi, float& ydpi);
    static int GetScreenWidthNative();
    static int GetScreenHeightNative();

    /// Every fact, one a line.
    std::string ToString() const;
};

/// Judges and describes the device.
class DeviceInfo {
public:
    static constexpr platform::Version Version{1, 5, 0};

    /// The run's record, made on first use. It may be written.
    static DeviceInfoData& deviceInfoData();
    static DeviceInfoData& GetDeviceInfoData() { return deviceInfoData(); }

    /// A font size for the debug screens that grows with the screen.
    static int GetFontSizeForGUI();
    /// Whether cores and memory are enough for demanding features. `showDescription` logs the verdict.
    static bool IsGoodDevice(bool showDescription);

    /// The display's size in pixels, as Android reports it now.
    static int GetScreenWidthNative() { return DeviceInfoData::GetScreenWidthNative(); }
    static int GetScreenHeightNative() { return DeviceInfoData::GetScreenHeightNative(); }

    static void ShowDeviceShortInfo();
    /// Seven lines, or with `allInOneDebug` one message of seven lines.
    static void ShowDeviceInfo(bool allInOneDebug);
    static void ShowDeviceFullInfo();
    static void Log(std::string_view text);
};

}  // namespace sdk
