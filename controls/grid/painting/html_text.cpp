/*
 * Converts HTML cell text as strings: it escapes and decodes entities, removes tags, reads and
 * rewrites the values of CONTROL tags, wraps search hits in a highlight tag and removes them
 * again, and turns colour names and hex codes into colours. Control tags are found by scanning an
 * upper-cased copy for "<CONTROL ", so every lookup rescans the whole text and matches IDs
 * exactly, case included. The highlight colours are module-wide state, set once and read back
 * through getters.
 */
#include "controls/grid/painting/html_text.h"

#include <cstdint>
#include <vector>

#include "controls/grid/model/cell_text.h"
#include "platform/core/text.h"

namespace {

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

// Returns npos for an empty needle, so callers that loop on it stop at once. A start offset past
// the end also gives npos.
size_t FindNoCase(std::string_view s, std::string_view sub, size_t from = 0) {
  if (sub.empty() || s.size() < sub.size()) return std::string_view::npos;
  for (size_t i = from; i + sub.size() <= s.size(); ++i) {
    size_t k = 0;
    while (k < sub.size() && LowerAscii(s[i + k]) == LowerAscii(sub[k])) ++k;
    if (k == sub.size()) return i;
  }
  return std::string_view::npos;
}

// The letters of code page 1252 and their entities, in the order they are
// encoded and decoded.
struct TLetterEntity {
  const char* Letter;
  const char* Entity;
};
const TLetterEntity kLetters[] = {
    {"é", "&eacute;"}, {"è", "&egrave;"}, {"ë", "&euml;"},   {"ê", "&ecirc;"},  {"ó", "&oacute;"},
    {"ò", "&ograve;"}, {"ö", "&ouml;"},   {"ô", "&ocirc;"},  {"í", "&iacute;"}, {"ì", "&igrave;"},
    {"ï", "&iuml;"},   {"î", "&icirc;"},  {"ú", "&uacute;"}, {"ù", "&ugrave;"}, {"ü", "&uuml;"},
    {"û", "&ucirc;"},  {"á", "&aacute;"}, {"à", "&agrave;"}, {"ä", "&auml;"},   {"â", "&acirc;"},
    {"É", "&Eacute;"}, {"È", "&Egrave;"}, {"Ë", "&Euml;"},   {"Ê", "&Ecirc;"},  {"Ó", "&Oacute;"},
    {"Ò", "&Ograve;"}, {"Ö", "&Ouml;"},   {"Ô", "&Ocirc;"},  {"Í", "&Iacute;"}, {"Ì", "&Igrave;"},
    {"Ï", "&Iuml;"},   {"Î", "&Icirc;"},  {"Ú", "&Uacute;"}, {"Ù", "&Ugrave;"}, {"Ü", "&Uuml;"},
    {"Û", "&Ucirc;"},  {"Á", "&Aacute;"}, {"À", "&Agrave;"}, {"Ä", "&Auml;"},   {"Â", "&Acirc;"},
    {"ç", "&ccedil;"}, {"Ç", "&Ccedil;"}, {"ø", "&oslash;"}, {"Ø", "&Oslash;"}, {"å", "&aring;"},
    {"Å", "&Aring;"},  {"©", "&copy;"},   {"®", "&reg;"},    {"€", "&euro;"},   {"«", "&laquo;"},
    {"»", "&raquo;"}};
static_assert(sizeof(kLetters) / sizeof(kLetters[0]) == 51);

struct TControlTagAt {
  size_t Start;  // the "<"
  size_t End;    // the ">" (or the text's end)
  THTMLControlTag Tag;
};

// Collects the tags that begin with "<CONTROL ", in document order. Offsets found in the
// upper-cased copy are used on `s`, which holds only while upper-casing keeps the byte length. A
// tag without '>' runs to the text's end. The parsed text excludes both brackets: "x<CONTROL
// ID=\"a\">" gives Start 1 and End 16.
std::vector<TControlTagAt> ControlTags(std::string_view s) {
  std::vector<TControlTagAt> tags;
  const std::string up = UpperCase(s);
  size_t p = up.find("<CONTROL ");
  while (p != std::string::npos) {
    size_t e = s.find('>', p);
    if (e == std::string_view::npos) e = s.size();
    tags.push_back({p, e, ParseControlTag(s.substr(p + 1, e - p - 1))});
    p = up.find("<CONTROL ", p + 1);
  }
  return tags;
}

// Module-wide highlight colours, changed only by SetHTMLHighlightColors and shared by every
// caller.
TColor gHighlightBrush = clHighlight;
TColor gHighlightText = clHighlightText;

}  // namespace

// The loop stops only when no exact occurrence is left, so `to` must not contain `from`;
// TextToHTMLEntities escapes "&" in two steps for this reason. The case-blind position can fall on
// an earlier occurrence that differs in case, and that one is replaced.
bool HTMLReplaceAll(std::string& s, std::string_view from, std::string_view to) {
  bool any = false;
  while (s.find(from) != std::string::npos) {
    const size_t p = FindNoCase(s, from);
    s.replace(p, from.size(), to);
    any = true;
  }
  return any;
}

int HTMLLeadingInt(std::string_view s) {
  const size_t n = s.size();
  size_t i = 0;
  while (i < n && s[i] == ' ') ++i;
  bool neg = false;
  if (i < n && (s[i] == '-' || s[i] == '+')) neg = s[i++] == '-';
  int base = 10;
  if (i < n && (s[i] == '$' || s[i] == 'x' || s[i] == 'X')) {
    base = 16;
    ++i;
  } else if (i + 1 < n && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  int64_t v = 0;
  for (; i < n; ++i) {
    const char c = s[i];
    int d = -1;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
    if (d < 0) break;
    v = v * base + d;
    if (v > INT32_MAX) v = INT32_MAX;
  }
  // Examples: "-12" gives -12, "-12px" gives 12, " $1F" gives 31, "0x10" gives 16, and "" and "x"
  // give 0. Clamping at each step keeps long digit runs from overflowing.
  return int(i == n && neg ? -v : v);
}

// Offsets found in `upper` index `source`, so both must be the same length. For example, keyword
// "ID=" in ID="a b" gives "a b".
std::string HTMLAttribute(std::string_view upper, std::string_view source, std::string_view keyword) {
  const size_t p = upper.find(keyword);
  if (p == std::string_view::npos) return {};
  const size_t q1 = source.find('"', p + keyword.size());
  if (q1 == std::string_view::npos) return {};
  const size_t q2 = source.find('"', q1 + 1);
  if (q2 == std::string_view::npos) return {};
  return std::string(source.substr(q1 + 1, q2 - q1 - 1));
}

// ---- tags and entities ----------------------------------------------------------

std::string StripHTMLTags(std::string_view in) {
  std::string s(in);
  // Each <BR> or <HR>, in any case, becomes CRLF before the tags are dropped. The next search
  // starts just after the two inserted characters.
  for (const char* br : {"<BR>", "<HR>"})
    for (size_t p = FindNoCase(s, br); p != std::string::npos; p = FindNoCase(s, br, p + 2))
      s.replace(p, 4, "\r\n");
  std::string out;
  size_t i = 0;
  while (i < s.size()) {
    const size_t lt = s.find('<', i);
    // An unclosed "<" ends the stripping and the rest is kept as it is: "a<b>c<d" gives "ac<d".
    if (lt == std::string::npos) break;
    const size_t gt = s.find('>', lt);
    if (gt == std::string::npos) break;
    out.append(s, i, lt - i);
    i = gt + 1;
  }
  out.append(s, i, std::string::npos);
  return out;
}

std::string StripTagsPlain(std::string_view s) {
  std::string out;
  for (;;) {
    // Works on the first '<' and the first '>' of what remains. When '>' comes first, the
    // remainder is kept whole, so "a>b<c>" stays unchanged, whereas StripHTMLTags gives "a>b".
    const size_t lt = s.find('<'), gt = s.find('>');
    if (lt == std::string_view::npos || gt == std::string_view::npos || gt < lt) {
      out += s;
      return out;
    }
    out += s.substr(0, lt);
    s.remove_prefix(gt + 1);
  }
}

std::string TextToHTMLEntities(std::string_view in, bool withLetters) {
  std::string s(in);
  // Escaping "&" straight to "&amp;" would never end the replace loop, hence the placeholder. This
  // step runs first so that the "&" of later entities is not escaped again.
  HTMLReplaceAll(s, "&", "*amp;");
  HTMLReplaceAll(s, "*amp;", "&amp;");
  HTMLReplaceAll(s, "\"", "&quot;");
  HTMLReplaceAll(s, "<", "&lt;");
  HTMLReplaceAll(s, ">", "&gt;");
  if (withLetters)
    for (const auto& l : kLetters) HTMLReplaceAll(s, l.Letter, l.Entity);
  return s;
}

std::string HTMLEntitiesToText(std::string_view in, bool withLetters) {
  std::string s(in);
  // &lt; and &gt; are decoded before &amp;, so "&amp;lt;" decodes once, to "&lt;" and not to "<".
  HTMLReplaceAll(s, "&lt;", "<");
  HTMLReplaceAll(s, "&gt;", ">");
  HTMLReplaceAll(s, "&amp;", "&");
  HTMLReplaceAll(s, "&quot;", "\"");
  if (withLetters) {
    // Exact matches only: "&Eacute;" and "&eacute;" differ by case alone.
    for (const auto& l : kLetters) {
      const std::string_view e = l.Entity;
      // The search resumes at the inserted letter, which holds no "&", so no entity is skipped.
      for (size_t p = s.find(e); p != std::string::npos; p = s.find(e, p)) s.replace(p, e.size(), l.Letter);
    }
  }
  return s;
}

std::string SpacesToNbsp(std::string_view in) {
  std::string out;
  for (char c : in) {
    // Every space becomes "&nbsp;", runs included; all other bytes pass through unchanged.
    if (c == ' ') out += "&nbsp;";
    else out += c;
  }
  return out;
}

// ---- form controls ----------------------------------------------------------------

bool HasControlTags(std::string_view s) { return FindNoCase(s, "<CONTROL") != std::string_view::npos; }

// Attribute names are matched in the upper-cased tag while values keep their case. TYPE is
// upper-cased so that callers can compare it with "RADIO" and the like. VALUE and PROP are
// entity-decoded; the other attributes are left raw.
THTMLControlTag ParseControlTag(std::string_view tag) {
  const std::string up = UpperCase(tag);
  THTMLControlTag t;
  t.Type = UpperCase(HTMLAttribute(up, tag, "TYPE="));
  t.Width = HTMLAttribute(up, tag, "WIDTH=");
  t.Height = HTMLAttribute(up, tag, "HEIGHT=");
  t.ID = HTMLAttribute(up, tag, "ID=");
  t.Value = HTMLEntitiesToText(HTMLAttribute(up, tag, "VALUE="), true);
  t.Prop = HTMLEntitiesToText(HTMLAttribute(up, tag, "PROP="), true);
  t.MaxLen = HTMLAttribute(up, tag, "MAXLEN=");
  return t;
}

// The first tag whose ID matches exactly wins; `value` is left untouched when none does.
bool GetControlValue(std::string_view s, std::string_view ID, std::string& value) {
  for (const auto& t : ControlTags(s))
    if (t.Tag.ID == ID) {
      value = t.Tag.Value;
      return true;
    }
  return false;
}

std::string GetControlProp(std::string_view s, std::string_view ID) {
  for (const auto& t : ControlTags(s))
    if (t.Tag.ID == ID) return t.Tag.Prop;
  return {};
}

// Returns 0 both when no tag has the ID and when MAXLEN is empty or not numeric.
int GetControlMaxLen(std::string_view s, std::string_view ID) {
  for (const auto& t : ControlTags(s))
    if (t.Tag.ID == ID) return HTMLLeadingInt(t.Tag.MaxLen);
  return 0;
}

bool SetControlValue(std::string& s, std::string_view ID, std::string_view value) {
  for (const auto& t : ControlTags(s)) {
    if (t.Tag.ID != ID) continue;
    // The tag is rebuilt from its parsed fields. ID, VALUE, WIDTH and TYPE are always written,
    // WIDTH even when empty; the others only when set. Any other attribute is dropped, and TYPE
    // comes back upper-cased. Only the first tag with the ID is rewritten.
    std::string tag = "CONTROL ID=\"" + t.Tag.ID + "\" VALUE=\"" + TextToHTMLEntities(value, true) +
                      "\" WIDTH=\"" + t.Tag.Width + "\" TYPE=\"" + t.Tag.Type + "\"";
    if (!t.Tag.Prop.empty()) tag += " PROP=\"" + TextToHTMLEntities(t.Tag.Prop, true) + "\"";
    if (!t.Tag.MaxLen.empty()) tag += " MAXLEN=\"" + t.Tag.MaxLen + "\"";
    // The renderer reads HEIGHT too; a rebuilt tag keeps it.
    if (!t.Tag.Height.empty()) tag += " HEIGHT=\"" + t.Tag.Height + "\"";
    tag += ">";
    // The old tag's '<' is kept and everything up to its '>' is replaced. For a tag that runs to
    // the text's end, nothing follows the new tag.
    const size_t after = t.End < s.size() ? t.End + 1 : s.size();
    s = s.substr(0, t.Start + 1) + tag + s.substr(after);
    return true;
  }
  return false;
}

std::string ResetRadioControls(std::string_view in) {
  std::string s(in);
  std::vector<std::string> ids;
  // IDs are gathered first because each SetControlValue call rewrites the text and rescans it.
  // That call changes only the first tag with a given ID, so a later radio sharing that ID keeps
  // its value.
  for (const auto& t : ControlTags(s))
    if (t.Tag.Type == "RADIO") ids.push_back(t.Tag.ID);
  for (const auto& id : ids) SetControlValue(s, id, "FALSE");
  return s;
}

std::string NextEditableControlID(std::string_view s, std::string_view currentID) {
  // An empty `currentID` returns the first editable control. Otherwise the search starts after the
  // first tag carrying the ID and does not wrap. It gives empty when the ID is absent or nothing
  // editable follows.
  bool passed = currentID.empty();
  for (const auto& t : ControlTags(s)) {
    if (!passed) {
      passed = t.Tag.ID == currentID;
      continue;
    }
    if (t.Tag.Type != "BUTTON" && t.Tag.Type != "CHECK" && t.Tag.Type != "RADIO") return t.Tag.ID;
  }
  return {};
}

// ---- highlighting -------------------------------------------------------------------

namespace {

// Where a tag goes before the k-th visible character (from 1) of a markup
// text: an opening tag after the tags in front of it, a closing tag before
// them, so that adjacent occurrences nest properly.
size_t VisiblePos(const std::u32string& s, size_t k, bool opening) {
  // Example with "a<b>c": opening with k 2 gives 4, the 'c' after the tag; closing with k 2 gives
  // 1, the '<' before the tag. Past the last visible character, both give the text's size.
  size_t count = 0;
  bool inTag = false;
  for (size_t i = 0; i < s.size(); ++i) {
    if (!opening && !inTag && count == k - 1) return i;
    if (s[i] == U'<') {
      inTag = true;
    } else if (s[i] == U'>' && inTag) {
      inTag = false;
    } else if (!inTag) {
      if (opening && count == k - 1) return i;
      ++count;
    }
  }
  return s.size();
}

}  // namespace

std::string HighlightHTMLText(std::string_view s, std::string_view search, std::string_view tag,
                              bool caseSensitive) {
  std::string visible = StripTagsPlain(s);
  std::string work(s);
  std::string what(search);
  // When the raw text holds the search string and stripping left a stray '<' or '>', those are
  // escaped in both the visible text and the search. The result is then built on that escaped
  // visible text, without the original tags.
  if (s.find(search) != std::string_view::npos &&
      (visible.find('<') != std::string::npos || visible.find('>') != std::string::npos)) {
    for (std::string* t : {&visible, &what}) {
      HTMLReplaceAll(*t, "<", "&lt;");
      HTMLReplaceAll(*t, ">", "&gt;");
    }
    work = visible;
  }
  // An empty search returns the text unhighlighted, though it may already be escaped by the step
  // above.
  if (what.empty()) return work;
  // Positions are counted in code points, so a multi-byte letter counts as one visible character,
  // the same way VisiblePos counts over the UTF-32 work text.
  std::u32string vis = Utf8ToUtf32(visible), key = Utf8ToUtf32(what);
  if (!caseSensitive) {
    std::u32string uv = Utf8ToUtf32(AnsiUpperCase(visible)), uk = Utf8ToUtf32(AnsiUpperCase(what));
    // A mapping that changes the length (ß to SS) would shift the positions.
    if (uv.size() == vis.size() && uk.size() == key.size()) {
      vis = uv;
      key = uk;
    }
  }
  std::u32string w = Utf8ToUtf32(work);
  const std::u32string open = Utf8ToUtf32("<" + std::string(tag) + ">");
  const std::u32string close = Utf8ToUtf32("</" + std::string(tag) + ">");
  // Matches do not overlap and are found in the unchanged visible text. Inserted tags are not
  // visible characters, so later positions stay valid. With tag "hi", "abab" and "ab" give
  // "<hi>ab</hi><hi>ab</hi>".
  for (size_t p = vis.find(key); p != std::u32string::npos; p = vis.find(key, p + key.size())) {
    w.insert(VisiblePos(w, p + 1, true), open);
    w.insert(VisiblePos(w, p + key.size() + 1, false), close);
  }
  return Utf32ToUtf8(w);
}

std::string UnhighlightHTMLText(std::string_view in, std::string_view tag) {
  std::string s(in);
  const std::string t = UpperCase(tag);
  // Both tag forms are removed in any letter case. The search resumes at the erase point, since
  // the following text has moved there.
  for (const std::string& form : {"<" + t + ">", "</" + t + ">"})
    for (size_t p = FindNoCase(s, form); p != std::string::npos; p = FindNoCase(s, form, p))
      s.erase(p, form.size());
  // Every &lt; and &gt; is then decoded, which undoes the escaping of HighlightHTMLText and also
  // decodes any the text held before.
  for (size_t p = s.find("&lt;"); p != std::string::npos; p = s.find("&lt;", p + 1)) s.replace(p, 4, "<");
  for (size_t p = s.find("&gt;"); p != std::string::npos; p = s.find("&gt;", p + 1)) s.replace(p, 4, ">");
  return s;
}

// ---- colours ----------------------------------------------------------------------------

void SetHTMLHighlightColors(TColor brush, TColor text) {
  gHighlightBrush = brush;
  gHighlightText = text;
}
TColor HTMLHighlightColor() { return gHighlightBrush; }
TColor HTMLHighlightTextColor() { return gHighlightText; }

TColor HTMLColorNameToColor(std::string_view name) {
  struct TNamed {
    const char* Name;
    TColor Color;
  };
  static const TNamed first[] = {
      {"clred", clRed},   {"clblack", clBlack},   {"clblue", clBlue},       {"clgreen", clGreen},
      {"claqua", clAqua}, {"clyellow", clYellow}, {"clfuchsia", clFuchsia}, {"clwhite", clWhite},
      {"cllime", clLime}, {"clsilver", clSilver}, {"clgray", clGray},       {"clolive", clOlive},
      {"clnavy", clNavy}, {"clpurple", clPurple}, {"clteal", clTeal},       {"clmaroon", clMaroon}};
  static const char* const second[] = {"clbackground",
                                       "clactivecaption",
                                       "clinactivecaption",
                                       "clmenu",
                                       "clwindow",
                                       "clwindowframe",
                                       "clmenutext",
                                       "clwindowtext",
                                       "clcaptiontext",
                                       "clactiveborder",
                                       "clinactiveborder",
                                       "clappworkspace",
                                       "clhighlight",
                                       "clhighlighttext",
                                       "clbtnface",
                                       "clbtnshadow",
                                       "clgraytext",
                                       "clbtntext",
                                       "clinactivecaptiontext",
                                       "clbtnhighlight",
                                       "cl3ddkshadow",
                                       "cl3dlight",
                                       "clinfotext",
                                       "clinfobk"};
  // The name is lower-cased first, so "clRed" and "CLRED" both match.
  const std::string n = LowerCase(name);
  TColor c = 0;
  for (const auto& e : first)
    if (n == e.Name) c = e.Color;
  // A match whose colour is 0 falls through to the second table and still ends at 0.
  if (c != 0) return c;
  // The 24 names map by position to SystemColor(1) through SystemColor(24), e.g. "clbackground" to
  // 1 and "clinfobk" to 24. An unknown name gives 0.
  for (int i = 0; i < 24; ++i)
    if (n == second[i]) return SystemColor(i + 1);
  return 0;
}

// Reads the character pairs at offsets 1, 3 and 5, skipping the first character, with digits 0-9
// and A-F: "#FF8000" gives RGB(255, 128, 0). A pair past the end reads 0, so "#FF" gives RGB(255,
// 0, 0).
TColor HTMLHexToColor(std::string_view s) {
  auto pair = [&](size_t at) {
    if (at + 2 > s.size()) return 0;
    auto digit = [](char c) { return c < 'A' ? c - '0' : c - 'A' + 10; };
    return digit(s[at]) * 16 + digit(s[at + 1]);
  };
  return RGB(pair(1), pair(3), pair(5));
}
