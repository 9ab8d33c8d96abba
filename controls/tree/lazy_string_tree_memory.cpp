// The string tree's selection memory, the path of a node as text, and the
// properties it keeps in a form description.
#include <algorithm>
#include <cctype>

#include "controls/tree/lazy_string_tree.h"

namespace {

// Compares byte by byte after tolower, casting to unsigned char first so bytes above 127 stay in
// range; a shorter string that is a prefix sorts first, so "ab" against "AbC" gives -1.
int CompareNoCase(const std::string& a, const std::string& b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const int ca = std::tolower(static_cast<unsigned char>(a[i]));
    const int cb = std::tolower(static_cast<unsigned char>(b[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// The place of S in the sorted list, and whether it is there.
bool Find(const std::vector<std::string>& List, const std::string& S, size_t& Index) {
  // The list must already be sorted by this same case-blind order; when S is absent, Index is the
  // slot that keeps it sorted, and "Node" and "node" count as one entry.
  auto it = std::lower_bound(List.begin(), List.end(), S, [](const std::string& a, const std::string& b) {
    return CompareNoCase(a, b) < 0;
  });
  Index = size_t(it - List.begin());
  return it != List.end() && CompareNoCase(*it, S) == 0;
}

}  // namespace

// Always asks for column 0 as normal text, starting from an empty string; every caller checks that
// OnGetText is set before calling this.
std::string TCustomLazyStringTree::SelectionMemoryText(PLazyNode Node) {
  std::string text;
  OnGetText(this, Node, 0, ttNormal, text);
  return text;
}

void TCustomLazyStringTree::AddToSelection(PLazyNode Node) {
  // The base call runs first, so the vsSelected test below shows whether the base really selected
  // the node.
  TBaseLazyTree::AddToSelection(Node);
  if (TreeOptions().SelectionOptions().Contains(toRestoreSelection) && OnGetText && Node &&
      Node->States.Contains(vsSelected) && !TreeStates().Contains(tsPreviouslySelectedLocked)) {
    // A count of 1 after the base call means this node starts a new selection, so the texts of the
    // earlier one are dropped.
    if (SelectedCount() == 1) FPreviouslySelected.clear();
    const std::string text = SelectionMemoryText(Node);
    size_t index = 0;
    // A text already present is not inserted twice, which keeps the list sorted and free of
    // duplicates for Find.
    if (!Find(FPreviouslySelected, text, index))
      FPreviouslySelected.insert(FPreviouslySelected.begin() + std::ptrdiff_t(index), text);
  }
  if (Node) UpdateNextNodeToSelect(Node);
}

void TCustomLazyStringTree::RemoveFromSelection(PLazyNode Node) {
  TBaseLazyTree::RemoveFromSelection(Node);
  // Nothing to do when the memory is off or empty, or when the node is still selected because the
  // base call did not remove it.
  if (!TreeOptions().SelectionOptions().Contains(toRestoreSelection) || FPreviouslySelected.empty() ||
      !Node || Node->States.Contains(vsSelected))
    return;
  if (SelectedCount() == 0) {
    FPreviouslySelected.clear();
  } else if (OnGetText) {
    size_t index = 0;
    // Two selected nodes with the same text share one entry, so removing either drops the text for
    // both.
    if (Find(FPreviouslySelected, SelectionMemoryText(Node), index))
      FPreviouslySelected.erase(FPreviouslySelected.begin() + std::ptrdiff_t(index));
  }
}

PLazyNode TCustomLazyStringTree::AddChild(PLazyNode Parent, void* UserData) {
  PLazyNode node = TBaseLazyTree::AddChild(Parent, UserData);
  if (!node || !TreeOptions().SelectionOptions().Contains(toRestoreSelection) ||
      FPreviouslySelected.empty() || !OnGetText)
    return node;
  size_t index = 0;
  // Without tsPreviouslySelectedLocked, AddToSelection would update the memory and, when this is
  // the only selected node, clear every other remembered text.
  if (Find(FPreviouslySelected, SelectionMemoryText(node), index)) {
    // Selected because of the memory: the memory itself stays as it is.
    DoStateChange({tsPreviouslySelectedLocked});
    AddToSelection(node);
    DoStateChange({}, {tsPreviouslySelectedLocked});
  }
  // Runs after every added child, matched or not, as long as something is selected and no update
  // is in progress.
  if (SelectedCount() > 0 && UpdateCount() == 0) ScrollIntoView(GetFirstSelected(), true);
  return node;
}

std::string TCustomLazyStringTree::Path(PLazyNode Node, TColumnIndex Column, const std::string& Delimiter) {
  // A null node or the root yields just the delimiter.
  if (!Node || Node == RootNode()) return Delimiter;
  std::string result;
  // Walks up from Node and prepends each text, so a child "b" of a top-level "a" with "/" gives
  // "a/b/"; unanswered texts come back as DefaultText.
  for (PLazyNode n = Node; n && n != RootNode(); n = n->Parent)
    result = GetText(n, Column) + Delimiter + result;
  return result;
}

void TCustomLazyStringTree::WriteStoredProperties(TStoredProperties& Properties,
                                                  const TBaseLazyTree* Ancestor) const {
  TBaseLazyTree::WriteStoredProperties(Properties, Ancestor);
  // "Node" is the member's initial value, so only a changed default text is written.
  if (FDefaultText != "Node") Properties.emplace_back("WideDefaultText", FDefaultText);
}

bool TCustomLazyStringTree::ReadStoredProperty(const std::string& Name, const std::string& Value,
                                               std::string& Error) {
  if (Name == "WideDefaultText") {
    SetDefaultText(Value);
    return true;
  }
  if (Name != "StringOptions") return TBaseLazyTree::ReadStoredProperty(Name, Value, Error);
  // The old set, as "[soSaveCaptions,soShowStaticText]": names it does not know are passed over.
  std::vector<std::string> names;
  // A value that cannot be read as a set is still reported as handled, with the options left
  // unchanged.
  if (!ReadStoredSet(Value, names)) return true;
  // Starts empty and only the two known names add flags, so the set passed on holds nothing else.
  TLTStringOptions options;
  for (const std::string& name : names) {
    if (name == "soSaveCaptions") options.Include(toSaveCaptions);
    else if (name == "soShowStaticText") options.Include(toShowStaticText);
  }
  StringTreeOptions().SetStringOptions(options);
  return true;
}
