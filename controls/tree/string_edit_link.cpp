/*
 * Places an edit, or a memo for a multi-line node, over a tree cell and writes the text back
 * through the tree when editing is accepted. PrepareEdit must run first: it takes the tree, node
 * and column, makes the controls and copies font, alignment and text. BeginEdit then shows the
 * editor, and EndEdit or CancelEdit finishes the edit. The controls pass keys, changes and focus
 * loss to the link through their FLink back-pointers. The link is reference counted, and FStopping
 * keeps it from being re-entered once it is finishing.
 */
#include "controls/tree/string_edit_link.h"

#include <algorithm>

#include "controls/tree/lazy_string_tree.h"
#include "controls/tree/lazy_tree_columns.h"
#include "controls/tree/lazy_tree_header.h"
#include "platform/core/scope_guard.h"
#include "platform/gfx/keys.h"

namespace {

// The narrowest width, in pixels, that SetBounds gives an editor.
constexpr int kMinEditWidth = 30;

// An editor may be in its own message handling when its link goes: it is
// hidden now and deleted later.
template <class Editor>
void CutAndReleaseLater(Editor* editor) {
  // The back-pointer is cut first, so any event the editor still handles before it is deleted no
  // longer reaches the destroyed link.
  if (!editor) return;
  editor->CutLink();
  editor->ReleaseLater();
}

}  // namespace

TLTEdit::TLTEdit(TWinControl* AParent, TStringEditLink* Link) : TEdit(AParent), FLink(Link) {
  SetVisible(false);
  // Keeps Tab in the edit, so KeyDown gets it and can move on to the next node.
  OnWantsTab = [](TObject*) { return true; };
  OnKeyDown = [this](TObject*, uint16_t& Key, TShiftState Shift) {
    if (FLink) FLink->KeyDown(Key, Shift);
  };
  OnKeyPress = [](TObject*, char16_t& Key) {
    // Tab, Escape and Enter were handled as keys.
    if (Key == 9 || Key == 27 || Key == 13) Key = 0;
  };
  OnChange = [this](TObject*) {
    if (FLink) FLink->Changed();
  };
  OnExit = [this](TObject*) {
    if (FLink) FLink->Exit();
  };
}

TLTMemo::TLTMemo(TWinControl* AParent, TStringEditLink* Link) : TMemo(AParent), FLink(Link) {
  SetVisible(false);
  SetWordWrap(true);
  SetScrollBars(ssVertical);
  OnKeyDown = [this](TObject*, uint16_t& Key, TShiftState Shift) {
    if (FLink) FLink->KeyDown(Key, Shift);
  };
  OnKeyPress = [](TObject*, char16_t& Key) {
    // A plain Enter makes a new line; Tab and Escape were handled as keys.
    if (Key == 9 || Key == 27) Key = 0;
  };
  OnChange = [this](TObject*) {
    if (FLink) FLink->Changed();
  };
  OnExit = [this](TObject*) {
    if (FLink) FLink->Exit();
  };
}

void TStringEditLink::Changed() {
  FModified = true;
  // A single line grows and shrinks with the text as it is typed.
  FitToText();
}

TWinControl* TStringEditLink::Editor() const {
  // A multi-line node uses the memo only once it exists. Otherwise, and for single lines, the edit
  // is used.
  if (!SingleLine() && FMemo) return FMemo;
  return FEdit;
}

std::string TStringEditLink::EditorText() const {
  if (Editor() != FMemo || !FMemo) return FEdit ? FEdit->Caption() : std::string();
  const std::string text = FMemo->Caption();
  // The memo breaks lines with LF. When the node's text used CR LF, each LF gets a CR in front, so
  // a then LF then b comes back as a then CR LF then b.
  if (!FCrLf) return text;
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

TStringEditLink::~TStringEditLink() {
  CutAndReleaseLater(FEdit);
  CutAndReleaseLater(FMemo);
}

// When the count reaches zero the link deletes itself, so a caller must not touch it after getting
// 0 back.
unsigned TStringEditLink::Release() {
  const unsigned refs = --FRefs;
  if (refs == 0) delete this;
  return refs;
}

void TStringEditLink::HoldByEditor(bool Hold) {
  // The FHeld flag keeps the editor at no more than one reference, however often this is called.
  if (Hold == FHeld) return;
  FHeld = Hold;
  if (Hold) AddRef();
  else Release();
}

// With no node set, the link counts as single line.
bool TStringEditLink::SingleLine() const { return !FNode || !FNode->States.Contains(vsMultiline); }

bool TStringEditLink::PrepareEdit(TBaseLazyTree* Tree, PLazyNode Node, TColumnIndex Column) {
  auto* tree = dynamic_cast<TCustomLazyStringTree*>(Tree);
  // The cast accepts only string trees. Since FStopping is never reset after an edit finishes, a
  // finished link refuses to prepare again.
  if (!tree || FStopping) return false;
  FTree = tree;
  FNode = Node;
  FColumn = Column;
  if (!FEdit) FEdit = new TLTEdit(tree, this);
  if (!SingleLine() && !FMemo) FMemo = new TLTMemo(tree, this);
  TFont font;
  font.Assign(tree->Font());
  std::string text;
  // GetTextInfo fills the font, the cell's text bounds (used by SetBounds for margins) and the
  // text to edit.
  tree->GetTextInfo(Node, Column, font, FTextBounds, text);
  font.SetColor(clWindowText);
  // A column cell reads and aligns as its column does.
  TBiDiMode bidi = tree->BiDiMode();
  FAlignment = tree->Alignment();
  // A real column, with index 0 or above, replaces the tree's bidi mode and alignment with its
  // own.
  if (Column >= 0) {
    const TLazyTreeColumn* column = tree->Header().Columns()[Column];
    bidi = column->BiDiMode();
    FAlignment = column->Alignment();
  }
  if (bidi != bdLeftToRight) FAlignment = MirroredAlignment(FAlignment);
  FEdit->SetBiDiMode(bidi);
  FEdit->Font().Assign(font);
  FEdit->SetAlignment(FAlignment);
  if (SingleLine()) {
    FEdit->SetCaption(text);
  } else {
    FCrLf = text.find("\r\n") != std::string::npos;
    FMemo->Font().Assign(font);
    FMemo->SetCaption(text);
  }
  // Cleared after the caption is set, so only the user's own typing counts as a change.
  FModified = false;
  return true;
}

bool TStringEditLink::BeginEdit() {
  if (FStopping || !FEdit) return false;
  HoldByEditor(true);
  // Hides whichever control is not in use for this node, in case an earlier edit left it up.
  if (TWinControl* other = Editor() == FEdit ? static_cast<TWinControl*>(FMemo) : FEdit)
    other->SetVisible(false);
  Editor()->SetVisible(true);
  if (Editor() == FMemo) FMemo->SelectAll();
  else FEdit->SelectAll();
  Editor()->SetFocus();
  FitToText();
  return true;
}

bool TStringEditLink::EndEdit() {
  if (FStopping) return false;
  // The extra reference keeps the link alive while the tree handles SetText, which may drop its
  // own reference.
  AddRef();
  FStopping = true;
  {
    // A text the tree refuses leaves the editing open.
    plat::TScopeGuard undo([this] {
      FStopping = false;
      Release();
    });
    if (FModified && FTree) FTree->SetText(FNode, FColumn, EditorText());
    // Only reached when SetText returned normally. On an exception the guard resets FStopping and
    // releases the extra reference, and the exception propagates with the editor still shown.
    undo.Dismiss();
  }
  Editor()->SetVisible(false);
  HoldByEditor(false);
  // This may delete the link, so nothing runs after it.
  Release();
  return true;
}

bool TStringEditLink::CancelEdit() {
  if (FStopping) return false;
  AddRef();
  FStopping = true;
  Editor()->SetVisible(false);
  // The editor is hidden first, so a focus change during the cancel meets FStopping and does
  // nothing in Exit.
  if (FTree) FTree->CancelEditNode();
  HoldByEditor(false);
  Release();
  return true;
}

TRect TStringEditLink::GetBounds() { return Editor() ? Editor()->BoundsRect() : TRect{}; }

// Does nothing before PrepareEdit, without a tree, or once the edit is finishing.
void TStringEditLink::SetBounds(TRect R) {
  if (FStopping || !FEdit || !FTree) return;
  R.Left = std::max(R.Left, 0);
  // For example, Left 100 and Right 110 are 10 wide. Right alignment moves Left to 80; otherwise
  // Right becomes 130. After that the rectangle is cut at the tree's client width.
  if (R.Right - R.Left < kMinEditWidth) {
    if (FAlignment == taRightJustify) R.Left = R.Right - kMinEditWidth;
    else R.Right = R.Left + kMinEditWidth;
  }
  R.Right = std::min(R.Right, FTree->ClientWidth());
  Editor()->SetBounds(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top);
  // The text sits inside the editor where the tree painted it: a single line
  // keeps a little room at the frame and drops to the cell's text line.
  const int offset = SingleLine() ? 2 : 0;
  // For example, a text margin of 4 gives side 2 on a single line. Text bounds starting at 105 in
  // a rectangle starting at 100 give 3 above.
  const int side = std::max(0, FTree->TextMargin() - offset);
  if (SingleLine()) {
    const int above = std::max(0, int(FTextBounds.Top - R.Top) - offset);
    const int below = std::max(0, int(R.Bottom - FTextBounds.Bottom) - offset);
    FEdit->SetTextMargins(side, above, side, below);
  } else {
    FMemo->SetTextMargins(side, 0, side, 0);
  }
}

void TStringEditLink::FitToText() {
  // Only a single-line edit is fitted. A tree with grid extensions keeps the cell's size.
  if (!FEdit || !FTree || !SingleLine() || FTree->TreeOptions().MiscOptions().Contains(toGridExtensions))
    return;
  TCanvas canvas;
  canvas.Font.Assign(FEdit->Font());
  // The two extra glyphs give room past the last character and the height of a capital and a
  // descender.
  TSize size = canvas.TextExtent(FEdit->Caption() + "yG");
  size.cx += 2 * FTree->TextMargin();
  size.cy += 2 * FTree->TextMargin();
  const TRect r = FEdit->BoundsRect();  // FEdit is the editor of a single line
  // The height never shrinks below the editor's current height.
  const int height = std::max(int(r.Bottom - r.Top), int(size.cy));
  // When the editor narrows, the tree repaints the part it no longer covers.
  if (size.cx < r.Right - r.Left) FTree->Invalidate();
  // A right-aligned editor keeps its right edge and grows to the left. SetBounds then applies the
  // minimum width and the client width.
  if (FAlignment == taRightJustify) SetBounds(Rect(r.Right - size.cx, r.Top, r.Right, r.Top + height));
  else SetBounds(Rect(r.Left, r.Top, r.Left + size.cx, r.Top + height));
}

void TStringEditLink::KeyDown(uint16_t& Key, TShiftState Shift) {
  // A key may end the edit and with it drop the tree's reference.
  AddRef();
  // Copies are kept because ending the edit may change the link's own fields.
  TCustomLazyStringTree* tree = FTree;
  PLazyNode node = FNode;
  switch (Key) {
    case VK_TAB:
      Key = 0;
      if (tree && tree->IsEditing()) {
        tree->InvalidateNode(node);
        // The next node is found before the edit ends, then focused, and edited too if the tree
        // allows it in the focused column.
        PLazyNode next = tree->GetNextVisible(node, true);
        tree->EndEditNode();
        if (next) {
          tree->SetFocusedNode(next);
          if (tree->CanEdit(next, tree->FocusedColumn())) tree->EditNode(next, tree->FocusedColumn());
        }
      }
      break;
    case VK_RETURN:
      // A memo needs Ctrl+Enter to end, so a plain Enter reaches it as a new line.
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
        // For example, the caret at 0 with Up stays at 0, and at the end with Down stays at the
        // end.
        const int pos = FEdit->SelStart() + (Key == VK_UP ? -1 : 1);
        FEdit->SetSelection(std::clamp(pos, 0, int(FEdit->Caption().size())), 0);
        Key = 0;
      }
      break;
    case 'A':
      // Only Ctrl alone selects all. Ctrl with Shift passes the key through.
      if (Shift == ssCtrl && tree && tree->IsEditing() && FEdit) {
        if (Editor() == FMemo) FMemo->SelectAll();
        else FEdit->SelectAll();
        Key = 0;
      }
      break;
    default:
      break;
  }
  // This may delete the link, so nothing follows it.
  Release();
}

void TStringEditLink::Exit() {
  // Focus lost while the edit is already ending is ignored.
  if (FStopping || !FTree) return;
  if (FTree->StringTreeOptions().StringOptions().Contains(toAutoAcceptEditChange)) FTree->EndEditNode();
  else FTree->CancelEditNode();
}

ILTEditLink* TCustomLazyStringTree::DoCreateEditor(PLazyNode Node, TColumnIndex Column) {
  ILTEditLink* link = TBaseLazyTree::DoCreateEditor(Node, Column);
  // The base class's editor wins when it gives one. A new link starts with no references, so the
  // caller must add one.
  return link ? link : new TStringEditLink();
}
