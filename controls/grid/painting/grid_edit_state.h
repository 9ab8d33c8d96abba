#pragma once
// What the extended grid keeps about the edit cycle of its current cell:
// the resolved editor kind, the old and new texts of a validation and the
// special editors it owns.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/grid/model/grid_types.h"
#include "platform/gfx/keys.h"

class TGridCombo;

struct TGridEditState {
  TGridEditState();
  ~TGridEditState();
  TGridEditState(const TGridEditState&) = delete;
  TGridEditState& operator=(const TGridEditState&) = delete;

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
  std::unique_ptr<TGridCombo> Combo;
  // Lives as long as the grid: a queued editing-done report checks it.
  std::shared_ptr<int> Alive = std::make_shared<int>(0);
};

class TObject;
using TCellValidateEvent = std::function<void(TObject* Sender, int ACol, int ARow, std::string& Value, bool& Valid)>;
using TEditCellDoneEvent = std::function<void(TObject* Sender, int ACol, int ARow)>;
using TEditChangeEvent = std::function<void(TObject* Sender, int ACol, int ARow, const std::string& Value)>;
using TComboChangeEvent =
    std::function<void(TObject* Sender, int ACol, int ARow, int AItemIndex, const std::string& ASelection)>;
