/*
 * Checks that the grid model's shared vocabulary stays stable: enum ordinals, the argument order
 * of click events, error texts, how cell text is classified, packed, re-broken and quoted, the
 * clipboard HTML header, link and reference helpers, the list classes with their change counts,
 * and how the settings objects start, notify and Assign. Each test builds its own objects, so no
 * state or call order carries from one test to the next.
 */
#include <gtest/gtest.h>

#include "controls/grid/model/cell_text.h"
#include "controls/grid/model/grid_error.h"
#include "controls/grid/model/grid_lists.h"
#include "controls/grid/model/grid_settings.h"
#include "controls/grid/model/grid_types.h"

TEST(GridTypes, EditorKindsKeepTheirOrdinals) {
  EXPECT_EQ(edDataCheckBox, 10);
  EXPECT_EQ(edNone, 27);
  EXPECT_EQ(static_cast<TEditorType>(3), edComboList);
  // The count is pinned at one past edMaskEditBtn, so edMaskEditBtn is the last kind it counts.
  EXPECT_EQ(edMaskEditBtn + 1, kEditorTypeCount);
  EXPECT_EQ(ssAlphaNumericNoCase, 19);
}

TEST(GridTypes, ClickEventsPassRowBeforeColumn) {
  int gotRow = -1, gotCol = -1;
  // The handler's second argument is the row. A call with (7, 2) must put 7 in gotRow.
  TClickCellEvent onClick = [&](TObject*, int ARow, int ACol) { gotRow = ARow; gotCol = ACol; };
  onClick(nullptr, 7, 2);
  EXPECT_EQ(gotRow, 7);
  EXPECT_EQ(gotCol, 2);
  EGridError e(kErrInvalidRow);
  EXPECT_STREQ(e.what(), "Invalid row accessed");
}

TEST(CellText, Kinds) {
  EXPECT_EQ(ClassifyCellText("", true), ctkPlain);
  EXPECT_EQ(ClassifyCellText("=A1+2", true), ctkFormula);
  EXPECT_EQ(ClassifyCellText("{\\rtf1 x}", true), ctkRTF);
  EXPECT_EQ(ClassifyCellText(EncodeWideText(u"ab"), true), ctkWide);
  EXPECT_EQ(ClassifyCellText("<b>x</b>", true), ctkHTML);
  // An opening tag with no closing one stays plain. At 505, with the flag false, even a balanced
  // tag is plain.
  EXPECT_EQ(ClassifyCellText("<b>x", true), ctkPlain);
  EXPECT_EQ(ClassifyCellText("<B>x</B>", false), ctkPlain);
  // a formula packed as wide text: "=" in 4th place, code 0 in 5th
  std::string packedFormula = "|\\";
  // The zero byte has to be appended as a char, because joining a string literal would stop at the
  // null.
  packedFormula += '\0';
  packedFormula += '=';
  packedFormula += std::string(1, '\0');
  packedFormula += 'A';
  EXPECT_EQ(ClassifyCellText(packedFormula, true), ctkFormula);
}

TEST(CellText, WideTextPacking) {
  std::string packed = EncodeWideText(u"\u20AC");
  std::u32string cps = Utf8ToUtf32(packed);
  ASSERT_EQ(cps.size(), 4u);
  EXPECT_EQ(cps[0], U'|');
  EXPECT_EQ(cps[1], U'\\');
  EXPECT_EQ(cps[2], char32_t(0x20));
  EXPECT_EQ(cps[3], char32_t(0xAC));
  EXPECT_EQ(DecodeWideText(packed), u"\u20AC");
  EXPECT_EQ(DecodeWideText("plain"), u"plain");
  EXPECT_EQ(DecodeWideText(EncodeWideText(u"Grüße")), u"Grüße");
  // Only the exact packed form is wide text: a text that begins like it, with
  // an odd character after the mark, one above 255 or none, stays as it is.
  for (const std::string plain : {"|\\abc", "|\\", "|\\a\xE2\x82\xAC"}) {
    EXPECT_FALSE(IsPackedWideText(plain)) << plain;
    EXPECT_EQ(ClassifyCellText(plain, true), ctkPlain) << plain;
    // Decoding a text that is not packed gives back the same bytes.
    EXPECT_EQ(Utf16ToUtf8(DecodeWideText(plain)), plain) << plain;
  }
  // Two characters below 256 after the mark form one packed unit. With three (|\abc), the text
  // stays plain.
  EXPECT_TRUE(IsPackedWideText("|\\ab"));
  // An empty input packs to an empty string, not to a bare mark.
  EXPECT_EQ(EncodeWideText(u""), "");
}

TEST(CellText, LineBreakCodings) {
  // The CR LF becomes a vertical tab inside quotes, and LTToCRLF turns it back.
  std::string f = QuoteMultiLineField("one\r\ntwo");
  EXPECT_EQ(f, "\"one\x0btwo\"");
  EXPECT_EQ(LTToCRLF("one\x0btwo"), "one\r\ntwo");
  EXPECT_EQ(LTToCRLF("plain"), "plain");
  EXPECT_EQ(CRLFToLF("a\r\nb"), "a\nb");
  EXPECT_EQ(CRToTilde("a\r\nb"), "a~b");
  EXPECT_EQ(TildeToCRLF("a~b"), "a\r\nb");
  EXPECT_EQ(TildeToCRLF("^"), "");
  EXPECT_EQ(CRToBackslashN("a\r\nb"), "a\\nb");
  // The result is a lone CR, so this does not exactly undo CRToBackslashN.
  EXPECT_EQ(BackslashNToCR("a\\nb"), "a\rb");
  // CR LF is coded as tab and backspace. Decoding with false keeps only the text before the break.
  std::string enc = EncodeLineBreaks("a\r\nb");
  EXPECT_EQ(enc, "a\t\bb");
  EXPECT_EQ(EncodeLineBreaks("a\tb"), "a\tb");  // no CR: untouched
  EXPECT_EQ(DecodeLineBreaks(enc, true), "a\r\nb");
  EXPECT_EQ(DecodeLineBreaks(enc, false), "a");
  EXPECT_EQ(CRToHTMLBreak("a\rb"), "a<br>b");
  std::string s = "first\r\nrest";
  EXPECT_EQ(ExtractFirstLine(s, true), "first");
  EXPECT_EQ(s, "rest");
  // With the flag false, a CR does not count as a line break, giving one line.
  EXPECT_EQ(CountTextLines("a\rb\rc", true), 3);
  EXPECT_EQ(CountTextLines("a\rb\rc", false), 1);
}

TEST(CellText, QuotedFields) {
  EXPECT_EQ(DoubleQuoteChars("a\"b"), "a\"\"b");
  EXPECT_EQ(UndoubleChar('"', "\"\"\"\""), "\"\"");
  EXPECT_EQ(UndoubleChar('c', "ccc"), "cc");
  int pos = -5;
  // "ab""c",x : the closing quote is the 7th character
  EXPECT_EQ(FindUnpairedChar('"', "\"ab\"\"c\",x", pos), 1);
  // Positions are 1-based: the doubled quote at 3–4 is skipped, the unpaired one at 6 is returned
  // and written to pos, and 0 means there is none.
  std::string line = "ab\"\"c\",x";
  EXPECT_EQ(FindUnpairedChar('"', line, pos), 6);
  EXPECT_EQ(pos, 6);
  EXPECT_EQ(FindUnpairedChar('"', "abc", pos), 0);
  EXPECT_EQ(CountCharOccurrences(';', "a;b;c"), 2);
}

TEST(CellText, ClipboardHtmlOffsets) {
  std::string h = MakeClipboardHTML("0123456789");
  // The fragment runs from 274 to 284, which is ten bytes for the ten-character input. EndHTML
  // equals the whole size, so each number is a byte offset into the returned string.
  EXPECT_NE(h.find("StartHTML:00000097\r\n"), std::string::npos);
  EXPECT_NE(h.find("EndHTML:00000316\r\n"), std::string::npos);
  EXPECT_NE(h.find("StartFragment:00000274\r\n"), std::string::npos);
  EXPECT_NE(h.find("EndFragment:00000284\r\n"), std::string::npos);
  EXPECT_EQ(h.substr(274, 10), "0123456789");
  EXPECT_EQ(h.size(), 316u);
}

TEST(CellText, LinksMixedCaseReferences) {
  EXPECT_TRUE(IsURLText("see http://x.org"));
  EXPECT_FALSE(IsURLText("MAILTO:x"));
  EXPECT_EQ(StripURLScheme("http://x.org"), "x.org");
  std::string r;
  // The prefix is given in upper case and still matches the lower-case link. The text around the
  // link has its < and > escaped.
  ASSERT_TRUE(MakeURLAnchor("go <to> http://a.b/c now", "HTTP://", r));
  EXPECT_EQ(r, "go &lt;to&gt; <a href=\"http://a.b/c\">http://a.b/c</a> now");
  EXPECT_FALSE(MakeURLAnchor("nothing", "HTTP://", r));
  // A capital follows an apostrophe, a hyphen and a Mc prefix.
  EXPECT_EQ(ToMixedCase("O'NEIL-SMITH"), "O'Neil-Smith");
  EXPECT_EQ(ToMixedCase("mcdonald"), "McDonald");
  TGridCoord p{-1, -1};
  // The r and c are matched in either case. The column goes into the first coordinate, so r12c3
  // gives {3, 12}.
  EXPECT_TRUE(ParseCellReference("r12c3", p));
  EXPECT_EQ(p, (TGridCoord{3, 12}));
  EXPECT_FALSE(ParseCellReference("R12X3", p));
  EXPECT_FALSE(ParseCellReference("RabC3", p));
  EXPECT_EQ(ColorToHTMLHex(RGB(0x12, 0xAB, 0x03)), "12AB03");
}

TEST(CellText, SearchAndLimits) {
  EXPECT_EQ(ClampToLimits(7, 20, 20), 7);
  EXPECT_EQ(ClampToLimits(80, 0, 50), 50);
  EXPECT_EQ(ClampToLimits(5, 0, 50), 5);
  EXPECT_EQ(ClampToLimits(-3, 2, 0), 2);
  int pos = 0;
  // The comma inside the quotes is skipped, and the semicolon is found at 1-based position 6.
  EXPECT_EQ(FirstSeparatorOutsideQuotes(",;", "\"a,b\";c", pos), ';');
  EXPECT_EQ(pos, 6);
  std::string s = "key=value";
  EXPECT_EQ(ExtractToken(s, "="), "key");
  EXPECT_EQ(s, "value");
  // When the separator is missing, the result is empty and s is left unchanged.
  EXPECT_EQ(ExtractToken(s, "="), "");
  EXPECT_EQ(s, "value");
  std::string pw = "äbc";
  // ä is two bytes, but it takes one star, so characters are counted and not bytes.
  FillChars(pw, '*');
  EXPECT_EQ(pw, "***");
  // The rectangle includes its edges: column 3 is inside, column 4 is not.
  EXPECT_TRUE(IsCellInGridRect({1, 1, 3, 3}, 3, 1));
  EXPECT_FALSE(IsCellInGridRect({1, 1, 3, 3}, 4, 1));
  EXPECT_EQ(OemToString(StringToOem("Grüße")), "Grüße");
}

TEST(GridLists, IntListTextAndEvents) {
  TIntList l;
  int events = 0;
  l.FOnChange = [&](TObject*, int, int) { ++events; };
  l.Add(3);
  l.Add(10);
  l.Add(7);
  EXPECT_EQ(l.StrValue(), "3,10,7");
  EXPECT_EQ(events, 3);
  // Insert raises no change. DeleteValue raises one only when the value is found, and SetStrValue
  // counts one per entry, which takes the count from 4 to 6.
  l.Insert(0, 1);
  EXPECT_EQ(events, 3);
  l.DeleteValue(10);
  EXPECT_EQ(events, 4);
  l.DeleteValue(99);
  EXPECT_EQ(events, 4);
  l.SetStrValue("4, 5");
  EXPECT_EQ(l.StrValue(), "4,5");
  EXPECT_EQ(events, 6);
  // A bad entry throws, and the entries parsed before it stay.
  EXPECT_THROW(l.SetStrValue("8,x,9"), std::invalid_argument);
  EXPECT_EQ(l.StrValue(), "8");
  EXPECT_EQ(TIntList().StrValue(), "");
}

TEST(GridLists, SortIndexes) {
  TSortIndexList l;
  l.AddIndex(2, true);
  l.AddIndex(5, false);
  EXPECT_EQ(l.SaveToString(), "u2;d5");
  EXPECT_EQ(l.FindIndex(5), 1);
  l.ToggleIndex(5);
  EXPECT_TRUE(l.SortDirections(1));
  l.ToggleIndex(5);
  EXPECT_FALSE(l.SortDirections(1));
  // Empty entries and a bare u are dropped, and x7 is read as descending.
  l.LoadFromString("u2;;d5;x7;u");
  ASSERT_EQ(l.Count(), 3);
  EXPECT_EQ(l.SaveToString(), "u2;d5;d7");
  // The index at position 0 is replaced and keeps its direction.
  l.SetSortColumns(0, 9);
  EXPECT_EQ(l.SaveToString(), "u9;d5;d7");
}

TEST(GridLists, ControlsAndFileLines) {
  int control = 0;
  {
    TControlList cl;
    cl.AddControl(1, 2, &control);
    EXPECT_EQ(cl.ControlIndex(1, 2), 0);
    // The lookup is by column then row, so (2, 1) is not found.
    EXPECT_EQ(cl.ControlIndex(2, 1), -1);
    EXPECT_TRUE(cl.HasHandle(&control));
  }
  TFileStringList f;
  f.WriteLn("a");
  // Write adds to the open line and WriteLn closes it, giving "a" and "bc". Reading past the last
  // line throws.
  f.Write("b");
  f.WriteLn("c");
  ASSERT_EQ(f.Lines.size(), 2u);
  EXPECT_EQ(f.Lines[1], "bc");
  f.Reset();
  std::string s;
  f.ReadLn(s);
  f.ReadLn(s);
  EXPECT_TRUE(f.Eof());
  EXPECT_THROW(f.ReadLn(s), std::out_of_range);
}

TEST(GridSettings, SearchFooterDefaultsAndNotifications) {
  // Captions are filled only when the second argument is true.
  TSearchFooter runtime(nullptr, false), design(nullptr, true);
  EXPECT_EQ(runtime.FindNextCaption(), "");
  EXPECT_EQ(design.FindNextCaption(), "Find &next");
  EXPECT_EQ(design.HintHighlight(), "Highlight occurrences");
  int n = 0;
  runtime.OnChange = [&](TObject*) { ++n; };
  // Setting Visible to false raises nothing, while setting Color to its own value notifies once.
  runtime.SetVisible(false);
  EXPECT_EQ(n, 0);
  runtime.SetColor(runtime.Color());
  EXPECT_EQ(n, 1);
  design.SetAutoSearch(false);
  design.SetVisible(true);
  // Assign copies Visible, leaves AutoSearch alone and raises no OnChange.
  runtime.Assign(&design);
  EXPECT_TRUE(runtime.Visible());
  EXPECT_TRUE(runtime.AutoSearch());  // not copied
  EXPECT_EQ(n, 1);
}

TEST(GridSettings, NavigationMouseBandsSync) {
  TNavigation nav;
  EXPECT_TRUE(nav.SkipFixedCells());
  EXPECT_FALSE(nav.AdvanceOnEnter());
  // Turning auto on also sets AdvanceOnEnter, and turning it off leaves AdvanceOnEnter set.
  nav.SetAdvanceAuto(true);
  EXPECT_TRUE(nav.AdvanceOnEnter());
  nav.SetAdvanceAuto(false);
  EXPECT_TRUE(nav.AdvanceOnEnter());

  TMouseActions ma(nullptr);
  int inval = 0;
  ma.OnInvalidate = [&](TObject*) { ++inval; };
  // This one setter turns on row select and check-all together, with a single invalidate.
  ma.SetHotmailRowSelect(true);
  EXPECT_TRUE(ma.DisjunctRowSelect());
  EXPECT_TRUE(ma.CheckAllCheck());
  EXPECT_EQ(inval, 1);
  ma.SetDisjunctColSelect(true);  // outside design time all may be on
  EXPECT_TRUE(ma.DisjunctRowSelect());
  // When designing, enabling cell select clears row select and column select.
  ma.OnIsDesigning = [](TObject*, bool& d) { d = true; };
  ma.SetDisjunctCellSelect(true);
  EXPECT_FALSE(ma.DisjunctRowSelect());
  EXPECT_FALSE(ma.DisjunctColSelect());

  TBands b;
  EXPECT_EQ(b.TotalLength(), 2);
  b.SetPrimaryLength(3);
  b.SetSecondaryLength(2);
  EXPECT_EQ(b.TotalLength(), 5);
  TBands other;
  other.SetPrimaryLength(4);
  TBands target;
  // The total of 5 is other's primary length of 4 plus the secondary length it kept from its
  // default.
  target.Assign(&other);
  EXPECT_EQ(target.TotalLength(), 5);

  TObject owner;
  TSyncGrid sync(&owner);
  // Handing the owner itself as the grid leaves Grid() null.
  sync.SetGrid(&owner);
  EXPECT_EQ(sync.Grid(), nullptr);
}

TEST(GridSettings, SecondGroupDefaultsAndCopies) {
  TCellNode node(nullptr);
  int repaints = 0;
  node.OnRepaint = [&](TObject*) { ++repaints; };
  // Setting 12 raises no repaint, while 14 does.
  node.SetNodeIndent(12);
  EXPECT_EQ(repaints, 0);
  node.SetNodeIndent(14);
  EXPECT_EQ(repaints, 1);

  TColumnSize cs(nullptr), src(nullptr);
  int stretched = 0;
  cs.OnStretch = [&](TObject*) { ++stretched; };
  src.SetStretch(true);
  // Stretch is copied without firing OnStretch, and StretchColumn stays -1.
  cs.Assign(&src);
  EXPECT_TRUE(cs.Stretch());
  EXPECT_EQ(stretched, 0);
  EXPECT_EQ(cs.StretchColumn(), -1);

  THTMLSettings h1, h2;
  h2.ExportImages = false;
  h2.Width = 50;
  h2.ColWidths.Add(3);
  // Only Width is copied: ExportImages and ColWidths keep their own values.
  h1.Assign(&h2);
  EXPECT_TRUE(h1.ExportImages);
  EXPECT_EQ(h1.ColWidths.Count(), 0);
  EXPECT_EQ(h1.Width, 50);

  TPrintSettings p(nullptr), q(nullptr);
  EXPECT_EQ(p.DateFormat, "dd/mm/yyyy");
  EXPECT_EQ(p.PageNumSep, "/");
  EXPECT_EQ(p.Borders, pbSingle);
  EXPECT_TRUE(p.Centered && p.UseDisplayFont);
  q.Font.SetSize(14);
  q.TitleLines = {"a"};
  // Font and title lines are copied as values, so a later change to q's font leaves p at 14.
  // Assigning an object of another settings class throws.
  p.Assign(&q);
  q.Font.SetSize(20);
  EXPECT_EQ(p.Font.Size(), 14);
  EXPECT_EQ(p.TitleLines.size(), 1u);
  EXPECT_THROW(p.Assign(&h1), std::bad_cast);

  TShowModified sm;
  int changes = 0;
  sm.OnChange = [&](TObject*) { ++changes; };
  // Setting Color to its own value notifies, while SetEnabled(true) does not.
  sm.SetColor(sm.Color());
  EXPECT_EQ(changes, 1);
  sm.SetEnabled(true);
  EXPECT_EQ(changes, 1);
}
