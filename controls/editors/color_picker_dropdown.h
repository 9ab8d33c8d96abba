#pragma once
// TExColorPickerDropDown: a drop-down editor whose value is a colour. The
// edit shows a box in the colour and the caption of the named colour or a
// text form of it; the drop-down form shows a list of named colours, the
// discrete palette, the colour cube or the spectrum.
#include <string>

#include "controls/editors/color_cube_panel.h"
#include "controls/editors/color_selector.h"
#include "controls/editors/color_spectrum_panel.h"
#include "controls/editors/dropdown_value_view.h"
#include "controls/editors/ex_custom_dropdown.h"
#include "controls/editors/item_selector.h"
#include "controls/editors/selector_list_keys.h"

// A named colour of the list: its caption, colour, hint and enabled flag.
using TColorItem = TSelectorItem;
using TColorItems = TSelectorItems;

enum TColorSelectionStyle { csList, csDiscrete, csColorCube, csSpectrum };
enum TColorValueText { cvtNone, cvtHex, cvtWebName, cvtRGB, cvtHTML };

using TOnDrawSelectedItem = std::function<void(TObject* Sender, TCanvas& Canvas, TRect R)>;

class TExColorPickerDropDown : public TExCustomDropDown {
 public:
  explicit TExColorPickerDropDown(TWinControl* AParent = nullptr);

  // The sixteen basic colours with their names.
  void AddDefaultColors();

  TColor SelectedColor() const { return FSelectedColor; }
  void SetSelectedColor(TColor c);
  std::string SelectedColorText() const { return GetSelectedColorText(); }
  int ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int Value);
  TColorItems& Colors() { return FColors; }
  void SetColors(const TColorItems& v) { FColors.Assign(v); }
  TColorSelectionStyle ColorSelectionStyle() const { return FColorSelectionStyle; }
  void SetColorSelectionStyle(TColorSelectionStyle Value);
  TColorValueText ColorValueText = cvtNone;
  bool ShowText() const { return FShowText; }
  void SetShowText(bool v);
  int Columns = 1;
  TItemLayout Layout = ilCaptionRight;
  int ColorBoxWidth = 14, ColorBoxHeight = 14;
  TItemAppearance& ItemAppearance() { return FItemAppearance; }
  void SetItemAppearance(const TItemAppearance& v) { FItemAppearance.Assign(v); }
  TNotifyEvent OnSelect;
  TOnDrawSelectedItem OnDrawSelectedColor;
  TDrawItemEvent OnDrawColor;

  // The selectors, once created (they live with the drop-down form).
  TExCustomItemSelector* ItemSelector() const { return FItemSelector; }
  TCustomColorSelector* ColorSelector() const { return FColorSelector; }
  TExColorCubePanel* ColorCubePanel() const { return FColorCubePanel; }
  TExColorSpectrumPanel* SpectrumPanel() const { return FSpectrumPanel; }
  // The type-ahead text of the open list.
  const std::string& CurSearch() const { return FTypeAhead.Text(); }
  TDropDownValueView* ValueView() const { return FValueView; }

  virtual std::string GetSelectedColorText() const;
  void PaintSelectedColor(TCanvas& Canvas);

  void SetComponentStyle(TSuiteStyle AStyle) override;
  void SetSelectionColorStyle(TSelectionColorStyle Style) override;
  void CreateDropDownForm() override;
  void BeforeDropDown() override;
  void PlaceDropDownControl() override;
  void DoShowDropDown() override;
  void UpdateDropDownSize() override;
  void DoHideDropDown(bool CancelChanges) override;
  void DoWheelDown() override;
  void DoWheelUp() override;
  void HandleKeyDown(uint16_t& Key, TShiftState Shift) override;
  void Resize() override;

 private:
  void EnsureListSelector();
  void EnsureColorSelector();
  void EnsureCubePanel();
  void EnsureSpectrumPanel();
  // Prepares the selector of the current style and hides the others.
  void PrepareSelector();
  void SyncListSelector();
  void ListSelect();
  void ColorSelectorSelect();
  void PanelSelect(TColor c);
  void SelectFirstColor();
  void SelectLastColor();
  void SelectNextColor();
  void SelectPreviousColor();
  void Wheel(bool Down);
  // Runs a step of the picker's own, so that the selection events do not close the form.
  template <class F>
  void Internal(F f) {
    FInternalCall = true;
    f();
    FInternalCall = false;
  }
  TControl* VisibleSelector() const;
  TExCustomItemSelector* FItemSelector = nullptr;
  TExColorCubePanel* FColorCubePanel = nullptr;
  TExColorSpectrumPanel* FSpectrumPanel = nullptr;
  TCustomColorSelector* FColorSelector = nullptr;
  TColorItems FColors;
  int FItemIndex = -1;
  TColorSelectionStyle FColorSelectionStyle = csList;
  TColor FSelectedColor = clNone;
  bool FShowText = true;
  TItemAppearance FItemAppearance;
  bool FInternalCall = false;
  TSelectorTypeAhead FTypeAhead{this};
  int FOldItemIndex = -1;
  TColor FOldSelectedColor = clNone;
  TDropDownValueView* FValueView = nullptr;
};

// The web name of a colour ("clWebSnow"), or "#" and RRGGBB when it has none.
std::string ColorToWebName(TColor c);
