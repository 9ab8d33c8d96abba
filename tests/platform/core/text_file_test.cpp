#include "platform/core/files.h"
#include "platform/core/text_file.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

// "Città €" / "x" / "" / "y" / "z" with CR LF, CR, LF and CR LF breaks.
const std::vector<std::string> kLines = {"Citt\xC3\xA0 \xE2\x82\xAC", "x", "", "y", "z"};

std::string utf16(const std::u16string& s, bool bigEndian) {
  std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (char16_t u : s) {
    const char hi = char(u >> 8), lo = char(u & 0xFF);
    out += bigEndian ? hi : lo;
    out += bigEndian ? lo : hi;
  }
  return out;
}

}  // namespace

TEST(TextFile, SameLinesFromEveryEncoding) {
  const std::u16string wide = u"Citt\u00E0 \u20AC\r\nx\r\ry\nz\r\n";
  const std::string encodings[] = {
      "\xEF\xBB\xBF" "Citt\xC3\xA0 \xE2\x82\xAC\r\nx\r\ry\nz\r\n",  // UTF-8 with mark
      "Citt\xC3\xA0 \xE2\x82\xAC\r\nx\r\ry\nz\r\n",                  // UTF-8 without mark
      utf16(wide, false),
      utf16(wide, true),
      "Citt\xE0 \x80\r\nx\r\ry\nz\r\n",  // Windows-1252
  };
  TempDir t;
  int i = 0;
  for (const std::string& bytes : encodings) {
    const auto path = t / ("f" + std::to_string(i++));
    std::string err;
    ASSERT_TRUE(plat::WriteFileAtomic(path, bytes, err));
    std::vector<std::string> lines;
    ASSERT_TRUE(plat::ReadTextLines(path, lines, err, plat::read_limit::Project)) << err;
    EXPECT_EQ(lines, kLines) << "encoding " << i - 1;
  }
  std::vector<std::string> lines;
  std::string err;
  EXPECT_FALSE(plat::ReadTextLines(t / "missing", lines, err, plat::read_limit::Project));
  EXPECT_FALSE(err.empty());
}

TEST(TextFile, DamagedInputStillGivesUtf8) {
  // A lone high surrogate, an odd last byte, and bad bytes after a UTF-8 mark.
  EXPECT_EQ(plat::DecodeText(std::string("\xFF\xFE\x41\x00\x00\xD8\x42\x00\x43", 9)),
            "A\xEF\xBF\xBD" "B\xEF\xBF\xBD");
  EXPECT_EQ(plat::DecodeText("\xEF\xBB\xBF" "a\xC3"), "a\xEF\xBF\xBD");
  // A surrogate pair becomes one four-byte character.
  EXPECT_EQ(plat::DecodeText(std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6)), "\xF0\x9F\x98\x80");
  // Overlong UTF-8 is not UTF-8: read as Windows-1252.
  EXPECT_EQ(plat::DecodeText("\xC0\xAF"), "\xC3\x80\xC2\xAF");
  EXPECT_TRUE(plat::SplitLines("").empty());
  EXPECT_EQ(plat::SplitLines("\n"), (std::vector<std::string>{""}));
  EXPECT_EQ(plat::SplitLines("a\n\rb"), (std::vector<std::string>{"a", "", "b"}));
}

TEST(TextFile, InvalidUtf8IsFoundAndPlaced) {
  EXPECT_EQ(plat::FirstInvalidUtf8("plain \xC3\xA0 \xE2\x82\xAC \xF0\x9F\x98\x80"), std::string_view::npos);
  EXPECT_EQ(plat::FirstInvalidUtf8("ab\xC3"), 2u);           // cut short
  EXPECT_EQ(plat::FirstInvalidUtf8("\xE0\x80\x80"), 0u);      // overlong
  EXPECT_EQ(plat::FirstInvalidUtf8("a\xF4\x90\x80\x80"), 1u);  // past U+10FFFF
  // lines end at CR LF, CR and LF; a character counts one column; a mark none
  EXPECT_EQ(plat::TextPosition("ab", 1), "line 1, column 2");
  EXPECT_EQ(plat::TextPosition("a\r\nb\rc\nd\xC3\xA0x", 10), "line 4, column 3");
  EXPECT_EQ(plat::TextPosition("\xEF\xBB\xBFxy", 4), "line 1, column 2");
}

TEST(TextFile, DamagedUtf8FileIsRefusedOnlyWhereAskedAndOnlyWithItsMark) {
  TempDir t;
  std::string err;
  const auto marked = t / "marked.lng", unmarked = t / "unmarked.lng";
  ASSERT_TRUE(plat::WriteFileAtomic(marked, "\xEF\xBB\xBF" "ok\r\nn\xC3\xA0 \xE8!", err));
  ASSERT_TRUE(plat::WriteFileAtomic(unmarked, "ok\r\nn\xC3\xA0 \xE8!", err));
  std::vector<std::string> lines;
  EXPECT_FALSE(plat::ReadTextLines(marked, lines, err, plat::read_limit::Project, plat::MarkedUtf8::Refuse));
  EXPECT_EQ(err, "marked.lng: Invalid UTF-8 at line 2, column 4");
  EXPECT_TRUE(lines.empty());
  ASSERT_TRUE(plat::ReadTextLines(marked, lines, err, plat::read_limit::Project)) << err;
  EXPECT_EQ(lines, (std::vector<std::string>{"ok", "n\xC3\xA0 \xEF\xBF\xBD!"}));
  // without a mark the bytes are 8-bit text
  ASSERT_TRUE(plat::ReadTextLines(unmarked, lines, err, plat::read_limit::Project, plat::MarkedUtf8::Refuse))
      << err;
  EXPECT_EQ(lines, (std::vector<std::string>{"ok", "n\xC3\x83\xC2\xA0 \xC3\xA8!"}));
}
