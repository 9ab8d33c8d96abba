#pragma once
// The table control's files and streams: its own text format, the binary cell
// stream, CSV, the plain-text table and fixed-width text, HTML and XML.
// Writers take cell texts through the grid's DoSaveCell, readers store them
// through DoLoadCell; a file is written whole or not at all (a failed save
// leaves the old file as it was). Failures come back as false with the
// message for the user; a damaged file never brings the program down.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "controls/grid/ex_string_grid.h"

// Bytes with a position, as the grid's streams, the clipboard and drags carry them.
struct TGridStream {
  std::string Data;
  size_t Position = 0;
  // Writes at Position (overwriting, then extending) and moves it on.
  void Write(std::string_view bytes);
  size_t Left() const { return Position < Data.size() ? Data.size() - Position : 0; }
};

class TGridExchange {
 public:
  using path = std::filesystem::path;
  explicit TGridExchange(TExStringGrid& Grid) : G(Grid) {}

  // --- the grid's own text format ---
  // Unicode: UTF-16 little-endian with byte-order mark; else Windows-1252.
  bool SaveToFile(const path& FileName, bool Unicode, std::string& error);
  bool LoadFromFile(const path& FileName, std::string& error);
  void SaveToStream(TGridStream& Stream);
  // Stops before the first line that is no record, leaving the stream there.
  bool LoadFromStream(TGridStream& Stream, std::string& error);

  // --- binary cell stream (also the "TExStringGrid Cells" clipboard payload) ---
  void SaveRectToBinStream(const TGridRect& Rect, TGridStream& Stream);
  void SaveToBinStream(TGridStream& Stream);
  bool SaveToBinFile(const path& FileName, std::string& error);
  bool LoadAtPointFromBinStream(TPoint Point, TGridStream& Stream, std::string& error);
  // The size and the writing grid's ID from the stream's head; the position stays.
  bool ReadBinStreamHead(TGridStream& Stream, int& Cols, int& Rows, int32_t& ID, std::string& error);
  // The ID a stream written by this grid carries.
  int32_t BinStreamID() const;
  bool LoadFromBinStream(TGridStream& Stream, std::string& error);
  bool LoadFromBinFile(const path& FileName, std::string& error);

  // --- CSV ---
  bool SaveToCSV(const path& FileName, bool Unicode, std::string& error);
  bool AppendToCSV(const path& FileName, bool Unicode, std::string& error);
  // MaxRows: at most that many data lines; 0 or less reads all.
  bool LoadFromCSV(const path& FileName, int MaxRows, std::string& error);
  bool InsertFromCSV(const path& FileName, int MaxRows, std::string& error);
  bool LoadFromCSVStream(TGridStream& Stream, int MaxRows, std::string& error);

  // --- plain-text table and fixed width ---
  bool SaveToASCII(const path& FileName, bool Unicode, std::string& error);
  bool AppendToASCII(const path& FileName, bool Unicode, std::string& error);
  // Positions: one width per saved column, completed here with the widths in
  // characters plus one.
  bool SaveToFixed(const path& FileName, TIntList& Positions, std::string& error);
  // Positions: 1-based character positions where the fields start (the last
  // one only ends the last field); MaxRows -1 reads all lines.
  bool LoadFromFixed(const path& FileName, TIntList& Positions, bool DoTrim, int MaxRows,
                     std::string& error);

  // --- HTML ---
  // Pictures go to dir + "images/" (dir ends with "/" or is empty).
  bool SaveToHTMLString(const std::string& dir, std::string& html, std::string& error);
  // Unicode: UTF-16 little-endian with byte-order mark; else 7-bit ASCII.
  bool SaveToHTML(const path& FileName, bool Show, bool Unicode, std::string& error);
  bool AppendToHTML(const path& FileName, bool Show, bool Unicode, std::string& error);

  // --- workbooks, documents and database tables ---
  // Workbooks are written as .xlsx and read from .xlsx or .xls (by content).
  // The sheet names of a workbook in order.
  bool GetXLSSheets(const path& FileName, std::vector<std::string>& Sheets, std::string& error);
  // The active sheet, or the named one ("Excel worksheet <name> not found").
  bool LoadFromXLS(const path& FileName, std::string& error);
  bool LoadFromXLSSheet(const path& FileName, const std::string& SheetName, std::string& error);
  // A new workbook whose first sheet holds the grid; an existing file is replaced.
  bool SaveToXLS(const path& FileName, bool CreateNewSheet, std::string& error);
  // Into the named sheet of the file (its other sheets keep their values),
  // the sheet added when the workbook has none of that name.
  // A workbook or document written into is read first: one that is there but
  // does not read is refused with the reader's message and left as it was.
  bool SaveToXLSSheet(const path& FileName, const std::string& SheetName, std::string& error);
  // A .docx document with the grid as a table (its window text in the first
  // paragraph); AppendToDoc adds the table after the paragraph holding the
  // bookmark, or at the end when there is no such bookmark.
  bool SaveToDOC(const path& FileName, bool CreateNewDocument, std::string& error);
  bool AppendToDoc(const path& FileName, const std::string& Bookmark, std::string& error);
  // A table or query result of an Access database: the field names in the
  // last fixed row, the records below.
  bool LoadFromMDBTable(const path& FileName, const std::string& Table, std::string& error);
  bool LoadFromMDBSQL(const path& FileName, const std::string& SQL, std::string& error);

  // --- XML ---
  bool SaveToXML(const path& FileName, const std::string& ListDescr, const std::string& RecordDescr,
                 const std::vector<std::string>* FieldDescr, bool ExportEmptyCells, std::string& error);
  bool LoadFromXML(const path& FileName, bool LevelToRow, bool LoadFieldDescr, std::string& error);

 private:
  TExStringGrid& G;
  int FLastProgress = -1;

  // OnFileProgress with round(part / max(1, whole) * 100), only when it changed.
  void StartProgress() { FLastProgress = -1; }
  void Progress(double part, double whole);
  bool WriteCSVFile(const path& FileName, bool Append, bool Unicode, std::string& error);
  bool ReadCSVFile(const path& FileName, bool Insert, int MaxRows, std::string& error);
  // Name: the file's name (or what the text is) for the messages.
  bool ReadCSVStream(std::string_view Bytes, const std::string& Name, bool Insert, int MaxRows,
                     std::string& error);
  bool WriteASCIIFile(const path& FileName, bool Append, bool Unicode, std::string& error);
  bool WriteHTMLFile(const path& FileName, bool Append, bool Show, bool Unicode, std::string& error);
  // Appends the row's fields and CR LF.
  void CSVLine(int Row, char Delim, std::string& line);
  bool ReadXLSSheet(const path& FileName, const std::string& SheetName, std::string& error);
  bool WriteXLSSheet(const path& FileName, const std::string& SheetName, bool CreateNew, std::string& error);
  bool WriteDOCTable(const path& FileName, const std::string& Bookmark, bool CreateNew, bool Append,
                     std::string& error);
  friend class TXmlNodeReader;  // reads the nodes into the grid it holds
};

// The pieces of the formats that tests and the clipboard share.
namespace grid_exchange {

// The delimiter a CSV text uses, found from its first two lines; '\0' when
// none of the candidates fits.
char DetectCSVDelimiter(std::string_view L1, std::string_view L2);
// The fields of one CSV line by the reading rules (JavaCSV: "~" and "^").
std::vector<std::string> SplitCSVLine(std::string_view line, char Delim, bool JavaCSV);

// A 1-based column number in A1 notation: A..Z, then two letters (AA..).
std::string XLSColumnName(int n);

// 10-byte x87 extended precision, little-endian.
void DoubleToExtended(double v, unsigned char out[10]);
double ExtendedToDouble(const unsigned char in[10]);

}  // namespace grid_exchange
