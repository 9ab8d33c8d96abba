#pragma once
// What the spin editor and the edit with button share: a one-line edit
// inside a frame, with a button control at its right edge. The edit's keys,
// characters and focus changes run through virtual stages; the edit takes
// the rectangle its owner gives it (the edit rectangle); cut and paste keys
// reach it only while the owner allows them.
#include <cstdint>
#include <string>

#include "platform/ui/custom_control.h"
#include "platform/ui/form.h"
#include "platform/ui/stdctrls.h"

class TEsgEditHost : public TCustomControl {
 public:
  explicit TEsgEditHost(TWinControl* AParent);
  ~TEsgEditHost() override;

  // The edit inside the control.
  TEdit* Edit() const { return edit_; }
  std::string Caption() const override;
  void SetCaption(const std::string& s) override;
  int SelStart() const { return edit_->SelStart(); }
  void SetSelStart(int v) { edit_->SetSelStart(v); }
  int SelLength() const { return edit_->SelLength(); }
  std::string SelText() const { return edit_->SelText(); }
  void SelectAll() { edit_->SelectAll(); }
  bool ReadOnly() const { return edit_->ReadOnly(); }
  void SetReadOnly(bool v) { edit_->SetReadOnly(v); }
  int MaxLength() const { return edit_->MaxLength(); }
  void SetMaxLength(int v) { edit_->SetMaxLength(v); }
  bool AutoSelect = true;
  TFormBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TFormBorderStyle b);
  // The edit rectangle in client coordinates (inside the frame).
  TRect EditRect() const { return FEditRect; }
  int ClientWidth() const override;
  int ClientHeight() const override;

  // While the stored properties are being read.
  bool Loading() const { return FLoading; }
  void SetLoading(bool v) { FLoading = v; }
  virtual void Loaded() { FLoading = false; }

  TNotifyEvent OnChange;

  void Paint() override;
  void SetBounds(int l, int t, int w, int h) override;
  void Resize() override;
  void FontChanged() override;

 protected:
  // The height the font needs; `extra` is added to the text measure.
  int MinimumHeight(int extra) const;
  // The edit's own key-down, before anything else sees it; Key 0 takes it.
  virtual void EditKeyDown(uint16_t& Key, TShiftState Shift);
  // A typed character; 0 drops it.
  virtual void EditKeyPress(TKeyChar& Key);
  virtual void EditEnter();
  virtual void EditExit() {}
  // Whether cut and paste may change the text now.
  virtual bool CutPasteAllowed() const { return !ReadOnly(); }
  // Whether the clipboard character of an entry of the edit's context menu
  // (3 copy, 22 paste, 24 cut) would pass as if typed.
  virtual bool MenuClipboardAllowed(TKeyChar /*Ch*/) { return true; }
  // Lays the button and the edit rectangle out for the current size.
  virtual void LayoutEdit() = 0;
  void SetEditRect(const TRect& r);
  // The frame's width on each side.
  int FrameWidth() const { return FBorderStyle == bsNone ? 0 : 2; }

 private:
  TEdit* edit_ = nullptr;
  TRect FEditRect;
  TFormBorderStyle FBorderStyle = bsSingle;
  bool FLoading = false;
};
