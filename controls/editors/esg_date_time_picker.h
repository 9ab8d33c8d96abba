#pragma once
// TEsgDateTimePicker: the platform's date-time picker with its own frame and
// drop-down button drawn over the native ones, so that it can look flat
// ("Metro") inside a grid cell.
#include <string>

#include "controls/drawing/theme_services.h"
#include "platform/ui/datetime_picker.h"
#include "platform/ui/form.h"

class TEsgDateTimePicker : public TDateTimePicker {
 public:
  explicit TEsgDateTimePicker(TWinControl* AParent = nullptr);

  // What the system answers about its version and theme library; the
  // platform's answer unless a test replaces it before creating pickers.
  static TSystemProbe SystemProbe;

  TFormBorderStyle BorderStyle() const { return FBorderStyle; }
  virtual void SetBorderStyle(TFormBorderStyle Value);
  TColor BorderColor() const { return FBorderColor; }
  void SetBorderColor(TColor c);
  bool MetroStyle() const { return FMetroStyle; }
  void SetMetroStyle(bool v);
  bool Ctl3D() const { return FCtl3D; }
  void SetCtl3D(bool v);
  virtual std::string Version() const { return "1.0.0.0"; }
  void SetVersion(const std::string&) {}

  TColor ButtonColorDown = clNone, ButtonBorderColor = clNone, ButtonTextColor = clNone,
         ButtonTextColorHot = clNone, ButtonColor = clNone, ButtonColorHot = clNone,
         ButtonTextColorDown = clNone;

  bool IsThemed() const { return FIsThemed; }
  bool IsWinXP() const { return FIsWinXP; }
  int ButtonWidth() const { return FButtonWidth; }
  bool ButtonHover() const { return FButtonHover; }
  bool MouseInControl() const { return FMouseInControl; }
  bool HasFocus() const { return FHasFocus; }

  // While the stored properties are being read.
  bool Loading() const { return FLoading; }
  void SetLoading(bool v) { FLoading = v; }
  virtual void Loaded() { FLoading = false; }

  // The key press a descendant chains to: the inherited handling only.
  virtual void HandleKeyPress(TKeyChar& Key) { TDateTimePicker::KeyPress(Key); }

  void PaintOver(TCanvas& Canvas) override;
  void MouseEnter() override;
  void MouseLeave() override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void DoEnter() override;
  void DoExit() override;
  void KeyPress(TKeyChar& Key) override { HandleKeyPress(Key); }

 protected:
  // Where the plain picker and this one differ.
  virtual bool MetroActive() const { return FMetroStyle; }
  virtual bool FramePaintingAllowed() const { return true; }
  virtual bool ThinBorderWanted() const { return !FCtl3D && FBorderColor != clNone; }
  // How far left of the button the themed native button is covered.
  virtual int CoverOffset() const { return 15; }
  virtual void AfterFlatButton(TCanvas& /*Canvas*/) {}
  void ThinBorder(TCanvas& c);
  TColor ThinBorderPen() const;
  bool ThemesActive() const;
  bool Vista() const;
  bool ComCtl6() const;
  TColor ParentColor() const;
  void FramePainting(TCanvas& c);
  void FlatButton(TCanvas& c);

  TFormBorderStyle FBorderStyle = bsSingle;
  TColor FBorderColor = clNone;
  bool FCtl3D = true;
  bool FLoading = false;

 private:
  bool HotOrFocused() const;
  bool FIsThemed = true;
  bool FIsWinXP = false;
  int FButtonWidth = 19;
  bool FButtonHover = false, FMouseInControl = false, FMetroStyle = false, FHasFocus = false;
  TColor FFocusBorderColor = clNone;
  bool FDisabledBorder = false, FFocusBorder = false;
};
