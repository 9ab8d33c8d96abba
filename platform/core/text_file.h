#pragma once
// Reading of text files written by other programs (language files and the like).
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/files.h"

namespace plat {

// Turns file bytes into UTF-8: a byte-order mark selects UTF-8, UTF-16LE or UTF-16BE
// (the mark is dropped); without one the bytes are taken as UTF-8 when they are valid
// UTF-8, else as Windows-1252. Broken UTF-16 units become U+FFFD.
std::string DecodeText(std::string_view bytes);

// The encodings of the files the program exchanges. Encoders take UTF-8 and
// write a character the target cannot hold as "?"; broken UTF-8 counts as one
// such character per bad byte.
std::string Cp1252ToUtf8(std::string_view bytes);
std::string Utf8ToCp1252(std::string_view text);
// The OEM code page 850 (through the system's converter).
std::string Cp850ToUtf8(std::string_view bytes);
std::string Utf8ToCp850(std::string_view text);
std::string Utf8ToAscii(std::string_view text);
// UTF-16 bytes without a byte-order mark; a lone last byte becomes U+FFFD.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian);
std::string Utf8ToUtf16LE(std::string_view text);

// The text with each character that XML 1.0 cannot hold as U+FFFD: the controls
// below U+0020 other than tab, line feed and carriage return, U+FFFE and U+FFFF,
// and each byte that is not UTF-8. Every XML file the program writes holds only
// such text, so it is well-formed whatever a meter, a user or a file sent.
std::string XmlChars(std::string_view text);
// True when XmlChars would keep `text` as it is.
bool IsXmlChars(std::string_view text);

// Appends one character (a code point up to U+10FFFF) in UTF-8.
void AppendUtf8(std::string& out, char32_t c);

// Splits at CR LF, CR or LF. A final line break does not start another line.
std::vector<std::string> SplitLines(std::string_view text);

// The offset of the first byte of `text` that does not belong to valid UTF-8
// (overlong forms, surrogates and values past U+10FFFF included), or npos.
size_t FirstInvalidUtf8(std::string_view text);
// "line L, column C" of the byte at `offset`: lines end as SplitLines ends
// them, columns count characters from 1, a leading UTF-8 mark counts for none.
std::string TextPosition(std::string_view text, size_t offset);

// What a file marked as UTF-8 (by its byte-order mark) that holds bytes that
// are not UTF-8 gives: each bad byte read as U+FFFD, or the file refused.
enum class MarkedUtf8 { Repair, Refuse };

// Reads a text file of at most `limit` bytes as lines; false with the system's
// message when it cannot be read (see ReadFileBytes), or with "<file name>:
// Invalid UTF-8 at line L, column C" when `marked` refuses a damaged UTF-8 file.
bool ReadTextLines(const std::filesystem::path& path, std::vector<std::string>& lines, std::string& error,
                   uint64_t limit, MarkedUtf8 marked = MarkedUtf8::Repair);

}  // namespace plat
