#pragma once
// The calculator's keypad: 28 keys in a six-column grid sized to the control,
// drawn with the themed push-button face and their captions; it tracks the
// hot and the pressed key and reports a completed click with the key's index.
// What a key does is the calculator's business (the key's Tag).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/editors/dropdown_appearance.h"
#include "controls/editors/ex_custom_dropdown.h"
#include "controls/editors/item_layout.h"
#include "platform/gfx/image_list.h"
#include "platform/ui/custom_control.h"

class TButtonItem {
 public:
  std::string Caption() const { return FCaption; }
  void SetCaption(const std::string& v) { FCaption = v; }
  TColor CaptionColor() const { return FCaptionColor; }
  void SetCaptionColor(TColor v) { FCaptionColor = v; }
  int Tag() const { return FTag; }
  void SetTag(int v) { FTag = v; }
  const TBitmap& Image() const { return FImage; }
  void SetImage(const TBitmap& v) { FImage = v; }
  int ImageIndex = -1;
  bool Enabled = true;
  std::string Name;
  bool Special = false;
  // The key's rectangle in the keypad, set by the layout.
  int Left = 0, Top = 0, Width = 0, Height = 0;
  TRect BoundsRect() const { return Rect(Left, Top, Left + Width, Top + Height); }
  // Copies caption, caption colour, tag, image index, picture, enabled flag and name.
  void Assign(const TButtonItem& Source);

 private:
  template <class>
  friend class TStripButtons;
  TStripButtonsBase* list_ = nullptr;  // the keys' setters notify nobody
  std::string FCaption;
  TBitmap FImage;
  int FTag = 0;
  TColor FCaptionColor = clWhite;
};

using TButtonItems = TStripButtons<TButtonItem>;

class TButtonAppearance {
 public:
  TButtonAppearance();
  TNotifyEvent OnChange;
#define KT_KEYPAD_COLOR(name, initial)      \
  TColor name() const { return F##name; }        \
  void Set##name(TColor v) {                     \
    if (v == F##name) return;                    \
    F##name = v;                                 \
    Changed();                                   \
  }                                              \
                                                 \
 private:                                        \
  TColor F##name = initial;                      \
                                                 \
 public:
  KT_KEYPAD_COLOR(BorderColor, clBlack)
  KT_KEYPAD_COLOR(BorderColorHot, clBlack)
  KT_KEYPAD_COLOR(BorderColorDown, clBlack)
  KT_KEYPAD_COLOR(BorderColorChecked, clBlue)
  KT_KEYPAD_COLOR(Color, RGB(95, 145, 154))
  KT_KEYPAD_COLOR(ColorTo, RGB(112, 161, 176))
  KT_KEYPAD_COLOR(ColorDown, RGB(8, 47, 75))
  KT_KEYPAD_COLOR(ColorDownTo, RGB(20, 181, 173))
  KT_KEYPAD_COLOR(ColorHot, RGB(28, 111, 159))
  KT_KEYPAD_COLOR(ColorHotTo, RGB(68, 194, 213))
  KT_KEYPAD_COLOR(ColorCheckedTo, RGB(160, 189, 249))
  KT_KEYPAD_COLOR(ColorDisabled, RGB(242, 242, 242))
  KT_KEYPAD_COLOR(ColorDisabledTo, RGB(242, 242, 242))
  KT_KEYPAD_COLOR(ColorChecked, RGB(202, 216, 245))
  KT_KEYPAD_COLOR(TextColor, clBlack)
  KT_KEYPAD_COLOR(SpecialTextColor, clMaroon)
#undef KT_KEYPAD_COLOR
  // Stored without notice.
  TColor ShineColor = clWhite;
  TColor GlowColorHot = RGB(68, 194, 213);
  TColor GlowColorDown = RGB(68, 194, 213);
  TFont& Font() { return FFont; }
  const TFont& Font() const { return FFont; }
  void SetFont(const TFont& f) { FFont.Assign(f); }
  void Assign(const TButtonAppearance& Source);

 private:
  void Changed() {
    if (OnChange) OnChange(nullptr);
  }
  TFont FFont;
};

enum TButtonPanelType { plCalculator, plCustom };

using TCalculatorButtonClickEvent = std::function<void(TObject* Sender, int Index)>;

class TCustomButtonPanel : public TCustomControl {
 public:
  explicit TCustomButtonPanel(TWinControl* AParent = nullptr);

  TButtonItems& Buttons() { return FButtons; }
  void SetButtons(const TButtonItems& v) { FButtons.Assign(v); }
  TItemLayout ButtonLayout() const { return FButtonLayout; }
  void SetButtonLayout(TItemLayout v) { FButtonLayout = v; }
  TSelectionColorStyle ItemColorStyle = scCustom;
  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* v);
  TControl* Edit = nullptr;
  TButtonPanelType ButtonPanelType() const { return FButtonPanelType; }
  void SetButtonPanelType(TButtonPanelType v);
  TButtonAppearance& ButtonAppearance() { return FButtonAppearance; }
  void SetButtonAppearance(const TButtonAppearance& v) { FButtonAppearance.Assign(v); }
  TExCustomDropDown* ExDropDown() const { return FExDropDown; }
  void SetExDropDown(TExCustomDropDown* v) { FExDropDown = v; }
  int ButtonHot() const { return FButtonHot; }
  int ButtonDown() const { return FButtonDown; }
  TCalculatorButtonClickEvent OnButtonClick;

  virtual void DrawButton(int Index, TCanvas& Canvas);
  virtual TRect GetButtonsArea() const;
  virtual TSize GetButtonSize();
  virtual void ClearButtons();
  virtual void ResetButtons();
  virtual void CreateButtons();
  virtual void ArrangeButtons();
  virtual void InvalidateButton(int Index);
  virtual void DoButtonClick(int Index);
  // The first key whose rectangle holds the point (right and bottom edges excluded), else -1.
  int ButtonAtPos(int X, int Y) const;
  void SetButtonHot(int Index);
  void SetButtonDown(int Index);
  // Builds the keys of a keypad that is not part of a drop-down.
  void Loaded();

  // Typed characters, Tab, Enter and Escape go to the calculator.
  unsigned WantedKeys() const override { return dlgcWantChars | dlgcWantTab | dlgcWantAllKeys; }
  void Paint() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseLeave() override;
  void Resize() override;

 private:
  void ButtonsChanged();
  bool ValidDisabled(int Index) const;
  // Makes Index the hot or the pressed key (Marked), repainting both keys.
  void MarkButton(int& Marked, int Index);
  TButtonItems FButtons;
  TItemLayout FButtonLayout = ilCaptionRight;
  int FButtonHot = -1;
  int FOffSetX = 8, FOffSetY = 8;
  int FButtonOffSetX = 4, FButtonOffSetY = 4;
  TCustomImageList* FImages = nullptr;
  int FCaptionGap = 0;
  TButtonPanelType FButtonPanelType = plCalculator;
  TButtonAppearance FButtonAppearance;
  int FButtonDown = -1;
  TExCustomDropDown* FExDropDown = nullptr;
};
