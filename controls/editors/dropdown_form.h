#pragma once
// The pop-up window of a drop-down editor and the button at the edit's right
// edge. The form is a frameless top-level window above the others; it shows
// the descendant's control between the header and the footer strip, paints
// its background and border, and closes its editor when it loses the
// activation.
#include <cstdint>
#include <memory>

#include "controls/editors/dropdown_strips.h"
#include "platform/ui/form.h"

class TExCustomDropDown;

class TDropDownForm : public TForm {
 public:
  explicit TDropDownForm(TComponent* AOwner);

  uint32_t DeActivateTime() const { return FDeActivate; }
  // Whether the form has lost the activation while shown at least once.
  bool WasDeactivated() const { return deactivated_; }
  bool Shadow = true;
  bool Sizeable = false;
  bool CancelOnDeActivate = true;
  bool BlockActivate = false;
  void SetBounds(int l, int t, int w, int h) override;
  void SetVisible(bool v) override;
  // The soft shadow the form casts right and below itself while shown with
  // Shadow on (the window system gives frameless windows none); null before.
  TCustomControl* ShadowWindow() const { return shadow_.get(); }
  static constexpr int ShadowSize = 5;
  TExHeader* Header() const { return FHeader; }
  TExFooter* Footer() const { return FFooter; }
  TExCustomDropDown* ExDropDown() const { return FExDropDown; }
  void SetExDropDown(TExCustomDropDown* e) { FExDropDown = e; }
  // The area inside the border where the header, the control and the footer sit.
  TWinControl* Client() const { return client_; }

  // Builds the header and the footer (once) and refreshes them from the editor.
  void InitializeAndUpdate();
  virtual void UpdateSize() {}

  TNotifyEvent OnSizing;

  // Paints the background and the border (the client panel's paint).
  void PaintBackground(TCanvas& Canvas, const TRect& R);
  // Places the client area inside the border.
  void LayoutClient();
  // Sizes the form as the user drags its bottom-right corner.
  void UserResize(int Width, int Height);

 private:
  void Deactivated();
  uint32_t FDeActivate = 0;
  bool deactivated_ = false;
  TExFooter* FFooter = nullptr;
  TExHeader* FHeader = nullptr;
  TExCustomDropDown* FExDropDown = nullptr;
  TWinControl* back_ = nullptr;
  TWinControl* client_ = nullptr;
  std::unique_ptr<TCustomControl> shadow_;
  void PlaceShadow();
};

enum TButtonStyle { bsButton, bsDropDown };

// The inner button: paints the drop-down arrow (or a glyph or caption).
class TExDropDownSpeedButton : public TCustomControl {
 public:
  explicit TExDropDownSpeedButton(TWinControl* AParent);
  TButtonStyle ButtonStyle() const { return FButtonStyle; }
  void SetButtonStyle(TButtonStyle s);
  bool Etched() const { return FEtched; }
  void SetEtched(bool v);
  bool IsFocused() const { return FFocused; }
  void SetFocused(bool v);
  void SetUp() { FUp = true; }
  bool Hot() const { return FHot; }
  bool Pressed() const { return pressed_ && !FUp; }
  TBitmap Glyph;
  std::string ButtonCaption;

  void Paint() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseEnter() override;
  void MouseLeave() override;

 private:
  bool FEtched = false, FFocused = false, FHot = false, FUp = false, pressed_ = false;
  TButtonStyle FButtonStyle = bsDropDown;
};

class TDropDownEditButton : public TCustomControl {
 public:
  explicit TDropDownEditButton(TWinControl* AParent);
  TExDropDownSpeedButton* Button() const { return FButton; }
  // The width is always the button width.
  void SetBounds(int l, int t, int w, int h) override;
  int BWidth() const { return FBWidth; }
  void SetBWidth(int w);
  TExCustomDropDown* Editor = nullptr;
  TColor ButtonColor = clNone, ButtonColorHot = clNone, ButtonColorDown = clNone, ButtonTextColor = clNone,
         ButtonTextColorHot = clNone, ButtonTextColorDown = clNone, ButtonBorderColor = clNone;
  void Resize() override;
  void EnabledChanged() override;

 private:
  TExDropDownSpeedButton* FButton;
  int FBWidth = 16;
};
