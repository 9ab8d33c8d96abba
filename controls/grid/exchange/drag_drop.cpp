/*
 * Drag and drop for the grid: a data object offers its text, RTF, a dragged column index or a
 * block of grid cells as MIME formats, and TEnumFormats reads the same formats back out of dropped
 * data. The drop target settles on DragEnter whether a drag is acceptable, keeps that in FOk and
 * the formats in FDropFormats for DragOver, and routes Drop to the matching handler. The drop
 * source ends the drag on Escape or on release of the left button. One program-wide switch decides
 * whether RTF is offered and preferred. Binary blocks hold 32-bit integers, lowest byte first.
 */
#include "controls/grid/exchange/drag_drop.h"

#include <cctype>

#include "platform/core/text_file.h"

namespace {

// Read by both the data object and the drop target; while false, RTF is neither offered by
// QueryGetData nor chosen at a drop.
bool gRTFFormat = false;

// Byte order does not depend on the host: 258 gives the bytes 02 01 00 00.
void PutInt32(std::string& s, int32_t v) {
  for (int i = 0; i < 4; ++i) s += char((uint32_t(v) >> (8 * i)) & 0xFF);
}

// Needs at least four bytes; Col and Stream check the block's size before calling.
int32_t GetInt32(std::string_view s) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= uint32_t(static_cast<unsigned char>(s[size_t(i)])) << (8 * i);
  return int32_t(v);
}

// The lines of a URI list (comments left out).
std::vector<std::string> UriLines(const std::string& list) {
  std::vector<std::string> out;
  size_t pos = 0;
  while (pos < list.size()) {
    size_t end = list.find_first_of("\r\n", pos);
    if (end == std::string::npos) end = list.size();
    const std::string line = list.substr(pos, end - pos);
    // A CR LF pair ends a line in two steps, and the empty piece between CR and LF is dropped here
    // along with lines starting with '#'.
    if (!line.empty() && line[0] != '#') out.push_back(line);
    pos = end + 1;
  }
  return out;
}

bool IsFileUri(const std::string& u) { return u.rfind("file://", 0) == 0; }

std::string FileUriToPath(const std::string& u) {
  std::string p = u.substr(7);
  // "file://host/path": the host part goes, a local file has none or "localhost".
  if (!p.empty() && p[0] != '/') {
    const size_t slash = p.find('/');
    p = slash == std::string::npos ? std::string() : p.substr(slash);
  }
  std::string out;
  for (size_t i = 0; i < p.size(); ++i) {
    // Percent escapes are decoded, e.g. "/a%20b" gives "/a b"; a '%' without two hex digits after
    // it is kept as it stands.
    if (p[i] == '%' && i + 2 < p.size() && std::isxdigit(static_cast<unsigned char>(p[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(p[i + 2]))) {
      out += char(std::stoi(p.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += p[i];
    }
  }
  return out;
}

}  // namespace

void SetOleDropRTFFormat(bool Value) { gRTFFormat = Value; }
bool OleDropRTFFormat() { return gRTFFormat; }

int DropEffectForKeys(TShiftState Keys, int OkEffects) {
  // Ctrl always asks for a copy; otherwise a move when the source allows one, else a copy.
  if (Keys & ssCtrl) return plat::deCopy;
  if (OkEffects & plat::deMove) return plat::deMove;
  return plat::deCopy;
}

// ---- the data object ----

std::vector<TDragFormat> TSourceDataObject::EnumFormatEtc() const {
  // The three text formats are listed even when the text is empty; QueryGetData is the stricter
  // test.
  std::vector<TDragFormat> f{fmtText, fmtUnicodeText, fmtRTF};
  if (scolidx != -1) f.push_back(fmtGridColumn);
  if (memstr) f.push_back(fmtGridCells);
  return f;
}

bool TSourceDataObject::QueryGetData(TDragFormat Format) const {
  // RTF is granted on the text being non-empty and the switch being on.
  if (!textdata.empty() &&
      (Format == fmtText || Format == fmtUnicodeText || (Format == fmtRTF && OleDropRTFFormat())))
    return true;
  if (memstr && Format == fmtGridCells) return true;
  return scolidx != -1 && Format == fmtGridColumn;
}

bool TSourceDataObject::GetData(TDragFormat Format, std::string& Block) const {
  Block.clear();
  if (!QueryGetData(Format)) return false;
  switch (Format) {
    case fmtText:
      Block = plat::Utf8ToCp1252(textdata) + '\0';
      break;
    case fmtUnicodeText:
      Block = plat::Utf8ToUtf16LE(textdata) + std::string(2, '\0');
      break;
    case fmtRTF:
      Block = plat::Utf8ToCp1252(rtfdata) + '\0';
      break;
    case fmtGridColumn:
      PutInt32(Block, scolidx);
      break;
    case fmtGridCells:
      // Layout: length, four zero bytes, then the stream's data; Stream reads it back from offset
      // 8.
      PutInt32(Block, int32_t(memstr->Data.size()));
      Block.append(4, '\0');
      Block += memstr->Data;
      break;
    default:
      return false;
  }
  return true;
}

plat::TDragData TSourceDataObject::DragData() const {
  plat::TDragData d;
  std::string block;
  // Text goes out as UTF-8 without conversion; GetData is used only for the binary formats, and it
  // clears the reused block first.
  if (QueryGetData(fmtUnicodeText)) d.Formats.push_back({plat::kMimeText, textdata});
  if (QueryGetData(fmtRTF)) d.Formats.push_back({plat::kMimeRTF, rtfdata});
  if (GetData(fmtGridColumn, block)) d.Formats.push_back({plat::kMimeGridColumn, block});
  if (GetData(fmtGridCells, block)) d.Formats.push_back({plat::kMimeGridCells, block});
  return d;
}

// ---- the reader ----

bool TEnumFormats::HasFile() const {
  for (const std::string& u : UriLines(D.Get(plat::kMimeUriList)))
    if (IsFileUri(u)) return true;
  return false;
}

bool TEnumFormats::HasURL() const {
  for (const std::string& u : UriLines(D.Get(plat::kMimeUriList)))
    if (!IsFileUri(u)) return true;
  return false;
}

std::string TEnumFormats::URL() const {
  // Plain text, when present, is taken as the URL before the URI list.
  if (HasText()) return Text();
  for (const std::string& u : UriLines(D.Get(plat::kMimeUriList)))
    if (!IsFileUri(u)) return u;
  return {};
}

int TEnumFormats::Col() const {
  const std::string b = D.Get(plat::kMimeGridColumn);
  return b.size() >= 4 ? GetInt32(b) : -1;
}

bool TEnumFormats::Stream(TGridStream& Out) const {
  const std::string b = D.Get(plat::kMimeGridCells);
  if (b.size() < 8) return false;
  const int32_t size = GetInt32(b);
  // A negative or oversized length is refused, so the substring stays inside the block.
  if (size < 0 || size_t(size) > b.size() - 8) return false;
  Out.Data = b.substr(8, size_t(size));
  Out.Position = 0;
  return true;
}

bool TEnumFormats::GetFiles(std::vector<std::string>& Files) const {
  for (const std::string& u : UriLines(D.Get(plat::kMimeUriList)))
    if (IsFileUri(u)) Files.push_back(FileUriToPath(u));
  return !Files.empty();
}

TDropFormats TEnumFormats::Formats() const {
  TDropFormats f = 0;
  if (HasText()) f |= DropFormatBit(dfText);
  if (HasFile()) f |= DropFormatBit(dfFile);
  if (HasCol()) f |= DropFormatBit(dfCol);
  if (HasRTF()) f |= DropFormatBit(dfRTF);
  if (HasURL()) f |= DropFormatBit(dfURL);
  if (HasGridCells()) f |= DropFormatBit(dfGridCells);
  return f;
}

// ---- the drop target ----

void TESGDropTarget::DragEnter(const plat::TDragData& Data, TShiftState Keys, TPoint, int& Effect) {
  const TEnumFormats f(Data);
  // Grid cells are accepted whatever the Accept flags say.
  FOk = (f.HasText() && AcceptText) || (f.HasFile() && AcceptFiles) ||
        (f.HasRTF() && OleDropRTFFormat() && AcceptText) || (f.HasCol() && AcceptCols) ||
        (f.HasURL() && AcceptURLs) || f.HasGridCells();
  FDropFormats = f.Formats();
  // Effect comes in holding the effects the source allows and goes out as the chosen one.
  Effect = FOk ? DropEffectForKeys(Keys, Effect) : plat::deNone;
  DragMouseEnter();
}

void TESGDropTarget::DragOver(TShiftState Keys, TPoint Pt, int& Effect) {
  Effect = FOk ? DropEffectForKeys(Keys, Effect) : plat::deNone;
  bool allow = Effect != plat::deNone;
  // DragMouseMove may clear allow to refuse the drop at this point.
  DragMouseMove(Pt, allow, FDropFormats);
  if (!allow) Effect = plat::deNone;
}

void TESGDropTarget::DragLeave() { DragMouseLeave(); }

void TESGDropTarget::Drop(const plat::TDragData& Data, TShiftState Keys, TPoint Pt, int& Effect) {
  if (!FOk) {
    Effect = plat::deNone;
    return;
  }
  const TEnumFormats f(Data);
  // A column drop excludes the rest; otherwise one of stream, RTF or text is used, and files and a
  // URL are handled in addition.
  if (f.HasCol()) {
    DropCol(Pt, f.Col());
  } else {
    TGridStream stream;
    if (f.Stream(stream)) DropStream(Pt, stream);
    else if (f.HasRTF() && OleDropRTFFormat()) DropRTF(Pt, f.RTF());
    else if (f.HasText()) DropText(Pt, f.Text());
    std::vector<std::string> files;
    if (f.GetFiles(files)) DropFiles(Pt, files);
    if (f.HasURL()) DropURL(Pt, f.URL());
  }
  Effect = DropEffectForKeys(Keys, Effect);
}

// ---- the drop source ----

int TESGDropSource::QueryContinueDrag(bool EscapePressed, TShiftState Keys) {
  // 0 lets the drag go on.
  int result = 0;
  if (EscapePressed) {
    DragEnded();
    result = plat::kDragCancelled;
  } else if (!(Keys & ssLeft)) {
    DragEnded();
    result = plat::kDragDropped;
  }
  // Called on every poll, the last one included.
  QueryDrag();
  return result;
}

void TESGDropSource::GiveFeedback(int Effect) {
  // Remembered so RunDrag can report a cancel when the last target refused.
  FNoAccept = Effect == plat::deNone;
  CurrentEffect(Effect);
}

namespace {

int RunDrag(TControl* Source, TESGDropSource& DropSource, const TSourceDataObject& Data, int OkEffects,
            int& Effect) {
  const int result = plat::DoDragDrop(Source, Data.DragData(), OkEffects, DropSource, Effect);
  // A drop onto a target that refused in its last feedback counts as cancelled, whatever
  // DoDragDrop returned.
  return DropSource.NoAccept() ? plat::kDragCancelled : result;
}

}  // namespace

int BeginTextDragDrop(TControl* Source, TESGDropSource& DropSource, const std::string& Text, const std::string& RTF,
                      const TGridStream* Stream, int OkEffects, int& Effect) {
  // Column -1 means no column format is offered.
  return RunDrag(Source, DropSource, TSourceDataObject(Text, RTF, -1, Stream), OkEffects, Effect);
}

int BeginColumnDragDrop(TControl* Source, TESGDropSource& DropSource, int Column, int OkEffects, int& Effect) {
  // Empty text means only the column format is available.
  return RunDrag(Source, DropSource, TSourceDataObject("", "", Column, nullptr), OkEffects, Effect);
}
