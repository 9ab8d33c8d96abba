// What a new tree looks like, what every tree shares, and a tree going with
// everything it holds.
#include <gtest/gtest.h>

#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/tree/clipboard_format_registry.h"
#include "controls/tree/lazy_tree.h"
#include "controls/tree/lazy_tree_family.h"
#include "controls/tree/tree_globals.h"
#include "controls/tree/validation_worker.h"
#include "platform/core/clipboard_formats.h"
#include "platform/ui/input_sim.h"
#include "platform/ui/timer.h"
#include "tests/controls/tree/recording_link.h"

namespace {

// Turns each enumerated format into the name registered for its id, so the tests compare order as
// plain strings; name starts empty for each entry and is pushed whatever FindFormat leaves in it,
// keeping positions aligned with formats.
std::vector<std::string> Names(const TFormatEtcArray& formats) {
  std::vector<std::string> out;
  for (const TFormatEtc& f : formats) {
    std::string name;
    TClipboardFormatList::FindFormat(f.cfFormat, name);
    out.push_back(name);
  }
  return out;
}

}  // namespace

// Pins the defaults of a tree made without an owner, so a change to any constructor default shows
// up here rather than as a shift in layout or behaviour elsewhere.
TEST(LazyTreeCreation, ANewTreeHasTheDefaults) {
  TBaseLazyTree tree(nullptr);
  EXPECT_EQ(tree.Width(), 200);
  EXPECT_EQ(tree.Height(), 100);
  EXPECT_TRUE(tree.TabStop());
  EXPECT_EQ(tree.NodeDataSize(), -1);
  EXPECT_EQ(tree.TotalCount(), 0u);
  EXPECT_EQ(tree.RootNodeCount(), 0u);
  EXPECT_EQ(tree.DefaultNodeHeight(), 18u);
  EXPECT_EQ(tree.Indent(), 18u);
  EXPECT_EQ(tree.Margin(), 4);
  EXPECT_EQ(tree.TextMargin(), 4);
  // With no columns added, no column can hold the focus.
  EXPECT_EQ(tree.FocusedColumn(), NoColumn);
  EXPECT_EQ(tree.AnimationDuration(), 200u);
  EXPECT_EQ(tree.BorderStyle(), bsSingle);
  EXPECT_EQ(tree.ButtonStyle(), bsRectangle);
  EXPECT_EQ(tree.ButtonFillMode(), fmTreeColor);
  EXPECT_EQ(tree.LineStyle(), lsDotted);
  EXPECT_EQ(tree.LineMode(), lmNormal);
  EXPECT_EQ(tree.NodeAlignment(), naProportional);
  EXPECT_EQ(tree.IncrementalSearch(), isNone);
  EXPECT_EQ(tree.Alignment(), taLeftJustify);
  EXPECT_TRUE(tree.DragOperations == (TDragOperations{doCopy, doMove}));
  EXPECT_EQ(tree.DragImageKind, diComplete);
  EXPECT_EQ(tree.DragType, dtOLE);
  EXPECT_EQ(tree.DragHeight, 350);
  EXPECT_EQ(tree.DragWidth, 200);
  EXPECT_EQ(tree.SelectionBlendFactor, 128);
  EXPECT_EQ(tree.AutoExpandDelay, 1000u);
  EXPECT_EQ(tree.AutoScrollDelay, 1000u);
  EXPECT_EQ(tree.AutoScrollInterval, 1u);
  EXPECT_EQ(tree.EditDelay, 1000u);
  EXPECT_EQ(tree.IncrementalSearchTimeout, 1000u);
  EXPECT_EQ(tree.IncrementalSearchStart, ssFocusedNode);
  EXPECT_EQ(tree.DefaultPasteMode, amAddChildLast);
  EXPECT_EQ(tree.HintAnimation, hatSystemDefault);
  EXPECT_EQ(tree.ChangeDelay, 0u);
  EXPECT_TRUE(tree.EmptyListMessage().empty());
  // The default check images are the shared global list, the same pointer the next test checks.
  EXPECT_EQ(tree.CheckImages(), SystemCheckImages);
}

// Other tests have already made trees by now, and three more of two classes come and go in this
// scope, yet the count stays at 1: making and freeing trees neither repeats the shared setup nor
// undoes it.
TEST(LazyTreeCreation, TheGlobalsAreSetUpOnceForAllTrees) {
  {
    TBaseLazyTree a(nullptr), b(nullptr);
    TLazyStringTree c(nullptr);
  }
  EXPECT_EQ(TreeGlobalsCount, 1);
  // ASSERT_NE stops the loop on a null list before Count() would be called on it.
  for (TCustomImageList* list : {LightCheckImages, DarkCheckImages, LightTickImages, DarkTickImages,
                                 FlatImages, XPImages, SystemCheckImages, SystemFlatCheckImages}) {
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Count(), 25);
  }
  EXPECT_EQ(LightCheckImages->Width(), 16);
  EXPECT_NE(TreeReferenceFormat, 0);
  // Registering the known name again returns the id the tree already holds, as the platform's
  // registration does for a name it has seen.
  EXPECT_EQ(RegisterClipboardFormat("lazy tree reference"), TreeReferenceFormat);
  TCustomImageList* missing = nullptr;
  // A missing resource must throw EAssertionFailed naming the resource in quotes; FAIL() catches
  // the case where no exception comes at all.
  try {
    FillImageListFromResource(missing, "LT_NOWHERE", true);
    FAIL();
  } catch (const EAssertionFailed& e) {
    EXPECT_STREQ(e.what(), "Internal image \"LT_NOWHERE\" is missing or corrupt.");
  }
}

// Formats are listed per tree class: the base class offers only its own data format, while the
// string tree class puts its text formats after that inherited one, in the priority order checked
// below.
TEST(LazyTreeCreation, ClipboardFormatsByTreeClassAndPriority) {
  TBaseLazyTree base(nullptr);
  TLazyStringTree strings(nullptr);
  TFormatEtcArray formats;
  TClipboardFormatList::EnumerateFormats(base.TreeClass(), formats);
  EXPECT_EQ(Names(formats), (std::vector<std::string>{"Lazy Tree Data"}));
  TClipboardFormatList::EnumerateFormats(strings.TreeClass(), formats);
  EXPECT_EQ(Names(formats),
            (std::vector<std::string>{"Lazy Tree Data", "HTML Format", "Rich Text Format Without Objects",
                                      "Rich Text Format", "CSV", "Unicode text", "Plain text"}));
  // Positions tie names to platform ids: the sixth entry is the standard Unicode text format and
  // the last is plain text.
  EXPECT_EQ(formats[5].cfFormat, CF_UNICODETEXT);
  EXPECT_EQ(formats.back().cfFormat, CF_TEXT);

  // Add returns the new entry's index, or -1 when the name is not a format of that tree's class:
  // "CSV" belongs to the string tree class, so the base tree refuses it, and "Nothing" is known to
  // neither.
  EXPECT_EQ(strings.ClipboardFormats().Add("CSV"), 0);
  EXPECT_EQ(strings.ClipboardFormats().Add("Nothing"), -1);
  EXPECT_EQ(base.ClipboardFormats().Add("CSV"), -1);
  // Passing the tree's own list narrows the enumeration to the formats that list holds.
  TClipboardFormatList::EnumerateFormats(strings.TreeClass(), formats, &strings.ClipboardFormats());
  EXPECT_EQ(Names(formats), (std::vector<std::string>{"CSV"}));

  uint16_t fmt = 0;
  // Lookup by name ignores case, writes the id into fmt and returns the class that registered the
  // format; an unknown name gives nullptr.
  EXPECT_EQ(TClipboardFormatList::FindFormat("html format", fmt), &kCustomLazyStringTreeClass);
  EXPECT_EQ(fmt, HtmlClipboardFormat);
  EXPECT_EQ(TClipboardFormatList::FindFormat("no such format"), nullptr);
}

// A child node leads back to its tree; a null node throws rather than giving null.
TEST(LazyTreeCreation, OwnerTreeOfANode) {
  TBaseLazyTree tree(nullptr);
  tree.SetRootNodeCount(1);
  PLazyNode n = tree.GetFirst();
  tree.SetChildCount(n, 1);
  EXPECT_EQ(OwnerTreeOfNode(tree.GetFirstChild(n)), &tree);
  EXPECT_THROW(OwnerTreeOfNode(nullptr), EAssertionFailed);
}

TEST(LazyTreeDestruction, NodesTimersAndAnOpenEditorGoInOrder) {
  plat::FakeTimers clock;  // the change timer never ticks before the tree goes
  std::vector<std::string> log;
  tree_test::RecordingLink link(log);
  int changes = 0, freed = 0, cancelled = 0;
  {
    TBaseLazyTree tree(nullptr);
    tree.OnFreeNode = [&](TBaseLazyTree*, PLazyNode) { ++freed; };
    tree.OnStructureChange = [&](TBaseLazyTree*, PLazyNode, TChangeReason) { ++changes; };
    tree.OnEditCancelled = [&](TBaseLazyTree*, TColumnIndex) {
      log.push_back("cancelled event");
      ++cancelled;
    };
    tree.OnCreateEditor = [&](TBaseLazyTree*, PLazyNode, TColumnIndex, ILTEditLink*& l) { l = &link; };
    tree.SetRootNodeCount(3);
    tree.SetChildCount(tree.GetFirst(), 2);
    tree.TreeOptions().SetMiscOptions(tree.TreeOptions().MiscOptions() + TLTMiscOptions{toEditable});
    // Editing starts only because toEditable is set and OnCreateEditor hands over the link; refs
    // at 1 shows the tree holds one reference while the editor is open.
    ASSERT_TRUE(tree.EditNode(tree.GetFirst(), NoColumn));
    EXPECT_EQ(link.refs, 1u);
    // With a change delay, the structure change from DeleteNode waits on timer 6 instead of
    // firing; changes is reset first so only that deferred report could be counted.
    tree.ChangeDelay = 100;
    changes = 0;
    tree.DeleteNode(tree.GetLast(nullptr));
    EXPECT_TRUE(tree.TimerActive(6));
    for (PLazyNode n = tree.GetFirst(); n; n = tree.GetNext(n)) {
    }
    // Read-only is set just before the tree goes, and the log cleared, so only what destruction
    // does is compared below.
    tree.TreeOptions().SetMiscOptions(tree.TreeOptions().MiscOptions() + TLTMiscOptions{toReadOnly});
    log.clear();
  }
  // The editor was cancelled before the nodes went, and let go once.
  EXPECT_EQ(log, (std::vector<std::string>{"cancel", "cancelled event"}));
  EXPECT_EQ(link.refs, 0u);
  EXPECT_EQ(cancelled, 1);
  // Three roots and two children make 5: DeleteNode frees one, destruction the other four.
  EXPECT_EQ(freed, 5);    // every node, read-only or not
  EXPECT_EQ(changes, 0);  // the pending change died with the tree
}

// The worker is shared by reference count: each tree adds one, the first creates it, and the last
// to go deletes it, leaving Instance() null.
TEST(LazyTreeDestruction, TheLastTreeEndsTheWorker) {
  // No other tree may be alive here, or the worker would already exist.
  ASSERT_EQ(TWorkerThread::Instance(), nullptr);
  auto first = std::make_unique<TBaseLazyTree>(nullptr);
  auto second = std::make_unique<TBaseLazyTree>(nullptr);
  ASSERT_NE(TWorkerThread::Instance(), nullptr);
  EXPECT_EQ(TWorkerThread::Instance()->RefCount(), 2u);
  // The tree is destroyed with work still queued; the worker stays and only its count drops by
  // one.
  second->SetRootNodeCount(4001);  // queued to the worker, then destroyed at once
  second.reset();
  ASSERT_NE(TWorkerThread::Instance(), nullptr);
  EXPECT_EQ(TWorkerThread::Instance()->RefCount(), 1u);
  first.reset();
  EXPECT_EQ(TWorkerThread::Instance(), nullptr);
}

// A tree made inside a window already on the screen: its parent's showing
// sizes it at once, before the derived classes exist. It keeps its own
// class's options and gets its window from the options it was made with.
TEST(LazyTreeCreation, ATreeMadeInAShownWindowIsWholeWithItsOwnOptions) {
  // The host is shown and exposed before any tree is made, so every tree is constructed inside a
  // parent that is already showing.
  TWinControl host(nullptr, new QWidget);
  host.Handle()->resize(320, 240);
  host.Handle()->show();
  ASSERT_TRUE(WaitExposed(&host));
  struct Case {
    const char* name;
    // ownOptions checks that the options object has the class's own options type; the base case
    // accepts any.
    std::function<TBaseLazyTree*()> make;
    std::function<bool(TCustomLazyTreeOptions&)> ownOptions;
  };
  const Case cases[] = {
      {"base", [&] { return new TBaseLazyTree(&host); }, [](TCustomLazyTreeOptions&) { return true; }},
      {"string", [&] { return new TLazyStringTree(&host); },
       [](TCustomLazyTreeOptions& o) { return dynamic_cast<TStringTreeOptions*>(&o) != nullptr; }},
      {"draw", [&] { return new TLazyDrawTree(&host); },
       [](TCustomLazyTreeOptions& o) { return dynamic_cast<TLazyTreeOptions*>(&o) != nullptr; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The unique_ptr deletes each tree at the end of its pass, so the next case starts with an
    // empty host.
    std::unique_ptr<TBaseLazyTree> tree(c.make());
    EXPECT_TRUE(tree->Showing());
    EXPECT_EQ(tree->Width(), 200);
    EXPECT_EQ(tree->Height(), 100);
    EXPECT_TRUE(c.ownOptions(tree->TreeOptions()));
    // Masking with both scroll-bar bits and comparing to both fails if either is missing.
    EXPECT_EQ(tree->CreateParams().Style & (WS_HSCROLL | WS_VSCROLL), unsigned(WS_HSCROLL | WS_VSCROLL));
    tree->SetRootNodeCount(20);
    // Twenty rows at the default 18 pixels make 360, beyond the 100-pixel height; WaitUntil allows
    // for the bar appearing after the call returns.
    EXPECT_TRUE(WaitUntil([&] { return tree->VertScrollBar().Visible; }));
  }
}
