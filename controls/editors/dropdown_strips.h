#pragma once
// TExHeader and TExFooter: the strips above and below a drop-down's content.
// Each paints a gradient or solid background, a border, an image, a caption
// and a row of push buttons built from its editor's settings; the footer's
// buttons may close the drop-down and its size grip resizes the form.
#include <functional>
#include <string>

#include "controls/editors/dropdown_appearance.h"
#include "controls/editors/ex_button.h"
#include "platform/ui/custom_control.h"

class TExCustomDropDown;

using TDrawBackGroundEvent = std::function<void(TObject* Sender, TCanvas& ACanvas, const TRect& ARect)>;
using TGetTextEvent = std::function<void(TObject* Sender, std::string& Text)>;

// What the header and the footer share; the footer adds the size grip.
class TExStrip : public TCustomControl {
 public:
  explicit TExStrip(TWinControl* AParent);

  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* i) { FImages = i; }
  TExCustomDropDown* ExDropDown() const { return FExDropDown; }
  // Links the editor whose settings the strip shows (and copies them).
  void SetExDropDown(TExCustomDropDown* Editor);
  // Builds the buttons again when an editor is linked.
  void UpdateButtons();
  const TDbgList<TExButton*>& ButtonList() const { return FButtonList; }

  virtual void BuildButtons();
  virtual void ClearButtons();
  virtual void ArrangeButtons();
  virtual void RefreshButtons();
  TRect GetButtonRect() const;
  int GetButtonAreaHeight() const { return GetButtonRect().Height(); }
  // (-1, -1, -1, -1) without buttons.
  TRect GetCaptionRect() const;

  void Paint() override;
  void Resize() override;

  TDrawBackGroundEvent OnDrawBackGround;
  TGetTextEvent OnGetText;

 protected:
  virtual TStripAppearance& Look() = 0;
  const TStripAppearance& Look() const { return const_cast<TExStrip*>(this)->Look(); }
  virtual bool IsFooter() const = 0;
  virtual void CopyFromEditor() = 0;
  // The editor's button settings of this strip (none without an editor).
  virtual int ItemCount() const = 0;
  virtual const THeaderButton* Item(int i) const = 0;
  virtual TModalResult ItemModalResult(int /*i*/) const { return mrNone; }
  virtual void DrawExtras(const TRect& /*R*/) {}
  virtual int RightReserve() const { return 2; }
  void AppearanceChanged();
  void ButtonClick(TObject* Sender);
  TCustomImageList* FImages = nullptr;
  TExCustomDropDown* FExDropDown = nullptr;
  TDbgList<TExButton*> FButtonList;
};

class TExHeader : public TExStrip {
 public:
  explicit TExHeader(TWinControl* AParent = nullptr);
  THeaderAppearance& Appearance() { return FAppearance; }
  void SetAppearance(const THeaderAppearance& a) { FAppearance.Assign(&a); }
  // The linked editor's header buttons; null without an editor.
  THeaderButtons* Buttons() const;
  void ArrangeButtons() override;

 protected:
  TStripAppearance& Look() override { return FAppearance; }
  bool IsFooter() const override { return false; }
  void CopyFromEditor() override;
  int ItemCount() const override;
  const THeaderButton* Item(int i) const override;

 private:
  THeaderAppearance FAppearance;
};

class TExFooter : public TExStrip {
 public:
  explicit TExFooter(TWinControl* AParent = nullptr);
  TFooterAppearance& Appearance() { return FAppearance; }
  void SetAppearance(const TFooterAppearance& a) { FAppearance.Assign(&a); }
  TFooterButtons* Buttons() const;
  bool SizeGripVisible() const;
  void DrawSizeGrip(int L, int B);

  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseEnter() override;
  void MouseLeave() override;

 protected:
  TStripAppearance& Look() override { return FAppearance; }
  bool IsFooter() const override { return true; }
  void CopyFromEditor() override;
  int ItemCount() const override;
  const THeaderButton* Item(int i) const override;
  TModalResult ItemModalResult(int i) const override;
  void DrawExtras(const TRect& R) override;
  int RightReserve() const override { return SizeGripVisible() ? 14 : 2; }

 private:
  bool InGrip(int x, int y) const;
  void RestoreCursor();
  TFooterAppearance FAppearance;
  TCursor FOldCursor = crDefault;
  // The form's sizing from the grip: where it started.
  bool sizing_ = false;
  TPoint sizeStart_;
  TSize formStart_;
};
