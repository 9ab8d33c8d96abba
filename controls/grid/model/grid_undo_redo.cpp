/*
 * Keeps an ordered list of cell changes and a level, which counts the entries currently applied;
 * the entries from index level upward can be redone. RegisterChange, StartSequence and
 * StopSequence each append an entry and set the level to the list's end, without dropping entries
 * beyond the old level. Undo walks back from the level and Redo walks forward. Both write through
 * Apply, which fires OnUndo or OnRedo with the cell's current text and the target text, then sets
 * the cell and moves the grid's cursor to it.
 */
#include "controls/grid/model/grid_undo_redo.h"

#include "controls/grid/model/base_grid.h"

void TExGridUndoRedo::RegisterChange(int ACol, int ARow, const std::string& OldValue,
                                     const std::string& NewValue) {
  // With MaxLevel 3 and three entries, the oldest is dropped before the new one is added, so the
  // list stays at three; markers count toward the limit too.
  if (MaxLevel > 0 && int(FItems.size()) >= MaxLevel) FItems.erase(FItems.begin());
  TUndoRedoItem e;
  e.Col = ACol;
  e.Row = ARow;
  e.Value = NewValue;
  e.OrigValue = OldValue;
  FItems.push_back(e);
  FLevel = int(FItems.size());
}

void TExGridUndoRedo::StartSequence() {
  TUndoRedoItem e;
  e.SequenceStart = true;
  FItems.push_back(e);
  FLevel = int(FItems.size());
}

void TExGridUndoRedo::StopSequence() {
  TUndoRedoItem e;
  e.SequenceStop = true;
  FItems.push_back(e);
  FLevel = int(FItems.size());
}

void TExGridUndoRedo::Apply(const TUndoRedoItem& e, bool undo) {
  // A marker left without its partner changes no cell.
  if (e.SequenceStart || e.SequenceStop) return;
  const std::string& target = undo ? e.OrigValue : e.Value;
  const TExGridUndoRedoEvent& ev = undo ? OnUndo : OnRedo;
  // The handler sees the text still in the cell, before it is overwritten.
  if (ev) ev(this, FGrid, e.Col, e.Row, FGrid->Cells(e.Col, e.Row), target);
  FGrid->SetCells(e.Col, e.Row, target);
  // Entries hold a real column, so it is turned into a displayed index before the cursor moves.
  FGrid->SetCol(FGrid->DisplColIndex(e.Col));
  FGrid->SetRow(e.Row);
}

void TExGridUndoRedo::Undo() {
  if (!FGrid || FLevel == 0 || int(FItems.size()) < FLevel) return;
  const TUndoRedoItem& e = FItems[size_t(FLevel - 1)];
  // With a stop marker on top, the level steps past it, undoes each change down to the start
  // marker, then steps past the start too. Example: for [Start, A, B, Stop] at level 4, B and then
  // A are undone and the level ends at 0.
  if (e.SequenceStop) {
    --FLevel;
    while (FLevel > 0 && !FItems[size_t(FLevel - 1)].SequenceStart) {
      Apply(FItems[size_t(FLevel - 1)], true);
      --FLevel;
    }
    if (FLevel > 0) --FLevel;
    FGrid->Invalidate();
    return;
  }
  Apply(e, true);
  // Apply has just moved the grid's column, so the repaint hits the changed cell.
  if (!e.SequenceStart) FGrid->RepaintCell(FGrid->Col(), e.Row);
  --FLevel;
}

void TExGridUndoRedo::Redo() {
  if (!FGrid || FLevel >= int(FItems.size())) return;
  const TUndoRedoItem& e = FItems[size_t(FLevel)];
  ++FLevel;
  // From [Start, A, B, Stop] at level 0, the two increments pass the start and leave level 2,
  // pointing at A. A and B are applied, and the loop halts with level 4 on the stop marker.
  if (e.SequenceStart) {
    ++FLevel;
    while (FLevel <= int(FItems.size()) && !FItems[size_t(FLevel - 1)].SequenceStop) {
      Apply(FItems[size_t(FLevel - 1)], false);
      ++FLevel;
    }
    // With no stop marker after the start, the loop runs one past the end; this puts the level
    // back to the list's size.
    if (FLevel > int(FItems.size())) FLevel = int(FItems.size());
    FGrid->Invalidate();
    return;
  }
  Apply(e, false);
}

void TExGridUndoRedo::Reset() {
  FItems.clear();
  FLevel = 0;
}
