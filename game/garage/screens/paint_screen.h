#pragma once

#include "game/garage/customization/colors_module.h"
#include "game/ui/controls/button_command.h"
#include "game/ui/widgets/label.h"
#include "platform/sprites/sprite.h"

namespace game {

class ColorsModule;
class ListElement;
class MenuWindow;
class SlideList;

/// Opens the paint window for the vehicle on show.
class Skin : public ButtonCommand {
public:
    void OnChangeMatButton();

protected:
    void HandlePressed(Button&) override { OnChangeMatButton(); }
};

/// The paint window's apply button: it paints the vehicle with the chosen colour, or buys the palette first.
class UIDefaultPaint : public Component {
public:
    Ref<SpriteFont> selectedColorName;
    Ref<Button> button;
    Ref<Label> costLabel;
    Ref<Object> currencyCoinsObject, currencyCrystalsObject;
    std::string currencyStoreMenu = "CurrencyStore";  ///< Opened when the balance falls short.

    /// With the vehicle's paint, after a change or when the window shows it.
    static inline StaticEvent<const ColorDefinition&> ColorChanged;

    static Ref<UIDefaultPaint> Instance();
    static void OnColorChanged(const ColorDefinition& color) { ColorChanged->Raise(color); }

    /// Shows the palette's price, or "OWNED".
    void CheckList(const std::string& listID);
    void DefaultPaint();

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void HandleApply(Button&);
    void ShowIcons(bool coins, bool crystals);
};

/// One palette's panel. Its static part is what the whole window has chosen.
class UIPaintList : public Component {
public:
    std::string listID;
    Ref<Label> listNameLabel;
    Ref<Object> colorsParent;
    Ref<Button> selectButton;
    Ref<Object> selectedBck, unselectedBck;
    Ref<Object> lockedIcon;    ///< Shown while the palette is not owned.
    Ref<SlideList> slideList;  ///< The list that the swatches join; none: they join no list.
    Ref<Object> panelHeader;   ///< Its list entry takes no select while the list is dragged.
    std::vector<Ref<class UIPaint>> paintButtons;
    bool bought = false;

    static std::string& CurrentListID();
    static const ColorDefinition& SelectedColor();
    static void SetSelectedColor(const ColorDefinition& color);
    static inline StaticEvent<const std::string&> ListSelected;
    static inline StaticEvent<const ColorDefinition&> ColorSelected;

    void ShowColorsPalette(const std::string& paletteName);
    void SetList();
    void ShowPalette(bool visible);
    static void AssignColor(const ColorDefinition& color);
    static void AssignDefaultColor();

private:
    void OnCreate() override;
    void HandleListSelected(const std::string& id);
    void HandlePaletteBought(const std::string& id);
    void ShowOwnership();
    bool IsHeaderDragged();

    Ref<ListElement> headerElement_;
};

/// One swatch.
class UIPaint : public Component {
public:
    Ref<Button> button;
    Ref<Sprite> colorImage;
    Ref<Object> highlightBorder;        ///< On the chosen swatch.
    Ref<Object> currentColorHighlight;  ///< On the vehicle's paint.

    void Initialize(const ColorDefinition& color, const std::string& paletteID);
    bool IsMyColor() const;
    const ColorDefinition* Color() const { return color_; }

private:
    void OnCreate() override;
    void HandlePressed(Button&);
    void HandleSelected(const ColorDefinition& color);
    void HandleChanged(const ColorDefinition& color);
    bool IsDragged();

    const ColorDefinition* color_ = nullptr;
    Ref<ListElement> element_;
    std::string paletteID_;
};

/// Makes one panel for each palette, from the template panel.
class UIPaintConstructor : public Component {
public:
    Ref<UIPaintList> paintPanel;     ///< An inactive template.
    Vector3 panelSpacing{0, -6, 0};  ///< From one panel to the next. The swatches of all of them share one place.

    void CreatePanels();

private:
    void OnCreate() override { CreatePanels(); }
};

/// Shows the chosen colour on the vehicle while the paint window is open, before it is applied, and gives the vehicle
/// back its own paint when the window closes. Only the apply button keeps a colour. The window opens on the vehicle's
/// own paint.
class PaintPreview : public Component {
public:
    Ref<MenuWindow> window;  ///< None: the one on this object or above it.

private:
    void OnFirstFrame() override;
    void OnDestroy() override;
    void HandleColorSelected(const ColorDefinition& color);
    void HandleMenuOpen(MenuWindow& opening);
    void HandleMenuClose(MenuWindow& closing);
};

/// The vehicle's paint in one module, for the pieces above.
ColorsModule* Colors();

}  // namespace game
