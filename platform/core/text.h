#pragma once
// The text rules every subsystem shares: UTF-8 std::string throughout.
#include <cstdint>
#include <string>
#include <string_view>

// Whole text as a 32-bit integer: leading blanks, a sign, hexadecimal after
// "$", "x" or "0x"; no trailing characters. Anything else gives `def`.
int StrToIntDef(std::string_view s, int def);
// Same rules; false when the text is not an integer.
bool TryStrToInt(std::string_view s, int& value);
bool TryStrToInt64(std::string_view s, int64_t& value);
// Decimal only: leading blanks, a sign and digits, 32 bits; no hexadecimal.
bool TryDecimalStrToInt(std::string_view s, int& value);
int64_t StrToInt64Def(std::string_view s, int64_t def);

std::string IntToStr(int64_t v);
// Upper-case hexadecimal with at least `digits` digits.
std::string IntToHex(uint64_t v, int digits);

// Removes every character up to and including the blank from both ends.
std::string Trim(std::string_view s);
std::string TrimLeft(std::string_view s);
std::string TrimRight(std::string_view s);

// Only a-z and A-Z change; other bytes stay as they are.
std::string UpperCase(std::string_view s);
std::string LowerCase(std::string_view s);
bool SameText(std::string_view a, std::string_view b);
// Every letter upper-cased by the full Unicode case mapping.
std::string AnsiUpperCase(std::string_view s);
// <0, 0, >0 like strcmp, ignoring the case of a-z.
int CompareText(std::string_view a, std::string_view b);

// A value as a message quotes it: its first kQuotedValueChars characters, and
// an ellipsis ("…") in place of the rest, so that a long text pasted or read
// from a file never makes a message box lay out all of it.
constexpr size_t kQuotedValueChars = 40;
std::string QuotedValue(std::string_view value);
// Whether the text holds a control character: TAB, CR, LF and the other C0
// characters, DEL, or a C1 character (U+0080 to U+009F).
bool HoldsControlChar(std::string_view s);
