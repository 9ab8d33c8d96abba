#pragma once
// Whether an editable combo box completes typed text from its items (the
// window system's own completion; on by default). A combo that completes by
// rules of its own (the grid's in-cell combo) switches it off, so that its
// field holds exactly what was typed. Kept over style changes.
class TComboBox;

namespace plat {
void SetComboAutoComplete(TComboBox& combo, bool on);
}  // namespace plat
