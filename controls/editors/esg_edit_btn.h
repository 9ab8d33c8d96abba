#pragma once
// TEsgEditBtn: a one-line edit with a push button inside its right edge;
// the button and F4 run the button action (OnClickBtn). TEsgEditButton is
// the button control, holding one owner-drawn TExSpeedButton.
#include <cstdint>
#include <string>

#include "controls/editors/esg_edit_host.h"
#include "controls/editors/esg_speed_button.h"

class TEsgEditButton;

class TExSpeedButton : public TEsgSpeedButton {
 public:
  explicit TExSpeedButton(TWinControl* AParent) : TEsgSpeedButton(AParent) {}
  bool IsWinXP = false;
  bool Flat = false;

  void Paint() override;

 protected:
  // Its own click does nothing: the owning button control acts.
  void Released() override;

 private:
  TEsgEditButton* Owner() const;
};

class TEsgEditButton : public TCustomControl {
 public:
  explicit TEsgEditButton(TWinControl* AParent = nullptr);
  ~TEsgEditButton() override;

  TExSpeedButton* Button() const { return FButton; }
  TWinControl* FocusControl() const { return FFocusControl; }
  void SetFocusControl(TWinControl* c);
  bool Flat() const { return FFlat; }
  void SetFlat(bool v);
  std::string ButtonCaption() const { return FButton->Caption(); }
  void SetButtonCaption(const std::string& s);
  TBitmap& Glyph() { return FButton->Glyph(); }
  void SetGlyph(const TBitmap& b);
  int NumGlyphs() const { return FButton->NumGlyphs(); }
  void SetNumGlyphs(int n) { FButton->SetNumGlyphs(n); }

  TColor ButtonColorDown = clNone, ButtonBorderColor = clNone, ButtonTextColor = clNone,
         ButtonTextColorHot = clNone, ButtonColor = clNone, ButtonColorHot = clNone,
         ButtonTextColorDown = clNone;

  void SetBounds(int l, int t, int w, int h) override;

 private:
  friend class TExSpeedButton;
  // The left button came up on the speed button.
  void ButtonReleased();
  TExSpeedButton* FButton = nullptr;
  TWinControl* FFocusControl = nullptr;
  bool FFlat = false;
};

class TEsgEditBtn : public TEsgEditHost {
 public:
  explicit TEsgEditBtn(TWinControl* AParent = nullptr);
  ~TEsgEditBtn() override;

  TEsgEditButton* Button() const { return FButton; }
  bool RightAlign() const { return FRightAlign; }
  void SetRightAlign(bool v);
  bool EditorEnabled() const { return FEditorEnabled; }
  void SetEditorEnabled(bool v) { FEditorEnabled = v; }
  int ButtonWidth() const { return FButton->Width(); }
  void SetButtonWidth(int w);
  bool IsWinXP() const { return FButton->Button()->IsWinXP; }
  void SetIsWinXP(bool v);
  std::string ButtonCaption() const { return FButton->ButtonCaption(); }
  void SetButtonCaption(const std::string& s) { FButton->SetButtonCaption(s); }
  TBitmap& Glyph() { return FButton->Glyph(); }
  void SetGlyph(const TBitmap& b) { FButton->SetGlyph(b); }

  TNotifyEvent OnClickBtn;

  // The button action: OnClickBtn with the button control, or with the
  // editor itself for F4.
  virtual void ButtonClick(TObject* Sender);
  // The key stages a descendant chains to.
  virtual void HandleKeyDown(uint16_t& Key, TShiftState Shift);
  virtual void HandleKeyPress(TKeyChar& Key);
  virtual void HandleCharMessage(TKeyChar& Key);

 protected:
  void EditKeyDown(uint16_t& Key, TShiftState Shift) override;
  void EditKeyPress(TKeyChar& Key) override;
  void EditEnter() override;
  bool CutPasteAllowed() const override { return FEditorEnabled && !ReadOnly(); }
  void LayoutEdit() override;
  // Room kept for a unit text between the text and the button.
  int UnitSize = 0;

 private:
  TEsgEditButton* FButton = nullptr;
  bool FRightAlign = false;
  bool FEditorEnabled = true;
};
