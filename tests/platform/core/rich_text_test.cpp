/*
 * Checks that rich text written to RTF reads back unchanged, and that RTF from other writers keeps
 * its text and the styles it knows. Plain or broken input must still yield its text. RichPlainText
 * joins paragraphs with CR LF.
 */
#include "platform/core/rich_text.h"

#include <gtest/gtest.h>

namespace {
TRichRun Plain(const std::string& text) { return TRichRun{text}; }
}  // namespace

TEST(RichText, AStyledTextComesBackWholeThroughRtf) {
  TRichText t;
  TRichRun bold = Plain("Bold {x}\\ ");
  bold.Bold = true;
  TRichRun it = Plain("italic");
  it.Italic = true;
  it.Underline = true;
  TRichRun h2o = Plain("2");
  h2o.Offset = -40;
  TRichRun sq = Plain("2");
  sq.Offset = 40;
  TRichRun red = Plain("rot ü € 😀");
  red.Color = 0x0000FF;
  red.Size = 14;
  TRichRun blue = Plain("blau");
  blue.Color = 0xFF0000;
  // There are three paragraphs and the middle one is empty, so an empty paragraph must survive the
  // round trip too.
  t.Paragraphs = {{bold, it, Plain(" H"), h2o, Plain("O m"), sq}, {}, {red, Plain("\tand "), blue}};
  const std::string rtf = WriteRtf(t);
  EXPECT_TRUE(IsRtfText(rtf));
  EXPECT_EQ(rtf.find_first_of("\x80\xff"), std::string::npos) << "RTF is 7-bit";
  EXPECT_EQ(ReadRtf(rtf), t);
  EXPECT_EQ(RichPlainText(t), "Bold {x}\\ italic H2O m2\r\n\r\nrot ü € 😀\tand blau");
}

TEST(RichText, ForeignRtfKeepsEveryPieceOfTextItDoesNotUnderstand) {
  const std::string rtf =
      "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat{\\fonttbl{\\f0\\fnil\\fcharset0 Calibri;}}\r\n"
      "{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
      "{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1 \r\n"
      "\\pard\\sa200\\sl276\\slmult1\\f0\\fs22\\lang7 Caf\\'e9 \\cf1\\b rot\\b0\\cf0  \\u8364?5\\par\r\n"
      "\\kerning2 x\\super 2\\nosupersub  \\unknownword7 y\\~z\\par\r\n}";
  const TRichText t = ReadRtf(rtf);
  ASSERT_EQ(t.Paragraphs.size(), 3u);
  EXPECT_EQ(RichPlainText(t), "Café rot €5\r\nx2 y\xc2\xa0z\r\n");
  const TRichParagraph& p = t.Paragraphs[0];
  ASSERT_GE(p.size(), 3u);
  EXPECT_EQ(p[1].Text, "rot");
  EXPECT_TRUE(p[1].Bold);
  EXPECT_EQ(p[1].Color, 0x0000FF);
  // \fs22 counts half points, so Size is 11. \cf1 picks the colour table's red 255, stored as
  // 0x0000FF with red in the low byte.
  EXPECT_EQ(p[0].Size, 11);
  EXPECT_EQ(t.Paragraphs[1][1].Offset, 40);
}

TEST(RichText, PlainAndDamagedTextIsNeverLost) {
  struct Case {
    const char* in;
    const char* plain;
  };
  const Case cases[] = {
      {"just text", "just text"},
      {"two\r\nlines\nhere", "two\r\nlines\r\nhere"},
      {"", ""},
      {"{\\rtf1 abc {\\b def", "abc def"},
      {"{\\rtf1 abc}} def}", "abc def"},
      {"{\\rtf1 end\\", "end"},
      {"{\\rtf1 bad hex \\'zz!}", "bad hex !"},
      {"{\\rtf1 \\u-10179?\\u-8704? pair}", "😀 pair"},
  };
  for (const Case& c : cases) EXPECT_EQ(RichPlainText(ReadRtf(c.in)), c.plain) << c.in;
}
