#pragma once
// Routines on cell texts shared by the cell store, painting and the exchange
// formats: text kinds, packed wide text, line-break codings, quoted fields,
// clipboard HTML, links, mixed case, cell references, small searches.
// Texts are UTF-8; "characters" are code points.
#include <string>
#include <string_view>
#include <vector>

#include "controls/grid/model/grid_types.h"

enum TCellTextKind { ctkPlain = 0, ctkHTML = 1, ctkRTF = 2, ctkFormula = 3, ctkWide = 5 };

int ClassifyCellText(std::string_view text, bool allowHTML);

// "|\" then two characters (codes 0..255) per UTF-16 unit: high byte, low byte.
// Only a text of that exact form is packed wide text: one that begins with
// "|\" but has an odd number of characters after it, or one above 255, is
// plain text and stays as it stands.
bool IsPackedWideText(std::string_view text);
// The unpacked units of packed wide text, any other text as it stands.
std::u16string DecodeWideText(std::string_view text);
// The empty wide text packs as the empty text.
std::string EncodeWideText(std::u16string_view wide);
// UTF-8 <-> UTF-16 conversions used around the wide-text form.
std::u16string Utf8ToUtf16(std::string_view s);
std::string Utf16ToUtf8(std::u16string_view s);
// The UTF-16 units of a UTF-8 text (what a text editor counts as its
// characters), without converting it: fast enough for a text of 100 MiB.
size_t Utf16Length(std::string_view s);
// Utf16Length of a text longer than `limit`, 0 for one within it (a character
// is at least one byte: a text of no more bytes is not counted).
size_t Utf16LengthPast(std::string_view s, size_t limit);

// A cell's text as one field of a TAB-separated text, as spreadsheets write
// it: a text holding a quote, a TAB, a CR or an LF goes in quotes with its
// quotes doubled; any other text stands as it is.
std::string QuoteTextField(std::string_view s);
// The same field with its CR LF pairs as vertical tabs, always in quotes.
std::string QuoteMultiLineField(std::string_view s);
std::string CRLFToLF(std::string_view s);
std::string LTToCRLF(std::string_view s);
std::string CRToTilde(std::string_view s);
std::string TildeToCRLF(std::string_view s);
std::string CRToBackslashN(std::string_view s);
std::string BackslashNToCR(std::string_view s);
std::string EncodeLineBreaks(std::string_view s);
std::string DecodeLineBreaks(std::string_view s, bool multiLineCells);
std::string CRToHTMLBreak(std::string_view s);
std::string RemoveCR(std::string_view s);
std::string CRToLF(std::string_view s);
std::string ExtractFirstLine(std::string& s, bool keepRest);
int CountTextLines(std::string_view s, bool multiLine);

std::string DoubleQuoteChars(std::string_view s);
std::string UndoubleChar(char c, std::string_view s);
// Positions count from 1 (bytes); 0 when none.
int FindUnpairedChar(char c, std::string_view s, int& pos);
int CountUnpairedChar(char c, std::string_view s);
int CountCharOccurrences(char c, std::string_view s);

// The OEM code page (850) as the ANSI code page (Windows-1252) shows its bytes,
// so that a text written as ANSI holds the OEM bytes; other characters become "?".
std::string StringToOem(std::string_view s);
std::string OemToString(std::string_view s);

std::string MakeClipboardHTML(std::string_view fragment);

bool IsURLText(std::string_view s);
std::string StripURLScheme(std::string_view s);
bool MakeURLAnchor(std::string_view text, std::string_view schemeUpper, std::string& result);

std::string ToMixedCase(std::string_view s);
bool ParseCellReference(std::string_view s, TGridCoord& cell);
std::string ColorToHTMLHex(TColor c);

// Byte positions from 1, 0 when absent.
int CharPos(char c, std::string_view s);
int CharPosVar(char c, std::string_view s, int& pos);
int FindPos(std::string_view sub, std::string_view s, int& pos);
int PosInUpperCase(std::string_view subUpper, std::string_view s);
int WidePos(std::u16string_view sub, std::u16string_view s);
// The first character of `set` outside double quotes; '\0' and -1 when none.
char FirstSeparatorOutsideQuotes(std::string_view set, std::string_view s, int& pos);
std::string ExtractToken(std::string& s, std::string_view separator);
std::string JoinStrings(const std::vector<std::string>& lines);
void FillChars(std::string& s, char c);

int ClampToLimits(int value, int minimum, int maximum);
inline int MaxOf(int a, int b) { return a > b ? a : b; }
inline int MinOf(int a, int b) { return a < b ? a : b; }
bool IsCellInGridRect(const TGridRect& r, int col, int row);

// UTF-8 helpers for code-point work.
// The code point at byte i, moving i past it (a faulty byte reads as U+FFFD).
char32_t NextUtf8(std::string_view s, size_t& i);
std::u32string Utf8ToUtf32(std::string_view s);
std::string Utf32ToUtf8(std::u32string_view s);
