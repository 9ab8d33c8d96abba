#pragma once
// What a tree hands to the clipboard and to drag and drop: a data object that
// offers the tree's formats and renders them when asked, an enumerator of
// those formats, and the drag manager that is the tree's drop target and drop
// source. The window system sees the formats as MIME types; the results keep
// the values the controls compare against.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <stdexcept>

#include "controls/tree/clipboard_format_registry.h"
#include "controls/tree/tree_stream.h"
#include "platform/ui/drag_drop.h"

using HRESULT = int32_t;
inline constexpr HRESULT S_OK = 0, S_FALSE = 1;
inline constexpr HRESULT E_NOTIMPL = HRESULT(0x80004001u), E_FAIL = HRESULT(0x80004005u),
                         E_UNEXPECTED = HRESULT(0x8000FFFFu), E_OUTOFMEMORY = HRESULT(0x8007000Eu);
inline constexpr HRESULT DV_E_LINDEX = HRESULT(0x80040068u), DV_E_TYMED = HRESULT(0x80040069u),
                         DV_E_CLIPFORMAT = HRESULT(0x8004006Au), DV_E_DVASPECT = HRESULT(0x8004006Bu);
inline constexpr HRESULT DATA_S_SAMEFORMATETC = 0x00040130, OLE_S_USEREG = 0x00040000,
                         OLE_E_ADVISENOTSUPPORTED = HRESULT(0x80040003u);
inline constexpr HRESULT DRAGDROP_S_DROP = 0x00040100, DRAGDROP_S_CANCEL = 0x00040101,
                         DRAGDROP_S_USEDEFAULTCURSORS = 0x00040102;
inline bool Succeeded(HRESULT R) { return R >= 0; }

inline constexpr uint32_t TYMED_NULL = 0, TYMED_FILE = 2, TYMED_ISTREAM = 4, TYMED_ISTORAGE = 8;
inline constexpr uint32_t DATADIR_GET = 1, DATADIR_SET = 2;
inline constexpr int DROPEFFECT_NONE = 0, DROPEFFECT_COPY = 1, DROPEFFECT_MOVE = 2, DROPEFFECT_LINK = 4;
inline constexpr uint32_t DROPEFFECT_SCROLL = 0x80000000u;

enum TDragState : uint8_t { dsDragEnter, dsDragLeave, dsDragMove };

// A medium: the bytes of a global-memory block or of a stream.
struct TStgMedium {
  uint32_t tymed = TYMED_NULL;
  std::string Data;
};

class TBaseLazyTree;

class EStreamError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A read-only stream over a received block of tree stream records.
class TOLEMemoryStream : public TTreeStream {
 public:
  using TTreeStream::TTreeStream;
  [[noreturn]] void Write(const void*, size_t) {
    throw EStreamError("Can't write to a read-only resource stream");
  }
};

class TEnumFormatEtc {
 public:
  TEnumFormatEtc(TBaseLazyTree* Tree, const TFormatEtcArray& Formats)
      : FTree(Tree), FFormatEtcArray(Formats) {}
  // Up to celt entries into elt; S_OK when one or more were given.
  HRESULT Next(uint32_t celt, TFormatEtcArray& elt, uint32_t* pceltFetched = nullptr);
  HRESULT Skip(uint32_t celt);
  HRESULT Reset();
  HRESULT Clone(std::unique_ptr<TEnumFormatEtc>& Enum) const;

 private:
  TBaseLazyTree* FTree;
  TFormatEtcArray FFormatEtcArray;
  size_t FCurrentIndex = 0;
};

class TLTDataObject {
 public:
  // The formats are the owner's native ones (none without an owner).
  TLTDataObject(TBaseLazyTree* AOwner, bool ForClipboard);
  virtual ~TLTDataObject();
  TLTDataObject(const TLTDataObject&) = delete;
  TLTDataObject& operator=(const TLTDataObject&) = delete;

  virtual HRESULT GetData(const TFormatEtc& FormatEtcIn, TStgMedium& Medium);
  HRESULT GetDataHere(const TFormatEtc&, TStgMedium&) { return E_NOTIMPL; }
  virtual HRESULT QueryGetData(const TFormatEtc& FormatEtc) const;
  HRESULT GetCanonicalFormatEtc(const TFormatEtc&, TFormatEtc&) const { return DATA_S_SAMEFORMATETC; }
  // DoRelease: the object takes the medium over (it is emptied).
  virtual HRESULT SetData(const TFormatEtc& FormatEtc, TStgMedium& Medium, bool DoRelease);
  HRESULT EnumFormatEtc(uint32_t Direction, std::unique_ptr<TEnumFormatEtc>& Enum) const;
  // Change notifications to sinks (the advise holder is made on the first one).
  using TAdviseSink = std::function<void(TLTDataObject* Sender)>;
  HRESULT DAdvise(const TFormatEtc& FormatEtc, uint32_t advf, TAdviseSink Sink, uint32_t& Connection);
  HRESULT DUnadvise(uint32_t Connection);
  HRESULT EnumDAdvise(std::vector<uint32_t>& Connections) const;

  TBaseLazyTree* Owner() const { return FOwner; }
  bool ForClipboard() const { return FForClipboard; }
  const TFormatEtcArray& FormatEtcArray() const { return FFormatEtcArray; }
  // The owner goes away: what is stored is still given.
  void OwnerGone() { FOwner = nullptr; }

  // Every offered format rendered now, as MIME types, with the tree reference
  // (unless the owner is flushing the clipboard).
  plat::TDragData ToDragData();
  // Data from the clipboard or a drop: its formats as stored media.
  static std::unique_ptr<TLTDataObject> FromDragData(const plat::TDragData& Data);

 private:
  int IndexOfFormatEtc(const TFormatEtc& FormatEtc) const;
  TBaseLazyTree* FOwner;
  bool FForClipboard;
  TFormatEtcArray FFormatEtcArray;
  // Media stored through SetData, by format.
  std::map<uint16_t, TStgMedium> FInternalStgMediumArray;
  std::unique_ptr<std::map<uint32_t, TAdviseSink>> FAdviseHolder;
  uint32_t FNextConnection = 1;
};

// Same format, device, aspect and index, and media that overlap.
bool SameFormatEtc(const TFormatEtc& A, const TFormatEtc& B);
// The MIME type a clipboard format travels as ("" for none), and the format of a MIME type (0 for none).
std::string MimeOfFormat(uint16_t Format);
uint16_t FormatOfMime(const std::string& Mime);
inline constexpr const char* kMimeTreeData = "application/x-kt52m18-lazy-tree-data";
inline constexpr const char* kMimeTreeReference = "application/x-kt52m18-lazy-tree-reference";

// The reference block of a tree: process id, the tree and its serial (so that
// a tree made later at the same address is not taken for it).
std::string TreeReferenceBlock(const TBaseLazyTree* Tree);
// The tree a block names when it is a live tree of this process, else null.
TBaseLazyTree* TreeFromReferenceBlock(const std::string& Block);

// The drop target and drop source of one tree; the tree makes one on demand.
class ILTDragManager : public plat::TDropHandler, public plat::TDragSourceHandler {
 public:
  virtual void ForceDragLeave() = 0;
  virtual TLTDataObject* GetCurrentDataObject() = 0;
  virtual TBaseLazyTree* GetSourceTree() const = 0;
  virtual bool GetHelperAvailable() const = 0;
  virtual bool GetDropTargetState() const = 0;
};

class TLTDragManager : public ILTDragManager {
 public:
  explicit TLTDragManager(TBaseLazyTree* AOwner) : FOwner(AOwner) {}
  void DragEnter(const plat::TDragData& Data, TShiftState Keys, TPoint Pt, int& Effect) override;
  void DragOver(TShiftState Keys, TPoint Pt, int& Effect) override;
  void DragLeave() override;
  void Drop(const plat::TDragData& Data, TShiftState Keys, TPoint Pt, int& Effect) override;
  int QueryContinueDrag(bool EscapePressed, TShiftState Keys) override;
  void GiveFeedback(int Effect) override;
  void ForceDragLeave() override {}
  TLTDataObject* GetCurrentDataObject() override;
  TBaseLazyTree* GetSourceTree() const override { return FDragSource; }
  // The window system draws the picture that follows the pointer.
  bool GetHelperAvailable() const override { return true; }
  bool GetDropTargetState() const override { return FIsDropTarget; }
  // A drag from the tree is over: the object made for it goes.
  void ReleaseSourceObject() { FSourceObject.reset(); }

 private:
  TBaseLazyTree* FOwner;
  TBaseLazyTree* FDragSource = nullptr;
  bool FIsDropTarget = false;
  std::unique_ptr<TLTDataObject> FDataObject;
  std::unique_ptr<TLTDataObject> FSourceObject;
};

// Trees of this process, known by their address and serial.
void RegisterLiveTree(const TBaseLazyTree* Tree);
void UnregisterLiveTree(const TBaseLazyTree* Tree);
