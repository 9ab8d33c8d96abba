/*
 * Implements the grid's bookkeeping lists. TIntList keeps int32 entries and reports each SetItems,
 * Add and Delete to its OnChange handler with its cell coordinates. TSortIndexList packs a column
 * and a direction into each entry and goes through those same calls, so its adds and edits fire
 * the event too. TControlList maps cell coordinates to objects it does not own. TFileStringList is
 * an in-memory line source and sink, read with a moving cursor and written through a cache of
 * pending text.
 */
#include "controls/grid/model/grid_lists.h"

#include <stdexcept>

#include "platform/core/text.h"

void TIntList::SetItems(int Index, int Value) {
  // at() throws std::out_of_range for a bad index before Changed can fire.
  FItems.at(size_t(Index)) = Value;
  Changed();
}

void TIntList::Add(int Value) {
  FItems.push_back(Value);
  Changed();
}

void TIntList::Insert(int Index, int Value) {
  if (Index < 0 || Index > Count()) throw std::out_of_range("List index out of bounds");
  FItems.insert(FItems.begin() + Index, Value);
}

void TIntList::Delete(int Index) {
  if (Index < 0 || Index >= Count()) throw std::out_of_range("List index out of bounds");
  FItems.erase(FItems.begin() + Index);
  Changed();
}

int TIntList::IndexOf(int Value) const {
  for (size_t i = 0; i < FItems.size(); ++i)
    if (FItems[i] == Value) return int(i);
  return -1;
}

void TIntList::DeleteValue(int Value) {
  int i = IndexOf(Value);
  if (i >= 0) Delete(i);
}

bool TIntList::HasValue(int Value) const { return IndexOf(Value) >= 0; }

std::string TIntList::StrValue() const {
  std::string s;
  for (size_t i = 0; i < FItems.size(); ++i) {
    if (i) s += ",";
    s += IntToStr(FItems[i]);
  }
  return s;
}

void TIntList::SetStrValue(const std::string& s) {
  // Clearing fires nothing; each parsed item later fires OnChange once through Add.
  FItems.clear();
  std::vector<std::string> items;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (static_cast<unsigned char>(s[i]) <= ' ')) ++i;
    if (i >= s.size()) break;
    std::string item;
    // A quoted item keeps commas and blanks, and a doubled quote yields one quote. Text right
    // after the closing quote joins the item, so "1""2" gives 1"2 and "1"2 gives 12.
    if (s[i] == '"') {
      ++i;
      while (i < s.size()) {
        if (s[i] == '"') {
          if (i + 1 < s.size() && s[i + 1] == '"') { item += '"'; i += 2; continue; }
          ++i;
          break;
        }
        item += s[i++];
      }
      while (i < s.size() && s[i] != ',' && static_cast<unsigned char>(s[i]) > ' ') item += s[i++];
    } else {
      while (i < s.size() && s[i] != ',' && static_cast<unsigned char>(s[i]) > ' ') item += s[i++];
    }
    items.push_back(item);
    while (i < s.size() && static_cast<unsigned char>(s[i]) <= ' ') ++i;
    // After each item only blanks and at most one comma are skipped, so "1 2" gives two items,
    // just as "1,2" does.
    if (i < s.size() && s[i] == ',') {
      ++i;
      // a comma at the very end gives one empty item
      size_t j = i;
      while (j < s.size() && static_cast<unsigned char>(s[j]) <= ' ') ++j;
      // The outer loop stops at the end of the text, so without this push that trailing empty item
      // would never be produced.
      if (j >= s.size()) items.push_back("");
    }
  }
  for (const auto& it : items) {
    int v = 0;
    if (!TryStrToInt(it, v)) throw std::invalid_argument("'" + QuotedValue(it) + "' is not a valid integer value");
    Add(v);
  }
}

void TSortIndexList::AddIndex(int ColumnIndex, bool Ascending) {
  // The column goes in the low 31 bits and the direction in the top bit. AddIndex(5, false) stores
  // 0x80000005, a negative int32, which SortColumns reads back as 5 and SortDirections as false.
  uint32_t v = uint32_t(ColumnIndex) & 0x7FFFFFFFu;
  if (!Ascending) v |= 0x80000000u;
  Add(int32_t(v));
}

int TSortIndexList::FindIndex(int ColumnIndex) const {
  for (int i = 0; i < Count(); ++i)
    if (SortColumns(i) == ColumnIndex) return i;
  return -1;
}

void TSortIndexList::ToggleIndex(int ColumnIndex) {
  int i = FindIndex(ColumnIndex);
  // Flips the direction bit by writing FItems directly, so no OnChange fires; a column not in the
  // list is ignored.
  if (i >= 0) FItems[size_t(i)] = int32_t(uint32_t(FItems[size_t(i)]) ^ 0x80000000u);
}

void TSortIndexList::SetSortColumns(int i, int col) {
  uint32_t dir = uint32_t(Items(i)) & 0x80000000u;
  SetItems(i, int32_t(dir | (uint32_t(col) & 0x7FFFFFFFu)));
}

void TSortIndexList::SetSortDirections(int i, bool ascending) {
  uint32_t v = uint32_t(Items(i));
  v = ascending ? (v & 0x7FFFFFFFu) : (v | 0x80000000u);
  SetItems(i, int32_t(v));
}

std::string TSortIndexList::SaveToString() const {
  std::string s;
  for (int i = 0; i < Count(); ++i) {
    if (i) s += ";";
    s += SortDirections(i) ? "u" : "d";
    // Only the low 16 bits of the entry are written. Column 3 descending becomes "d3", and a list
    // of column 0 ascending then column 3 descending gives "u0;d3".
    s += IntToStr(uint32_t(Items(i)) & 0xFFFFu);
  }
  return s;
}

void TSortIndexList::LoadFromString(const std::string& text) {
  FItems.clear();
  std::string s = text;
  while (!s.empty()) {
    size_t p = s.find(';');
    std::string entry = p == std::string::npos ? s : s.substr(0, p);
    s = p == std::string::npos ? std::string() : s.substr(p + 1);
    // Empty segments, such as the one between ";;", and one-letter entries are skipped.
    if (entry.size() < 2) continue;
    int col = 0;
    // An entry whose number does not read is skipped.
    if (!TryStrToInt(entry.substr(1), col)) continue;
    // Any first letter other than u reads as descending; each entry fires OnChange through Add.
    AddIndex(col, entry[0] == 'u');
  }
}

void TControlList::AddControl(int X, int Y, void* AObject) {
  auto item = std::make_unique<TControlItem>();
  item->FX = X;
  item->FY = Y;
  item->FObject = AObject;
  FItems.push_back(std::move(item));
}

int TControlList::ControlIndex(int X, int Y) const {
  for (size_t i = 0; i < FItems.size(); ++i)
    if (FItems[i]->FX == X && FItems[i]->FY == Y) return int(i);
  return -1;
}

bool TControlList::HasHandle(const void* Handle) const {
  for (const auto& it : FItems)
    if (it->FObject && it->FObject == Handle) return true;
  return false;
}

// i must be a valid index.
void TControlList::RemoveControl(int i) { FItems.erase(FItems.begin() + i); }

void TFileStringList::ReadLn(std::string& s) {
  if (fp < 0 || fp >= int(Lines.size())) throw std::out_of_range("List index out of bounds (" + IntToStr(fp) + ")");
  // The cursor fp moves only on a successful read; Reset puts it back to the first line.
  s = Lines[size_t(fp++)];
}

void TFileStringList::WriteLn(const std::string& s) {
  // Text gathered by Write leads the line. Write("a"), Write("b"), WriteLn("c") adds "abc" and
  // empties the cache.
  Lines.push_back(cache + s);
  cache.clear();
}
