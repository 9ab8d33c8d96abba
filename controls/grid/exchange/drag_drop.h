#pragma once
// The grid's side of drag and drop between windows and programs: a drop
// target that reads what is dragged over a window and hands a drop to virtual
// handlers, a drop source that follows the drag loop, the data object that
// offers dragged text, rich text, a column or a cell stream, the reader of
// dragged data and the routines that start a drag. The handlers are empty
// here; the grid's own target and source derive from these classes.
#include <cstdint>
#include <string>
#include <vector>

#include "controls/grid/exchange/grid_exchange.h"
#include "platform/ui/drag_drop.h"

enum TDropFormat { dfText, dfFile, dfCol, dfRTF, dfURL, dfGridCells };
using TDropFormats = unsigned;  // bit i for the i-th TDropFormat
constexpr TDropFormats DropFormatBit(TDropFormat f) { return 1u << unsigned(f); }

// The formats a data object offers, in the order it lists them. The plain and
// Unicode text travel together as text/plain; the others as MIME types of
// their own.
enum TDragFormat { fmtText, fmtUnicodeText, fmtRTF, fmtGridColumn, fmtGridCells, fmtFiles, fmtURL };

// Rich text is offered and accepted only with this set (every grid shares it).
void SetOleDropRTFFormat(bool Value);
bool OleDropRTFFormat();

// Copy with Ctrl held, else move when the source allows it, else copy.
int DropEffectForKeys(TShiftState Keys, int OkEffects);

class TSourceDataObject {
 public:
  TSourceDataObject(std::string Text, std::string RTF, int Column, const TGridStream* Stream)
      : textdata(std::move(Text)), rtfdata(std::move(RTF)), scolidx(Column), memstr(Stream) {}
  std::vector<TDragFormat> EnumFormatEtc() const;
  bool QueryGetData(TDragFormat Format) const;
  // The format's block: ANSI text and a zero byte, UTF-16 and a zero unit, the
  // column as a 32-bit integer, the stream's size, four zero bytes and its bytes.
  bool GetData(TDragFormat Format, std::string& Block) const;
  // The data as the window system carries it.
  plat::TDragData DragData() const;

  std::string textdata, rtfdata;
  int scolidx = -1;
  const TGridStream* memstr = nullptr;  // not owned
};

// Reads the formats of dragged data.
class TEnumFormats {
 public:
  explicit TEnumFormats(const plat::TDragData& Data) : D(Data) {}
  bool HasText() const { return D.Has(plat::kMimeText); }
  bool HasFile() const;
  bool HasRTF() const { return D.Has(plat::kMimeRTF); }
  bool HasCol() const { return D.Has(plat::kMimeGridColumn); }
  bool HasURL() const;
  bool HasGridCells() const { return D.Has(plat::kMimeGridCells); }
  std::string Text() const { return D.Get(plat::kMimeText); }
  std::string RTF() const { return D.Get(plat::kMimeRTF); }
  // The text, or the first link when no text is offered.
  std::string URL() const;
  int Col() const;  // -1 when absent
  // The cells of a dragged cell stream; false when absent or short.
  bool Stream(TGridStream& Out) const;
  // The local files' full names; true when there is one.
  bool GetFiles(std::vector<std::string>& Files) const;
  TDropFormats Formats() const;

 private:
  const plat::TDragData& D;
};

class TESGDropTarget : public plat::TDropHandler {
 public:
  bool AcceptText = true, AcceptFiles = true, AcceptCols = false, AcceptURLs = true;
  TDropFormats DropFormats() const { return FDropFormats; }
  bool Ok() const { return FOk; }

  virtual void DropText(TPoint, const std::string&) {}
  virtual void DropStream(TPoint, TGridStream&) {}
  virtual void DropCol(TPoint, int) {}
  virtual void DropRTF(TPoint, const std::string&) {}
  virtual void DropFiles(TPoint, const std::vector<std::string>&) {}
  virtual void DropURL(TPoint, const std::string&) {}
  virtual void DragMouseMove(TPoint, bool&, TDropFormats) {}
  virtual void DragMouseEnter() {}
  virtual void DragMouseLeave() {}

  void DragEnter(const plat::TDragData& Data, TShiftState Keys, TPoint Pt, int& Effect) override;
  void DragOver(TShiftState Keys, TPoint Pt, int& Effect) override;
  void DragLeave() override;
  void Drop(const plat::TDragData& Data, TShiftState Keys, TPoint Pt, int& Effect) override;

 protected:
  bool FOk = false;
  TDropFormats FDropFormats = 0;
};

class TESGDropSource : public plat::TDragSourceHandler {
 public:
  virtual void DragEnded() {}
  virtual void CurrentEffect(int) {}
  virtual void QueryDrag() {}
  int QueryContinueDrag(bool EscapePressed, TShiftState Keys) override;
  void GiveFeedback(int Effect) override;
  bool NoAccept() const { return FNoAccept; }

 protected:
  bool FNoAccept = false;
};

// Run the drag loop from Source with the data; the loop's result, or the
// cancel result when the last feedback showed no allowed effect.
int BeginTextDragDrop(TControl* Source, TESGDropSource& DropSource, const std::string& Text, const std::string& RTF,
                      const TGridStream* Stream, int OkEffects, int& Effect);
int BeginColumnDragDrop(TControl* Source, TESGDropSource& DropSource, int Column, int OkEffects, int& Effect);
