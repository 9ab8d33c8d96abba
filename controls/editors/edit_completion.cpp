/*
 * Completes the drop-down editor's edit as the user types: the text before the caret is matched as
 * a prefix against caller-supplied entries, and on a hit the entry's remainder is appended and
 * selected. TPendingCompletion holds a match until Finish makes the entry current through the
 * caller's SetItem and selects the rest again.
 */
#include "controls/editors/edit_completion.h"

#include "controls/editors/dropdown_drawing.h"
#include "controls/editors/ex_custom_dropdown.h"
#include "platform/core/text.h"

namespace dropdown {

int CompleteTypedText(TExCustomDropDown& Editor, int Count, const std::function<std::string(int)>& Entry,
                      bool MatchCase) {
  const std::string text = Editor.GetText();
  const int caret = Editor.Edit()->SelStart();
  // SelStart counts units, so ByteAt converts the caret to a byte offset before cutting; entries
  // are cut the same way below.
  const std::string typed = text.substr(0, ByteAt(text, caret));
  const auto fold = [MatchCase](const std::string& s) { return MatchCase ? s : AnsiUpperCase(s); };
  const std::string key = fold(typed);
  // With no entries the text is left untouched; with entries but no match, the text after the
  // caret is dropped.
  if (Count == 0) return -1;
  // An empty typed part stops the loop at once, so it never matches even the first entry.
  for (int i = 0; i < Count && !key.empty(); ++i) {
    const std::string entry = Entry(i);
    if (fold(entry).rfind(key, 0) != 0) continue;
    const int typedUnits = Units(typed);
    const size_t from = ByteAt(entry, typedUnits);
    const std::string rest = entry.substr(from, ByteAt(entry.substr(from), 255));
    const std::string completed = typed + rest;
    Editor.SetEditText(completed);
    // The completed rest stays selected for the next key.
    Editor.Edit()->SetSelection(typedUnits, Units(completed) - typedUnits);
    return i;
  }
  if (!typed.empty() && typed != text) {
    Editor.SetEditText(typed);
    Editor.Edit()->SetSelStart(Units(typed));
  }
  return -1;
}

void TPendingCompletion::Finish(TExCustomDropDown& Editor, const std::function<void(int)>& SetItem) {
  if (!Pending) return;
  Pending = false;
  const int typed = Typed;
  SetItem(Item);
  // The entry's own letter case, the completed rest still selected.
  Editor.Edit()->SetSelection(typed, Units(Editor.GetText()) - typed);
}

}  // namespace dropdown
