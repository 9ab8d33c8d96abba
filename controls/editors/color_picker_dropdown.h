#pragma once
// TExColorPickerDropDown: a drop-down editor whose value is a colour. The
// edit shows a box in the colour and the caption of the named colour or a
// text form of it; the drop-down form shows a list of named colours, the
// discrete palette, the colour cube or the spectrum.
#include <string>

#include "controls/editors/color_cube_panel.h"
#include "controls/editors/color_selector.h"
#include "controls/editors/hue_panel.h"
#include "controls/editors/dropdown_value_view.h"
#include "controls/editors/selector_dropdown.h"

// A named colour of the list: its caption, colour, hint and enabled flag.
using TColorItem = TSelectorItem;
using TColorItems = TSelectorItems;

enum TColorSelectionStyle { csList, csDiscrete, csColorCube, csSpectrum };
enum TColorValueText { cvtNone, cvtHex, cvtWebName, cvtRGB, cvtHTML };

class TExColorPickerDropDown : public TExSelectorDropDown {
 public:
  explicit TExColorPickerDropDown(TWinControl* AParent = nullptr);

  // The sixteen basic colours with their names.
  void AddDefaultColors();

  TColor SelectedColor() const { return FSelectedColor; }
  void SetSelectedColor(TColor c);
  std::string SelectedColorText() const { return GetSelectedColorText(); }
  int ItemCount() const override { return FColors.Count(); }
  int ItemIndex() const override { return FItemIndex; }
  void SetItemIndex(int Value) override;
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
  TNotifyEvent OnSelect;
  TOnDrawSelectedItem OnDrawSelectedColor;
  TSelectorDrawItemEvent OnDrawColor;

  // The selectors, once created (they live with the drop-down form).
  TCustomColorSelector* ColorSelector() const { return FColorSelector; }
  TExColorCubePanel* ColorCubePanel() const { return FColorCubePanel; }
  TExColorSpectrumPanel* SpectrumPanel() const { return FSpectrumPanel; }
  TDropDownValueView* ValueView() const { return FValueView; }

  virtual std::string GetSelectedColorText() const;
  void PaintSelectedColor(TCanvas& Canvas);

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

 protected:
  void SelectorItemSelect() override;
  void SelectorItemsChanged() override;

 private:
  void EnsureColorSelector();
  void EnsureCubePanel();
  void EnsureSpectrumPanel();
  // Prepares the selector of the current style and hides the others.
  void PrepareSelector();
  void ColorSelectorSelect();
  void PanelSelect(TColor c);
  void Wheel(bool Down);
  TControl* VisibleSelector() const;
  TExColorCubePanel* FColorCubePanel = nullptr;
  TExColorSpectrumPanel* FSpectrumPanel = nullptr;
  TCustomColorSelector* FColorSelector = nullptr;
  TColorItems FColors;
  int FItemIndex = -1;
  TColorSelectionStyle FColorSelectionStyle = csList;
  TColor FSelectedColor = clNone;
  bool FShowText = true;
  TColor FOldSelectedColor = clNone;
  TDropDownValueView* FValueView = nullptr;
};

// The web name of a colour ("clWebSnow"), or "#" and RRGGBB when it has none.
std::string ColorToWebName(TColor c);
