#pragma once
// TExCustomDropDown: the base of every drop-down editor. A one-line edit with
// a drop-down button at its right edge and a pop-up form that shows a control
// of the descendant between an optional header and footer. Descendants create
// their control in their constructor (SetControl), load it in BeforeDropDown,
// size it in UpdateDropDownSize and take its value in DoHideDropDown unless
// the closing is cancelled; while the form is open they write the value with
// SetEditText, otherwise with SetText.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "controls/editors/dropdown_appearance.h"
#include "controls/editors/dropdown_form.h"
#include "controls/editors/label_placement.h"
#include "controls/drawing/theme_services.h"
#include "platform/ui/custom_control.h"
#include "platform/ui/stdctrls.h"

enum TDropDownEditType {
  etString, etNumeric, etFloat, etUppercase, etMixedCase, etLowerCase, etPassword, etMoney, etRange, etHex,
  etAlphaNumeric, etValidChars
};
enum TDropPosition { dpAuto, dpDown, dpUp };
enum TSelectionColorStyle { scCustom, scOffice2007, scWindowsVista, scWindows7 };

using TDropDown = std::function<void(TObject* Sender, bool& acceptdrop)>;
using TDropUp = std::function<void(TObject* Sender, bool Cancelled)>;
using TDropDownButtonItemClick = std::function<void(TObject* Sender, int ButtonIndex)>;
using TClipboardEvent = std::function<void(TObject* Sender, const std::string& value, bool& allow)>;

class TItemAppearance;

class TExCustomDropDown : public TCustomControl {
 public:
  explicit TExCustomDropDown(TWinControl* AParent = nullptr);
  ~TExCustomDropDown() override;

  // ---- opening and closing
  void ShowDropDown() { DoShowDropDown(); }
  void HideDropDown(bool CancelChanges) { DoHideDropDown(CancelChanges); }
  bool DroppedDown() const { return FDroppedDown; }
  TDropDownForm* DropDownForm() const { return FDropDownForm; }
  TDropDownEditButton* Button() const { return FButton; }
  // The edit inside the control.
  TEdit* Edit() const { return edit_; }

  // ---- value
  std::string GetText() const;
  virtual void SetText(const std::string& Value);
  std::string Text() const { return GetText(); }
  void SetEditText(const std::string& Value);
  // True while the program writes the text (SetText, SetEditText): such a
  // change is not the user's typing and is never completed.
  bool SettingText() const { return settingText_; }
  TDropDownEditType EditType() const { return FEditType; }
  void SetEditType(TDropDownEditType Value);
  int Precision() const { return FPrecision; }
  void SetPrecision(int Value);
  double GetFloatValue() const;
  void SetFloatValue(double Value);
  void SetIntValue(int Value);
  double TextToFloat(const std::string& S) const;
  void ApplyThousandSeparators();
  bool GetIsModified() const { return FIsModified; }
  void SetIsModified(bool Value);
  void SelectAll();
  // The caret just before, or just after, the first decimal separator.
  void SelectBeforeDecimal();
  void SelectAfterDecimal();

  // ---- caption label (created by the first LabelCaption)
  std::string LabelCaption() const { return FLabel ? FLabel->Caption() : ""; }
  void SetLabelCaption(const std::string& c);
  TLabel* Label() const { return FLabel; }
  TLabelPosition LabelPosition() const { return FLabelPosition; }
  void SetLabelPosition(TLabelPosition p);
  int LabelMargin() const { return FLabelMargin; }
  void SetLabelMargin(int m);
  bool LabelTransparent() const { return FLabelTransparent; }
  void SetLabelTransparent(bool v);
  bool LabelAlwaysEnabled = false;
  TFont& LabelFont() { return FLabelFont; }
  void UpdateLabel();
  TNotifyEvent OnLabelClick, OnLabelDblClick;

  // ---- drop-down settings
  int DropDownWidth() const { return FDropDownWidth; }
  void SetDropDownWidth(int v);
  int DropDownHeight() const { return FDropDownHeight; }
  void SetDropDownHeight(int v);
  int UserDropDownWidth() const { return FUserDropDownWidth; }
  int UserDropDownHeight() const { return FUserDropDownHeight; }
  TColor DropDownColor() const { return FDropDownColor; }
  void SetDropDownColor(TColor c) { FDropDownColor = c; }
  TColor DropDownColorTo() const { return FDropDownColorTo; }
  void SetDropDownColorTo(TColor c) { FDropDownColorTo = c; }
  TGradientDirection DropDownGradient() const { return FDropDownGradient; }
  void SetDropDownGradient(TGradientDirection g) { FDropDownGradient = g; }
  int DropDownButtonWidth() const { return FButtonWidth; }
  void SetDropDownButtonWidth(int v);
  std::string DropDownButtonHint() const { return FButtonHint; }
  void SetDropDownButtonHint(const std::string& h);
  TColor BorderColor() const { return FBorderColor; }
  void SetBorderColor(TColor c);
  THeaderAppearance& DropDownHeader() { return FDropDownHeader; }
  TFooterAppearance& DropDownFooter() { return FDropDownFooter; }
  TExButtonAppearance& ButtonAppearance() { return FButtonAppearance; }
  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* i) { FImages = i; }
  TColor SelectionColor() const { return FSelectionColor; }
  void SetSelectionColor(TColor c) { FSelectionColor = c; }
  TColor SelectionColorTo() const { return FSelectionColorTo; }
  void SetSelectionColorTo(TColor c) { FSelectionColorTo = c; }
  TSelectionColorStyle SelectionColorStyle() const { return FSelectionColorStyle; }
  bool EditorEnabled() const { return FEditorEnabled; }
  void SetEditorEnabled(bool v);
  bool ReadOnly() const;
  void SetReadOnly(bool v);
  // The version packed one byte per part, the first part highest.
  virtual uint32_t GetVersionNr() const { return (1u << 24) | (2u << 16) | (1u << 8) | 4u; }
  // The parts of GetVersionNr joined by ".".
  std::string Version() const;
  // Where the edit sits inside the control.
  TRect GetEditRect() const { return edit_->BoundsRect(); }

  int DropDownBorderWidth = 1;
  TColor DropDownBorderColor = clBlack;
  bool DropDownShadow = true;
  TDropPosition DropPosition = dpAuto;
  bool DropDownSizeable = true;
  bool DropDownEnabled = false;
  TColor FocusBorderColor = clNone;
  bool DisabledBorder = true;
  bool FocusDraw = true;
  bool ForceShadow = false;
  bool Flat = false;
  bool Etched = false;
  bool ReturnIsTab = false;
  // Entering the edit selects the whole value (off: a number's caret goes
  // before its decimal separator).
  bool AutoSelect = true;
  bool DefaultHandling = true;
  bool CanUndo = true;
  bool ExcelStyleDecimalSeparator = false;
  bool AllowNumericNullValue = false;
  bool AutoThousandSeparator = true;
  bool Signed = false;
  int16_t LengthLimit = 0;
  std::string Prefix, Suffix, ValidChars;

  // ---- styles
  TSuiteStyle GetComponentStyle() const { return FSuiteStyle; }
  virtual void SetComponentStyle(TSuiteStyle AStyle);
  virtual void SetColorTones(const TColorTones& ATones);
  virtual void SetSelectionColorStyle(TSelectionColorStyle Style);
  // Loads the item colours of the style into Appearance (nothing for none or tsCustom).
  static void SetItemAppearanceStyle(TItemAppearance* Appearance, TSuiteStyle Style);
  // Kind: 0 whole box, 1 left end, 2 right end, 3 middle piece.
  virtual void DrawSelection(TCanvas& Canvas, const TRect& R, TColor CornerColor, int Kind);

  // Copies the settings of another drop-down editor; anything else is ignored.
  void Assign(const TObject* Source);

  // ---- events
  TNotifyEvent OnBeforeDropDown;
  TDropDown OnDropDown;
  TDropUp OnDropUp;
  TNotifyEvent OnBeforeDropUp;
  TDropDownButtonItemClick OnDropDownHeaderButtonClick, OnDropDownFooterButtonClick;
  TDrawBackGroundEvent OnDrawHeader, OnDrawFooter;
  TGetTextEvent OnGetHeaderText, OnGetFooterText;
  TNotifyEvent OnChange;

  // ---- the stages descendants override
  virtual void CreateDropDownForm();
  virtual void BeforeDropDown();
  virtual void AdjustDropDownHeight(int& /*Height*/) {}
  virtual void FocusFocusControl();
  virtual void DoShowDropDown();
  virtual void PlaceDropDownControl();
  virtual void UpdateDropDownSize();
  virtual void DoHideDropDown(bool CancelChanges);
  virtual void DropDownClosed();
  virtual void DropDownResizing() {}
  virtual void DoWheelDown() {}
  virtual void DoWheelUp() {}
  // A key pressed in the edit, the form or the descendant's control.
  virtual void HandleKeyDown(uint16_t& Key, TShiftState Shift);
  virtual void HandleKeyPress(TKeyChar& Key);
  // A key released in the edit (raises OnKeyUp).
  virtual void HandleKeyUp(uint16_t& Key, TShiftState Shift);
  void DropDownButtonClick();
  void SetControl(TControl* Control);
  TControl* Control() const { return FControl; }
  void SetFocusControl(TWinControl* c) { FFocusControl = c; }

  // ---- input: typed characters, keys, mouse and clipboard of the edit
  // A character as the edit receives it (typed, or forwarded from the open
  // form); Key comes back 0 once handled.
  void HandleCharMessage(TKeyChar& Key);
  // Keys and characters of the open form and of the descendant's control.
  virtual void ForwardChar(TKeyChar& Key);
  virtual void ForwardFormKeyDown(uint16_t& Key, TShiftState Shift);
  // The edit's text changed (raises OnChange).
  virtual void HandleChange();
  // The edit received the focus.
  virtual void HandleEnter();
  // Mouse in the edit; Handled skips the edit's own handling.
  virtual void HandleMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y, bool& Handled);
  virtual void HandleMouseMove(TShiftState Shift, int X, int Y);
  virtual void HandleMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y, bool& Handled);
  void CutToClipboard();
  void CopyToClipboard();
  void PasteFromClipboard();
  // 1-based position of the decimal separator in S without thousand separators
  // (length + 1 without one), one less for a signed negative number.
  int DecimalSeparatorPos(const std::string& S) const;
  int MaxLength() const { return edit_->MaxLength(); }
  void SetMaxLength(int v) { edit_->SetMaxLength(v); }
  bool MouseInControl() const { return FMouseInControl; }
  TKeyPressEvent OnKeyPress;
  TClipboardEvent OnClipboardCopy, OnClipboardPaste, OnClipboardCut;

  void MouseEnter() override;
  void MouseLeave() override;
  void Paint() override;
  void Resize() override;
  void EnabledChanged() override;
  void VisibleChanged() override;
  void SetBounds(int l, int t, int w, int h) override;
  bool DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) override;

 protected:
  void UpdateButtonBounds();

 private:
  void InitializeStrips();
  void HookControlKeys();
  void HandleSetFocus();
  void HandleKillFocus();
  TLabel* FLabel = nullptr;
  TLabelPosition FLabelPosition = lpLeftTop;
  int FLabelMargin = 0;
  bool FLabelTransparent = false;
  TFont FLabelFont;
  std::string FOldString;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  TEdit* edit_ = nullptr;
  int FDropDownWidth = 0, FDropDownHeight = 0;
  int FUserDropDownWidth = -1, FUserDropDownHeight = -1;
  bool FEditorEnabled = true;
  TCustomImageList* FImages = nullptr;
  std::string FButtonHint;
  TColor FDropDownColorTo = clNone, FDropDownColor = clWhite;
  int FButtonWidth = 17;
  TWinControl* FFocusControl = nullptr;
  THeaderAppearance FDropDownHeader;
  TExButtonAppearance FButtonAppearance;
  TFooterAppearance FDropDownFooter;
  TControl* FControl = nullptr;
  TGradientDirection FDropDownGradient = gdHorizontal;
  TColor FSelectionColor = clNone, FSelectionColorTo = clNone;
  TSelectionColorStyle FSelectionColorStyle = scOffice2007;
  TDropDownEditType FEditType = etString;
  int16_t FPrecision = 0;
  bool FIsModified = false;
  bool FDroppedDown = false;
  TSuiteStyle FSuiteStyle = tsOffice2007Luna;
  TColor FBorderColor = clNone;
  TDropDownForm* FDropDownForm = nullptr;
  TDropDownEditButton* FButton = nullptr;
  std::string FOldText;
  bool settingText_ = false;
  bool hiding_ = false;
  // Input state.
  void TypeChar(TKeyChar Key);
  void InheritedChar(TKeyChar Key);
  bool FloatRules(TKeyChar& Key, bool Money);
  bool SeparatorMisplaced(const std::string& Value, int Caret) const;
  bool FBlockChange = false;
  bool FBlockCopy = false;
  bool FButtonDown = false;
  bool FMouseInControl = false;
};
