// Cut, copy and paste of the selected nodes, the processing of dropped or
// pasted data, and what a tree renders for the clipboard. Nodes go onto the
// clipboard as tree stream records; a cut pasted within the process moves the
// source tree's nodes themselves.
#include <algorithm>

#include "controls/tree/lazy_string_tree.h"
#include "controls/tree/model/tree_errors.h"
#include "controls/tree/tree_globals.h"
#include "controls/tree/tree_stream.h"
#include "controls/tree/update_block.h"
#include "platform/ui/clipboard.h"

namespace {

// The data object whose formats are on the clipboard now, and what was put there.
struct TClipboardHolder {
  std::unique_ptr<TLTDataObject> Object;
  plat::TDragData Data;
  std::string Reference;
  int Watch = 0;
};

// Never destroyed, so that a tree destroyed during the program's exit still
// finds it, and at the end no tree is told anything any more.
TClipboardHolder& Holder() {
  static auto* holder = new TClipboardHolder;
  return *holder;
}

// Its destruction ends the pending cut or copy of its tree.
void ReleaseHeldObject() {
  std::unique_ptr<TLTDataObject> object = std::move(Holder().Object);
  Holder().Data = {};
  Holder().Reference.clear();
}

void PutOnClipboard(const plat::TDragData& Data) {
  std::string text;
  for (const plat::TClipFormat& f : Data.Formats)
    if (f.Mime == plat::kMimeText) text = f.Data;
  std::vector<plat::TClipFormat> formats;
  for (const plat::TClipFormat& f : Data.Formats)
    if (f.Mime != plat::kMimeText) formats.push_back(f);
  plat::SetClipboardFormats(text, formats);
}

void WatchTheClipboard() {
  if (Holder().Watch) return;
  // Someone else's content on the clipboard releases the tree's object.
  Holder().Watch = plat::WatchClipboard([] {
    if (Holder().Object && plat::ClipboardFormat(kMimeTreeReference) != Holder().Reference)
      ReleaseHeldObject();
  });
}

TFormatEtc TreeDataFormatEtc() {
  TFormatEtc f;
  f.cfFormat = TreeDataFormat;
  f.tymed = TYMED_HGLOBAL | TYMED_ISTREAM;
  return f;
}

}  // namespace

// ---------------------------------------------------------------- cut, copy, paste

namespace {
// The tree's selection becomes the held data object and goes onto the clipboard.
void HoldAndPutSelection(TBaseLazyTree* Tree) {
  auto object = std::make_unique<TLTDataObject>(Tree, true);
  Holder().Data = object->ToDragData();
  Holder().Reference = TreeReferenceBlock(Tree);
  Holder().Object = std::move(object);
  PutOnClipboard(Holder().Data);
}
}  // namespace

void TBaseLazyTree::CopyToClipboard() {
  if (FSelectionCount == 0) return;
  WatchTheClipboard();
  ReleaseHeldObject();
  MarkCutCopyNodes();
  DoStateChange({tsCopyPending});
  HoldAndPutSelection(this);
  Invalidate();
}

void TBaseLazyTree::CutToClipboard() {
  if (FSelectionCount == 0 || IsReadOnly()) return;
  WatchTheClipboard();
  ReleaseHeldObject();
  MarkCutCopyNodes();
  DoStateChange({tsCutPending}, {tsCopyPending});
  HoldAndPutSelection(this);
  Invalidate();
}

bool TBaseLazyTree::PasteFromClipboard() {
  if (IsReadOnly()) return false;
  plat::TDragData data;
  for (const char* mime : {kMimeTreeData, kMimeTreeReference})
    if (plat::ClipboardHasFormat(mime)) data.Formats.push_back({mime, plat::ClipboardFormat(mime)});
  std::unique_ptr<TLTDataObject> object = TLTDataObject::FromDragData(data);
  TBaseLazyTree* source = GetTreeFromDataObject(object.get());
  bool result = false;
  try {
    result = ProcessOLEData(source, object.get(), FFocusedNode, DefaultPasteMode,
                            source && source->FStates.Contains(tsCutPending));
  } catch (const std::exception&) {
    // Damaged data from outside: what was read stays, the paste reports failure.
    result = false;
  }
  if (source) {
    // A cut pasted into its own tree is done: its marks go with the pending state.
    if (source == this) {
      if (FStates.Contains(tsCutPending)) CancelCutOrCopy();
    } else {
      source->FinishCutOrCopy();
    }
  }
  return result;
}

void TBaseLazyTree::CancelCutOrCopy() {
  if (FStates.Contains(tsCopyPending) || FStates.Contains(tsCutPending)) {
    WaitForWorker();
    for (PLazyNode n = GetFirstNoInit(); n; n = GetNextNoInit(n)) n->States.Exclude(vsCutOrCopy);
    Invalidate();
  }
  DoStateChange({}, {tsCopyPending, tsCutPending});
}

void TBaseLazyTree::FinishCutOrCopy() {
  if (!FStates.Contains(tsCutPending)) return;
  {
    const auto update = UpdateBlock(this);
    PLazyNode n = GetFirstNoInit();
    while (n) {
      if (n->States.Contains(vsCutOrCopy)) {
        // Go on after the subtree that goes.
        PLazyNode next = n;
        while (next && !next->NextSibling) next = next->Parent == FRoot ? nullptr : next->Parent;
        next = next ? next->NextSibling : nullptr;
        DeleteNode(n);
        n = next;
      } else {
        n = GetNextNoInit(n);
      }
    }
  }
  DoStateChange({}, {tsCutPending});
}

void TBaseLazyTree::FlushClipboard() {
  if (!FStates.Contains(tsCopyPending) && !FStates.Contains(tsCutPending)) return;
  DoStateChange({tsClipboardFlushing});
  if (Holder().Object && Holder().Object->Owner() == this) {
    // The data stays on the clipboard, without the reference to this tree.
    plat::TDragData data = Holder().Data;
    std::erase_if(data.Formats, [](const plat::TClipFormat& f) { return f.Mime == kMimeTreeReference; });
    ReleaseHeldObject();
    PutOnClipboard(data);
  }
  CancelCutOrCopy();
  DoStateChange({}, {tsClipboardFlushing});
}

void TBaseLazyTree::EmptyClipboardOfNodes() {
  if (!FStates.Contains(tsCopyPending) && !FStates.Contains(tsCutPending)) return;
  if (Holder().Object && Holder().Object->Owner() == this) {
    ReleaseHeldObject();
    plat::SetClipboardFormats("", {});
  }
  DoStateChange({}, {tsCopyPending, tsCutPending});
}

void TBaseLazyTree::ReleaseClipboardObject() {
  if (Holder().Object && Holder().Object->Owner() == this) Holder().Object->OwnerGone();
}

// ---------------------------------------------------------------- drops and pastes

TBaseLazyTree* TBaseLazyTree::GetTreeFromDataObject(TLTDataObject* DataObject) {
  if (!DataObject) return nullptr;
  TFormatEtc f;
  f.cfFormat = TreeReferenceFormat;
  TStgMedium medium;
  if (DataObject->GetData(f, medium) != S_OK) return nullptr;
  return TreeFromReferenceBlock(medium.Data);
}

bool TBaseLazyTree::ProcessDrop(TLTDataObject* DataObject, PLazyNode TargetNode, int& Effect,
                                TLTNodeAttachMode Mode) {
  if (Mode == amNoWhere) {
    Effect = DROPEFFECT_NONE;
    return false;
  }
  bool result = false;
  const auto update = UpdateBlock(this);
  TBaseLazyTree* source = GetTreeFromDataObject(DataObject);
  const auto sourceUpdate = UpdateBlock(source);
  try {
    if ((Effect & DROPEFFECT_MOVE) && source) {
      result = ProcessOLEData(source, DataObject, TargetNode, Mode, !(Effect & DROPEFFECT_COPY));
      // The nodes were moved or copied already: the source deletes nothing afterwards.
      Effect = DROPEFFECT_NONE;
    } else if (Effect & (DROPEFFECT_COPY | DROPEFFECT_MOVE)) {
      result = ProcessOLEData(source, DataObject, TargetNode, Mode, false);
    }
  } catch (...) {
    Effect = DROPEFFECT_NONE;
    result = false;
  }
  return result;
}

bool TBaseLazyTree::ProcessOLEData(TBaseLazyTree* Source, TLTDataObject* DataObject, PLazyNode TargetNode,
                                   TLTNodeAttachMode Mode, bool Optimized) {
  const TFormatEtc format = TreeDataFormatEtc();
  if (!DataObject || DataObject->QueryGetData(format) != S_OK || IsReadOnly()) return false;
  const auto update = UpdateBlock(this);
  if (!TargetNode) TargetNode = FRoot;
  if (TargetNode == FRoot) {
    if (Mode == amInsertBefore) Mode = amAddChildFirst;
    if (Mode == amInsertAfter) Mode = amAddChildLast;
  }
  if (Optimized && Source) {
    std::vector<PLazyNode> nodes =
        Source->FStates.Contains(tsOLEDragging) ? Source->FDragSelection : Source->GetSortedCutCopySet(true);
    // Taken in the order that keeps theirs at the target.
    if (Mode != amInsertBefore && Mode != amAddChildLast) std::reverse(nodes.begin(), nodes.end());
    for (PLazyNode node : nodes)
      if (node != TargetNode && !HasAsParent(TargetNode, node))
        Source->MoveTo(node, TargetNode == FRoot ? FRoot : TargetNode, Mode, false);
    return true;
  }
  const TChangeReason reason = Source == this ? crNodeCopied : crNodeAdded;
  TStgMedium medium;
  if (DataObject->GetData(format, medium) != S_OK) return false;
  std::string bytes;
  if (medium.tymed == TYMED_ISTREAM) {
    bytes = std::move(medium.Data);
  } else if (medium.tymed == TYMED_HGLOBAL && medium.Data.size() >= 4) {
    // Data from outside: a length that claims more than the block holds is refused.
    const uint32_t length = uint32_t(uint8_t(medium.Data[0])) | uint32_t(uint8_t(medium.Data[1])) << 8 |
                            uint32_t(uint8_t(medium.Data[2])) << 16 | uint32_t(uint8_t(medium.Data[3])) << 24;
    if (length > medium.Data.size() - 4) return false;
    bytes = medium.Data.substr(4, length);
  } else {
    return false;
  }
  TOLEMemoryStream stream(std::move(bytes));
  while (stream.Position() < stream.Size()) {
    PLazyNode node = MakeNewNode();
    InternalConnectNode(node, TargetNode, this, Mode);
    InternalAddFromStream(stream, 2, node);
    if (DoNodeCopying(node, TargetNode == FRoot ? nullptr : TargetNode)) {
      DoNodeCopied(node);
      StructureChange(node, reason);
      // The next node follows this one, so that they keep their order.
      if (Mode == amInsertAfter || Mode == amAddChildFirst) {
        TargetNode = node;
        Mode = amInsertAfter;
      }
    } else {
      DeleteNode(node);
    }
  }
  return true;
}

// ---------------------------------------------------------------- rendering

HRESULT TBaseLazyTree::RenderOLEData(const TFormatEtc& FormatEtcIn, TStgMedium& Medium, bool ForClipboard) {
  Medium = {};
  if (FormatEtcIn.cfFormat != 0 && FormatEtcIn.cfFormat == TreeDataFormat &&
      (FormatEtcIn.tymed & (TYMED_ISTREAM | TYMED_HGLOBAL))) {
    TTreeStream stream;
    for (PLazyNode n : ForClipboard ? GetSortedCutCopySet(true) : GetSortedSelection(true))
      WriteNode(stream, n);
    if (FormatEtcIn.tymed & TYMED_ISTREAM) {
      Medium = {TYMED_ISTREAM, stream.Bytes()};
      return S_OK;
    }
    if (stream.Size() == 0) return E_FAIL;
    std::string block(4, '\0');
    const uint32_t length = uint32_t(stream.Size());
    for (int i = 0; i < 4; ++i) block[size_t(i)] = char((length >> (8 * i)) & 0xFF);
    Medium = {TYMED_HGLOBAL, block + stream.Bytes()};
    return S_OK;
  }
  HRESULT result = E_FAIL;
  if (OnRenderOLEData) OnRenderOLEData(this, FormatEtcIn, Medium, ForClipboard, result);
  return result;
}

HRESULT TCustomLazyStringTree::RenderOLEData(const TFormatEtc& FormatEtcIn, TStgMedium& Medium,
                                             bool ForClipboard) {
  HRESULT result = TBaseLazyTree::RenderOLEData(FormatEtcIn, Medium, ForClipboard);
  if (Succeeded(result)) return result;
  try {
    std::string block = ContentToClipboard(FormatEtcIn.cfFormat, ForClipboard ? tstCutCopySet : tstSelected);
    if (!block.empty()) {
      Medium = {TYMED_HGLOBAL, std::move(block)};
      return S_OK;
    }
  } catch (...) {
    return E_FAIL;
  }
  return result;
}

void TBaseLazyTree::GetNativeClipboardFormats(TFormatEtcArray& Formats) {
  TClipboardFormatList::EnumerateFormats(TreeClass(), Formats, FClipboardFormats.get());
  if (OnGetUserClipboardFormats) OnGetUserClipboardFormats(this, Formats);
}

// ---------------------------------------------------------------- edit actions

bool TBaseLazyTree::ExecuteAction(TLTEditAction Action) {
  switch (Action) {
    case eaSelectAll:
      SelectAll(false);
      return true;
    case eaCopy:
      CopyToClipboard();
      return true;
    default:
      break;
  }
  if (IsReadOnly()) return false;
  switch (Action) {
    case eaCut:
      CutToClipboard();
      return true;
    case eaPaste:
      PasteFromClipboard();
      return true;
    case eaDelete:
      DeleteSelectedNodes();
      return true;
    default:
      return false;
  }
}
