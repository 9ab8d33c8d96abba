// Cut, copy and paste of subtrees within a tree and between two trees, data
// from outside on the clipboard, the pending marks, and the data object with
// its format enumerator.
#include <gtest/gtest.h>

#include <unistd.h>

#include "controls/tree/tree_data_object.h"
#include "controls/tree/tree_globals.h"
#include "platform/core/clipboard_formats.h"
#include "platform/ui/clipboard.h"
#include "tests/controls/tree/input_fixture.h"

using tree_test::ShownTree;

namespace {

const std::vector<std::string> kAllFormats = {"Lazy Tree Data", "HTML Format", "Rich Text Format", "CSV",
                                              "Unicode text"};

// Multi-select, every format offered, and pasted nodes named by the captions they carry.
void Prepare(ShownTree& s) {
  s.Options({toMultiSelect}, {toInitOnSave});
  s.tree->SetClipboardFormats(kAllFormats);
  s.tree->OnNewText = [&s](TBaseLazyTree*, PLazyNode node, TColumnIndex, const std::string& text) {
    s.n.Add(node, text.substr(0, text.size() - 5));  // without " item"
  };
}

std::string TopLevel(ShownTree& s) {
  return s.n.Walk(s.tree->GetFirstChild(nullptr), [&](PLazyNode n) { return s.tree->GetNextSibling(n); });
}

std::string ChildrenOf(ShownTree& s, PLazyNode node) {
  return s.n.Walk(s.tree->GetFirstChild(node), [&](PLazyNode n) { return s.tree->GetNextSibling(n); });
}

plat::TDragData One(const std::string& mime, const std::string& bytes) {
  plat::TDragData d;
  d.Formats.push_back({mime, bytes});
  return d;
}

void Select(ShownTree& s, std::initializer_list<const char*> names) {
  s.tree->ClearSelection();
  for (const char* name : names) s.tree->SetSelected(s[name], true);
}

}  // namespace

TEST(TreeClipboard, CopyThenPasteTwiceMakesTwoCopies) {
  ShownTree s;
  Prepare(s);
  std::vector<TChangeReason> reasons;
  s.tree->OnStructureChange = [&](TBaseLazyTree*, PLazyNode, TChangeReason r) { reasons.push_back(r); };
  Select(s, {"B", "C"});
  s.tree->CopyToClipboard();
  EXPECT_TRUE(s.tree->TreeStates().Contains(tsCopyPending));
  EXPECT_TRUE(s["B"]->States.Contains(vsCutOrCopy));
  EXPECT_FALSE(s["C1"]->States.Contains(vsCutOrCopy));
  // The text formats go along.
  EXPECT_EQ(plat::ClipboardText(), "B item\r\nC item\r\n");
  EXPECT_NE(plat::ClipboardFormat("text/html").find(">C item</td>"), std::string::npos);

  s.tree->SetFocusedNode(s["D"]);
  s.tree->DefaultPasteMode = amInsertAfter;
  EXPECT_TRUE(s.tree->PasteFromClipboard());
  EXPECT_TRUE(s.tree->PasteFromClipboard());
  EXPECT_EQ(TopLevel(s), "A B C D B C B C E");
  EXPECT_EQ(ChildrenOf(s, s.tree->GetNextSibling(s["D"])->NextSibling), "C1 C2");
  // The copies come without the originals' selection.
  EXPECT_EQ(s.tree->SelectedCount(), 2u);
  // Several nodes at once are reported together; one node as copied into its own tree.
  EXPECT_EQ(reasons, std::vector<TChangeReason>(2, crAccumulated));
  Select(s, {"E"});
  s.tree->CopyToClipboard();
  s.tree->PasteFromClipboard();
  EXPECT_EQ(reasons.back(), crNodeCopied);
  // The copy stays pending: its nodes keep their marks.
  EXPECT_TRUE(s.tree->TreeStates().Contains(tsCopyPending));
  tree_test::ExpectConsistent(*s.tree);
}

TEST(TreeClipboard, CutAndPasteWithinATreeMovesTheNodes) {
  ShownTree s;
  Prepare(s);
  const uint32_t total = s.tree->TotalCount();
  Select(s, {"B"});
  s.tree->CutToClipboard();
  EXPECT_TRUE(s.tree->TreeStates().Contains(tsCutPending));
  s.tree->SetFocusedNode(s["D"]);
  s.tree->DefaultPasteMode = amInsertAfter;
  EXPECT_TRUE(s.tree->PasteFromClipboard());
  EXPECT_EQ(TopLevel(s), "A C D B E");
  EXPECT_EQ(s.tree->TotalCount(), total);
  EXPECT_FALSE(s.tree->TreeStates().Contains(tsCutPending));
  EXPECT_FALSE(s["B"]->States.Contains(vsCutOrCopy));

  // A node never goes below itself: C cut and pasted into its own child stays.
  Select(s, {"C"});
  s.tree->CutToClipboard();
  s.tree->SetFocusedNode(s["C1"]);
  s.tree->DefaultPasteMode = amAddChildLast;
  s.tree->PasteFromClipboard();
  EXPECT_EQ(TopLevel(s), "A C D B E");
  EXPECT_EQ(ChildrenOf(s, s["C"]), "C1 C2");
  tree_test::ExpectConsistent(*s.tree);
}

TEST(TreeClipboard, CutInOneTreePastedIntoAnother) {
  ShownTree a, b;
  Prepare(a);
  Prepare(b);
  const uint32_t totalA = a.tree->TotalCount(), totalB = b.tree->TotalCount();
  Select(a, {"B", "C"});
  a.tree->CutToClipboard();
  b.tree->SetFocusedNode(b["D"]);
  b.tree->DefaultPasteMode = amAddChildLast;
  EXPECT_TRUE(b.tree->PasteFromClipboard());
  // Three top-level nodes and C's two children moved over; A's cut is over.
  EXPECT_EQ(a.tree->TotalCount(), totalA - 4);
  EXPECT_EQ(TopLevel(a), "A D E");
  EXPECT_EQ(b.tree->TotalCount(), totalB + 4);
  EXPECT_EQ(b.tree->ChildCount(b["D"]), 2u);
  EXPECT_EQ(b.tree->GetLastChild(b["D"])->ChildCount, 2u);
  EXPECT_FALSE(a.tree->TreeStates().Contains(tsCutPending));
  tree_test::ExpectConsistent(*a.tree);
  tree_test::ExpectConsistent(*b.tree);
}

TEST(TreeClipboard, PasteOnTheHiddenRootAndTheReasonForAnotherTree) {
  ShownTree a, b;
  Prepare(a);
  Prepare(b);
  TChangeReason reason = crIgnore;
  b.tree->OnStructureChange = [&](TBaseLazyTree*, PLazyNode, TChangeReason r) { reason = r; };
  Select(a, {"B", "C"});
  a.tree->CopyToClipboard();
  b.tree->SetFocusedNode(nullptr);
  b.tree->DefaultPasteMode = amInsertBefore;
  EXPECT_TRUE(b.tree->PasteFromClipboard());
  // First top-level nodes, in their order.
  EXPECT_EQ(TopLevel(b), "B C A B C D E");
  b.tree->DefaultPasteMode = amInsertAfter;
  EXPECT_TRUE(b.tree->PasteFromClipboard());
  EXPECT_EQ(TopLevel(b), "B C A B C D E B C");
  // A copy into another tree leaves the source's copy pending; one node comes as added.
  EXPECT_TRUE(a.tree->TreeStates().Contains(tsCopyPending));
  Select(a, {"D"});
  a.tree->CopyToClipboard();
  b.tree->PasteFromClipboard();
  EXPECT_EQ(reason, crNodeAdded);
  EXPECT_EQ(TopLevel(b), "B C A B C D E B C D");
}

TEST(TreeClipboard, ReadOnlyRefusesCutPasteAndDropButCopies) {
  ShownTree s;
  Prepare(s);
  Select(s, {"B"});
  s.Options({}, {toReadOnly});
  s.tree->CutToClipboard();
  EXPECT_FALSE(s.tree->TreeStates().Contains(tsCutPending));
  s.tree->CopyToClipboard();
  EXPECT_TRUE(s.tree->TreeStates().Contains(tsCopyPending));
  EXPECT_FALSE(s.tree->PasteFromClipboard());
  std::unique_ptr<TLTDataObject> data =
      TLTDataObject::FromDragData(One(kMimeTreeData, plat::ClipboardFormat(kMimeTreeData)));
  int effect = DROPEFFECT_COPY;
  EXPECT_FALSE(s.tree->ProcessDrop(data.get(), s["D"], effect, amInsertAfter));
  EXPECT_EQ(TopLevel(s), "A B C D E");
  // The edit actions: copy is served, delete is not on a read-only tree.
  EXPECT_TRUE(s.tree->ExecuteAction(eaCopy));
  EXPECT_FALSE(s.tree->ExecuteAction(eaDelete));
  s.Options({}, {});
  s.tree->TreeOptions().SetMiscOptions(s.tree->TreeOptions().MiscOptions() - TLTMiscOptions{toReadOnly});
  EXPECT_TRUE(s.tree->ExecuteAction(eaDelete));
  EXPECT_EQ(TopLevel(s), "A C D E");
}

TEST(TreeClipboard, DataFromOutsideIsCopiedAndCheckedNeverTrusted) {
  ShownTree a, b;
  Prepare(a);
  Prepare(b);
  Select(a, {"B"});
  a.tree->CutToClipboard();
  const std::string block = plat::ClipboardFormat(kMimeTreeData);
  ASSERT_GT(block.size(), 4u);
  std::string reference = plat::ClipboardFormat(kMimeTreeReference);
  ASSERT_EQ(reference.size(), 20u);

  // The same data from another process: copied through the stream, the source keeps its node.
  reference[0] = char(reference[0] ^ 0x5A);
  plat::SetClipboardFormats("", {{kMimeTreeData, block}, {kMimeTreeReference, reference}});
  EXPECT_FALSE(a.tree->TreeStates().Contains(tsCutPending));  // the clipboard let go of a's object
  b.tree->SetFocusedNode(nullptr);
  EXPECT_TRUE(b.tree->PasteFromClipboard());
  EXPECT_EQ(TopLevel(a), "A B C D E");
  EXPECT_EQ(TopLevel(b), "A B C D E B");

  // A length that claims more than the block holds, and records that break off: nothing or
  // what was read, never more; the tree stays whole.
  std::string lying = block;
  lying[3] = char(0x7F);
  plat::SetClipboardFormats("", {{kMimeTreeData, lying}});
  EXPECT_FALSE(b.tree->PasteFromClipboard());
  EXPECT_EQ(TopLevel(b), "A B C D E B");
  std::string broken = block.substr(0, block.size() - 6);
  const uint32_t length = uint32_t(broken.size() - 4);
  for (int i = 0; i < 4; ++i) broken[size_t(i)] = char((length >> (8 * i)) & 0xFF);
  plat::SetClipboardFormats("", {{kMimeTreeData, broken}});
  EXPECT_FALSE(b.tree->PasteFromClipboard());
  tree_test::ExpectConsistent(*b.tree);
  // Plain text is no tree data.
  plat::SetClipboardText("B item");
  EXPECT_FALSE(b.tree->PasteFromClipboard());
}

TEST(TreeClipboard, PendingMarksEndWithOtherContentOrAFlush) {
  ShownTree s;
  Prepare(s);
  Select(s, {"B"});
  s.tree->CopyToClipboard();
  plat::SetClipboardText("something else");
  EXPECT_FALSE(s.tree->TreeStates().Contains(tsCopyPending));
  EXPECT_FALSE(s["B"]->States.Contains(vsCutOrCopy));

  // A flush keeps the data, but no longer as this tree's.
  s.tree->CutToClipboard();
  s.tree->FlushClipboard();
  EXPECT_FALSE(s.tree->TreeStates().Contains(tsCutPending));
  EXPECT_FALSE(s["B"]->States.Contains(vsCutOrCopy));
  EXPECT_TRUE(plat::ClipboardHasFormat(kMimeTreeData));
  EXPECT_FALSE(plat::ClipboardHasFormat(kMimeTreeReference));
  s.tree->SetFocusedNode(s["E"]);
  s.tree->DefaultPasteMode = amInsertAfter;
  EXPECT_TRUE(s.tree->PasteFromClipboard());
  EXPECT_EQ(TopLevel(s), "A B C D E B");

  // A tree that is gone is never named by what it left on the clipboard.
  auto gone = std::make_unique<ShownTree>();
  Prepare(*gone);
  Select(*gone, {"A"});
  gone->tree->CutToClipboard();
  gone.reset();
  std::unique_ptr<TLTDataObject> data =
      TLTDataObject::FromDragData(One(kMimeTreeReference, plat::ClipboardFormat(kMimeTreeReference)));
  EXPECT_EQ(TBaseLazyTree::GetTreeFromDataObject(data.get()), nullptr);
  EXPECT_TRUE(s.tree->PasteFromClipboard());
}

TEST(TreeDataObject, FormatsQueriesAndStoredMedia) {
  ShownTree s;
  Prepare(s);
  Select(s, {"B"});
  TLTDataObject data(s.tree, false);
  // Tree data first, then the string tree's formats in priority order.
  ASSERT_EQ(data.FormatEtcArray().size(), 5u);
  EXPECT_EQ(data.FormatEtcArray()[0].cfFormat, TreeDataFormat);
  EXPECT_EQ(data.FormatEtcArray()[4].cfFormat, CF_UNICODETEXT);

  TFormatEtc f;
  f.cfFormat = TreeReferenceFormat;
  EXPECT_EQ(data.QueryGetData(f), DV_E_CLIPFORMAT);
  TStgMedium m;
  EXPECT_EQ(data.GetData(f, m), S_OK);
  EXPECT_EQ(TreeFromReferenceBlock(m.Data), s.tree);
  f.cfFormat = TreeDataFormat;
  f.lindex = 0;
  EXPECT_EQ(data.QueryGetData(f), DV_E_LINDEX);
  f.lindex = -1;
  f.dwAspect = 4;
  EXPECT_EQ(data.QueryGetData(f), DV_E_DVASPECT);
  f.dwAspect = DVASPECT_CONTENT;
  f.tymed = TYMED_FILE;
  EXPECT_EQ(data.QueryGetData(f), DV_E_TYMED);
  f.tymed = TYMED_HGLOBAL;
  EXPECT_EQ(data.GetData(f, m), S_OK);
  EXPECT_EQ(m.tymed, TYMED_HGLOBAL);
  EXPECT_EQ(data.GetDataHere(f, m), E_NOTIMPL);

  // A medium set without handing it over is the object's own copy.
  TFormatEtc own;
  own.cfFormat = RegisterClipboardFormat("application/x-test");
  TStgMedium mine{TYMED_HGLOBAL, "abc"};
  int changes = 0;
  uint32_t connection = 0;
  std::vector<uint32_t> connections;
  EXPECT_EQ(data.EnumDAdvise(connections), OLE_E_ADVISENOTSUPPORTED);
  data.DAdvise(
      own, 0, [&](TLTDataObject*) { ++changes; }, connection);
  EXPECT_EQ(data.SetData(own, mine, false), S_OK);
  mine.Data[0] = 'x';
  EXPECT_EQ(data.GetData(own, m), S_OK);
  EXPECT_EQ(m.Data, "abc");
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(data.DUnadvise(connection), S_OK);

  std::unique_ptr<TEnumFormatEtc> e;
  EXPECT_EQ(data.EnumFormatEtc(DATADIR_SET, e), OLE_S_USEREG);
  ASSERT_EQ(data.EnumFormatEtc(DATADIR_GET, e), S_OK);
  TFormatEtcArray got;
  uint32_t fetched = 0;
  EXPECT_EQ(e->Skip(3), S_OK);
  EXPECT_EQ(e->Next(10, got, &fetched), S_OK);
  EXPECT_EQ(fetched, 3u);  // of six
  EXPECT_EQ(e->Next(10, got, &fetched), S_FALSE);
  EXPECT_EQ(fetched, 0u);
  e->Reset();
  EXPECT_EQ(e->Skip(6), S_OK);  // exactly to the end
  e->Reset();
  EXPECT_EQ(e->Skip(7), S_FALSE);
  EXPECT_EQ(e->Next(1, got), S_OK);  // the position stayed
  std::unique_ptr<TEnumFormatEtc> clone;
  EXPECT_EQ(e->Clone(clone), S_OK);
  EXPECT_EQ(clone->Next(10, got, &fetched), S_OK);
  EXPECT_EQ(fetched, 5u);
}

TEST(TreeClipboard, EditMessagesCutCopyAndPaste) {
  ShownTree s;
  Prepare(s);
  Select(s, {"B"});
  s.tree->Perform(WM_COPY);
  EXPECT_TRUE(s.tree->TreeStates().Contains(tsCopyPending));
  s.tree->Perform(WM_CUT);
  EXPECT_TRUE(s.tree->TreeStates().Contains(tsCutPending));
  s.tree->SetFocusedNode(s["E"]);
  s.tree->DefaultPasteMode = amInsertAfter;
  s.tree->Perform(WM_PASTE);
  EXPECT_EQ(TopLevel(s), "A C D E B");
}
