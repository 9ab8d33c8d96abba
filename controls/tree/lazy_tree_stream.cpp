// The tree's structure in a binary stream: a magic, the count of top-level
// records and one anchor chunk per node (base data with the children inside,
// then the owner's data). A stream from outside is not trusted: every size is
// checked against the data that encloses it, and transient states are dropped.
#include <algorithm>

#include "controls/tree/lazy_tree.h"
#include "controls/tree/update_block.h"
#include "platform/core/files.h"
#include "platform/core/scope_guard.h"

namespace {

constexpr int kCurrentVersion = 2;
constexpr uint16_t kMagic[6] = {0x2045, u'V', u'T', kCurrentVersion, u' ', 0x2046};
constexpr int32_t kAnchorChunk = 1, kBaseChunk = 2, kUserDataChunk = 4;
constexpr size_t kChunkHeaderSize = 8;
constexpr size_t kBaseBodySize = 19, kBaseBodySizeV1 = 12;
// Deeper than any real tree; keeps a crafted stream from exhausting the stack.
constexpr int kMaxDepth = 2048;

const TLazyNodeStates kNotSaved = {vsChecking, vsCutOrCopy, vsDeleting, vsOnFreeNodeCallRequired,
                                   vsHeightMeasured};
// What a loaded node takes over; selection, focus and editing belong to the
// tree that wrote the stream.
const TLazyNodeStates kLoadedStates = {vsInitialized, vsDisabled,  vsExpanded, vsHasChildren,
                                       vsVisible,     vsMultiline, vsFiltered};

[[noreturn]] void Corrupt(const char* Text, int HelpContext = kHelpStreamCorrupt) {
  throw ELazyTreeError(Text, HelpContext);
}

// Reads a chunk header that must lie before Limit; the chunk's end.
size_t ReadChunkHeader(TTreeStream& Stream, size_t Limit, int32_t& Type) {
  if (Stream.Position() + kChunkHeaderSize > Limit) Corrupt(kErrChunkTruncated);
  Type = Stream.ReadI32();
  const int32_t size = Stream.ReadI32();
  if (size < 0 || size_t(size) > Limit - Stream.Position()) Corrupt(kErrChunkTruncated);
  return Stream.Position() + size_t(size);
}

// The header's version, or an error for a foreign magic.
int ReadMagic(TTreeStream& Stream) {
  uint16_t units[6];
  for (uint16_t& u : units) {
    uint8_t b[2];
    Stream.ReadBuffer(b, 2);
    u = uint16_t(b[0] | b[1] << 8);
  }
  // Unit 4 is not compared: older writers put other things there.
  if (units[0] != kMagic[0] || units[1] != kMagic[1] || units[2] != kMagic[2] || units[5] != kMagic[5])
    Corrupt(kErrStreamFormat, kHelpStreamFormat);
  if (units[3] > kCurrentVersion) Corrupt(kErrStreamVersion, kHelpStreamVersion);
  return units[3];
}

}  // namespace

// ---------------------------------------------------------------- writing

void TBaseLazyTree::FinishChunkHeader(TTreeStream& Stream, size_t StartPos, size_t EndPos) {
  Stream.Seek(StartPos + 4);
  Stream.WriteI32(int32_t(EndPos - StartPos - kChunkHeaderSize));
  Stream.Seek(EndPos);
}

void TBaseLazyTree::WriteNode(TTreeStream& Stream, PLazyNode Node) {
  // Lazily filled trees are written completely.
  if (TreeOptions().MiscOptions().Contains(toInitOnSave)) {
    if (!Node->States.Contains(vsInitialized)) InitNode(Node);
    if (Node->States.Contains(vsHasChildren) && Node->ChildCount == 0) InitChildren(Node);
  }
  const size_t start = Stream.Position();
  Stream.WriteI32(kAnchorChunk);
  Stream.WriteI32(0);
  WriteChunks(Stream, Node);
  FinishChunkHeader(Stream, start, Stream.Position());
}

void TBaseLazyTree::WriteChunks(TTreeStream& Stream, PLazyNode Node) {
  const bool initialized = Node->States.Contains(vsInitialized);
  size_t start = Stream.Position();
  Stream.WriteI32(kBaseChunk);
  Stream.WriteI32(0);
  // The count tells the reader how many records follow, so a node whose
  // children are not written has none here.
  Stream.WriteU32(initialized ? Node->ChildCount : 0);
  Stream.WriteU32(Node->NodeHeight);
  Stream.WriteU32(uint32_t((Node->States - kNotSaved).ToBits()));
  Stream.WriteU8(Node->Align);
  Stream.WriteU8(Node->CheckState);
  Stream.WriteU8(Node->CheckType);
  Stream.WriteU32(0);
  if (initialized)
    for (PLazyNode c = Node->FirstChild; c; c = c->NextSibling) WriteNode(Stream, c);
  FinishChunkHeader(Stream, start, Stream.Position());

  start = Stream.Position();
  Stream.WriteI32(kUserDataChunk);
  Stream.WriteI32(0);
  if (OnSaveNode) OnSaveNode(this, Node, Stream);
  if (Stream.Position() == start + kChunkHeaderSize) {
    Stream.SetSize(Stream.Size() - kChunkHeaderSize);
    Stream.Seek(start);
  } else {
    FinishChunkHeader(Stream, start, Stream.Position());
  }
}

void TBaseLazyTree::SaveToStream(TTreeStream& Stream, PLazyNode Node) {
  for (uint16_t u : kMagic) {
    const uint8_t b[2] = {uint8_t(u), uint8_t(u >> 8)};
    Stream.Write(b, 2);
  }
  if (Node && Node != FRoot) {
    Stream.WriteU32(1);
    WriteNode(Stream, Node);
  } else {
    Stream.WriteU32(FRoot->ChildCount);
    for (PLazyNode c = FRoot->FirstChild; c; c = c->NextSibling) WriteNode(Stream, c);
  }
  if (OnSaveTree) OnSaveTree(this, Stream);
}

bool TBaseLazyTree::SaveToFile(const std::string& FileName, std::string& Error) {
  TTreeStream stream;
  SaveToStream(stream);
  return plat::WriteFileAtomic(FileName, stream.Bytes(), Error);
}

// ---------------------------------------------------------------- reading

void TBaseLazyTree::SkipNode(TTreeStream& Stream) {
  int32_t type = 0;
  const size_t end = ReadChunkHeader(Stream, Stream.Size(), type);
  if (type != kAnchorChunk) Corrupt(kErrAnchorMissing, kHelpAnchorMissing);
  Stream.Seek(end);
}

void TBaseLazyTree::ReadNode(TTreeStream& Stream, int Version, PLazyNode Node, size_t Limit, int Depth) {
  if (Depth > kMaxDepth) Corrupt(kErrTooDeep);
  int32_t type = 0;
  const size_t end = ReadChunkHeader(Stream, Limit, type);
  if (type != kAnchorChunk) Corrupt(kErrAnchorMissing, kHelpAnchorMissing);
  while (Stream.Position() < end) {
    const size_t chunkEnd = ReadChunkHeader(Stream, end, type);
    ReadChunk(Stream, Version, Node, type, chunkEnd, Depth);
    Stream.Seek(chunkEnd);
  }
  if (Stream.Position() != end) Corrupt(kErrDataAfterEnd);
}

bool TBaseLazyTree::ReadChunk(TTreeStream& Stream, int Version, PLazyNode Node, int ChunkType,
                              size_t ChunkEnd, int Depth) {
  switch (ChunkType) {
    case kBaseChunk: {
      const size_t bodySize = Version >= 2 ? kBaseBodySize : kBaseBodySizeV1;
      if (ChunkEnd - Stream.Position() < bodySize) Corrupt(kErrChunkTruncated);
      const uint32_t childCount = Stream.ReadU32();
      const uint32_t height = Stream.ReadU32();
      TLazyNodeStates states;
      if (Version >= 2) {
        states = TLazyNodeStates::FromBits(Stream.ReadU32());
      } else {
        // The one-byte state set of the old format: its top bit was the
        // selection, which a loaded node does not take over anyway.
        states = TLazyNodeStates::FromBits(Stream.ReadU8() & 0x7F);
        states.Include(vsVisible);
      }
      Node->States = (Node->States - kLoadedStates) + (states * kLoadedStates);
      Node->NodeHeight = uint16_t(std::min<uint32_t>(height, 0xFFFF));
      Node->TotalHeight = Node->NodeHeight;
      Node->Align = Stream.ReadU8();
      const uint8_t checkState = Stream.ReadU8();
      const uint8_t checkType = Stream.ReadU8();
      Node->CheckState = checkState <= csMixedDisabled ? checkState : uint8_t(csUncheckedNormal);
      Node->CheckType = checkType <= ctButton ? checkType : uint8_t(ctNone);
      if (Version >= 2) Stream.ReadU32();  // reserved
      // Every child needs at least its two headers and a base body.
      const size_t smallest = 2 * kChunkHeaderSize + bodySize;
      if (childCount > (ChunkEnd - Stream.Position()) / smallest) Corrupt(kErrTooManyChildren);
      for (uint32_t i = 0; i < childCount; ++i) {
        PLazyNode child = MakeNewNode();
        LinkAsLastChild(Node, child);
        ++Node->ChildCount;
        ReadNode(Stream, Version, child, ChunkEnd, Depth + 1);
      }
      return true;
    }
    case kUserDataChunk:
      if (ChunkEnd > Stream.Position() && OnLoadNode) {
        const size_t start = Stream.Position();
        OnLoadNode(this, Node, Stream);
        const bool read = Stream.Position() != start;
        Stream.Seek(ChunkEnd);
        return read;
      }
      return true;
    default:
      Stream.Seek(ChunkEnd);
      return false;
  }
}

void TBaseLazyTree::InternalAddFromStream(TTreeStream& Stream, int Version, PLazyNode Node) {
  TreeAssert(Node != FRoot, kErrRootFromStream);
  // What the node adds to its parent's height and to the visible count; the
  // stream may hide or filter it, so both are taken before and after.
  auto heightShare = [&]() -> int64_t {
    return Node->States.Contains(vsVisible) && Node->Parent->States.Contains(vsExpanded) ? Node->TotalHeight : 0;
  };
  auto shownShare = [&]() -> int64_t {
    return TNodeSums::FullyVisible(Node) ? CountVisibleChildren(Node) + (FSums.EffectivelyVisible(Node) ? 1 : 0)
                                         : 0;
  };
  const int64_t heightBefore = heightShare(), shownBefore = shownShare();
  // The sums are fixed also when the stream breaks off: what was read stays.
  plat::TScopeGuard fixSums([&] {
    std::function<void(PLazyNode)> hiddenFlags = [&](PLazyNode n) {
      for (PLazyNode c = n->FirstChild; c; c = c->NextSibling) hiddenFlags(c);
      FSums.DetermineHiddenChildrenFlag(n);
    };
    hiddenFlags(Node);
    const uint32_t oldCount = Node->TotalCount;
    TNodeSums::RecalculateTotalCount(Node);
    const uint32_t newCount = Node->TotalCount;
    Node->TotalCount = oldCount;
    TNodeSums::AdjustTotalCount(Node, int64_t(newCount) - oldCount, true);
    FSums.RecalculateTotalHeight(Node);
    AdjustTotalHeight(Node->Parent, heightShare() - heightBefore, true);
    FVisibleCount = uint32_t(int64_t(FVisibleCount) + shownShare() - shownBefore);
    if (Node->Parent != FRoot) FSums.DetermineHiddenChildrenFlag(Node->Parent);
  });
  ReadNode(Stream, Version, Node, Stream.Size(), 0);
}

void TBaseLazyTree::ReadRecords(TTreeStream& Stream, int Version, PLazyNode Target) {
  // The old format has no count: its records run to the end of the stream.
  uint32_t count = Version >= 2 ? Stream.ReadU32() : ~0u;
  const auto update = UpdateBlock(this);
  for (; Stream.Position() < Stream.Size() && count > 0; Version >= 2 ? --count : count) {
    PLazyNode node = MakeNewNode();
    InternalConnectNode(node, Target, this, amAddChildLast);
    InternalAddFromStream(Stream, Version, node);
  }
}

void TBaseLazyTree::LoadFromStream(TTreeStream& Stream) {
  if (TreeOptions().MiscOptions().Contains(toReadOnly)) return;
  Clear();
  if (Stream.Size() < Stream.Position() + 12) Corrupt(kErrStreamTooShort, kHelpStreamTooShort);
  ReadRecords(Stream, ReadMagic(Stream), FRoot);
  DoNodeCopied(nullptr);
  if (OnLoadTree) OnLoadTree(this, Stream);
}

void TBaseLazyTree::AddFromStream(TTreeStream& Stream, PLazyNode TargetNode) {
  if (!TargetNode) TargetNode = FRoot;
  ReadRecords(Stream, ReadMagic(Stream), TargetNode);
  DoNodeCopied(TargetNode == FRoot ? nullptr : TargetNode);
}

bool TBaseLazyTree::LoadFromFile(const std::string& FileName, std::string& Error) {
  std::string bytes;
  if (!plat::ReadFileBytes(FileName, bytes, Error, plat::read_limit::Table)) return false;
  TTreeStream stream(std::move(bytes));
  try {
    LoadFromStream(stream);
  } catch (const ELazyTreeError& e) {
    Error = e.what();
    return false;
  } catch (const EReadError& e) {
    Error = e.what();
    return false;
  }
  return true;
}
