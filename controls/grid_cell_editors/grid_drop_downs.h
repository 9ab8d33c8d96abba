#pragma once
// The grid's wrappers of the nine drop-down editors. One template gives each
// drop-down the grid side: the leave keys (the same with the list open or
// closed), validation of a committed value, the Tab move, focus loss ending
// the edit and the grid's change and key events; each member states only
// where it differs.
#include <cstdint>
#include <string>

#include "controls/editors/calculator_dropdown.h"
#include "controls/editors/color_picker_dropdown.h"
#include "controls/editors/detail_dropdown.h"
#include "controls/editors/grid_dropdown.h"
#include "controls/editors/image_picker_dropdown.h"
#include "controls/editors/memo_dropdown.h"
#include "controls/editors/multi_column_dropdown.h"
#include "controls/editors/time_picker_dropdown.h"
#include "controls/editors/trackbar_dropdown.h"

class TExStringGrid;

// What the wrappers share, apart from their base class.
class TGridDropDownSide {
 public:
  explicit TGridDropDownSide(TExStringGrid* AOwner) : FGrid(AOwner) {}
  TExStringGrid* OwnerGrid() const { return FGrid; }

 protected:
  // The key-down steps; Editor is the wrapper itself.
  void GridKeyDown(TExCustomDropDown& Editor, uint16_t& Key, TShiftState Shift);
  void GridKeyPress(TKeyChar& Key);
  void GridChange(const std::string& Text);
  bool GridWantsTab() const;
  void GridExit(TExCustomDropDown& Editor);
  // Member differences.
  virtual bool IsLeaveKey(uint16_t Key, bool Open) const;
  virtual bool IsCommitKey(uint16_t Key) const { return Key == VK_RETURN || Key == VK_UP || Key == VK_DOWN; }
  virtual void BeforeCommit(uint16_t /*Key*/) {}
  virtual std::string EditorText(const TExCustomDropDown& Editor) const { return Editor.GetText(); }
  virtual void SetEditorText(TExCustomDropDown& Editor, const std::string& S) { Editor.SetEditText(S); }
  virtual void BaseKeyDown(uint16_t& Key, TShiftState Shift) = 0;
  ~TGridDropDownSide() = default;
  TExStringGrid* FGrid;
};

template <class Base>
class TGridDropDownWrapper : public Base, public TGridDropDownSide {
 public:
  explicit TGridDropDownWrapper(TExStringGrid* AOwner);
  // A public hook that does nothing.
  void DoChange() {}
  std::string Text() const { return EditorText(*this); }
  void SetEditorValue(const std::string& S) { SetEditorText(*this, S); }
  bool HandleWantSpecialKey(uint16_t Key) const { return Key == VK_TAB && GridWantsTab(); }
  void HandleExit() { GridExit(*this); }
  void HandleChange() override {
    Base::HandleChange();
    GridChange(Text());
  }
  void HandleKeyDown(uint16_t& Key, TShiftState Shift) override { GridKeyDown(*this, Key, Shift); }
  void HandleKeyPress(TKeyChar& Key) override {
    GridKeyPress(Key);
    Base::HandleKeyPress(Key);
  }
  // The character that opened the editor goes in as typed.
  void TypeStartChar(TKeyChar Ch) {
    TKeyChar k = Ch;
    this->HandleCharMessage(k);
  }

 protected:
  void BaseKeyDown(uint16_t& Key, TShiftState Shift) override { Base::HandleKeyDown(Key, Shift); }
};

class TGridTrackbarDropDown : public TGridDropDownWrapper<TExTrackBarDropDown> {
 public:
  explicit TGridTrackbarDropDown(TExStringGrid* AOwner) : TGridDropDownWrapper(AOwner) {}

 protected:
  // Through the text setter, which moves the track bar too.
  void SetEditorText(TExCustomDropDown& Editor, const std::string& S) override { Editor.SetText(S); }
};

class TGridMemoDropDown : public TGridDropDownWrapper<TExMemoDropDown> {
 public:
  explicit TGridMemoDropDown(TExStringGrid* AOwner) : TGridDropDownWrapper(AOwner) {}
};

class TGridCalculatorDropDown : public TGridDropDownWrapper<TExCalculatorDropdown> {
 public:
  explicit TGridCalculatorDropDown(TExStringGrid* AOwner) : TGridDropDownWrapper(AOwner) {}

 protected:
  // Enter completes a pending operation before the value is committed.
  void BeforeCommit(uint16_t Key) override {
    if (Key == VK_RETURN) CalcResult();
  }
};

class TGridTimepickerDropDown : public TGridDropDownWrapper<TExTimePickerDropDown> {
 public:
  explicit TGridTimepickerDropDown(TExStringGrid* AOwner) : TGridDropDownWrapper(AOwner) {
    FocusDraw = false;
  }
};

class TGridDetailPickerDropDown : public TGridDropDownWrapper<TExDetailDropDown> {
 public:
  explicit TGridDetailPickerDropDown(TExStringGrid* AOwner) : TGridDropDownWrapper(AOwner) {}
};

class TGridGridDropDown : public TGridDropDownWrapper<TExMultiColumnDropDown> {
 public:
  explicit TGridGridDropDown(TExStringGrid* AOwner) : TGridDropDownWrapper(AOwner) {}
};

class TGridExGridDropDown : public TGridDropDownWrapper<TCustomExGridDropDown> {
 public:
  explicit TGridExGridDropDown(TExStringGrid* AOwner) : TGridDropDownWrapper(AOwner) {}
  // The drop-down's list grid.
  exgrid::TExColGrid* Grid() const { return GetGridControl(); }
};

class TGridColorDropDown : public TGridDropDownWrapper<TExColorPickerDropDown> {
 public:
  explicit TGridColorDropDown(TExStringGrid* AOwner) : TGridDropDownWrapper(AOwner) {}

 protected:
  // The open picker keeps Up, Down and the page keys; only Enter commits.
  bool IsLeaveKey(uint16_t Key, bool Open) const override;
  bool IsCommitKey(uint16_t Key) const override { return Key == VK_RETURN; }
};

class TGridImageDropDown : public TGridDropDownWrapper<TExImagePickerDropDown> {
 public:
  explicit TGridImageDropDown(TExStringGrid* AOwner) : TGridDropDownWrapper(AOwner) {}
};

extern template class TGridDropDownWrapper<TExTrackBarDropDown>;
extern template class TGridDropDownWrapper<TExMemoDropDown>;
extern template class TGridDropDownWrapper<TExCalculatorDropdown>;
extern template class TGridDropDownWrapper<TExTimePickerDropDown>;
extern template class TGridDropDownWrapper<TExDetailDropDown>;
extern template class TGridDropDownWrapper<TExMultiColumnDropDown>;
extern template class TGridDropDownWrapper<TCustomExGridDropDown>;
extern template class TGridDropDownWrapper<TExColorPickerDropDown>;
extern template class TGridDropDownWrapper<TExImagePickerDropDown>;
