#include "platform/debug_gui/debug_gui.h"
#include "platform/render/screen.h"
#include "platform/render/texture.h"
#include "sdk/foundation/device_info.h"
#include "sdk/foundation/qx_utils.h"

namespace sdk {

std::shared_ptr<Texture> QXUtils::CreateColorTexture(Color color, float opacity, int width, int height) {
    return std::make_shared<Texture>(width, height, Color32(color.WithAlpha(opacity)));
}

GuiStyle QXUtils::CreateBackgroundBoxStyle(Color color, float opacity) {
    GuiStyle style = DebugGui::Skin().box;
    style.background = color.WithAlpha(opacity);
    return style;
}

GuiStyle QXUtils::CreateVerticalScrollbarStyle(float widthRatio) {
    GuiStyle style = DebugGui::Skin().verticalScrollbar;
    style.fixedWidth = Screen::Size().x * widthRatio;
    return style;
}

GuiStyle QXUtils::CreateStyle(GuiStyle baseStyle) { return CreateStyle(baseStyle, DeviceInfo::GetFontSizeForGUI()); }

GuiStyle QXUtils::CreateStyle(GuiStyle baseStyle, int fontSize, bool wordWrap) {
    baseStyle.fontSize = fontSize;
    baseStyle.wordWrap = wordWrap;
    return baseStyle;
}

GuiStyle QXUtils::CreateStyle(GuiStyle baseStyle, Color textColor) {
    baseStyle.textColor = textColor;
    return CreateStyle(baseStyle);
}

GuiStyle QXUtils::CreateStyle(GuiStyle baseStyle, Color textColor, Anchor textAlignment) {
    baseStyle.alignment = textAlignment;
    return CreateStyle(baseStyle, textColor);
}

GuiStyle QXUtils::CreateStyle(GuiStyle baseStyle, Color bkgColor, Color textColor, Anchor textAlignment) {
    baseStyle.background = bkgColor.WithAlpha(1);
    return CreateStyle(baseStyle, textColor, textAlignment);
}

GuiStyle QXUtils::CreateStyle(GuiStyle baseStyle, Color bkgColor, float opacity, Color textColor, int fontSize) {
    baseStyle.background = bkgColor.WithAlpha(opacity);
    baseStyle.textColor = textColor;
    return CreateStyle(baseStyle, fontSize);
}

GuiStyle QXUtils::CreateStyle(Color bkgColor, float opacity, Color textColor, int fontSize, Anchor alignment) {
    return {.fontSize = fontSize,
            .textColor = textColor,
            .background = bkgColor.WithAlpha(opacity),
            .alignment = alignment};
}

}  // namespace sdk
