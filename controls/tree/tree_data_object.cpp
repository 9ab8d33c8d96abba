/*
 * Builds the data object a tree gives to the clipboard or a drag, the enumerator of its formats,
 * and the mapping between clipboard formats and the MIME types the window system carries. A data
 * object answers GetData from media stored through SetData first and otherwise asks its owner tree
 * to render. ToDragData turns every offered format into converted bytes by MIME type, and
 * FromDragData does the reverse into an ownerless object that holds only stored media. The
 * tree-reference format names the owner by process id, address and a serial kept in a process-wide
 * map, so a receiver in the same process finds the tree only while it lives.
 */
#include "controls/tree/tree_data_object.h"

#include <unistd.h>

#include <cstring>

#include "controls/tree/lazy_tree.h"
#include "controls/tree/tree_export.h"
#include "controls/tree/tree_globals.h"
#include "platform/core/clipboard_formats.h"
#include "platform/core/text_file.h"

namespace {

struct TLiveTrees {
  std::map<const TBaseLazyTree*, uint64_t> serials;
  // Serials start at 1, so 0 never matches a live tree's serial.
  uint64_t next = 1;
};

// Never destroyed: a tree destroyed during the program's exit still leaves it.
TLiveTrees& LiveTrees() {
  static auto* trees = new TLiveTrees;
  return *trees;
}

void PutU64(std::string& out, uint64_t v) {
  // Little-endian, which GetU64 reads back by building from the highest byte down.
  for (int i = 0; i < 8; ++i) out.push_back(char((v >> (8 * i)) & 0xFF));
}

uint64_t GetU64(const std::string& in, size_t at) {
  uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = v << 8 | uint8_t(in[at + size_t(i)]);
  return v;
}

// A block without its terminating NUL (of Width bytes).
std::string WithoutNul(std::string s, size_t Width) {
  // Removes one terminator of Width zero bytes only when the block ends with one: "ab\0\0" with
  // Width 2 gives "ab", and "ab" stays as it is.
  if (s.size() >= Width && s.compare(s.size() - Width, Width, std::string(Width, '\0')) == 0)
    s.resize(s.size() - Width);
  return s;
}

}  // namespace

// Registering a tree again gives it a new serial, which outdates blocks made before.
void RegisterLiveTree(const TBaseLazyTree* Tree) { LiveTrees().serials[Tree] = LiveTrees().next++; }
void UnregisterLiveTree(const TBaseLazyTree* Tree) { LiveTrees().serials.erase(Tree); }

// 20 bytes: the process id as 4 bytes in native order, then the address and the serial as 8 bytes
// each; an unregistered tree gets serial 0.
std::string TreeReferenceBlock(const TBaseLazyTree* Tree) {
  std::string out;
  const uint32_t pid = uint32_t(getpid());
  out.append(reinterpret_cast<const char*>(&pid), 4);
  PutU64(out, uint64_t(reinterpret_cast<uintptr_t>(Tree)));
  auto it = LiveTrees().serials.find(Tree);
  PutU64(out, it == LiveTrees().serials.end() ? 0 : it->second);
  return out;
}

TBaseLazyTree* TreeFromReferenceBlock(const std::string& Block) {
  // Rejects short blocks, blocks of other processes, and a tree that is gone or whose address now
  // holds a tree with another serial.
  if (Block.size() < 20) return nullptr;
  uint32_t pid = 0;
  std::memcpy(&pid, Block.data(), 4);
  if (pid != uint32_t(getpid())) return nullptr;
  const auto* tree = reinterpret_cast<const TBaseLazyTree*>(uintptr_t(GetU64(Block, 4)));
  auto it = LiveTrees().serials.find(tree);
  if (it == LiveTrees().serials.end() || it->second != GetU64(Block, 12)) return nullptr;
  return const_cast<TBaseLazyTree*>(tree);
}

bool SameFormatEtc(const TFormatEtc& A, const TFormatEtc& B) {
  // tymed is compared as bit sets: any shared medium bit is enough.
  return A.cfFormat == B.cfFormat && A.ptd == B.ptd && A.dwAspect == B.dwAspect && A.lindex == B.lindex &&
         (A.tymed & B.tymed) != 0;
}

std::string MimeOfFormat(uint16_t Format) {
  // Checked first, so format 0 never matches one of the tree formats below even when one of them
  // is 0.
  if (Format == 0) return {};
  if (Format == TreeDataFormat) return kMimeTreeData;
  if (Format == TreeReferenceFormat) return kMimeTreeReference;
  if (Format == HtmlClipboardFormat) return plat::kMimeHTML;
  if (Format == RtfClipboardFormat) return plat::kMimeRTF;
  if (Format == CsvClipboardFormat) return "text/csv";
  if (Format == CF_UNICODETEXT) return plat::kMimeText;
  // Formats an application registers under a MIME name travel as such.
  std::string name;
  // e.g. a format registered under the name "text/x-foo" travels as that type; a name without a
  // slash gives none.
  if (GetClipboardFormatName(Format, name) && name.find('/') != std::string::npos) return name;
  return {};
}

uint16_t FormatOfMime(const std::string& Mime) {
  if (Mime == kMimeTreeData) return TreeDataFormat;
  if (Mime == kMimeTreeReference) return TreeReferenceFormat;
  if (Mime == plat::kMimeHTML) return HtmlClipboardFormat;
  if (Mime == plat::kMimeRTF) return RtfClipboardFormat;
  if (Mime == "text/csv") return CsvClipboardFormat;
  if (Mime == plat::kMimeText) return CF_UNICODETEXT;
  // An unknown MIME type with a slash is registered as a clipboard format of that name; anything
  // else gives 0.
  return Mime.find('/') != std::string::npos ? RegisterClipboardFormat(Mime) : 0;
}

// ---------------------------------------------------------------- the format enumerator

HRESULT TEnumFormatEtc::Next(uint32_t celt, TFormatEtcArray& elt, uint32_t* pceltFetched) {
  // e.g. with 5 formats, position 3 and celt 4, two entries are given and the position becomes 5;
  // elt is replaced, not appended to.
  const size_t count = std::min<size_t>(celt, FFormatEtcArray.size() - FCurrentIndex);
  elt.assign(FFormatEtcArray.begin() + std::ptrdiff_t(FCurrentIndex),
             FFormatEtcArray.begin() + std::ptrdiff_t(FCurrentIndex + count));
  FCurrentIndex += count;
  if (pceltFetched) *pceltFetched = uint32_t(count);
  return count > 0 ? S_OK : S_FALSE;
}

HRESULT TEnumFormatEtc::Skip(uint32_t celt) {
  // A skip past the end leaves the position where it was.
  if (FCurrentIndex + celt > FFormatEtcArray.size()) return S_FALSE;
  FCurrentIndex += celt;
  return S_OK;
}

HRESULT TEnumFormatEtc::Reset() {
  FCurrentIndex = 0;
  return S_OK;
}

HRESULT TEnumFormatEtc::Clone(std::unique_ptr<TEnumFormatEtc>& Enum) const {
  Enum.reset();
  try {
    // The copy has no tree and starts at the same position; if making it throws, Enum stays empty
    // and E_FAIL is returned.
    Enum = std::make_unique<TEnumFormatEtc>(nullptr, FFormatEtcArray);
    Enum->FCurrentIndex = FCurrentIndex;
    return S_OK;
  } catch (...) {
    return E_FAIL;
  }
}

// ---------------------------------------------------------------- the data object

TLTDataObject::TLTDataObject(TBaseLazyTree* AOwner, bool ForClipboard)
    : FOwner(AOwner), FForClipboard(ForClipboard) {
  // Without an owner the list starts empty and grows only through SetData.
  if (FOwner) FOwner->GetNativeClipboardFormats(FFormatEtcArray);
}

TLTDataObject::~TLTDataObject() {
  // Replacing the clipboard's content ends the owner's pending cut or copy.
  if (FForClipboard && FOwner && !FOwner->TreeStates().Contains(tsClipboardFlushing))
    FOwner->CancelCutOrCopy();
}

int TLTDataObject::IndexOfFormatEtc(const TFormatEtc& FormatEtc) const {
  for (size_t i = 0; i < FFormatEtcArray.size(); ++i)
    if (SameFormatEtc(FFormatEtcArray[i], FormatEtc)) return int(i);
  return -1;
}

HRESULT TLTDataObject::QueryGetData(const TFormatEtc& FormatEtc) const {
  HRESULT result = DV_E_CLIPFORMAT;
  for (const TFormatEtc& f : FFormatEtcArray) {
    // For the requested format the error kept is that of the last entry of that format, preferring
    // an index mismatch over aspect over medium; DV_E_CLIPFORMAT means no entry has the format.
    if (f.cfFormat != FormatEtc.cfFormat) continue;
    if ((f.tymed & FormatEtc.tymed) && f.dwAspect == FormatEtc.dwAspect && f.lindex == FormatEtc.lindex)
      return S_OK;
    if (f.lindex != FormatEtc.lindex) result = DV_E_LINDEX;
    else if (f.dwAspect != FormatEtc.dwAspect) result = DV_E_DVASPECT;
    else result = DV_E_TYMED;
  }
  return result;
}

HRESULT TLTDataObject::GetData(const TFormatEtc& FormatEtcIn, TStgMedium& Medium) {
  Medium = {};
  try {
    // The reference is given by any owned object even when its format is not in the list, and
    // QueryGetData is not consulted for it; the test for 0 keeps a request for format 0 from
    // matching it.
    if (FormatEtcIn.cfFormat != 0 && FormatEtcIn.cfFormat == TreeReferenceFormat && FOwner) {
      // A flushed clipboard keeps no pointer to a tree.
      if (FOwner->TreeStates().Contains(tsClipboardFlushing)) return E_FAIL;
      Medium = {TYMED_HGLOBAL, TreeReferenceBlock(FOwner)};
      return S_OK;
    }
    HRESULT result = QueryGetData(FormatEtcIn);
    if (result != S_OK) return result;
    auto stored = FInternalStgMediumArray.find(FormatEtcIn.cfFormat);
    // Stored media come before rendering, and an entry with TYMED_NULL counts as not stored.
    if (stored != FInternalStgMediumArray.end() && stored->second.tymed != TYMED_NULL) {
      Medium = stored->second;
      return S_OK;
    }
    // An ownerless object, such as one from FromDragData, gives only what SetData stored.
    if (!FOwner) return DV_E_CLIPFORMAT;
    return FOwner->RenderOLEData(FormatEtcIn, Medium, FForClipboard);
  } catch (...) {
    Medium = {};
    return E_FAIL;
  }
}

HRESULT TLTDataObject::SetData(const TFormatEtc& FormatEtc, TStgMedium& Medium, bool DoRelease) {
  // The list gains the format only when no entry matches it; the medium is keyed by cfFormat
  // alone, so a later SetData of the same format replaces it.
  if (IndexOfFormatEtc(FormatEtc) < 0) FFormatEtcArray.push_back(FormatEtc);
  // The copy is the object's own: the caller's medium may change afterwards.
  FInternalStgMediumArray[FormatEtc.cfFormat] = Medium;
  if (DoRelease) Medium = {};
  // Every sink is told of every SetData, whatever format it advised for.
  if (FAdviseHolder)
    for (auto& [id, sink] : *FAdviseHolder) sink(this);
  return S_OK;
}

HRESULT TLTDataObject::EnumFormatEtc(uint32_t Direction, std::unique_ptr<TEnumFormatEtc>& Enum) const {
  Enum.reset();
  // Only the get direction is enumerated; for any other, Enum stays null.
  if (Direction != DATADIR_GET) return OLE_S_USEREG;
  // The enumerator gets its own copy, so later SetData calls do not change it.
  Enum = std::make_unique<TEnumFormatEtc>(FOwner, FFormatEtcArray);
  return S_OK;
}

HRESULT TLTDataObject::DAdvise(const TFormatEtc&, uint32_t, TAdviseSink Sink, uint32_t& Connection) {
  if (!FAdviseHolder) FAdviseHolder = std::make_unique<std::map<uint32_t, TAdviseSink>>();
  // Connections count up from 1; the format and advf are not recorded.
  Connection = FNextConnection++;
  (*FAdviseHolder)[Connection] = std::move(Sink);
  return S_OK;
}

HRESULT TLTDataObject::DUnadvise(uint32_t Connection) {
  // E_NOTIMPL only before any DAdvise; afterwards an unknown connection gives E_FAIL.
  if (!FAdviseHolder) return E_NOTIMPL;
  return FAdviseHolder->erase(Connection) ? S_OK : E_FAIL;
}

HRESULT TLTDataObject::EnumDAdvise(std::vector<uint32_t>& Connections) const {
  Connections.clear();
  if (!FAdviseHolder) return OLE_E_ADVISENOTSUPPORTED;
  for (auto& [id, sink] : *FAdviseHolder) Connections.push_back(id);
  return S_OK;
}

plat::TDragData TLTDataObject::ToDragData() {
  plat::TDragData data;
  for (const TFormatEtc& f : FFormatEtcArray) {
    // Formats with no MIME type or that fail to render are left out.
    const std::string mime = MimeOfFormat(f.cfFormat);
    if (mime.empty()) continue;
    TStgMedium medium;
    if (GetData(f, medium) != S_OK) continue;
    // Each conversion first strips the terminator the clipboard block ends with; HTML also keeps
    // only what follows its first 97 bytes. FromDragData adds the same terminators back.
    std::string bytes = std::move(medium.Data);
    // The window system's types carry UTF-8 text and whole HTML documents.
    if (f.cfFormat == CF_UNICODETEXT) bytes = plat::Utf16ToUtf8(WithoutNul(bytes, 2), false);
    else if (f.cfFormat == CsvClipboardFormat) bytes = plat::Cp1252ToUtf8(WithoutNul(bytes, 1));
    else if (f.cfFormat == RtfClipboardFormat) bytes = WithoutNul(bytes, 1);
    else if (f.cfFormat == HtmlClipboardFormat)
      bytes = WithoutNul(bytes, 1).substr(std::min<size_t>(97, bytes.size()));
    data.Formats.push_back({mime, std::move(bytes)});
  }
  TStgMedium reference;
  TFormatEtc ref;
  ref.cfFormat = TreeReferenceFormat;
  // The reference comes last, and only when the owner exists and is not flushing the clipboard.
  if (GetData(ref, reference) == S_OK) data.Formats.push_back({kMimeTreeReference, reference.Data});
  return data;
}

std::unique_ptr<TLTDataObject> TLTDataObject::FromDragData(const plat::TDragData& Data) {
  // No owner, so the object never renders and serves only the media set below.
  auto object = std::make_unique<TLTDataObject>(nullptr, false);
  for (const plat::TClipFormat& f : Data.Formats) {
    const uint16_t format = FormatOfMime(f.Mime);
    if (format == 0) continue;
    TFormatEtc etc;
    etc.cfFormat = format;
    // e.g. text "hi" becomes the UTF-16LE bytes h,0,i,0 plus two zero bytes; CSV goes to code page
    // 1252 plus one zero byte, mirroring what ToDragData strips.
    TStgMedium medium{TYMED_HGLOBAL, f.Data};
    // Text is kept as the clipboard's blocks are: UTF-16 and HTML with its description.
    if (format == CF_UNICODETEXT) medium.Data = plat::Utf8ToUtf16LE(f.Data) + std::string(2, '\0');
    else if (format == HtmlClipboardFormat) medium.Data = AddClipboardHtmlHeader(f.Data) + '\0';
    else if (format == RtfClipboardFormat) medium.Data += '\0';
    else if (format == CsvClipboardFormat) medium.Data = plat::Utf8ToCp1252(f.Data) + '\0';
    // DoRelease moves the medium into the object; SetData also adds the format to the offered
    // list.
    object->SetData(etc, medium, true);
  }
  return object;
}
