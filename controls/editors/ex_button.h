#pragma once
// TExButton: the small push button of the drop-down strips. It paints over
// its parent's background with the colours of a shared appearance, can carry
// an image and a caption, has a check style and radio-like groups, and in a
// footer sets the form's modal result and closes the drop-down.
#include <string>

#include "controls/editors/dropdown_appearance.h"
#include "controls/grid/model/grid_types.h"
#include "platform/gfx/image_list.h"
#include "platform/ui/custom_control.h"

class TExCustomDropDown;

// The same button and check styles as the grid's buttons.
using TExButtonStyle = TExGridButtonStyle;
enum TExButtonState { absUp, absDisabled, absDown, absDropDown, absExclusive };

class TExButton : public TCustomControl {
 public:
  explicit TExButton(TWinControl* AParent = nullptr);

  TExButtonAppearance* Appearance() const { return FAppearance; }
  void SetAppearance(TExButtonAppearance* a);
  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* List);
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int i);
  TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult r) { FModalResult = r; }
  TExCustomDropDown* ExDropDown() const { return FExDropDown; }
  void SetExDropDown(TExCustomDropDown* Editor) { FExDropDown = Editor; }
  int GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(int g) { FGroupIndex = g; }
  bool AllowAllUp() const { return FAllowAllUp; }
  void SetAllowAllUp(bool v) { FAllowAllUp = v; }
  TExButtonStyle Style() const { return FStyle; }
  void SetStyle(TExButtonStyle s);
  bool Down() const { return FDown; }
  void SetDown(bool Value);
  TExButtonState State() const { return FState; }
  bool MouseInControl() const { return FMouseInControl; }
  // Width and height from the caption and image.
  void SizeToContent();

  void Paint() override;
  virtual void DrawButton(TCanvas& Canvas);
  void Click() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseEnter() override;
  void MouseLeave() override;
  void KeyDown(uint16_t& key, TShiftState shift) override;
  unsigned WantedKeys() const override { return dlgcWantReturn; }
  bool DialogChar(TKeyChar ch, TShiftState shift) override;
  void EnabledChanged() override;
  void DoEnter() override;
  void DoExit() override;

 private:
  bool Inside(int x, int y) const { return x >= 0 && x < ClientWidth() && y >= 0 && y <= ClientHeight(); }
  void NotifyGroup();
  void GroupPressed(TExButton* Sender);
  int FGroupIndex = 0;
  bool FDown = false;
  bool FAllowAllUp = false;
  bool FMouseInControl = false;
  TExButtonStyle FStyle = tasButton;
  TExButtonState FState = absUp;
  bool FMouseDownInControl = false;
  bool FDragging = false;
  bool FInternalClick = false;
  TExButtonAppearance* FAppearance = nullptr;
  TCustomImageList* FImages = nullptr;
  int FImageIndex = -1;
  TModalResult FModalResult = mrNone;
  TExCustomDropDown* FExDropDown = nullptr;
};
