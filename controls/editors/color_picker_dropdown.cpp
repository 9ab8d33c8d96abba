/*
 * Keeps a colour value in a drop-down editor and lets the user pick it through one of four
 * selectors in the drop-down form: the list of named items, the discrete palette, the hexagon cube
 * or the spectrum panel. PrepareSelector creates the selector of the current style on demand,
 * hides the others, loads it with FSelectedColor and wires its selection back to
 * SelectorItemSelect, ColorSelectorSelect or PanelSelect. FSelectedColor and FItemIndex are the
 * shared value; SetItemIndex repaints the value view and fires OnSelect. FOldItemIndex and
 * FOldSelectedColor hold the state at preparation, so a cancelled hide can put it back.
 */
#include "controls/editors/color_picker_dropdown.h"

#include <algorithm>
#include <cstdio>


namespace {

// Formats only the low byte of v as two uppercase hex digits, so the result always fits the
// four-byte buffer; for example 300 masks to 44 and gives "2C".
std::string Hex2(int v) {
  char buf[4];
  std::snprintf(buf, sizeof buf, "%02X", v & 0xFF);
  return buf;
}

}  // namespace

// The edit box is disabled and the header and footer are hidden, so the value view paints the
// whole value through PaintSelectedColor. The form is created at once, and CreateDropDownForm
// prepares the selector for the starting style, csList.
TExColorPickerDropDown::TExColorPickerDropDown(TWinControl* AParent) : TExSelectorDropDown(AParent) {
  SetEditorEnabled(false);
  DropDownEnabled = true;
  SetDropDownHeight(200);
  DropDownHeader().SetVisible(false);
  DropDownFooter().SetVisible(false);
  FValueView = new TDropDownValueView(this);
  FValueView->OnPaintValue = [this](TCanvas& c) { PaintSelectedColor(c); };
  CreateDropDownForm();
}

// The base resize runs first, so the value view follows the control's new bounds.
void TExColorPickerDropDown::Resize() {
  TExCustomDropDown::Resize();
  if (FValueView) FValueView->Follow();
}

// Appends to FColors without clearing it, so a second call adds all sixteen again;
// SetSelectedColor then finds the first item of a repeated colour.
void TExColorPickerDropDown::AddDefaultColors() {
  static const struct {
    const char* name;
    TColor color;
  } kDefaults[] = {{"Black", RGB(0, 0, 0)},         {"Maroon", RGB(0x80, 0, 0)},    {"Green", RGB(0, 0x80, 0)},
                   {"Olive", RGB(0x80, 0x80, 0)},   {"Navy", RGB(0, 0, 0x80)},      {"Purple", RGB(0x80, 0, 0x80)},
                   {"Teal", RGB(0, 0x80, 0x80)},    {"Gray", RGB(0x80, 0x80, 0x80)}, {"Silver", RGB(0xC0, 0xC0, 0xC0)},
                   {"Red", RGB(0xFF, 0, 0)},        {"Lime", RGB(0, 0xFF, 0)},      {"Yellow", RGB(0xFF, 0xFF, 0)},
                   {"Blue", RGB(0, 0, 0xFF)},       {"Fuchsia", RGB(0xFF, 0, 0xFF)}, {"Aqua", RGB(0, 0xFF, 0xFF)},
                   {"White", RGB(0xFF, 0xFF, 0xFF)}};
  for (const auto& d : kDefaults) {
    TColorItem* item = FColors.Add();
    item->SetCaption(d.name);
    item->SetColor(d.color);
  }
}

// ---- value ----------------------------------------------------------------------

void TExColorPickerDropDown::SetItemIndex(int Value) {
  // An index past the end is ignored. A negative index is stored but leaves FSelectedColor alone,
  // which is how a palette, cube or spectrum pick keeps its unnamed colour while clearing the
  // item. OnSelect fires even when the index is unchanged.
  if (Value >= FColors.Count()) return;
  FItemIndex = Value;
  if (Value >= 0) FSelectedColor = FColors.Items(Value)->Color();
  if (FValueView) FValueView->Invalidate();
  if (OnSelect) OnSelect(this);
}

// The early return keeps a repeated colour from firing OnSelect again. The search takes the first
// item of that colour, or -1 when none has it; with AddDefaultColors, RGB(0xFF, 0, 0) finds index
// 9 ("Red").
void TExColorPickerDropDown::SetSelectedColor(TColor c) {
  if (c == FSelectedColor) return;
  FSelectedColor = c;
  int found = -1;
  for (int i = 0; i < FColors.Count() && found < 0; ++i)
    if (FColors.Items(i)->Color() == c) found = i;
  SetItemIndex(found);
  if (FValueView) FValueView->Invalidate();
}

void TExColorPickerDropDown::SetShowText(bool v) {
  if (v == FShowText) return;
  FShowText = v;
  if (FValueView) FValueView->Invalidate();
}

// In list style with an item chosen, the caption wins over ColorValueText. Otherwise clNone is
// kept as is and any other colour goes through ColorToRGB. For example, RGB(0x80, 0, 0) gives
// "Red:128,Green:0,Blue:0" under cvtRGB and "#800000" under cvtHTML.
std::string TExColorPickerDropDown::GetSelectedColorText() const {
  if (FColorSelectionStyle == csList && FItemIndex >= 0) return FColors.Items(FItemIndex)->Caption();
  const TColor rgb = FSelectedColor == clNone ? FSelectedColor : ColorToRGB(FSelectedColor);
  switch (ColorValueText) {
    case cvtNone: return "";
    case cvtHex: {
      char buf[16];
      std::snprintf(buf, sizeof buf, "%06X", unsigned(FSelectedColor));
      return buf;
    }
    case cvtWebName: return ColorToWebName(rgb);
    case cvtRGB:
      return "Red:" + std::to_string(GetRValue(rgb)) + ",Green:" + std::to_string(GetGValue(rgb)) +
             ",Blue:" + std::to_string(GetBValue(rgb));
    case cvtHTML: return "#" + Hex2(GetRValue(rgb)) + Hex2(GetGValue(rgb)) + Hex2(GetBValue(rgb));
  }
  return "";
}

void TExColorPickerDropDown::PaintSelectedColor(TCanvas& Canvas) {
  // The drawing area is the client area left of the drop-down button, inset by one pixel at the
  // top left and two at the bottom right.
  const TRect R = Rect(1, 1, Width() - DropDownButtonWidth() - 2, Height() - 2);
  // A handler replaces all of the default drawing below.
  if (OnDrawSelectedColor) {
    OnDrawSelectedColor(this, Canvas, R);
    return;
  }
  int right = R.Left;
  if (FSelectedColor != clNone) {
    // Centres the box on the control's height. With Height 22 and ColorBoxHeight 14, t = 1 + (22 -
    // 14) / 2 = 5.
    const int t = R.Top + (Height() - ColorBoxHeight) / 2;
    Canvas.Pen.Color = clBlack;
    Canvas.Pen.Style = psSolid;
    Canvas.Brush.Style = bsSolid;
    Canvas.Brush.Color = FSelectedColor;
    Canvas.Rectangle(R.Left + 4, t, R.Left + 4 + ColorBoxWidth, t + ColorBoxHeight);
    right = R.Left + 4 + ColorBoxWidth;
  } else if (!FShowText || GetSelectedColorText().empty()) {
    return;
  }
  if (!FShowText) return;
  const bool focused = Edit()->Focused();
  Canvas.Font.Assign(Font());
  if (!EditorEnabled() && focused) Canvas.Font.SetColor(clHighlightText);
  // The text starts 4 pixels right of the colour box, or right of the left edge when there is no
  // box.
  TRect tr = Rect(right + 4, R.Top, R.Right, R.Bottom);
  const std::string text = GetSelectedColorText();
  Canvas.Brush.Color = focused ? clHighlight : (Color() == clNone ? clWindow : Color());
  Canvas.Brush.Style = bsSolid;
  // When focused, the highlight fills only the width of the text plus 2 pixels. The text is then
  // drawn on a clear brush and cut with an ellipsis at the right edge of the area.
  if (focused && !text.empty()) Canvas.FillRect(Rect(tr.Left, tr.Top, tr.Left + Canvas.TextWidth(text) + 2, tr.Bottom));
  Canvas.Brush.Style = bsClear;
  Canvas.DrawText(text, tr, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_LEFT);
  // Leaves the brush solid, as it was at the start of the text drawing.
  Canvas.Brush.Style = bsSolid;
}

// ---- selectors ------------------------------------------------------------------

void TExColorPickerDropDown::CreateDropDownForm() {
  TExCustomDropDown::CreateDropDownForm();
  // Without a form there is nothing to prepare yet; BeforeDropDown and SetColorSelectionStyle
  // prepare the selector once the form exists.
  if (!DropDownForm()) return;
  PrepareSelector();
}

void TExColorPickerDropDown::EnsureColorSelector() {
  // The palette is created once, inside the form's client, with a 100 x 50 starting size and the
  // 60-colour default palette. UpdateLayout then sizes it to its boxes on every call.
  if (!FColorSelector) {
    FColorSelector = new TCustomColorSelector(DropDownForm()->Client());
    FColorSelector->SetBounds(0, 0, 100, 50);
    FColorSelector->SetColor(DropDownColor());
    FColorSelector->FillDefaultPalette();
  }
  FColorSelector->UpdateLayout();
  SetControl(FColorSelector);
}

void TExColorPickerDropDown::EnsureCubePanel() {
  // The cube panel is created once and reused; later calls only make it the form's control again.
  if (!FColorCubePanel) {
    FColorCubePanel = new TExColorCubePanel(DropDownForm()->Client());
    FColorCubePanel->SetColor(DropDownColor());
  }
  SetControl(FColorCubePanel);
}

void TExColorPickerDropDown::EnsureSpectrumPanel() {
  // The spectrum panel is created once and reused, like the cube panel.
  if (!FSpectrumPanel) {
    FSpectrumPanel = new TExColorSpectrumPanel(DropDownForm()->Client());
    FSpectrumPanel->SetColor(DropDownColor());
  }
  SetControl(FSpectrumPanel);
}

void TExColorPickerDropDown::SelectorItemsChanged() {
  // Copies FColors into the list selector, applies the colour box size and rebuilds the panel. It
  // then marks FItemIndex there, so the list opens on the current item.
  SyncSelector(Columns, Layout, [this](TSelectorItems& items) { items.Assign(FColors); }, true);
  FItemSelector->SetColorBoxHeight(ColorBoxHeight);
  FItemSelector->SetColorBoxWidth(ColorBoxWidth);
  FItemSelector->UpdateSelectorPanel();
  FItemSelector->SetItemIndex(FItemIndex);
}

void TExColorPickerDropDown::PrepareSelector() {
  auto hide = [](TControl* c) {
    if (c) c->SetVisible(false);
  };
  switch (FColorSelectionStyle) {
    case csList:
      EnsureSelector(stColor);
      // The comma operator hides each of the other selectors in turn; any that were never created
      // are skipped by the null check in hide.
      hide(FColorCubePanel), hide(FSpectrumPanel), hide(FColorSelector);
      SelectorItemsChanged();
      if (OnDrawColor)
        FItemSelector->OnDrawItem = [this](TObject*, TCanvas& c, TRect r, int i) { OnDrawColor(this, c, r, i); };
      else
        FItemSelector->OnDrawItem = nullptr;
      FItemSelector->SetVisible(true);
      // Kept so that a cancelled hide can restore the list index.
      FOldItemIndex = FItemIndex;
      break;
    case csDiscrete:
      EnsureColorSelector();
      hide(FItemSelector), hide(FSpectrumPanel), hide(FColorCubePanel);
      // The handler is removed while the palette is loaded with the current colour, so this
      // loading does not run ColorSelectorSelect, which would clear the item index and close the
      // form. It is attached again afterwards.
      FColorSelector->OnItemSelect = nullptr;
      FColorSelector->SetSelectedColor(FSelectedColor);
      FColorSelector->UpdateLayout();
      FColorSelector->OnItemSelect = [this](TObject*) { ColorSelectorSelect(); };
      FColorSelector->SetItemColorStyle(SelectionColorStyle());
      FColorSelector->SetVisible(true);
      break;
    case csColorCube:
      EnsureCubePanel();
      hide(FItemSelector), hide(FSpectrumPanel), hide(FColorSelector);
      FColorCubePanel->SetSelectedColor(FSelectedColor);
      // The cube cells are filled again and the hot cell is cleared before every showing; ResetHot
      // also gives the panel its fixed size.
      FColorCubePanel->InitCells();
      FColorCubePanel->ResetHot();
      FColorCubePanel->OnSelect = [this](TObject*) { PanelSelect(FColorCubePanel->SelectedColor()); };
      FColorCubePanel->SetVisible(true);
      break;
    case csSpectrum:
      EnsureSpectrumPanel();
      hide(FItemSelector), hide(FColorCubePanel), hide(FColorSelector);
      FSpectrumPanel->SetSelectedColor(FSelectedColor);
      FSpectrumPanel->Arrange();
      FSpectrumPanel->OnSelect = [this](TObject*) { PanelSelect(FSpectrumPanel->SelectedColor()); };
      FSpectrumPanel->SetVisible(true);
      break;
  }
  // Recorded for every style, but only the discrete palette is restored from it on cancel.
  FOldSelectedColor = FSelectedColor;
}

void TExColorPickerDropDown::BeforeDropDown() {
  // Preparing again before each drop-down makes the selector show any colour that was set while
  // the form was closed.
  TExCustomDropDown::BeforeDropDown();
  PrepareSelector();
}

TControl* TExColorPickerDropDown::VisibleSelector() const {
  // Maps the style to its selector; the result is null when that selector has not been created
  // yet.
  switch (FColorSelectionStyle) {
    case csList: return FItemSelector;
    case csDiscrete: return FColorSelector;
    case csColorCube: return FColorCubePanel;
    case csSpectrum: return FSpectrumPanel;
  }
  return nullptr;
}

void TExColorPickerDropDown::UpdateDropDownSize() {
  if (!DropDownForm()) return;
  // The palette, cube and spectrum keep their own size. Their alignment is cleared, the layout is
  // redone, and the form is sized to the control plus two borders and any visible header or
  // footer. For example, a 182 x 160 cube with a border width of 1 gives a 184 x 162 form.
  if (FColorSelectionStyle != csList) {
    TControl* c = VisibleSelector();
    if (!c) return;
    c->SetAlign(alNone);
    if (FColorSelectionStyle == csDiscrete) FColorSelector->UpdateLayout();
    else if (FColorSelectionStyle == csColorCube) FColorCubePanel->ResetHot();
    else FSpectrumPanel->Arrange();
    int h = 2 * DropDownBorderWidth + c->Height();
    if (DropDownHeader().Visible()) h += DropDownHeader().Height;
    if (DropDownFooter().Visible()) h += DropDownFooter().Height;
    DropDownForm()->SetBounds(DropDownForm()->Left(), DropDownForm()->Top(), c->Width() + 2 * DropDownBorderWidth, h);
    return;
  }
  // List style falls back to the base sizing until the item selector exists.
  if (!FItemSelector) {
    TExCustomDropDown::UpdateDropDownSize();
    return;
  }
  SizeFormToSelector();
}

void TExColorPickerDropDown::PlaceDropDownControl() {
  TExCustomDropDown::PlaceDropDownControl();
  // Only the list form may be resized by the user.
  if (FColorSelectionStyle != csList) DropDownForm()->Sizeable = false;
}

void TExColorPickerDropDown::DoShowDropDown() {
  TExCustomDropDown::DoShowDropDown();
  // The showing takes DropDownSizeable; the fixed panels stay fixed.
  if (DroppedDown() && FColorSelectionStyle != csList) DropDownForm()->Sizeable = false;
}

void TExColorPickerDropDown::SetColorSelectionStyle(TColorSelectionStyle Value) {
  if (Value == FColorSelectionStyle) return;
  FColorSelectionStyle = Value;
  // Without a form only the style is stored; it is prepared later. An open form is resized and
  // placed again at once.
  if (!DropDownForm()) return;
  PrepareSelector();
  if (DroppedDown()) {
    UpdateDropDownSize();
    PlaceDropDownControl();
  }
  DropDownForm()->Invalidate();
}

// ---- choosing -------------------------------------------------------------------

void TExColorPickerDropDown::SelectorItemSelect() {
  // Takes the list's index. The form is hidden only when FInternalCall is not set.
  SetItemIndex(FItemSelector->ItemIndex());
  if (!FInternalCall) DoHideDropDown(false);
}

void TExColorPickerDropDown::ColorSelectorSelect() {
  // The palette's colour is taken first; the item index is then cleared, even when a named item
  // has the same colour. Key and wheel moves reach this through Internal, and then the form stays
  // open only if FInternalCall is set.
  SetSelectedColor(FColorSelector->SelectedColor());
  SetItemIndex(-1);
  if (!FInternalCall) DoHideDropDown(false);
}

void TExColorPickerDropDown::PanelSelect(TColor c) {
  // A colour of the cube or the spectrum counts as unnamed.
  SetSelectedColor(c);
  SetItemIndex(-1);
  // Cube and spectrum picks always close the form; there is no FInternalCall check here.
  DoHideDropDown(false);
}

void TExColorPickerDropDown::DoHideDropDown(bool CancelChanges) {
  // Taken before the base hide closes the form, so nothing is restored when a cancel arrives for a
  // form that was not open.
  const bool wasOpen = DroppedDown();
  TExCustomDropDown::DoHideDropDown(CancelChanges);
  if (!CancelChanges || !wasOpen) return;
  // The list gets its old index back, which also resets the colour and fires OnSelect. The palette
  // gets only its own selection back; the cube and spectrum restore nothing.
  if (FColorSelectionStyle == csList && FItemSelector) SetItemIndex(FOldItemIndex);
  else if (FColorSelectionStyle == csDiscrete && FColorSelector) FColorSelector->SetSelectedColor(FOldSelectedColor);
}

// ---- keys and wheel -------------------------------------------------------------

void TExColorPickerDropDown::HandleKeyDown(uint16_t& Key, TShiftState Shift) {
  const uint16_t key = Key;
  bool enterHandled = false;
  // Enter on an open form commits the hot box or item by setting its index on the selector; its
  // selection callback then takes the value.
  if (key == VK_RETURN && Enabled() && DroppedDown()) {
    if (FColorSelectionStyle == csList && FItemSelector && FItemSelector->ItemHot() >= 0) {
      FItemSelector->SetItemIndex(FItemSelector->ItemHot());
      enterHandled = true;
    } else if (FColorSelectionStyle == csDiscrete && FColorSelector && FColorSelector->ItemHot() >= 0) {
      FColorSelector->SetItemIndex(FColorSelector->ItemHot());
      enterHandled = true;
    }
  }
  if (enterHandled) {
    // Zeroing Key keeps the base handler from acting on an Enter that was already used.
    Key = 0;
    return;
  }
  TExCustomDropDown::HandleKeyDown(Key, Shift);
  // The base handler runs first; Alt combinations and a disabled control end handling there.
  if (!Enabled() || (Shift & ssAlt)) return;
  // Read after the base handler, so it reflects any opening or closing done there.
  const bool open = DroppedDown();
  if (FColorSelectionStyle == csList && FItemSelector) {
    // In list style Enter only fires OnSelect; other keys move the list by Columns.
    if (key == VK_RETURN && OnSelect) OnSelect(this);
    else if (key != VK_RETURN) SelectorListKey(key, Shift, Columns, true);
  } else if (FColorSelectionStyle == csDiscrete && FColorSelector) {
    // The palette moves by rows only while open; the call runs through Internal.
    Internal([&] { FColorSelector->HandleSelectorKey(key, EditorEnabled(), open); });
    if (key == VK_RETURN && OnSelect) OnSelect(this);
  }
}

void TExColorPickerDropDown::Wheel(bool Down) {
  // List style hands the wheel to the list. The palette reacts only when enabled and not
  // read-only; the cube and spectrum ignore the wheel.
  if (FColorSelectionStyle == csList) {
    SelectorWheel(Down);
  } else if (FColorSelectionStyle == csDiscrete && FColorSelector && Enabled() && !ReadOnly()) {
    TCustomColorSelector& s = *FColorSelector;
    // While open, the wheel moves only the hot box and Enter or a click commits it. While closed,
    // it changes the selection itself.
    if (DroppedDown()) Down ? s.HotNext() : s.HotPrevious();
    else Internal([&] { Down ? s.SelectNext() : s.SelectPrevious(); });
  }
}

void TExColorPickerDropDown::DoWheelDown() {
  // The base handler runs first; down steps to the next colour.
  TExCustomDropDown::DoWheelDown();
  Wheel(true);
}

void TExColorPickerDropDown::DoWheelUp() {
  // Up steps to the previous colour.
  TExCustomDropDown::DoWheelUp();
  Wheel(false);
}

// ---- web names ------------------------------------------------------------------

namespace {

// One named colour, with its value packed as 0xRRGGBB.
struct WebColor {
  const char* name;
  unsigned rrggbb;
};

// The named web colours; the first name of a value wins.
constexpr WebColor kWebColors[] = {
    {"Snow", 0xFFFAFA}, {"FloralWhite", 0xFFFAF0}, {"LavenderBlush", 0xFFF0F5}, {"OldLace", 0xFDF5E6},
    {"Ivory", 0xFFFFF0}, {"CornSilk", 0xFFF8DC}, {"Beige", 0xF5F5DC}, {"AntiqueWhite", 0xFAEBD7},
    {"Wheat", 0xF5DEB3}, {"AliceBlue", 0xF0F8FF}, {"GhostWhite", 0xF8F8FF}, {"Lavender", 0xE6E6FA},
    {"Seashell", 0xFFF5EE}, {"LightYellow", 0xFFFFE0}, {"PapayaWhip", 0xFFEFD5}, {"NavajoWhite", 0xFFDEAD},
    {"Moccasin", 0xFFE4B5}, {"Burlywood", 0xDEB887}, {"Azure", 0xF0FFFF}, {"Mintcream", 0xF5FFFA},
    {"Honeydew", 0xF0FFF0}, {"Linen", 0xFAF0E6}, {"LemonChiffon", 0xFFFACD}, {"BlanchedAlmond", 0xFFEBCD},
    {"Bisque", 0xFFE4C4}, {"PeachPuff", 0xFFDAB9}, {"Tan", 0xD2B48C}, {"Yellow", 0xFFFF00},
    {"DarkOrange", 0xFF8C00}, {"Red", 0xFF0000}, {"DarkRed", 0x8B0000}, {"Maroon", 0x800000},
    {"IndianRed", 0xCD5C5C}, {"Salmon", 0xFA8072}, {"Coral", 0xFF7F50}, {"Gold", 0xFFD700},
    {"Tomato", 0xFF6347}, {"Crimson", 0xDC143C}, {"Brown", 0xA52A2A}, {"Chocolate", 0xD2691E},
    {"SandyBrown", 0xF4A460}, {"LightSalmon", 0xFFA07A}, {"LightCoral", 0xF08080}, {"Orange", 0xFFA500},
    {"OrangeRed", 0xFF4500}, {"Firebrick", 0xB22222}, {"SaddleBrown", 0x8B4513}, {"Sienna", 0xA0522D},
    {"Peru", 0xCD853F}, {"DarkSalmon", 0xE9967A}, {"RosyBrown", 0xBC8F8F}, {"PaleGoldenrod", 0xEEE8AA},
    {"LightGoldenrodYellow", 0xFAFAD2}, {"Olive", 0x808000}, {"ForestGreen", 0x228B22},
    {"GreenYellow", 0xADFF2F}, {"Chartreuse", 0x7FFF00}, {"LightGreen", 0x90EE90}, {"Aquamarine", 0x7FFFD4},
    {"SeaGreen", 0x2E8B57}, {"Goldenrod", 0xDAA520}, {"Khaki", 0xF0E68C}, {"OliveDrab", 0x6B8E23},
    {"Green", 0x008000}, {"YellowGreen", 0x9ACD32}, {"LawnGreen", 0x7CFC00}, {"PaleGreen", 0x98FB98},
    {"MediumAquamarine", 0x66CDAA}, {"MediumSeaGreen", 0x3CB371}, {"DarkGoldenRod", 0xB8860B},
    {"DarkKhaki", 0xBDB76B}, {"DarkOliveGreen", 0x556B2F}, {"DarkGreen", 0x006400}, {"LimeGreen", 0x32CD32},
    {"Lime", 0x00FF00}, {"SpringGreen", 0x00FF7F}, {"MediumSpringGreen", 0x00FA9A},
    {"DarkSeaGreen", 0x8FBC8F}, {"LightSeaGreen", 0x20B2AA}, {"PaleTurquoise", 0xAFEEEE},
    {"LightCyan", 0xE0FFFF}, {"LightBlue", 0xADD8E6}, {"LightSkyBlue", 0x87CEFA},
    {"CornFlowerBlue", 0x6495ED}, {"DarkBlue", 0x00008B}, {"Indigo", 0x4B0082},
    {"MediumTurquoise", 0x48D1CC}, {"Turquoise", 0x40E0D0}, {"Cyan", 0x00FFFF}, {"PowderBlue", 0xB0E0E6},
    {"SkyBlue", 0x87CEEB}, {"RoyalBlue", 0x4169E1}, {"MediumBlue", 0x0000CD}, {"MidnightBlue", 0x191970},
    {"DarkTurquoise", 0x00CED1}, {"CadetBlue", 0x5F9EA0}, {"DarkCyan", 0x008B8B}, {"Teal", 0x008080},
    {"DeepskyBlue", 0x00BFFF}, {"DodgerBlue", 0x1E90FF}, {"Blue", 0x0000FF}, {"Navy", 0x000080},
    {"DarkViolet", 0x9400D3}, {"DarkOrchid", 0x9932CC}, {"Magenta", 0xFF00FF}, {"DarkMagenta", 0x8B008B},
    {"MediumVioletRed", 0xC71585}, {"PaleVioletRed", 0xDB7093}, {"BlueViolet", 0x8A2BE2},
    {"MediumOrchid", 0xBA55D3}, {"MediumPurple", 0x9370DB}, {"Purple", 0x800080}, {"DeepPink", 0xFF1493},
    {"LightPink", 0xFFB6C1}, {"Violet", 0xEE82EE}, {"Orchid", 0xDA70D6}, {"Plum", 0xDDA0DD},
    {"Thistle", 0xD8BFD8}, {"HotPink", 0xFF69B4}, {"Pink", 0xFFC0CB}, {"LightSteelBlue", 0xB0C4DE},
    {"MediumSlateBlue", 0x7B68EE}, {"LightSlateGray", 0x778899}, {"White", 0xFFFFFF},
    {"Lightgrey", 0xD3D3D3}, {"Gray", 0x808080}, {"SteelBlue", 0x4682B4}, {"SlateBlue", 0x6A5ACD},
    {"SlateGray", 0x708090}, {"WhiteSmoke", 0xF5F5F5}, {"Silver", 0xC0C0C0}, {"DimGray", 0x696969},
    {"MistyRose", 0xFFE4E1}, {"DarkSlateBlue", 0x483D8B}, {"DarkSlategray", 0x2F4F4F},
    {"Gainsboro", 0xDCDCDC}, {"DarkGray", 0xA9A9A9}, {"Black", 0x000000}};

}  // namespace

std::string ColorToWebName(TColor c) {
  // Repacks the colour as 0xRRGGBB to match the table, whatever the byte order inside TColor. For
  // example, RGB(0xFF, 0xFA, 0xFA) gives 0xFFFAFA, which is "clWebSnow", while RGB(1, 2, 3) is in
  // no entry and gives "#010203".
  const TColor rgb = ColorToRGB(c);
  const unsigned v = (unsigned(GetRValue(rgb)) << 16) | (unsigned(GetGValue(rgb)) << 8) | unsigned(GetBValue(rgb));
  // A linear search, so the first entry of a value wins.
  for (const WebColor& w : kWebColors)
    if (w.rrggbb == v) return std::string("clWeb") + w.name;
  return "#" + Hex2(GetRValue(rgb)) + Hex2(GetGValue(rgb)) + Hex2(GetBValue(rgb));
}
