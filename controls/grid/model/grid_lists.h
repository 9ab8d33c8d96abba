#pragma once
// The grid's small bookkeeping lists: integers with a change event, sort
// indexes with directions, controls placed in cells, and a line list read and
// written line by line by the text import and export.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "controls/grid/model/grid_types.h"

class TIntList : public TObject {
 public:
  explicit TIntList(int Col = -1, int Row = -1) : FCol(Col), FRow(Row) {}

  int Count() const { return int(FItems.size()); }
  int Items(int Index) const { return FItems.at(size_t(Index)); }
  int operator[](int Index) const { return Items(Index); }
  void SetItems(int Index, int Value);  // fires OnChange
  void Add(int Value);                  // fires OnChange
  void Insert(int Index, int Value);    // fires nothing
  void Delete(int Index);               // fires OnChange
  void DeleteValue(int Value);
  bool HasValue(int Value) const;
  int IndexOf(int Value) const;
  void Clear() { FItems.clear(); }
  void Sort() { std::sort(FItems.begin(), FItems.end()); }  // ascending, fires nothing
  // Entries as "3,10,7"; writing splits comma text (commas and blanks separate,
  // double quotes group) and adds each item. A non-number raises
  // std::invalid_argument after the items before it were added.
  std::string StrValue() const;
  void SetStrValue(const std::string& s);
  const std::vector<int32_t>& Values() const { return FItems; }

  int FCol, FRow;
  TImageChangeEvent FOnChange;

 protected:
  std::vector<int32_t> FItems;
  void Changed() {
    if (FOnChange) FOnChange(this, FCol, FRow);
  }
};

// Each entry is a column; the top bit set means descending.
class TSortIndexList : public TIntList {
 public:
  void AddIndex(int ColumnIndex, bool Ascending);
  int FindIndex(int ColumnIndex) const;
  void ToggleIndex(int ColumnIndex);
  int SortColumns(int i) const { return int(uint32_t(Items(i)) & 0x7FFFFFFFu); }
  void SetSortColumns(int i, int col);
  bool SortDirections(int i) const { return (uint32_t(Items(i)) & 0x80000000u) == 0; }
  void SetSortDirections(int i, bool ascending);
  std::string SaveToString() const;
  void LoadFromString(const std::string& s);
};

struct TControlItem {
  int FX = 0, FY = 0;
  void* FObject = nullptr;  // not owned
};

// Owns its items, never the controls.
class TControlList {
 public:
  void AddControl(int X, int Y, void* AObject);
  int ControlIndex(int X, int Y) const;
  TControlItem* Control(int i) { return FItems.at(size_t(i)).get(); }
  int Count() const { return int(FItems.size()); }
  bool HasHandle(const void* Handle) const;
  void RemoveControl(int i);

 private:
  std::vector<std::unique_ptr<TControlItem>> FItems;
};

class TFileStringList {
 public:
  std::vector<std::string> Lines;
  int fp = 0;
  std::string cache;

  void Reset() {
    fp = 0;
    cache.clear();
  }
  bool Eof() const { return fp >= int(Lines.size()); }
  // Reading past the end raises std::out_of_range.
  void ReadLn(std::string& s);
  void Write(const std::string& s) { cache += s; }
  void WriteLn(const std::string& s);
};
