// The tree's structure written to a stream and read back, and streams from
// outside that lie about their sizes.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "controls/tree/lazy_string_tree.h"
#include "controls/tree/lazy_tree.h"
#include "platform/core/files.h"
#include "tests/controls/tree/tree_check.h"
#include "tests/support/temp_dir.h"

using tree_test::ExpectConsistent;

namespace {

class StreamTree : public TBaseLazyTree {
 public:
  StreamTree() : TBaseLazyTree(nullptr) { SetNodeDataSize(int(sizeof(int))); }
  // Each node carries a number, saved and loaded through the node events.
  void CarryLabels() {
    OnSaveNode = [](TBaseLazyTree* t, PLazyNode n, TTreeStream& s) {
      if (const int v = *t->GetNodeData<int>(n)) s.WriteI32(v);
    };
    OnLoadNode = [](TBaseLazyTree* t, PLazyNode n, TTreeStream& s) { *t->GetNodeData<int>(n) = s.ReadI32(); };
  }
  PLazyNode Add(PLazyNode parent, int label) {
    PLazyNode n = AddChild(parent);
    *GetNodeData<int>(n) = label;
    return n;
  }
  int Label(PLazyNode n) { return *GetNodeData<int>(n); }
  // Labels in walk order, children in brackets.
  std::string Shape(PLazyNode parent = nullptr) {
    std::string out;
    for (PLazyNode c = (parent ? parent : RootNode())->FirstChild; c; c = c->NextSibling) {
      if (!out.empty()) out += ' ';
      out += std::to_string(Label(c));
      if (c->FirstChild) out += "(" + Shape(c) + ")";
    }
    return out;
  }
};

std::string Magic(uint16_t version, uint16_t unit4 = 0x20) {
  const uint16_t units[6] = {0x2045, 'V', 'T', version, unit4, 0x2046};
  std::string s;
  for (uint16_t u : units) s += {char(u & 0xFF), char(u >> 8)};
  return s;
}

std::string U32(uint32_t v) { return {char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }

std::string Chunk(int32_t type, const std::string& body) {
  return U32(uint32_t(type)) + U32(uint32_t(body.size())) + body;
}

// A version 2 node record: base body, then its children's records inside the base chunk.
std::string Record(uint32_t states, const std::string& children = {}, uint32_t childCount = 0) {
  const std::string body = U32(childCount) + U32(18) + U32(states) + std::string{0, 0, 0} + U32(0);
  return Chunk(1, Chunk(2, body + children));
}

constexpr uint32_t Bit(TLazyNodeState s) { return 1u << unsigned(s); }
const uint32_t kPlain = Bit(vsInitialized) | Bit(vsVisible);

void ExpectLoadError(StreamTree& t, const std::string& bytes, const char* text, int context) {
  TTreeStream s(bytes);
  try {
    t.LoadFromStream(s);
    ADD_FAILURE() << "no error for " << text;
  } catch (const ELazyTreeError& e) {
    EXPECT_STREQ(e.what(), text);
    EXPECT_EQ(e.HelpContext, context);
  }
  ExpectConsistent(t);
  EXPECT_EQ(t.UpdateCount(), 0u);
}

TEST(LazyTreeStream, EmptyTreeIsSixteenBytesAndLoadsBackEmpty) {
  StreamTree t;
  TTreeStream s;
  t.SaveToStream(s);
  EXPECT_EQ(s.Bytes(), Magic(2) + U32(0));
  EXPECT_EQ(s.Bytes().substr(0, 12), std::string("\x45\x20\x56\x00\x54\x00\x02\x00\x20\x00\x46\x20", 12));

  StreamTree u;
  u.Add(nullptr, 9);
  s.Seek(0);
  u.LoadFromStream(s);
  EXPECT_EQ(u.RootNodeCount(), 0u);
  ExpectConsistent(u);
}

TEST(LazyTreeStream, TreeComesBackWithItsShapeStatesAndData) {
  StreamTree t;
  t.CarryLabels();
  PLazyNode a = t.Add(nullptr, 1);
  t.Add(a, 11);
  PLazyNode a2 = t.Add(a, 12);
  t.Add(a2, 121);
  PLazyNode b = t.Add(nullptr, 2);
  t.Add(b, 21);
  t.SetExpanded(a, true);
  t.SetCheckType(b, ctCheckBox);
  t.SetCheckState(b, csCheckedNormal);
  t.SetNodeHeight(a2, 30);
  bool treeSaved = false;
  t.OnSaveTree = [&](TBaseLazyTree*, TTreeStream& s) {
    treeSaved = true;
    s.WriteU32(0xC0FFEE);
  };
  TTreeStream s;
  t.SaveToStream(s);
  EXPECT_TRUE(treeSaved);

  StreamTree u;
  u.CarryLabels();
  uint32_t trailer = 0;
  std::vector<PLazyNode> copied;
  u.OnLoadTree = [&](TBaseLazyTree*, TTreeStream& st) { trailer = st.ReadU32(); };
  u.OnNodeCopied = [&](TBaseLazyTree*, PLazyNode n) { copied.push_back(n); };
  s.Seek(0);
  u.LoadFromStream(s);
  EXPECT_EQ(u.Shape(), "1(11 12(121)) 2(21)");
  EXPECT_EQ(trailer, 0xC0FFEEu);
  EXPECT_EQ(copied, std::vector<PLazyNode>{nullptr});
  PLazyNode ua = u.GetFirstNoInit(), ub = ua->NextSibling;
  EXPECT_TRUE(u.GetExpanded(ua));
  EXPECT_FALSE(u.GetExpanded(ub));
  EXPECT_EQ(u.GetCheckState(ub), csCheckedNormal);
  EXPECT_EQ(u.GetCheckType(ub), ctCheckBox);
  EXPECT_EQ(ua->FirstChild->NextSibling->NodeHeight, 30);
  EXPECT_EQ(u.VisibleCount(), t.VisibleCount());
  ExpectConsistent(u);

  // Added below a node: the stored nodes become its last children.
  s.Seek(0);
  copied.clear();
  trailer = 0;
  u.AddFromStream(s, ub);
  EXPECT_EQ(u.Shape(), "1(11 12(121)) 2(21 1(11 12(121)) 2(21))");
  EXPECT_EQ(copied, std::vector<PLazyNode>{ub});
  EXPECT_EQ(trailer, 0u);
  ExpectConsistent(u);
}

// A hidden top node adds no height and a filtered one only its children's:
// the loaded tree's sums are those of its nodes, below a collapsed node too.
TEST(LazyTreeStream, HiddenAndFilteredNodesKeepTheSumsAfterALoad) {
  StreamTree t;
  PLazyNode hidden = t.Add(nullptr, 1);
  PLazyNode filtered = t.Add(nullptr, 2);
  t.Add(filtered, 21);
  t.Add(filtered, 22);
  t.Add(nullptr, 3);
  PLazyNode collapsed = t.Add(nullptr, 4);
  t.Add(t.Add(collapsed, 41), 411);
  t.SetVisible(hidden, false);
  t.SetFiltered(filtered, true);
  t.SetExpanded(filtered, true);
  t.SetVisible(collapsed->FirstChild, false);
  ExpectConsistent(t);
  TTreeStream s;
  t.SaveToStream(s);

  StreamTree u;
  s.Seek(0);
  u.LoadFromStream(s);
  ExpectConsistent(u);
  // 21, 22, 3 and 4 are shown: the node heights give 4 x 18
  EXPECT_EQ(u.VisibleCount(), 4u);
  EXPECT_EQ(u.RootNode()->TotalHeight - u.RootNode()->NodeHeight, 4u * 18u);
  EXPECT_EQ(u.VisibleCount(), t.VisibleCount());
  // added below the collapsed node nothing more is shown
  s.Seek(0);
  u.AddFromStream(s, u.RootNode()->LastChild);
  ExpectConsistent(u);
  EXPECT_EQ(u.VisibleCount(), 4u);
  s.Seek(0);
  u.AddFromStream(s, nullptr);
  ExpectConsistent(u);
  EXPECT_EQ(u.VisibleCount(), 8u);
}

TEST(LazyTreeStream, SubtreeUserDataAndUninitialisedNodes) {
  StreamTree t;
  t.CarryLabels();
  PLazyNode a = t.Add(nullptr, 1);
  t.Add(a, 11);
  t.Add(nullptr, 2);
  TTreeStream one;
  t.SaveToStream(one, a);
  EXPECT_EQ(one.Bytes().substr(12, 4), U32(1));
  StreamTree u;
  u.CarryLabels();
  one.Seek(0);
  u.LoadFromStream(one);
  EXPECT_EQ(u.Shape(), "1(11)");

  // A node whose handler writes nothing has no data chunk; a node that was
  // never initialised goes without its children, flag or not.
  StreamTree v;
  TLTMiscOptions misc = v.TreeOptions().MiscOptions();
  misc.Exclude(toInitOnSave);
  v.TreeOptions().SetMiscOptions(misc);
  v.SetRootNodeCount(1);
  PLazyNode lazy = v.GetFirstNoInit();
  v.SetChildCount(lazy, 2);
  // Child records made before the owner described the node.
  lazy->States.Exclude(vsInitialized);
  ASSERT_FALSE(lazy->States.Contains(vsInitialized));
  v.CarryLabels();
  TTreeStream s;
  v.SaveToStream(s);
  ASSERT_EQ(s.Size(), 16u + 8 + 8 + 19);
  EXPECT_EQ(s.Bytes().substr(16, 4), U32(1));
  EXPECT_EQ(s.Bytes().substr(24, 12), U32(2) + U32(19) + U32(0));
  StreamTree w;
  s.Seek(0);
  w.LoadFromStream(s);
  EXPECT_EQ(w.RootNodeCount(), 1u);
  EXPECT_EQ(w.GetFirstNoInit()->ChildCount, 0u);
  ExpectConsistent(w);
}

TEST(LazyTreeStream, OlderAndVariantHeadersLoad) {
  // Version 1: no count, a 12-byte base body, records to the end of the stream;
  // the top bit of its one-byte states was the selection.
  auto v1 = [](uint8_t states) {
    return Chunk(1, Chunk(2, U32(0) + U32(18) + std::string{char(states), 0, 0, 0}));
  };
  StreamTree t;
  TTreeStream s(Magic(1) + v1(1) + v1(0x81) + v1(1));
  t.LoadFromStream(s);
  EXPECT_EQ(t.RootNodeCount(), 3u);
  EXPECT_EQ(t.VisibleCount(), 3u);
  EXPECT_EQ(t.SelectedCount(), 0u);
  ExpectConsistent(t);

  TTreeStream other(Magic(2, 'x') + U32(1) + Record(kPlain));
  t.LoadFromStream(other);
  EXPECT_EQ(t.RootNodeCount(), 1u);
  // Unknown chunks are skipped.
  TTreeStream extra(
      Magic(2) + U32(1) +
      Chunk(1, Chunk(2, U32(0) + U32(18) + U32(kPlain) + std::string(7, '\0')) + Chunk(9, "zz")));
  t.LoadFromStream(extra);
  EXPECT_EQ(t.RootNodeCount(), 1u);
}

TEST(LazyTreeStream, DamagedHeadersAreReported) {
  StreamTree t;
  ExpectLoadError(t, Magic(2).substr(0, 11), "Unable to load tree structure, not enough data available.",
                  2004);
  std::string wrong = Magic(2);
  wrong[2] = 'W';
  ExpectLoadError(t, wrong + U32(0), "Unable to load tree structure, the format is wrong.", 2002);
  ExpectLoadError(t, Magic(3) + U32(0), "Unable to load tree structure, the version is unknown.", 2003);
  ExpectLoadError(t, Magic(2) + U32(1) + Chunk(2, std::string(19, '\0')),
                  "Stream data corrupt. A node's anchor chunk is missing.", 2005);
  TTreeStream shortAdd(Magic(2).substr(0, 6));
  EXPECT_THROW(t.AddFromStream(shortAdd, nullptr), EReadError);
}

TEST(LazyTreeStream, StreamsFromOutsideAreBounded) {
  StreamTree t;
  // A first node whole, then one claiming four thousand million children.
  const std::string liar = Record(kPlain | Bit(vsHasChildren), Record(kPlain), 4000000000u);
  ExpectLoadError(t, Magic(2) + U32(2) + Record(kPlain) + liar,
                  "Stream data corrupt. A node claims more children than its data holds.", 2006);
  EXPECT_EQ(t.RootNodeCount(), 2u);  // what was read before stays
  EXPECT_EQ(t.GetFirstNoInit()->NextSibling->ChildCount, 0u);

  // A chunk larger than what encloses it, and a record cut short.
  std::string oversized = Record(kPlain);
  oversized.replace(4, 4, U32(1000));
  ExpectLoadError(t, Magic(2) + U32(1) + oversized,
                  "Stream data corrupt. A chunk runs past the end of its data.", 2006);
  const std::string whole = Record(kPlain);
  ExpectLoadError(t, Magic(2) + U32(1) + whole.substr(0, whole.size() - 3),
                  "Stream data corrupt. A chunk runs past the end of its data.", 2006);
  std::string negative = Record(kPlain);
  negative.replace(12, 4, U32(0xFFFFFFF0u));
  ExpectLoadError(t, Magic(2) + U32(1) + negative,
                  "Stream data corrupt. A chunk runs past the end of its data.", 2006);

  // Nesting deeper than any real tree.
  std::string deep = Record(kPlain);
  for (int i = 0; i < 3000; ++i) deep = Record(kPlain | Bit(vsHasChildren), deep, 1);
  ExpectLoadError(t, Magic(2) + U32(1) + deep, "Stream data corrupt. The nodes are nested too deeply.", 2006);

  // Selection, and the states of the writer's operations, are not taken over.
  TLTSelectionOptions so = t.TreeOptions().SelectionOptions();
  so.Include(toMultiSelect);
  t.TreeOptions().SetSelectionOptions(so);
  TTreeStream sel(Magic(2) + U32(2) + Record(kPlain | Bit(vsSelected) | Bit(vsDeleting) | Bit(vsToggling)) +
                  Record(kPlain | Bit(vsSelected) | 0x80000000u));
  t.LoadFromStream(sel);
  EXPECT_EQ(t.SelectedCount(), 0u);
  for (PLazyNode n = t.GetFirstNoInit(); n; n = t.GetNextNoInit(n))
    EXPECT_EQ(n->States - TLazyNodeStates{vsAllChildrenHidden}, (TLazyNodeStates{vsInitialized, vsVisible}));
  ExpectConsistent(t);
}

TEST(LazyTreeStream, FileRoundTripAndDamagedFile) {
  TempDir dir;
  StreamTree t;
  t.CarryLabels();
  t.Add(t.Add(nullptr, 5), 55);
  std::string error;
  ASSERT_TRUE(t.SaveToFile((dir / "tree.bin").string(), error)) << error;
  StreamTree u;
  u.CarryLabels();
  ASSERT_TRUE(u.LoadFromFile((dir / "tree.bin").string(), error)) << error;
  EXPECT_EQ(u.Shape(), "5(55)");
  EXPECT_FALSE(u.LoadFromFile((dir / "missing.bin").string(), error));
  EXPECT_FALSE(error.empty());
  std::string werr;
  ASSERT_TRUE(plat::WriteFileAtomic(dir / "bad.bin", "garbage garbage", werr));
  EXPECT_FALSE(u.LoadFromFile((dir / "bad.bin").string(), error));
  EXPECT_EQ(error, "Unable to load tree structure, the format is wrong.");
}

// A string tree whose texts live in a map, as an application keeps them.
struct CaptionTree {
  TLazyStringTree tree{nullptr};
  std::map<PLazyNode, std::string> texts;
  int newTexts = 0;
  CaptionTree() {
    tree.OnGetText = [this](TBaseLazyTree*, PLazyNode n, TColumnIndex, TVSTTextType, std::string& text) {
      text = texts[n];
    };
    tree.OnNewText = [this](TBaseLazyTree*, PLazyNode n, TColumnIndex column, const std::string& text) {
      EXPECT_EQ(column, tree.MainColumn());
      texts[n] = text;
      ++newTexts;
    };
  }
  PLazyNode Add(PLazyNode parent, const std::string& text) {
    PLazyNode n = tree.AddChild(parent);
    texts[n] = text;
    return n;
  }
  // Texts in walk order.
  std::vector<std::string> Walk() {
    std::vector<std::string> out;
    for (PLazyNode n = tree.GetFirst(); n; n = tree.GetNext(n)) out.push_back(texts[n]);
    return out;
  }
};

TEST(LazyTreeStream, StringTreeCarriesTheMainColumnTextAsCaptionChunk) {
  CaptionTree t;
  PLazyNode a = t.Add(nullptr,
                      "\xC3\x9C"
                      "ber \xF0\x9D\x84\x9E");  // "Über" and a surrogate pair
  t.Add(a, "c");
  t.Add(nullptr, "");
  TTreeStream s;
  t.tree.SaveToStream(s);
  // "c": two bytes for its one code unit, after the node's base chunk.
  EXPECT_NE(s.Bytes().find(Chunk(3, std::string("c\0", 2))), std::string::npos);
  EXPECT_NE(s.Bytes().find(Chunk(3, std::string("\xDC\0b\0e\0r\0 \0\x34\xD8\x1E\xDD", 14))),
            std::string::npos);

  CaptionTree u;
  s.Seek(0);
  u.tree.LoadFromStream(s);
  ExpectConsistent(u.tree);
  EXPECT_EQ(u.Walk(), t.Walk());
  EXPECT_EQ(u.newTexts, 2);  // the empty text wrote no chunk

  // Without toSaveCaptions the stream is the base tree's.
  t.tree.StringTreeOptions().SetStringOptions({});
  TTreeStream plain;
  t.tree.SaveToStream(plain);
  EXPECT_EQ(plain.Bytes().find(Chunk(3, std::string("c\0", 2))), std::string::npos);
  EXPECT_EQ(plain.Bytes().size(), s.Bytes().size() - (8 + 14) - (8 + 2));
  CaptionTree w;
  plain.Seek(0);
  w.tree.LoadFromStream(plain);
  EXPECT_EQ(w.Walk(), (std::vector<std::string>{"", "", ""}));
  EXPECT_EQ(w.newTexts, 0);
}

TEST(LazyTreeStream, CaptionChunksFromOutside) {
  const std::string base = Chunk(2, U32(0) + U32(18) + U32(kPlain) + std::string{0, 0, 0} + U32(0));
  // An odd last byte is dropped; an empty chunk still sets an empty text.
  const std::string bytes = Magic(2) + U32(2) + Chunk(1, base + Chunk(3, std::string("A\0B\0X", 5))) +
                            Chunk(1, base + Chunk(3, ""));
  CaptionTree t;
  TTreeStream s(bytes);
  t.tree.LoadFromStream(s);
  ExpectConsistent(t.tree);
  EXPECT_EQ(t.Walk(), (std::vector<std::string>{"AB", ""}));
  EXPECT_EQ(t.newTexts, 2);
  // The base tree skips the chunk it does not know.
  StreamTree b;
  TTreeStream again(bytes);
  b.LoadFromStream(again);
  EXPECT_EQ(b.RootNodeCount(), 2u);
}

}  // namespace
