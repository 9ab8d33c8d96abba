/*
 * Tests how the grid saves and loads its look as Name=value lines joined by CR LF, and its print
 * settings as one section of an INI file. The helpers read and write whole files in binary mode so
 * that the CR LF pairs reach the comparisons as they are. replaceLine edits one saved property
 * line so that edited input can be fed back to LoadVisualProps. Cases cover exact round trips,
 * names in any case, empty values, error texts, where a failing load stops, defaults for a missing
 * print file, and sections the grid does not own.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "controls/grid/ex_string_grid.h"
#include "tests/support/temp_dir.h"

namespace {

std::string readFile(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

void writeFile(const std::filesystem::path& p, const std::string& text) {
  std::ofstream f(p, std::ios::binary);
  f << text;
}

// Finds name= only after a line break, so the name must not be the file's first line, and
// "\r\nLook=" does not match a longer name. It replaces from the name up to the next CR LF: with
// name "Look" and line "Look=", "\r\nLook=glOffice2007\r\n" becomes "\r\nLook=\r\n".
std::string replaceLine(std::string text, const std::string& name, const std::string& line) {
  const size_t at = text.find("\r\n" + name + "=");
  const size_t end = text.find("\r\n", at + 2);
  return text.replace(at + 2, end - at - 2, line);
}

}  // namespace

TEST(GridSettingsFiles, VisualPropsRoundTripWithNamesAndHexColours) {
  TempDir dir;
  const auto file = (dir / "looks.txt").string();
  TExStringGrid a;
  a.SetLook(glOffice2007);
  a.SetColor(clBtnFace);
  a.SetSelectionColor(TColor(0x00F0E0D0));
  a.Font.SetStyle(fsBold | fsUnderline);
  a.Font.SetSize(12);
  a.Bands().SetActive(true);
  a.Grouping().SetHeaderLineWidth(5);
  a.BackGround.SetDisplay(bdGradientVert);
  std::string error;
  ASSERT_TRUE(a.SaveVisualProps(file, error)) << error;
  const std::string text = readFile(file);
  // rfind at position 0 is a prefix test: the file must start with the Color line, and HintColor
  // must follow it directly.
  EXPECT_EQ(text.rfind("Color=clBtnFace\r\nHintColor=", 0), 0u);
  // Colours that have no name are saved as $ and eight hex digits, sets as comma-separated names,
  // and booleans as lowercase true.
  for (const char* line : {"\r\nSelectionColor=$00F0E0D0\r\n", "\r\nFont.Style=fsBold,fsUnderline\r\n",
                           "\r\nFont.Size=12\r\n", "\r\nBands.Active=true\r\n", "\r\nLook=glOffice2007\r\n",
                           "\r\nGrouping.HeaderLineWidth=5\r\n", "\r\nBackGround.Display=bdGradientVert\r\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line;

  TExStringGrid b;
  ASSERT_TRUE(b.LoadVisualProps(file, error)) << error;
  EXPECT_EQ(b.Color(), clBtnFace);
  EXPECT_EQ(b.SelectionColor(), TColor(0x00F0E0D0));
  EXPECT_EQ(b.Font.Style(), fsBold | fsUnderline);
  EXPECT_EQ(b.Look(), glOffice2007);
  const auto again = (dir / "again.txt").string();
  ASSERT_TRUE(b.SaveVisualProps(again, error));
  // Saving the loaded grid must give a byte-identical file, so each saved line must read back to
  // the value that wrote it.
  EXPECT_EQ(readFile(again), text);

  // Names in any case, an empty style, an empty colour and a custom look.
  std::string edited = replaceLine(text, "Font.Style", "Font.Style=");
  edited = replaceLine(edited, "SelectionColor", "selectioncolor=CLRED");
  edited = replaceLine(edited, "SelectionTextColor", "SelectionTextColor=");
  edited = replaceLine(edited, "Look", "Look=");
  writeFile(file, edited);
  ASSERT_TRUE(b.LoadVisualProps(file, error)) << error;
  // An empty style reads as no styles, CLRED with any case of name reads as clRed, an empty colour
  // reads as clNone, and an empty Look leaves the look loaded before.
  EXPECT_EQ(b.Font.Style(), 0u);
  EXPECT_EQ(b.SelectionColor(), clRed);
  EXPECT_EQ(b.SelectionTextColor(), clNone);
  EXPECT_EQ(b.Look(), glOffice2007);
}

TEST(GridSettingsFiles, VisualPropsFailures) {
  TempDir dir;
  TExStringGrid g;
  std::string error;
  const auto missing = (dir / "none.txt").string();
  EXPECT_FALSE(g.LoadVisualProps(missing, error));
  // The error texts are compared whole, so changing their wording or the way the path is joined
  // changes these results.
  EXPECT_EQ(error, "Cannot open file " + missing);
  const auto bad = (dir / "no-folder" / "x.txt").string();
  EXPECT_FALSE(g.SaveVisualProps(bad, error));
  EXPECT_EQ(error, "Cannot Create " + bad);

  // Without Font.Size the reading stops there: what came before is applied,
  // what comes after is not.
  const auto file = dir / "looks.txt";
  TExStringGrid src;
  src.SetColor(clYellow);
  src.SetActiveCellColor(clAqua);
  ASSERT_TRUE(src.SaveVisualProps(file.string(), error));
  std::string text = readFile(file);
  const size_t at = text.find("Font.Size=");
  // Erases the whole Font.Size line, including its CR LF, so that the loader reads an empty
  // integer when it reaches that property.
  text.erase(at, text.find("\r\n", at) + 2 - at);
  writeFile(file, text);
  // before is read from the loading grid itself, so the check below shows that ActiveCellColor,
  // saved after Font.Size, was never applied.
  const TColor before = g.ActiveCellColor();
  EXPECT_FALSE(g.LoadVisualProps(file.string(), error));
  EXPECT_EQ(error, "'' is not a valid integer value");
  EXPECT_EQ(g.Color(), clYellow);
  EXPECT_EQ(g.ActiveCellColor(), before);
}

TEST(GridSettingsFiles, PrintSettingsDefaultsAndOtherSectionsKept) {
  TempDir dir;
  const auto ini = dir / "print.ini";
  TExStringGrid g;
  std::string error;
  // No file: the defaults, and the file is written.
  ASSERT_TRUE(g.LoadPrintSettings(ini.string(), "Print", error)) << error;
  const auto& s = g.PrintSettings();
  EXPECT_EQ(s.ColumnSpacing, 20);
  EXPECT_EQ(s.RowSpacing, 20);
  EXPECT_EQ(s.TitleSpacing, 20);
  EXPECT_EQ(s.HeaderSize, 100);
  EXPECT_EQ(s.FooterSize, 100);
  EXPECT_EQ(s.LeftSize, 100);
  EXPECT_EQ(s.RightSize, 100);
  EXPECT_TRUE(s.Centered);
  for (const TFont* f : {&s.Font, &s.HeaderFont, &s.FooterFont}) {
    EXPECT_EQ(f->Name(), "Arial");
    EXPECT_EQ(f->Size(), 10);
    EXPECT_EQ(f->Color(), clBlack);
  }
  EXPECT_TRUE(std::filesystem::exists(ini));

  // Surrounds the Print section with other sections and gives it an unknown key, Own, to show what
  // saving keeps.
  writeFile(ini, "[Before]\r\na=1\r\n[Print]\r\nRowSpacing=7\r\nOwn=keep\r\n[After]\r\nb=2\r\n");
  auto& w = g.PrintSettings();
  w.TitleLines = {"First line", "Second line"};
  w.Font.SetStyle(fsBold);
  w.Borders = pbAround;
  w.Orientation = poLandscape;
  ASSERT_TRUE(g.SavePrintSettings(ini.string(), "Print", error)) << error;
  const std::string text = readFile(ini);
  // Saving rewrites RowSpacing in place with the grid's value, keeps Own where it was, and appends
  // the other keys after it. The [Before] section is untouched.
  EXPECT_EQ(text.rfind("[Before]\r\na=1\r\n[Print]\r\nRowSpacing=20\r\nOwn=keep\r\nColumnSpacing=20\r\n", 0), 0u);
  // Title lines are joined with a literal backslash-n after each one, the last included.
  EXPECT_NE(text.find("TitleLines=First line\\nSecond line\\n\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\nCentered=Y\r\n"), std::string::npos);
  // 14 bytes are "[After]" (7), CR LF (2), "b=2" (3) and CR LF (2), so the later section stays
  // last and unchanged.
  EXPECT_EQ(text.substr(text.size() - 14), "[After]\r\nb=2\r\n");

  TExStringGrid h;
  h.PrintSettings().Font.SetStyle(fsItalic);
  ASSERT_TRUE(h.LoadPrintSettings(ini.string(), "Print", error));
  EXPECT_EQ(h.PrintSettings().TitleLines, (std::vector<std::string>{"First line", "Second line"}));
  // Loading ORs the saved style into the existing one: the bold from the file joins h's italic.
  EXPECT_EQ(h.PrintSettings().Font.Style(), fsBold | fsItalic);  // added, none taken away
  EXPECT_EQ(h.PrintSettings().Borders, pbAround);
  EXPECT_EQ(h.PrintSettings().Orientation, poLandscape);

  // Values out of range leave the property or read as the default.
  writeFile(ini, "[Print]\r\nBorderStyle=7\r\nBorders=9\r\nDate=9\r\nCentered=yes\r\nRowSpacing=x\r\n");
  h.PrintSettings().BorderStyle = psDot;
  ASSERT_TRUE(h.LoadPrintSettings(ini.string(), "Print", error));
  EXPECT_EQ(h.PrintSettings().BorderStyle, psDot);
  EXPECT_EQ(h.PrintSettings().Borders, pbAround);
  EXPECT_EQ(h.PrintSettings().Date, ppNone);
  EXPECT_FALSE(h.PrintSettings().Centered);
  EXPECT_EQ(h.PrintSettings().RowSpacing, 20);
}
