#pragma once

#include "platform/debug_gui/gui_style.h"
#include "platform/engine.h"

namespace platform {
class Texture;
}

namespace sdk {

enum class PlatformEnum { IOS, Android, Amazon, AppleTV, Editor, MacOS, StandaloneWindows, Unknown };

/// The SDK's toolbox.
class QXUtils {
public:
    // ---- Identifiers, dates and numbers

    /// Letters and digits, drawn from the engine's random numbers.
    static std::string RandomString(int length);
    static void StoredPrefsSetDate(std::string_view key, DateTime date);
    /// `defaultDate` when the key is missing or holds no date.
    static DateTime StoredPrefsGetDate(std::string_view key, DateTime defaultDate);
    /// Halves go to the even neighbour.
    static float RoundFloat(float number, int decimalPlaces);

    // ---- The screen. A portion or factor is a share of its width or height.

    /// Whether the shorter side is above 768 pixels.
    static bool IsHDScreen();
    /// A square screen is not.
    static bool IsLandscape();
    static int GetPixelWidth(float portion);
    static int GetPixelHeight(float portion);
    static int GetVerticalScrollbarThumbOptimalHeight();
    /// The position is cut to whole pixels unless `noRoundToInt`; the size never is.
    static Rect MakeRect(float posXFactor, float posYFactor, float widthFactor, float heightFactor,
                         bool noRoundToInt = false);

    // ---- Waits. With 0 or less they do not wait.

    /// Waits for the end of that many frames.
    static Routine WaitForFrames(int waitFrames);
    static Routine WaitForSecondsRealTime(float waitSeconds);

    // ---- Looks of the debug screens. The alpha of a background colour is never used, only `opacity`.

    static std::shared_ptr<Texture> CreateColorTexture(Color color, float opacity = 1, int width = 1, int height = 1);
    static GuiStyle CreateBackgroundBoxStyle(Color color, float opacity);
    static GuiStyle CreateVerticalScrollbarStyle(float widthRatio);
    /// The copies wrap words, and take the device's font size where none is given.
    static GuiStyle CreateStyle(GuiStyle baseStyle);
    static GuiStyle CreateStyle(GuiStyle baseStyle, int fontSize, bool wordWrap = true);
    static GuiStyle CreateStyle(GuiStyle baseStyle, Color textColor);
    static GuiStyle CreateStyle(GuiStyle baseStyle, Color textColor, Anchor textAlignment);
    static GuiStyle CreateStyle(GuiStyle baseStyle, Color bkgColor, Color textColor, Anchor textAlignment);
    static GuiStyle CreateStyle(GuiStyle baseStyle, Color bkgColor, float opacity, Color textColor, int fontSize);
    /// A style that copies none.
    static GuiStyle CreateStyle(Color bkgColor, float opacity, Color textColor, int fontSize, Anchor alignment);

    // ---- Scenes. A load replaces every loaded scene, at the start of the next frame.

    /// Scenes are numbered in the order of their names.
    static void LoadScene(int index);
    static void LoadScene(std::string_view sceneName);
    static std::string GetLoadedSceneName();
    static void ReloadScene();

    // ---- Paths, files and the platform

    /// The resource that holds a platform's provider table.
    static std::string GetProvidersDataFilePath(PlatformEnum platform);
    /// The folder for what the app keeps: the profile.
    static const std::string& PersistentDataPath();
    /// The folder for what the app can fetch again.
    static const std::string& TemporaryCachePath();
    static std::string DirSeparator();
    static bool IsItWindowsOs();
    /// Always false. In the editor it logs why the file cannot be selected.
    static bool SelectFile(std::string assetPath);
    /// False when there is no such folder. One that cannot be deleted is a fault.
    static bool RemoveDirectory(const std::string& fullPathToDir, bool recursive);
    /// In the editor, clears the terminal that shows the log.
    static void ClearEditorConsole();
};

}  // namespace sdk
