// The columns as a form description keeps them: each column's properties by
// name, the collection as the tree's "Columns" property. A stored collection
// is read whole and its positions checked before the columns change.
#include <charconv>
#include <string>
#include <vector>

#include "controls/tree/lazy_tree.h"
#include "controls/tree/lazy_tree_header.h"

namespace {

// Every table lists its names in the enum's order, so a value's position in the table is the
// value, both when writing and when reading.
constexpr const char* kAlignmentNames[] = {"taLeftJustify", "taRightJustify", "taCenter"};
constexpr const char* kBiDiModeNames[] = {"bdLeftToRight", "bdRightToLeft", "bdRightToLeftNoAlign",
                                          "bdRightToLeftReadingOnly"};
constexpr const char* kCheckTypeNames[] = {"ctNone", "ctTriStateCheckBox", "ctCheckBox", "ctRadioButton",
                                           "ctButton"};
constexpr const char* kCheckStateNames[] = {"csUncheckedNormal",   "csUncheckedPressed", "csCheckedNormal",
                                            "csCheckedPressed",    "csMixedNormal",      "csMixedPressed",
                                            "csUncheckedDisabled", "csCheckedDisabled",  "csMixedDisabled"};
constexpr const char* kSortDirectionNames[] = {"sdAscending", "sdDescending"};
constexpr const char* kLayoutNames[] = {"blGlyphLeft", "blGlyphRight", "blGlyphTop", "blGlyphBottom"};
constexpr const char* kStyleNames[] = {"vsText", "vsOwnerDraw"};
constexpr const char* kColumnOptionNames[] = {"coAllowClick",
                                              "coDraggable",
                                              "coEnabled",
                                              "coParentBidiMode",
                                              "coParentColor",
                                              "coResizable",
                                              "coShowDropMark",
                                              "coVisible",
                                              "coAutoSpring",
                                              "coFixed",
                                              "coSmartResize",
                                              "coAllowFocus",
                                              "coDisableAnimatedResize",
                                              "coWrapCaption",
                                              "coUseCaptionAlignment",
                                              "coEditable"};

// Sets Index to the position of Value in Names; leaves it unchanged when no name matches exactly.
template <size_t N>
bool FromName(const char* const (&Names)[N], const std::string& Value, int& Index) {
  for (size_t i = 0; i < N; ++i)
    if (Value == Names[i]) {
      Index = int(i);
      return true;
    }
  return false;
}

// Succeeds only when the whole string is one number; an empty string fails.
template <typename T>
bool FromNumber(const std::string& Value, T& Number) {
  const char* end = Value.data() + Value.size();
  const auto [ptr, ec] = std::from_chars(Value.data(), end, Number);
  return ec == std::errc() && ptr == end;
}

// Accepts only the two spellings of each word and leaves B unchanged on any other input.
bool FromBoolean(const std::string& Value, bool& B) {
  if (Value == "True" || Value == "true") B = true;
  else if (Value == "False" || Value == "false") B = false;
  else return false;
  return true;
}

// Names not found in the table are skipped.
TLTColumnOptions OptionsFromSet(const std::vector<std::string>& Names) {
  TLTColumnOptions options;
  int bit = 0;
  for (const std::string& name : Names)
    if (FromName(kColumnOptionNames, name, bit)) options.Include(TLTColumnOption(bit));
  return options;
}

// The display slot an item names (its index when it names none or cannot be read).
TColumnPosition StoredPosition(const TStoredProperties& Item, size_t Index) {
  // Each Position entry is read in turn, so the last one decides; an unreadable one falls back to
  // the index.
  TColumnPosition position = TColumnPosition(Index);
  for (const auto& [name, value] : Item)
    if (name == "Position" && !FromNumber(value, position)) position = TColumnPosition(Index);
  return position;
}

}  // namespace

// ---- one column

void TLazyTreeColumn::WriteStoredProperties(TStoredProperties& Properties) const {
  // Writes only the values that differ from the defaults tested here, so a plain column stores
  // little besides its position.
  auto add = [&Properties](const char* Name, std::string Value) {
    Properties.emplace_back(Name, std::move(Value));
  };
  if (FAlignment != taLeftJustify) add("Alignment", kAlignmentNames[FAlignment]);
  if (!FOptions.Contains(coParentBidiMode)) add("BiDiMode", kBiDiModeNames[FBiDiMode]);
  if (FOptions.Contains(coUseCaptionAlignment)) add("CaptionAlignment", kAlignmentNames[FCaptionAlignment]);
  if (FCheckType != ctCheckBox) add("CheckType", kCheckTypeNames[FCheckType]);
  if (FCheckState != csUncheckedNormal) add("CheckState", kCheckStateNames[FCheckState]);
  if (FCheckBox) add("CheckBox", "True");
  if (!FOptions.Contains(coParentColor)) add("Color", std::to_string(FColor));
  if (FDefaultSortDirection != sdAscending)
    add("DefaultSortDirection", kSortDirectionNames[FDefaultSortDirection]);
  if (FImageIndex != -1) add("ImageIndex", std::to_string(FImageIndex));
  if (FLayout != TLTHeaderColumnLayout::blGlyphLeft) add("Layout", kLayoutNames[int(FLayout)]);
  if (FMargin != 4) add("Margin", std::to_string(FMargin));
  if (FMaxWidth != 10000) add("MaxWidth", std::to_string(FMaxWidth));
  if (FMinWidth != 10) add("MinWidth", std::to_string(FMinWidth));
  if (FOptions != kDefaultColumnOptions) {
    std::vector<std::string> names;
    for (int bit = 0; bit <= coEditable; ++bit)
      if (FOptions.Contains(TLTColumnOption(bit))) names.emplace_back(kColumnOptionNames[bit]);
    add("Options", WriteStoredSet(names));
  }
  // The position is always written, since ReadColumns checks every stored order.
  add("Position", std::to_string(FPosition));
  if (FSpacing != 3) add("Spacing", std::to_string(FSpacing));
  if (FStyle != vsText) add("Style", kStyleNames[FStyle]);
  if (FTag != 0) add("Tag", std::to_string(FTag));
  if (FWidth != 50) add("Width", std::to_string(FWidth));
  // Text and hint are written under their Wide names.
  if (!FText.empty()) add("WideText", FText);
  if (!FHint.empty()) add("WideHint", FHint);
}

// Values that do not parse and names that are not known leave the column unchanged.
void TLazyTreeColumn::ReadStoredProperty(const std::string& Name, const std::string& Value) {
  int n = 0;
  bool b = false;
  if (Name == "WideText" || Name == "Text") SetText(Value);
  else if (Name == "WideHint" || Name == "Hint") FHint = Value;
  else if (Name == "Alignment" && FromName(kAlignmentNames, Value, n)) SetAlignment(TAlignment(n));
  else if (Name == "BiDiMode" && FromName(kBiDiModeNames, Value, n)) SetBiDiMode(TBiDiMode(n));
  else if (Name == "CaptionAlignment" && FromName(kAlignmentNames, Value, n))
    SetCaptionAlignment(TAlignment(n));
  else if (Name == "CheckType" && FromName(kCheckTypeNames, Value, n)) SetCheckType(TCheckType(n));
  else if (Name == "CheckState" && FromName(kCheckStateNames, Value, n)) SetCheckState(TCheckState(n));
  else if (Name == "CheckBox" && FromBoolean(Value, b)) SetCheckBox(b);
  else if (Name == "Color" && FromNumber(Value, n)) SetColor(n);
  else if (Name == "DefaultSortDirection" && FromName(kSortDirectionNames, Value, n))
    SetDefaultSortDirection(TSortDirection(n));
  else if (Name == "ImageIndex" && FromNumber(Value, n)) SetImageIndex(n);
  else if (Name == "Layout" && FromName(kLayoutNames, Value, n)) SetLayout(TLTHeaderColumnLayout(n));
  else if (Name == "Margin" && FromNumber(Value, n)) SetMargin(n);
  else if (Name == "MaxWidth" && FromNumber(Value, n)) SetMaxWidth(n);
  else if (Name == "MinWidth" && FromNumber(Value, n)) SetMinWidth(n);
  else if (Name == "Spacing" && FromNumber(Value, n)) SetSpacing(n);
  else if (Name == "Style" && FromName(kStyleNames, Value, n)) SetStyle(TLazyTreeColumnStyle(n));
  else if (Name == "Width" && FromNumber(Value, n)) SetWidth(n);
  else if (Name == "Tag") {
    // The tag is read at its full pointer width.
    intptr_t tag = 0;
    if (FromNumber(Value, tag)) FTag = tag;
  } else if (Name == "Position") {
    TColumnPosition position = 0;
    if (FromNumber(Value, position)) SetPosition(position);
  } else if (Name == "Options") {
    std::vector<std::string> names;
    if (ReadStoredSet(Value, names)) SetOptions(OptionsFromSet(names));
  }
}

// ---- the collection

std::string TLTHeader::WriteColumns() const {
  // One property list per column, in index order.
  std::vector<TStoredProperties> items(size_t(FColumns->Count()));
  for (int i = 0; i < FColumns->Count(); ++i) FColumns->Items(i)->WriteStoredProperties(items[size_t(i)]);
  return WriteStoredCollection(items);
}

// Reads the whole stored collection and checks the order before touching the columns, so a failure
// leaves the current columns as they were.
bool TLTHeader::ReadColumns(const std::string& Value, std::string& Error) {
  std::vector<TStoredProperties> items;
  if (!ReadStoredCollection(Value, items, Error)) return false;
  std::vector<TColumnPosition> positions(items.size());
  std::vector<bool> taken(items.size(), false);
  for (size_t i = 0; i < items.size(); ++i) {
    positions[i] = StoredPosition(items[i], i);
    // The positions must be every slot from 0 to the count minus one, each one once: 0, 2, 2 fails
    // at the third item.
    if (positions[i] >= items.size() || taken[positions[i]]) {
      Error = "The stored columns hold a damaged column order.";
      return false;
    }
    taken[positions[i]] = true;
  }

  // Loading state is held from the clear until every column is read.
  FStates.Include(hsLoading);
  FColumns->Clear();
  FColumns->BeginUpdate();
  for (const TStoredProperties& item : items) {
    TLazyTreeColumn* column = FColumns->Add();
    // The limits go in an order that cannot clamp one by the other's old value.
    std::string minWidth, maxWidth;
    for (const auto& [name, value] : item) {
      if (name == "MinWidth") minWidth = value;
      else if (name == "MaxWidth") maxWidth = value;
    }
    int min = 0;
    // A stored minimum above the current maximum needs the maximum first: MinWidth 20000 against
    // the default 10000 would otherwise be clamped.
    const bool maxFirst = FromNumber(minWidth, min) && min > column->MaxWidth();
    bool limitsRead = false;
    for (const auto& [name, value] : item) {
      // Positions are set only after every column exists.
      if (name == "Position") continue;
      if (name != "MinWidth" && name != "MaxWidth") {
        column->ReadStoredProperty(name, value);
      } else if (!limitsRead) {
        limitsRead = true;
        if (maxFirst) column->ReadStoredProperty("MaxWidth", maxWidth);
        if (!minWidth.empty()) column->ReadStoredProperty("MinWidth", minWidth);
        if (!maxFirst && !maxWidth.empty()) column->ReadStoredProperty("MaxWidth", maxWidth);
      }
    }
  }
  // Positions are stored directly and then made consistent together.
  for (size_t i = 0; i < items.size(); ++i) FColumns->Items(TColumnIndex(i))->FPosition = positions[i];
  FColumns->FixPositions();
  FColumns->EndUpdate();
  FStates.Exclude(hsLoading);
  // The main column is chosen again only when the tree itself is not loading.
  if (!TreeLoading()) UpdateMainColumn();
  return true;
}

// ---- the tree

void TBaseLazyTree::WriteStoredProperties(TStoredProperties& Properties,
                                          const TBaseLazyTree* Ancestor) const {
  // Columns are written only when the header allows it and they differ from the ancestor's.
  if (FHeader->CanWriteColumns() && (!Ancestor || !Ancestor->Header().Columns().Equals(FHeader->Columns())))
    Properties.emplace_back("Columns", FHeader->WriteColumns());
}

bool TBaseLazyTree::ReadStoredProperty(const std::string& Name, const std::string& Value,
                                       std::string& Error) {
  if (Name == "Columns") return FHeader->ReadColumns(Value, Error);
  if (Name == "Options") {
    std::vector<std::string> names;
    // Old option names are passed on, or null when the set cannot be read.
    TreeOptions().ReadLegacyOptions(ReadStoredSet(Value, names) ? &names : nullptr);
  }
  // Every name other than Columns reports success.
  return true;
}
