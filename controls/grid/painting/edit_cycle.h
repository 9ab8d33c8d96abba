#pragma once
// The edit cycle of the extended grid's current cell: the resolved editor
// kind, whether a cycle is open, the old and new texts of a validation and
// the list the combo editor offers.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/grid/model/grid_types.h"
#include "platform/gfx/keys.h"

class TGridEditCycle {
 public:
  // The kinds the framework's text editor handles; the others are special editors.
  static bool IsTextEditor(TEditorType kind);
  bool TextEditorOpen() const { return EditMode && IsTextEditor(EditControl); }
  // Opens a cycle for a cell with an editor of the kind.
  void Open(TEditorType kind);
  // Closes the cycle; true when it was open (its end is then due to be reported).
  bool Close();

  // The list the combo editor offers: set by the application, or taken from
  // the column when nobody touched it while the kind was resolved.
  void SetComboItems(const std::vector<std::string>& Items);
  void ClearComboItems();
  void AddComboItem(const std::string& S);
  void SelectComboString(const std::string& S);

  TEditorType EditControl = edNormal;  // kind of the cell being edited
  bool EditMode = false;        // an edit cycle is open
  bool FEditing = false;        // an edit is open and not yet validated
  bool FEntered = false;
  bool FValidating = false;
  bool FSpecialEditor = false;  // the open editor is a special one
  bool FEditActive = false;     // its editing-done notification is due
  bool FBlockKill = false;      // focus changes the grid causes itself
  bool FBlockFocus = false;
  bool FLastValidation = true;
  bool FGridModified = false;
  TKeyChar FStartEditChar = 0;  // the character that opened the editor
  int FComboIdx = -1;           // item chosen when the text is not listed
  std::string FCellCache;       // text of the current cell when selected
  int FOldCol = -1, FOldRow = -1;
  std::string FOldCellText, FNewCellText;
  std::vector<std::string> ComboItems;  // the list the combo editor offers
  bool ComboTouched = false;            // the application set the list itself
  // Lives as long as the grid: a queued editing-done report checks it.
  std::shared_ptr<int> Alive = std::make_shared<int>(0);
};

class TObject;
using TCellValidateEvent = std::function<void(TObject* Sender, int ACol, int ARow, std::string& Value, bool& Valid)>;
using TEditCellDoneEvent = std::function<void(TObject* Sender, int ACol, int ARow)>;
using TEditChangeEvent = std::function<void(TObject* Sender, int ACol, int ARow, const std::string& Value)>;
using TComboChangeEvent =
    std::function<void(TObject* Sender, int ACol, int ARow, int AItemIndex, const std::string& ASelection)>;
