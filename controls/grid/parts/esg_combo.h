#pragma once
// TEsgCustomCombo / TEsgComboBox: the grid suite's combo box. On the
// system's combo box it adds a self-drawn flat look, its own colours for the
// border and the drop-down button, a focus colour and frame, and a caption
// label placed beside it. The grid's in-cell combo editor builds on it.
#include <string>

#include "controls/drawing/label_placement.h"
#include "platform/ui/stdctrls.h"

class TEsgCustomCombo : public TComboBox {
 public:
  explicit TEsgCustomCombo(TWinControl* AParent = nullptr);
  ~TEsgCustomCombo() override;

  // After the stored properties were read (LoadedColor, DropWidth, the label).
  virtual void Loaded();
  // The colour to return to after focus colouring := the current colour.
  void Init();
  bool Loading() const { return FLoading; }
  void SetLoading(bool v) { FLoading = v; }
  // Selects the first item equal to s; nothing changes when there is none.
  void SelectItem(const std::string& s);

  int ButtonWidth() const { return FButtonWidth; }
  // Takes 14 to 32 (both included) and repaints; other widths are ignored.
  void SetButtonWidth(int v);
  bool Flat() const { return FFlat; }
  void SetFlat(bool v);
  bool Etched() const { return FEtched; }
  void SetEtched(bool v);
  TColor FlatLineColor() const { return FFlatLineColor; }
  void SetFlatLineColor(TColor v);
  bool FlatParentColor() const { return FFlatParentColor; }
  void SetFlatParentColor(bool v);
  TColor BorderColor() const { return FBorderColor; }
  void SetBorderColor(TColor v);
  TColor FocusBorderColor = clNone;
  TColor FocusColor = clNone;
  bool FocusBorder = false;
  bool FocusLabel = false;
  bool AutoFocus = false;
  int DropWidth() const { return FDropWidth; }
  void SetDropWidth(int v);
  bool DisabledBorder = true;
  TColor ButtonColor = clNone, ButtonColorHot = clNone, ButtonColorDown = clNone;
  TColor ButtonTextColor = clNone, ButtonTextColorHot = clNone, ButtonTextColorDown = clNone;
  TColor ButtonBorderColor = clNone;
  // The platform look the owner detected.
  bool IsWinXP = false, IsVista = false;
  // The control takes its parent's colour (also while it follows it).
  bool ParentColor() const { return FParentColor; }
  void SetParentColor(bool v);

  // --- the caption label: created on the first caption ---
  std::string LabelCaption() const;
  void SetLabelCaption(const std::string& v);
  TLabelPosition LabelPosition() const { return FLabelPosition; }
  void SetLabelPosition(TLabelPosition v);
  int LabelMargin() const { return FLabelMargin; }
  void SetLabelMargin(int v);
  TFont& LabelFont() { return FLabelFont; }
  void SetLabelFont(const TFont& f);
  bool LabelTransparent() const { return FLabelTransparent; }
  void SetLabelTransparent(bool v);
  bool LabelAlwaysEnabled() const { return FLabelAlwaysEnabled; }
  void SetLabelAlwaysEnabled(bool v);
  TLabel* ComboLabel() const { return FLabel; }

  void SetColor(TColor c) override;
  void SetEnabled(bool v) override;
  void SetVisible(bool v) override;
  void SetBounds(int l, int t, int w, int h) override;

  TNotifyEvent OnDropUp;

  // State, for the painting and for tests.
  bool ButtonHover() const { return FButtonHover; }
  bool MouseInControl() const { return FMouseInControl; }
  bool HasFocus() const { return FHasFocus; }
  TColor LoadedColor() const { return FLoadedColor; }
  TColor NormalColor() const { return FNormalColor; }
  // Themes are on and the system's combo box is themed.
  bool ThemesActive() const;

  // --- stages of the combo box ---
  bool SelfPainted() const override;
  void PaintCombo(TCanvas& c) override;
  void MouseEnter() override;
  void MouseLeave() override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void FocusEnter() override;
  void FocusExit() override;
  void DropDown() override;
  void CloseUp() override;

 protected:
  void DrawButton(TCanvas& c);
  void RedrawBorders(TCanvas& c);
  void PaintBorder(TCanvas& c);
  void PaintButtonFace(TCanvas& c);
  void UpdateLabelPosition();
  void CreateLabel();
  void FontChanged() override;

 private:
  void SetColorQuiet(TColor c);
  TColor ParentBrushColor() const;
  void InvalidateButton();

  int FButtonWidth;
  bool FFlat = false, FEtched = false, FFlatParentColor = true, FParentColor = false;
  TColor FFlatLineColor = clNone, FBorderColor = clNone;
  int FDropWidth = 0;
  TLabel* FLabel = nullptr;
  bool FLabelHasOwner = false;  // the parent frees the label
  TLabelPosition FLabelPosition = lpLeftTop;
  int FLabelMargin = 4;
  TFont FLabelFont;
  bool FLabelTransparent = false, FLabelAlwaysEnabled = false;
  bool FIsThemed = false;
  bool FButtonHover = false, FMouseInControl = false, FHasFocus = false;
  TColor FLoadedColor = clWindow, FNormalColor = clWindow, FOldColor = clWindow;
  bool FOldParentColor = false;
  bool FLoading = false;
};

class TEsgComboBox : public TEsgCustomCombo {
 public:
  using TEsgCustomCombo::TEsgCustomCombo;
};
