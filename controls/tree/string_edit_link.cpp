#include "controls/tree/string_edit_link.h"

#include <algorithm>

#include "controls/tree/lazy_string_tree.h"
#include "platform/gfx/keys.h"
#include "platform/ui/application.h"

namespace {

constexpr int kMinEditWidth = 30;

}  // namespace

TLTEdit::TLTEdit(TWinControl* AParent, TStringEditLink* Link) : TEdit(AParent), FLink(Link) {
  SetVisible(false);
  OnWantsTab = [](TObject*) { return true; };
  OnKeyDown = [this](TObject*, uint16_t& Key, TShiftState Shift) {
    if (FLink) FLink->KeyDown(Key, Shift);
  };
  OnKeyPress = [](TObject*, char16_t& Key) {
    // Tab, Escape and Enter were handled as keys.
    if (Key == 9 || Key == 27 || Key == 13) Key = 0;
  };
  OnChange = [this](TObject*) {
    if (!FLink) return;
    FLink->FModified = true;
    // The editor grows and shrinks with the text as it is typed.
    FLink->FitToText();
  };
  OnExit = [this](TObject*) {
    if (FLink) FLink->Exit();
  };
}

TStringEditLink::~TStringEditLink() {
  if (!FEdit) return;
  // The editor may be in its own message handling: it goes later.
  FEdit->CutLink();
  FEdit->SetVisible(false);
  TLTEdit* edit = FEdit;
  plat::QueueCall([edit, alive = edit->Alive()] {
    if (*alive) delete edit;
  });
}

unsigned TStringEditLink::Release() {
  const unsigned refs = --FRefs;
  if (refs == 0) delete this;
  return refs;
}

void TStringEditLink::HoldByEditor(bool Hold) {
  if (Hold == FHeld) return;
  FHeld = Hold;
  if (Hold) AddRef();
  else Release();
}

bool TStringEditLink::SingleLine() const { return !FNode || !FNode->States.Contains(vsMultiline); }

bool TStringEditLink::PrepareEdit(TBaseLazyTree* Tree, PLazyNode Node, TColumnIndex Column) {
  auto* tree = dynamic_cast<TCustomLazyStringTree*>(Tree);
  if (!tree || FStopping) return false;
  FTree = tree;
  FNode = Node;
  FColumn = Column;
  if (!FEdit) FEdit = new TLTEdit(tree, this);
  TFont font;
  font.Assign(tree->Font());
  std::string text;
  tree->GetTextInfo(Node, Column, font, FTextBounds, text);
  font.SetColor(clWindowText);
  FEdit->Font().Assign(font);
  FAlignment = tree->Alignment();
  FEdit->SetAlignment(FAlignment);
  FEdit->SetCaption(text);
  FModified = false;
  return true;
}

bool TStringEditLink::BeginEdit() {
  if (FStopping || !FEdit) return false;
  HoldByEditor(true);
  FEdit->SetVisible(true);
  FEdit->SelectAll();
  FEdit->SetFocus();
  FitToText();
  return true;
}

bool TStringEditLink::EndEdit() {
  if (FStopping) return false;
  AddRef();
  FStopping = true;
  try {
    if (FModified && FTree) FTree->SetText(FNode, FColumn, FEdit->Caption());
  } catch (...) {
    FStopping = false;
    Release();
    throw;
  }
  FEdit->SetVisible(false);
  HoldByEditor(false);
  Release();
  return true;
}

bool TStringEditLink::CancelEdit() {
  if (FStopping) return false;
  AddRef();
  FStopping = true;
  FEdit->SetVisible(false);
  if (FTree) FTree->CancelEditNode();
  HoldByEditor(false);
  Release();
  return true;
}

TRect TStringEditLink::GetBounds() { return FEdit ? FEdit->BoundsRect() : TRect{}; }

void TStringEditLink::SetBounds(TRect R) {
  if (FStopping || !FEdit || !FTree) return;
  R.Left = std::max(R.Left, 0);
  if (R.Right - R.Left < kMinEditWidth) {
    if (FAlignment == taRightJustify) R.Left = R.Right - kMinEditWidth;
    else R.Right = R.Left + kMinEditWidth;
  }
  R.Right = std::min(R.Right, FTree->ClientWidth());
  FEdit->SetBounds(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top);
}

void TStringEditLink::FitToText() {
  if (!FEdit || !FTree || !SingleLine() || FTree->TreeOptions().MiscOptions().Contains(toGridExtensions))
    return;
  TCanvas canvas;
  canvas.Font.Assign(FEdit->Font());
  TSize size = canvas.TextExtent(FEdit->Caption() + "yG");
  size.cx += 2 * FTree->TextMargin();
  size.cy += 2 * FTree->TextMargin();
  const TRect r = FEdit->BoundsRect();
  const int height = std::max(int(r.Bottom - r.Top), int(size.cy));
  if (size.cx < r.Right - r.Left) FTree->Invalidate();
  if (FAlignment == taRightJustify) SetBounds(Rect(r.Right - size.cx, r.Top, r.Right, r.Top + height));
  else SetBounds(Rect(r.Left, r.Top, r.Left + size.cx, r.Top + height));
}

void TStringEditLink::KeyDown(uint16_t& Key, TShiftState Shift) {
  // A key may end the edit and with it drop the tree's reference.
  AddRef();
  TCustomLazyStringTree* tree = FTree;
  PLazyNode node = FNode;
  switch (Key) {
    case VK_TAB:
      Key = 0;
      if (tree && tree->IsEditing()) {
        tree->InvalidateNode(node);
        PLazyNode next = tree->GetNextVisible(node, true);
        tree->EndEditNode();
        if (next) {
          tree->SetFocusedNode(next);
          if (tree->CanEdit(next, tree->FocusedColumn())) tree->EditNode(next, tree->FocusedColumn());
        }
      }
      break;
    case VK_RETURN:
      if (SingleLine() || (Shift & ssCtrl)) {
        Key = 0;
        if (tree) {
          tree->InvalidateNode(node);
          tree->EndEditNode();
          tree->SetFocus();
        }
      }
      break;
    case VK_ESCAPE:
      Key = 0;
      if (tree) {
        tree->CancelEditNode();
        tree->SetFocus();
      }
      break;
    case VK_UP:
    case VK_DOWN:
      // A single line has no lines above or below: the caret moves instead.
      if (SingleLine() && FEdit) {
        const int pos = FEdit->SelStart() + (Key == VK_UP ? -1 : 1);
        FEdit->SetSelection(std::clamp(pos, 0, int(FEdit->Caption().size())), 0);
        Key = 0;
      }
      break;
    case 'A':
      if (Shift == ssCtrl && tree && tree->IsEditing() && FEdit) {
        FEdit->SelectAll();
        Key = 0;
      }
      break;
    default:
      break;
  }
  Release();
}

void TStringEditLink::Exit() {
  if (FStopping || !FTree) return;
  if (FTree->StringTreeOptions().StringOptions().Contains(toAutoAcceptEditChange)) FTree->EndEditNode();
  else FTree->CancelEditNode();
}

ILTEditLink* TCustomLazyStringTree::DoCreateEditor(PLazyNode Node, TColumnIndex Column) {
  ILTEditLink* link = TBaseLazyTree::DoCreateEditor(Node, Column);
  return link ? link : new TStringEditLink();
}
