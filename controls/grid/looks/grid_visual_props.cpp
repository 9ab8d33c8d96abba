// The visual-properties file: one Name=value line per look setting.
#include "controls/grid/looks/grid_visual_props.h"

#include <algorithm>
#include <functional>

#include "controls/grid/ex_string_grid.h"
#include "controls/grid/model/cell_text.h"
#include "controls/grid/model/settings_text.h"
#include "platform/core/files.h"
#include "platform/core/text.h"

namespace {

// One line of the visual-properties file: how it is written and read back.
// A reader returns false for a value that is not a number.
struct TVisualLine {
  // The name is written as the key of the line and used to find its value when reading.
  std::string Name;
  // Get gives the current value as the text to write; Set parses a text and applies it.
  std::function<std::string()> Get;
  std::function<bool(const std::string&)> Set;
};

// True is written as "true"; on reading, only TRUE in any case gives true, and any other text
// gives false.
std::string BoolText(bool b) { return b ? "true" : "false"; }
bool TextBool(const std::string& s) { return UpperCase(s) == "TRUE"; }

TVisualLine ColorLine(const std::string& name, std::function<TColor()> get, std::function<void(TColor)> set) {
  return {name, [get] { return ColorToSettingText(get()); },
          [set](const std::string& v) {
            TColor c;
            if (!SettingTextToColor(v, c)) return false;
            set(c);
            return true;
          }};
}

TVisualLine BoolLine(const std::string& name, std::function<bool()> get, std::function<void(bool)> set) {
  return {name, [get] { return BoolText(get()); },
          [set](const std::string& v) {
            set(TextBool(v));
            return true;
          }};
}

TVisualLine IntLine(const std::string& name, std::function<int()> get, std::function<void(int)> set) {
  return {name, [get] { return IntToStr(get()); },
          [set](const std::string& v) {
            // Text that is not an integer returns false without calling the setter: "12" sets 12,
            // "abc" stops the load.
            int i = 0;
            if (!TryStrToInt(v, i)) return false;
            set(i);
            return true;
          }};
}

// An enumeration by its identifiers; a value that matches none leaves it.
TVisualLine NameLine(const std::string& name, std::vector<std::string> names, std::function<int()> get,
                     std::function<void(int)> set) {
  return {name,
          [names, get] {
            // An index outside the list of names writes an empty value.
            const int i = get();
            return i >= 0 && i < int(names.size()) ? names[size_t(i)] : std::string();
          },
          [names, set](const std::string& v) {
            // Names are compared without regard to case; a text that matches no name calls no
            // setter and still counts as read.
            for (size_t i = 0; i < names.size(); ++i)
              if (SameText(v, names[i])) set(int(i));
            return true;
          }};
}

// The four lines of a font; `set` applies the changed font.
void FontLines(std::vector<TVisualLine>& out, const std::string& prefix, std::function<TFont()> get,
               std::function<void(const TFont&)> set) {
  // Each setter takes the whole current font, changes one attribute and applies the font again, so
  // the three other attributes keep their current values.
  out.push_back(ColorLine(
      prefix + ".Color", [get] { return get().Color(); },
      [get, set](TColor c) {
        TFont f = get();
        f.SetColor(c);
        set(f);
      }));
  // A style text is always applied and never fails.
  out.push_back({prefix + ".Style", [get] { return FontStyleToSettingText(get().Style()); },
                 [get, set](const std::string& v) {
                   TFont f = get();
                   f.SetStyle(SettingTextToFontStyle(v));
                   set(f);
                   return true;
                 }});
  out.push_back(IntLine(
      prefix + ".Size", [get] { return get().Size(); },
      [get, set](int v) {
        TFont f = get();
        f.SetSize(v);
        set(f);
      }));
  out.push_back({prefix + ".Name", [get] { return get().Name(); },
                 [get, set](const std::string& v) {
                   TFont f = get();
                   f.SetName(v);
                   set(f);
                   return true;
                 }});
}

// The getter returns the field and the setter casts the value it gets to the field's declared
// type. Both capture the grid by reference, so the lines are used only while the grid lives.
#define KT_DIRECT(expr) [&g] { return g.expr; }, [&g](auto v) { g.expr = decltype(g.expr)(v); }
// The getter and setter call the named pair of member functions.
#define KT_PROP(get, set) [&g] { return g.get(); }, [&g](auto v) { g.set(v); }

// The lines in writing order.
std::vector<TVisualLine> VisualLines(TExStringGrid& g) {
  // The order here is the writing order; reading uses it too, apart from the two moves in
  // LoadGridVisualProps.
  std::vector<TVisualLine> l;
  l.push_back(ColorLine("Color", KT_PROP(Color, SetColor)));
  l.push_back(ColorLine("HintColor", KT_PROP(HintColor, SetHintColor)));
  l.push_back(ColorLine("SelectionColor", KT_PROP(SelectionColor, SetSelectionColor)));
  l.push_back(ColorLine("SelectionColorTo", KT_PROP(SelectionColorTo, SetSelectionColorTo)));
  l.push_back(ColorLine("SelectionMirrorColor", KT_PROP(SelectionMirrorColor, SetSelectionMirrorColor)));
  l.push_back(
      ColorLine("SelectionMirrorColorTo", KT_PROP(SelectionMirrorColorTo, SetSelectionMirrorColorTo)));
  l.push_back(ColorLine("SelectionTextColor", KT_PROP(SelectionTextColor, SetSelectionTextColor)));
  l.push_back(ColorLine("URLColor", KT_PROP(URLColor, SetURLColor)));
  l.push_back(BoolLine("URLShow", KT_PROP(URLShow, SetURLShow)));
  l.push_back(BoolLine("URLShowInText", KT_PROP(URLShowInText, SetURLShowInText)));
  l.push_back(ColorLine("ScrollColor", KT_PROP(ScrollColor, SetScrollColor)));
  l.push_back(ColorLine("ActiveRowColor", KT_PROP(ActiveRowColor, SetActiveRowColor)));
  l.push_back(BoolLine("ActiveRowShow", KT_PROP(ActiveRowShow, SetActiveRowShow)));
  l.push_back(BoolLine("ActiveCellShow", KT_PROP(ActiveCellShow, SetActiveCellShow)));
  FontLines(
      l, "Font", [&g] { return g.Font; }, [&g](const TFont& f) { g.Font.Assign(f); });
  l.push_back(ColorLine("ActiveCellColor", KT_PROP(ActiveCellColor, SetActiveCellColor)));
  l.push_back(ColorLine("ActiveCellColorTo", KT_PROP(ActiveCellColorTo, SetActiveCellColorTo)));
  FontLines(
      l, "ActiveCellFont", [&g] { return g.ActiveCellFont; },
      [&g](const TFont& f) { g.SetActiveCellFont(f); });
  FontLines(
      l, "FixedFont", [&g] { return g.FixedFont; }, [&g](const TFont& f) { g.SetFixedFont(f); });
  l.push_back(ColorLine("Balloon.BackgroundColor", KT_DIRECT(Balloon.BackgroundColor)));
  l.push_back(ColorLine("Balloon.TextColor", KT_DIRECT(Balloon.TextColor)));
  l.push_back(IntLine("Balloon.Transparency", KT_DIRECT(Balloon.Transparency)));
  l.push_back(ColorLine("Bands.PrimaryColor", KT_PROP(Bands().PrimaryColor, Bands().SetPrimaryColor)));
  l.push_back(ColorLine("Bands.SecondaryColor", KT_PROP(Bands().SecondaryColor, Bands().SetSecondaryColor)));
  l.push_back(BoolLine("Bands.Active", KT_PROP(Bands().Active, Bands().SetActive)));
  l.push_back(ColorLine("SortSettings.IndexColor", KT_DIRECT(SortSettings.IndexColor)));
  l.push_back(ColorLine(
      "FloatingFooter.Color", [&g] { return g.FloatingFooter.Color; },
      [&g](TColor v) {
        // The footer colour is a plain field, so the grid is invalidated by hand to show it.
        g.FloatingFooter.Color = v;
        g.Invalidate();
      }));
  l.push_back(IntLine("ControlLook.CheckSize", KT_PROP(ControlLook.CheckSize, ControlLook.SetCheckSize)));
  l.push_back(ColorLine("ControlLook.Color", KT_PROP(ControlLook.Color, ControlLook.SetColor)));
  l.push_back(
      ColorLine("ControlLook.CommentColor", KT_PROP(ControlLook.CommentColor, ControlLook.SetCommentColor)));
  l.push_back(NameLine(
      "ControlLook.ControlStyle",
      {"csClassic", "csFlat", "csWinXP", "csOrbit", "csSuite", "csGlyph", "csTheme"},
      [&g] { return int(g.ControlLook.ControlStyle()); },
      [&g](int v) { g.ControlLook.SetControlStyle(TControlStyle(v)); }));
  l.push_back(ColorLine("ControlLook.FixedGradientFrom",
                        KT_PROP(ControlLook.FixedGradientFrom, ControlLook.SetFixedGradientFrom)));
  l.push_back(ColorLine("ControlLook.FixedGradientTo",
                        KT_PROP(ControlLook.FixedGradientTo, ControlLook.SetFixedGradientTo)));
  l.push_back(IntLine("ControlLook.RadioSize", KT_PROP(ControlLook.RadioSize, ControlLook.SetRadioSize)));
  l.push_back(BoolLine("ControlLook.FlatButton", KT_PROP(ControlLook.FlatButton, ControlLook.SetFlatButton)));
  l.push_back(ColorLine("ControlLook.ProgressBorderColor", KT_DIRECT(ControlLook.ProgressBorderColor)));
  l.push_back(BoolLine("ControlLook.ProgressXP", KT_PROP(ControlLook.ProgressXP, ControlLook.SetProgressXP)));
  l.push_back(NameLine(
      "Look",
      {"glStandard", "glSoft", "glClassic", "glSuite", "glXP", "glListView", "glVista", "glWin7",
       "glOffice2007"},
      [&g] { return g.Look() == glCustom ? -1 : int(g.Look()); }, [&g](int v) { g.SetLook(TGridLook(v)); }));
  l.push_back(ColorLine("SearchFooter.Color", KT_PROP(SearchFooter().Color, SearchFooter().SetColor)));
  l.push_back(ColorLine("SearchFooter.ColorTo", KT_PROP(SearchFooter().ColorTo, SearchFooter().SetColorTo)));
  l.push_back(ColorLine("Grouping.HeaderColor", KT_PROP(Grouping().HeaderColor, Grouping().SetHeaderColor)));
  l.push_back(
      ColorLine("Grouping.HeaderColorTo", KT_PROP(Grouping().HeaderColorTo, Grouping().SetHeaderColorTo)));
  l.push_back(ColorLine("Grouping.HeaderTextColor",
                        KT_PROP(Grouping().HeaderTextColor, Grouping().SetHeaderTextColor)));
  l.push_back(BoolLine("Grouping.HeaderUnderline",
                       KT_PROP(Grouping().HeaderUnderline, Grouping().SetHeaderUnderline)));
  l.push_back(ColorLine("Grouping.HeaderLineColor",
                        KT_PROP(Grouping().HeaderLineColor, Grouping().SetHeaderLineColor)));
  l.push_back(IntLine("Grouping.HeaderLineWidth",
                      KT_PROP(Grouping().HeaderLineWidth, Grouping().SetHeaderLineWidth)));
  l.push_back(
      ColorLine("Grouping.SummaryColor", KT_PROP(Grouping().SummaryColor, Grouping().SetSummaryColor)));
  l.push_back(
      ColorLine("Grouping.SummaryColorTo", KT_PROP(Grouping().SummaryColorTo, Grouping().SetSummaryColorTo)));
  l.push_back(ColorLine("Grouping.SummaryTextColor",
                        KT_PROP(Grouping().SummaryTextColor, Grouping().SetSummaryTextColor)));
  l.push_back(BoolLine("Grouping.SummaryLine", KT_PROP(Grouping().SummaryLine, Grouping().SetSummaryLine)));
  l.push_back(ColorLine("Grouping.SummaryLineColor",
                        KT_PROP(Grouping().SummaryLineColor, Grouping().SetSummaryLineColor)));
  l.push_back(IntLine("Grouping.SummaryLineWidth",
                      KT_PROP(Grouping().SummaryLineWidth, Grouping().SetSummaryLineWidth)));
  l.push_back(ColorLine("GridLineColor", KT_PROP(GridLineColor, SetGridLineColor)));
  l.push_back(ColorLine("GridFixedLineColor", KT_PROP(GridFixedLineColor, SetGridFixedLineColor)));
  l.push_back(IntLine("BackGround.Top", KT_PROP(BackGround.Top, BackGround.SetTop)));
  l.push_back(IntLine("BackGround.Left", KT_PROP(BackGround.Left, BackGround.SetLeft)));
  l.push_back(NameLine(
      "BackGround.Display", {"bdTile", "bdFixed", "bdGradientHorz", "bdGradientVert"},
      [&g] { return int(g.BackGround.Display()); },
      [&g](int v) { g.BackGround.SetDisplay(TBackGroundDisplay(v)); }));
  l.push_back(NameLine(
      "BackGround.Cells", {"bcNormal", "bcFixed", "bcAll"}, [&g] { return int(g.BackGround.Cells()); },
      [&g](int v) { g.BackGround.SetCells(TBackGroundCells(v)); }));
  l.push_back(ColorLine("BackGround.Color", KT_PROP(BackGround.Color, BackGround.SetColor)));
  l.push_back(ColorLine("BackGround.ColorTo", KT_PROP(BackGround.ColorTo, BackGround.SetColorTo)));
  return l;
}

#undef KT_DIRECT
#undef KT_PROP

}  // namespace

bool SaveGridVisualProps(TExStringGrid& g, const std::string& FileName, std::string& error) {
  TNameValueLines out;
  // Each line is written as Name=value in list order; the Look line is written even when empty,
  // and only the control style is skipped.
  for (const auto& l : VisualLines(g)) {
    // A control style outside the list of names has no line.
    if (l.Name == "ControlLook.ControlStyle" && l.Get().empty()) continue;
    out.Add(l.Name, l.Get());
  }
  std::string why;
  // The file is written atomically; on failure only the file name goes into error, and false is
  // returned.
  if (!plat::WriteFileAtomic(FileName, out.Text(), why)) {
    error = "Cannot Create " + FileName;
    return false;
  }
  return true;
}

bool LoadGridVisualProps(TExStringGrid& g, const std::string& FileName, std::string& error) {
  std::string data, why;
  // The read is limited by read_limit::Table; a read that fails gives an error naming the file.
  if (!plat::ReadFileBytes(FileName, data, why, plat::read_limit::Table)) {
    error = "Cannot open file " + FileName;
    return false;
  }
  TNameValueLines in;
  in.Parse(data);
  std::vector<TVisualLine> lines = VisualLines(g);
  // The grid lines are read before the grouping lines.
  auto grouping = std::find_if(lines.begin(), lines.end(),
                               [](const TVisualLine& l) { return l.Name.rfind("Grouping.", 0) == 0; });
  auto gridLines = std::find_if(lines.begin(), lines.end(),
                                [](const TVisualLine& l) { return l.Name == "GridLineColor"; });
  std::rotate(grouping, gridLines, gridLines + 2);
  // The look first: its colour preset would otherwise undo the colours read before it.
  auto look = std::find_if(lines.begin(), lines.end(), [](const TVisualLine& l) { return l.Name == "Look"; });
  // Moving one element puts Look first and keeps the others in their order.
  std::rotate(lines.begin(), look, look + 1);
  for (const auto& l : lines) {
    // Every line of the list is set from the file in the new order, and the first value that fails
    // stops the load; the lines set before it stay applied.
    const std::string v = in.Value(l.Name);
    if (!l.Set(v)) {
      error = "'" + QuotedValue(v) + "' is not a valid integer value";
      return false;
    }
  }
  return true;
}
