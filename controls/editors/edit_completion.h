#pragma once
// Completion while typing: the edit's text up to the caret is completed with
// the first entry that starts with it.
#include <functional>
#include <string>

class TExCustomDropDown;

namespace dropdown {

// Tries the Count entries in order (case folded unless MatchCase). On a match
// the text becomes the typed part followed by the entry's rest (at most 255
// characters), the rest selected, and the entry's index is returned. Without
// one, a typed part loses what followed the caret and -1 is returned.
int CompleteTypedText(TExCustomDropDown& Editor, int Count, const std::function<std::string(int)>& Entry,
                      bool MatchCase);

// A completion made by a change, finished when the key that typed it is released.
struct TPendingCompletion {
  bool Pending = false;
  int Item = 0;
  // The length of the typed part.
  int Typed = 0;
  void Record(int AItem, int ATyped) { Pending = true, Item = AItem, Typed = ATyped; }
  // SetItem(Item) makes the entry current; the completed rest stays selected.
  void Finish(TExCustomDropDown& Editor, const std::function<void(int)>& SetItem);
};

}  // namespace dropdown
