#pragma once
// The header filter drop-down's work: opening a column's list under its
// filter button, closing it, and turning a choice into the column's filter
// conditions. The grid keeps the open column and the events as its public
// face; the drop-down, made once with the grid, keeps the two lists.
class TExStringGrid;
class TObject;
class TDropList;
class TDropCheckList;

class TGridFilterDropDown {
 public:
  explicit TGridFilterDropDown(TExStringGrid& g) : G(g) {}
  TGridFilterDropDown(const TGridFilterDropDown&) = delete;
  TGridFilterDropDown& operator=(const TGridFilterDropDown&) = delete;
  // The two lists, made hidden and empty on first use.
  TDropList* DropList();
  TDropCheckList* CheckList();
  bool Open(int ACol);
  bool MouseUp(int X, int Y);
  void Hide();
  void DropListSelect(int ItemIndex);
  void CheckListSelect();

 private:
  template <class L>
  L* MakeList(bool Check);
  TExStringGrid& G;
  TDropList* FFilterDropList = nullptr;
  TDropCheckList* FFilterCheckList = nullptr;
};
