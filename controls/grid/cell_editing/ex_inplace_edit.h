#pragma once
// The extended grid's text editor: validates before a key leaves the cell,
// filters the characters of the numeric, case and character-set kinds,
// keeps the length limit, completes typed text from the lookup list and
// checks pasted text.
#include <bitset>
#include <string>

#include "controls/grid/model/grid_types.h"
#include "platform/grid/grid.h"

class TExStringGrid;

// What a text editor of a kind does with a character typed into it.
struct TTypedChar {
  TKeyChar Char = 0;  // the character passed on (0: refused)
  bool Beep = false;  // refused audibly rather than silently
};

// The text editor's filter of kind for ch typed into text whose selection
// runs from selStart over selLength characters.
TTypedChar FilterTypedChar(TEditorType kind, TKeyChar ch, const std::string& text, int selStart,
                           int selLength, const std::string& validChars = {},
                           const std::bitset<256>& validSet = {});
// Whether a pasted text (the whole new editor text) suits the kind; Text
// may come back re-cased.
bool AcceptPastedText(TEditorType kind, std::string& Text, const std::string& validChars);

class TExInplaceEdit : public TInplaceEdit {
 public:
  explicit TExInplaceEdit(TExStringGrid* grid);
  void UpdateContents() override;
  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  void KeyPress(TKeyChar& Key) override;
  void CharTyped() override;
  void KeyUp(uint16_t& Key, TShiftState Shift) override;
  void DblClick() override;
  void FocusGained() override;
  // A press asked for the caret under the pointer (the grid's LButFlg): it
  // goes there when the press lies on the editor. True when placed.
  bool CaretToPress();
  void FocusLost(bool toGrid) override;
  void Change() override;
  bool Pasting(std::string& Text) override;

  // Maximum text length (below 1: none), from the grid's edit limit.
  int LengthLimit() const { return FLengthLimit; }
  int FColE = -1, FRowE = -1;  // the cell being edited (displayed column)
  bool Workmode = true;        // completion from the lookup list may run

 private:
  // Left at the start or Right at the end of the text moves to the next cell.
  bool CursorWalk(uint16_t& Key);
  // Ctrl+Enter types a line break (the grid wraps or has multi-line cells).
  bool CtrlEnterBreaksLine() const;
  // The row grows for the line that Ctrl or Shift+Enter starts.
  void SizeRowForNewLine();
  bool Validate();
  void Rejected(const std::string& Saved);
  void Complete();
  TExStringGrid* FGrid;
  int FLengthLimit = 0;
  int FOldSelStart = 0;
  bool FGotFocus = false;
};
