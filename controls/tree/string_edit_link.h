#pragma once
// The string tree's own in-place editor: an edit placed over the cell that
// writes the text back through the tree when the edit is accepted.
#include <string>

#include "controls/tree/edit_link.h"
#include "platform/ui/stdctrls.h"

class TCustomLazyStringTree;
class TStringEditLink;

// The edit control of the link; it keeps the link alive while it is up.
class TLTEdit : public TEdit {
 public:
  TLTEdit(TWinControl* AParent, TStringEditLink* Link);
  TStringEditLink* Link() const { return FLink; }
  void CutLink() { FLink = nullptr; }

 private:
  TStringEditLink* FLink;
};

// The editor of a multi-line node: Enter makes a new line, Ctrl+Enter ends.
class TLTMemo : public TMemo {
 public:
  TLTMemo(TWinControl* AParent, TStringEditLink* Link);
  void CutLink() { FLink = nullptr; }

 private:
  TStringEditLink* FLink;
};

class TStringEditLink : public ILTEditLink {
 public:
  TStringEditLink() = default;
  virtual ~TStringEditLink();
  unsigned AddRef() override { return ++FRefs; }
  unsigned Release() override;
  bool BeginEdit() override;
  bool CancelEdit() override;
  bool EndEdit() override;
  bool PrepareEdit(TBaseLazyTree* Tree, PLazyNode Node, TColumnIndex Column) override;
  TRect GetBounds() override;
  void SetBounds(TRect R) override;
  TLTEdit* Edit() const { return FEdit; }
  // The multi-line editor, made for the first multi-line node.
  TLTMemo* Memo() const { return FMemo; }
  // The editor in use for the node being edited.
  TWinControl* Editor() const;
  std::string EditorText() const;
  PLazyNode Node() const { return FNode; }
  TColumnIndex Column() const { return FColumn; }
  // Fits a single-line editor to its text (never below the minimum width).
  void FitToText();

 private:
  friend class TLTEdit;
  friend class TLTMemo;
  void Changed();
  void KeyDown(uint16_t& Key, TShiftState Shift);
  void Exit();
  // The editor's counted hold on the link, taken when it shows and cut when it hides.
  void HoldByEditor(bool Hold);
  bool SingleLine() const;
  TLTEdit* FEdit = nullptr;
  TLTMemo* FMemo = nullptr;
  bool FCrLf = false;  // the node's text broke its lines with CR LF
  TCustomLazyStringTree* FTree = nullptr;
  PLazyNode FNode = nullptr;
  TColumnIndex FColumn = NoColumn;
  TAlignment FAlignment = taLeftJustify;
  TRect FTextBounds{};
  bool FStopping = false;
  bool FModified = false;
  bool FHeld = false;
  unsigned FRefs = 0;
};
