#pragma once
// Edit links: an application puts a control of its own into a cell as the
// cell's editor (editor kind edCustom). The base class fixes what the grid
// and the link say to each other: where the control is made (in the cell or
// on a popup form over the grid), its place, the value in both directions,
// the focus, the keys that end editing and the write-back. Subclasses make
// and drive their control through the virtual operations.
#include <functional>
#include <string>

#include "platform/gfx/graphics.h"
#include "platform/ui/control.h"

class TExStringGrid;
class TForm;

enum TEditStyle { esInplace, esPopup };

class TEditLink : public TComponent {
 public:
  explicit TEditLink(TComponent* AOwner);
  ~TEditLink() override;

  // Set by the grid each time it opens the link.
  TExStringGrid* Grid() const { return FOwner; }
  // The cell being edited (real column, row).
  TPoint EditCell() const { return FEditCell; }

  TEditStyle EditStyle = esInplace;
  int PopupWidth = 0, PopupHeight = 0;
  // Screen position of the popup form; -1 in either: at the cell.
  int PopupLeft = -1, PopupTop = -1;
  bool AutoPopupWidth = false;
  // Keys the link's control keeps instead of handing them to the grid.
  bool WantKeyLeftRight = false, WantKeyUpDown = false, WantKeyHomeEnd = false, WantKeyPriorNext = false,
       WantKeyReturn = false, WantKeyEscape = false, WantTabs = false;
  // Kept for the application; the key handling does not read it.
  bool WantReturns = false;
  // The popup form, made by the grid on the first popup opening (then kept).
  TForm* PopupForm() const { return FPopupForm; }

  // The key-down handler a subclass connects its control to.
  virtual void EditKeyDown(TObject* Sender, uint16_t& Key, TShiftState Shift);
  virtual TWinControl* GetEditControl() { return nullptr; }
  virtual void CreateEditor(TWinControl* /*AParent*/) {}
  virtual void DestroyEditor() {}
  virtual void SetFocus(bool Value);
  virtual void SetRect(TRect r);
  virtual void SetVisible(bool Value);
  virtual void SetProperties() {}
  virtual void SetCellProps(TColor /*AColor*/, const TFont& /*AFont*/) {}
  virtual std::string GetEditorValue() { return {}; }
  virtual void SetEditorValue(const std::string& /*s*/) {}

  // The exit handler a subclass connects its control to.
  void EditExit(TObject* Sender);
  // The popup form lost the activation.
  void FormExit(TObject* Sender);
  TWinControl* GetParent();
  std::string GetCellValue();
  void SetCellValue(const std::string& s);
  void HideEditor();
  // Takes the grid's key filter away from the control and hides its window.
  void RestoreWinProc();
  bool ForcedExit() const { return FForcedExit; }
  bool SubClassed() const { return FSubClassed; }
  // A popup form that goes away (another "gridform" replaced it) is no link's any more.
  static void FormGone(TForm* Form);

 private:
  friend class TExStringGrid;  // the grid places and hides the linked control
  friend class TGridEditLink;  // the grid's link job does the same
  // The grid takes the focus while the link's own exit handling stays quiet.
  void GridTakesFocus();
  TExStringGrid* FOwner = nullptr;
  TPoint FEditCell{-1, -1};
  TForm* FPopupForm = nullptr;
  bool FForcedExit = false;
  bool FSubClassed = false;
};
