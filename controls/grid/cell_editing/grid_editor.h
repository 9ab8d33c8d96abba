#pragma once
// The opening and closing of a grid's cell editors: whether a cell may be
// edited and with which editor, the text editor shown and hidden, the special
// editors (combo, edit link, the application's own) laid over the cell and
// their value written back, the end of an edit reported, the wide-text
// validation, and the edit-text view of a cell. The edit state and the
// validation steps are TGridEditCycle's; the grid keeps the editing members
// and events as its public face.
#include <cstdint>
#include <string>

#include "platform/gfx/keys.h"

class TExStringGrid;

class TGridEditor {
 public:
  explicit TGridEditor(TExStringGrid& g) : G(g) {}
  bool IsCellEditAllowed(int ACol, int ARow);
  bool CanShowInplaceEdit();
  void PrepareCellSelect(int ACol, int ARow);
  void SyncEditMode();
  void EditCell(int ACol, int ARow);
  void ShowInplaceEdit();
  void HideInplaceEdit();
  void DoneInplaceEdit(uint16_t Key, TShiftState Shift);
  void ShowSpecialEditor(int ACol, int ARow);
  void HideSpecialEditor(int ACol, int ARow);
  void NotifyEditingDone(int ACol, int ARow);
  bool ValidateCellWide(const std::u16string& NewValue);
  std::string GetEditText(int ACol, int ARow);
  void SetEditText(int ACol, int ARow, const std::string& Value);

 private:
  TExStringGrid& G;
};
