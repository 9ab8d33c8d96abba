// The print settings as one section of an INI file.
#include "controls/grid/model/print_settings_file.h"

#include "controls/grid/model/grid_ini.h"
#include "platform/core/text.h"

namespace {

// Bool reads only an exact "Y" as true, so "y" or "1" read back as false.
std::string YN(bool b) { return b ? "Y" : "N"; }

// Binds one INI file and one section, so each call names only the key. It holds references, so it
// must not outlive the file or the section string it was built from.
struct TPrintIni {
  TGridIniFile& Ini;
  const std::string& Section;
  void Put(const std::string& name, const std::string& v) { Ini.Write(Section, name, v); }
  void Put(const std::string& name, int v) { Ini.Write(Section, name, IntToStr(v)); }
  std::string Text(const std::string& name, const std::string& def = {}) const {
    std::string v;
    // An absent key gives def, but a key that is present and empty gives the empty string.
    return Ini.Read(Section, name, v) ? v : def;
  }
  int Int(const std::string& name, int def) const {
    std::string v;
    // The text is trimmed first, so " 20 " reads as 20. A value that is not a number gives def.
    return Ini.Read(Section, name, v) ? StrToIntDef(Trim(v), def) : def;
  }
  bool Bool(const std::string& name, bool def) const {
    std::string v;
    return Ini.Read(Section, name, v) ? v == "Y" : def;
  }
  // Each font takes four keys made from the prefix, such as HeaderFontName, HeaderFontSize,
  // HeaderFontStyle and HeaderFontColor.
  void PutFont(const std::string& prefix, const TFont& f) {
    Put(prefix + "Name", f.Name());
    Put(prefix + "Size", f.Size());
    Put(prefix + "Style", int(f.Style()));
    Put(prefix + "Color", int(f.Color()));
  }
  void GetFont(const std::string& prefix, TFont& f) const {
    f.SetName(Text(prefix + "Name", "Arial"));
    f.SetSize(Int(prefix + "Size", 10));
    // The styles read are added; none is taken away.
    f.SetStyle(f.Style() | (TFontStyles(Int(prefix + "Style", 0)) & 15u));
    f.SetColor(TColor(Int(prefix + "Color", 0)));
  }
};

// Only 1 to 6 map to a position. Every other number, 0 included, gives ppNone.
TPrintPosition Position(int v) { return v >= 1 && v <= 6 ? TPrintPosition(v) : ppNone; }

}  // namespace

bool SavePrintSettingsSection(const TPrintSettings& s, const std::string& Key, const std::string& Section,
                              std::string& error) {
  TGridIniFile ini;
  // The whole file is loaded before any key is written, which is what lets the other sections and
  // keys survive the save.
  ini.Load(Key);
  TPrintIni p{ini, Section};
  p.Put("ColumnSpacing", s.ColumnSpacing);
  p.Put("RowSpacing", s.RowSpacing);
  p.Put("TitleSpacing", s.TitleSpacing);
  p.Put("FixedHeight", s.FixedHeight);
  p.Put("FixedWidth", s.FixedWidth);
  p.Put("Centered", YN(s.Centered));
  p.Put("NoAutoSize", YN(s.NoAutoSize));
  p.Put("UseFixedHeight", YN(s.UseFixedHeight));
  p.Put("UseFixedWidth", YN(s.UseFixedWidth));
  p.Put("RepeatFixedRows", YN(s.RepeatFixedRows));
  p.Put("RepeatFixedCols", YN(s.RepeatFixedCols));
  p.Put("UseDisplFont", YN(s.UseDisplayFont));
  p.Put("UseDefOrientation", YN(s.UseDefaultOrientation));
  p.Put("Borders", int(s.Borders));
  p.Put("BorderColor", int(s.BorderColor));
  p.Put("BorderStyle", int(s.BorderStyle));
  p.Put("Date", int(s.Date));
  p.Put("PageNr", int(s.PageNr));
  p.Put("Title", int(s.Title));
  p.Put("Time", int(s.Time));
  p.Put("DateFormat", s.DateFormat);
  p.Put("TitleText", s.TitleText);
  p.Put("FooterSize", s.FooterSize);
  p.Put("HeaderSize", s.HeaderSize);
  p.Put("LeftSize", s.LeftSize);
  p.Put("RightSize", s.RightSize);
  p.Put("FitToPage", int(s.FitToPage));
  p.PutFont("Font", s.Font);
  p.PutFont("HeaderFont", s.HeaderFont);
  p.PutFont("FooterFont", s.FooterFont);
  p.Put("PageNumSep", s.PageNumSep);
  p.Put("PageSuffix", s.PageSuffix);
  p.Put("PagePrefix", s.PagePrefix);
  p.Put("Orientation", int(s.Orientation));
  std::string lines;
  // Every line, the last included, is followed by the two characters backslash and n, so {"A",
  // "B"} is stored as A\nB\n on one INI line.
  for (const auto& l : s.TitleLines) lines += l + "\\n";
  p.Put("TitleLines", lines);
  p.Put("PrintGraphics", YN(s.PrintGraphics));
  return ini.Save(Key, error);
}

bool LoadPrintSettingsSection(TPrintSettings& s, const std::string& Key, const std::string& Section,
                              std::string& error) {
  TGridIniFile ini;
  ini.Load(Key);
  // Reads the same keys Save writes. The defaults are what a section without them yields: spacings
  // 20, margins, header and footer sizes 100, Centered on, and the other flags off.
  const TPrintIni p{ini, Section};
  s.ColumnSpacing = p.Int("ColumnSpacing", 20);
  s.RowSpacing = p.Int("RowSpacing", 20);
  s.TitleSpacing = p.Int("TitleSpacing", 20);
  s.FixedHeight = p.Int("FixedHeight", 0);
  s.FixedWidth = p.Int("FixedWidth", 0);
  s.Centered = p.Bool("Centered", true);
  s.NoAutoSize = p.Bool("NoAutoSize", false);
  s.UseFixedHeight = p.Bool("UseFixedHeight", false);
  s.UseFixedWidth = p.Bool("UseFixedWidth", false);
  s.RepeatFixedRows = p.Bool("RepeatFixedRows", false);
  s.RepeatFixedCols = p.Bool("RepeatFixedCols", false);
  s.UseDisplayFont = p.Bool("UseDisplFont", false);
  s.UseDefaultOrientation = p.Bool("UseDefOrientation", false);
  const int borders = p.Int("Borders", 0);
  // Borders accepts 0 to 8, BorderStyle 0 to 6, FitToPage 0 to 4 and Orientation 0 or 1, so for
  // example Borders=9 is not applied.
  if (borders >= 0 && borders <= 8) s.Borders = TPrintBorders(borders);
  s.BorderColor = TColor(p.Int("BorderColor", 0));
  const int style = p.Int("BorderStyle", 0);
  if (style >= 0 && style <= 6) s.BorderStyle = TPenStyle(style);
  s.Date = Position(p.Int("Date", 0));
  s.PageNr = Position(p.Int("PageNr", 0));
  s.Title = Position(p.Int("Title", 0));
  s.Time = Position(p.Int("Time", 0));
  s.DateFormat = p.Text("DateFormat");
  s.TitleText = p.Text("TitleText");
  s.FooterSize = p.Int("FooterSize", 100);
  s.HeaderSize = p.Int("HeaderSize", 100);
  s.LeftSize = p.Int("LeftSize", 100);
  s.RightSize = p.Int("RightSize", 100);
  const int fit = p.Int("FitToPage", 0);
  if (fit >= 0 && fit <= 4) s.FitToPage = TFitToPage(fit);
  p.GetFont("Font", s.Font);
  p.GetFont("HeaderFont", s.HeaderFont);
  p.GetFont("FooterFont", s.FooterFont);
  s.PageNumSep = p.Text("PageNumSep");
  s.PageSuffix = p.Text("PageSuffix");
  s.PagePrefix = p.Text("PagePrefix");
  const int orientation = p.Int("Orientation", 0);
  if (orientation == 0 || orientation == 1) s.Orientation = TPrinterOrientation(orientation);
  // The text is split at each two-character marker. "A\nB\n" gives A and B, because the loop stops
  // once it reaches the end. "A\n\nB" keeps the empty middle line, and a text without a marker
  // gives one line.
  s.TitleLines.clear();
  std::string lines = p.Text("TitleLines");
  for (size_t at = 0; at < lines.size();) {
    const size_t e = lines.find("\\n", at);
    s.TitleLines.push_back(lines.substr(at, e == std::string::npos ? std::string::npos : e - at));
    if (e == std::string::npos) break;
    at = e + 2;
  }
  s.PrintGraphics = p.Bool("PrintGraphics", false);
  // The result and the error come from writing the file back, not from reading it.
  return ini.Save(Key, error);
}
