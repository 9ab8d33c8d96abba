#pragma once
// The edit cycle of the extended grid's current cell: the resolved editor
// kind, whether a cycle is open, the remembered old value, the validation of
// an edited text and the list the combo editor offers. The grid answers the
// questions the cycle has about cells through TEditCycleHost.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/grid/model/grid_types.h"
#include "platform/gfx/keys.h"

// What validating an edited text needs of the grid (columns are real).
class TEditCycleHost {
 public:
  virtual int CycleRealCol(int DisplCol) const = 0;
  virtual std::string CycleCellText(int ACol, int ARow) const = 0;
  // Writes an accepted value into the cell and, when merged, into its base cell.
  virtual void CycleWriteCell(int ACol, int ARow, const std::string& Value) = 0;
  virtual void CycleValidateEvent(int ACol, int ARow, std::string& Value, bool& Valid) = 0;
  // The grid's cell checker, when it corrects (marks errors in) every validated value.
  virtual bool CycleAutoCorrect(int ACol, int ARow, std::string& Value) = 0;
  virtual bool CycleAutoMarkError(int ACol, int ARow, std::string& Value) = 0;
  // The displayed row changed its data: mark it modified.
  virtual void CycleRowModified(int ARow) = 0;
  virtual void CycleFooterChanged(int ACol) = 0;
  virtual void CycleRegisterUndo(int ACol, int ARow, const std::string& OldValue,
                                 const std::string& NewValue) = 0;
  virtual void CycleCellsChanged(int ACol, int ARow) = 0;
  // A rejected value: the editor closes, the cell gets Value, the current
  // cell moves back to the edited one and the editor opens on it again.
  virtual void CycleReopenEditor(int ADisplCol, int ARow, const std::string& Value) = 0;
  virtual void CycleShowInvalidEntry() = 0;
  // The current cell (displayed), whose value is remembered after a validation.
  virtual int CycleCol() const = 0;
  virtual int CycleRow() const = 0;
  // Switches the advance after Enter off for a while (returns the old value).
  virtual bool CycleSuspendAdvance() = 0;
  virtual void CycleRestoreAdvance(bool Was) = 0;
  virtual bool CycleModified() const = 0;
  virtual void CycleSetModified(bool Value) = 0;

 protected:
  ~TEditCycleHost() = default;
};

class TGridEditCycle {
 public:
  // The kinds the framework's text editor handles; the others are special editors.
  static bool IsTextEditor(TEditorType kind);
  bool TextEditorOpen() const { return EditMode && IsTextEditor(EditControl); }
  // Opens a cycle for a cell with an editor of the kind.
  void Open(TEditorType kind);
  // Closes the cycle; true when it was open (its end is then due to be reported).
  bool Close();

  // Remembers the cell (displayed column) before an edit.
  void StoreOldValue(TEditCycleHost& Host, int ACol, int ARow);
  // Commits or rejects the edited text of the remembered cell; true when
  // accepted. FNewCellText then holds the accepted or corrected text.
  bool Validate(TEditCycleHost& Host, const std::string& NewValue, bool AlwaysValidate);

  // The list the combo editor offers: set by the application, or taken from
  // the column when nobody touched it while the kind was resolved.
  void SetComboItems(const std::vector<std::string>& Items);
  void ClearComboItems();
  void AddComboItem(const std::string& S);
  void SelectComboString(const std::string& S);

  TEditorType EditControl = edNormal;  // kind of the cell being edited
  bool EditMode = false;               // an edit cycle is open
  bool FEditing = false;               // an edit is open and not yet validated
  bool FEntered = false;
  bool FValidating = false;
  bool FSpecialEditor = false;  // the open editor is a special one
  bool FEditActive = false;     // its editing-done notification is due
  bool FBlockKill = false;      // focus changes the grid causes itself
  bool FBlockFocus = false;
  bool FLastValidation = true;
  bool FGridModified = false;
  bool FShowEditProcess = false;  // the text editor writes each change back
  bool FEditStart = false;        // a mouse press is opening the editor
  TKeyChar FStartEditChar = 0;    // the character that opened the editor
  int FComboIdx = -1;             // item chosen when the text is not listed
  std::string FCellCache;         // text of the current cell when selected
  int FOldCol = -1, FOldRow = -1;
  std::string FOldCellText, FNewCellText;
  bool FOldModifiedValue = false;
  std::vector<std::string> ComboItems;  // the list the combo editor offers
  std::vector<void*> ComboObjects;      // their objects, when the application gave any
  bool ComboTouched = false;            // the application set the list itself
  // The spin editor's limits for the cell being opened (a column grid's column gives them).
  bool SpinLimitsSet = false;
  int SpinMin = 0, SpinMax = 100, SpinStep = 1;
  // A click on the spin buttons drawn in the cell is pending: the spin editor steps once.
  bool FSpinUpClick = false, FSpinDnClick = false;
  // Lives as long as the grid: a queued editing-done report checks it.
  std::shared_ptr<int> Alive = std::make_shared<int>(0);
};

class TObject;
using TCellValidateEvent =
    std::function<void(TObject* Sender, int ACol, int ARow, std::string& Value, bool& Valid)>;
using TEditCellDoneEvent = std::function<void(TObject* Sender, int ACol, int ARow)>;
using TEditChangeEvent = std::function<void(TObject* Sender, int ACol, int ARow, const std::string& Value)>;
using TComboChangeEvent =
    std::function<void(TObject* Sender, int ACol, int ARow, int AItemIndex, const std::string& ASelection)>;
using TComboObjectChangeEvent = std::function<void(TObject* Sender, int ACol, int ARow, int AItemIndex,
                                                   const std::string& ASelection, void* AObject)>;
