#pragma once
// The row grid of the general-parameters window's panels: the makers of its
// labels, inputs, check boxes and address rows, and the placer that the
// layout routines move and hide rows with. Shared by this model's panels and
// the family's other panels.
#include <initializer_list>
#include <stdexcept>
#include <string>

#include "editors/gateway/general_parameters_layout.h"

namespace pargen {

constexpr int kLabelLeft = 14;
constexpr int kInputLeft = 191;
constexpr int kInputWidth = 238;
constexpr int kCheckWidth = 415;
constexpr int kRowCheckWidth = 175;  // a check box that shares its row with inputs
constexpr int kOctetLefts[4] = {191, 252, 313, 374};
constexpr int kOctetWidth = 55;

// Top of row n's label or check box (rows count from 1); inputs stand 3 higher.
constexpr int RowTop(int n) { return 12 + kParGenRowStep * (n - 1); }

inline ParGenCtl MakeLabel(const std::string& name, int top, int text) {
  ParGenCtl c;
  c.name = name;
  c.kind = ParGenCtlKind::Label;
  c.left = kLabelLeft;
  c.top = top;
  c.width = kInputLeft - kLabelLeft - 2;
  c.height = 13;
  c.caption_text = text;
  return c;
}

inline ParGenCtl MakeInput(const std::string& name, ParGenCtlKind kind, int top, int hint) {
  ParGenCtl c;
  c.name = name;
  c.kind = kind;
  c.left = kInputLeft;
  c.top = top;
  c.width = kInputWidth;
  c.height = kind == ParGenCtlKind::Combo ? 22 : kind == ParGenCtlKind::RichEdit ? 23 : 21;
  c.hint_text = hint;
  return c;
}

struct PanelBuilder {
  ParGenPanel& p;

  // Label with caption `text` at `row`; its input three higher with hint text + 1.
  ParGenCtl& Row(const std::string& label, const std::string& input, ParGenCtlKind kind, int row, int text) {
    p.controls.push_back(MakeLabel(label, row, text));
    p.controls.push_back(MakeInput(input, kind, row - 3, text + 1));
    return p.controls.back();
  }
  ParGenCtl& Check(const std::string& name, int row, int text, int width = kCheckWidth) {
    ParGenCtl c;
    c.name = name;
    c.kind = ParGenCtlKind::CheckBox;
    c.left = kLabelLeft;
    c.top = row;
    c.width = width;
    c.height = 17;
    c.caption_text = text;
    c.hint_text = text + 1;
    p.controls.push_back(c);
    return p.controls.back();
  }
  // Four octet edits (prefix1 .. prefix4) with hints first_hint .. + 3 and a
  // "." between each pair, three below the octets' top.
  void Octets(const std::string& prefix, int top, int first_hint, const char* initial[4] = nullptr) {
    for (int i = 0; i < 4; ++i) {
      ParGenCtl e = MakeInput(prefix + std::to_string(i + 1), ParGenCtlKind::Edit, top, first_hint + i);
      e.left = kOctetLefts[i];
      e.width = kOctetWidth;
      e.octet = true;
      if (initial) e.text = initial[i];
      p.controls.push_back(e);
      if (i < 3) {
        ParGenCtl dot = MakeLabel(OctetDot(prefix, i + 1), top + 3, -1);
        dot.left = kOctetLefts[i] + kOctetWidth + 1;
        dot.width = kOctetLefts[i + 1] - dot.left;
        dot.caption = ".";
        p.controls.push_back(dot);
      }
    }
  }
  void IPv4(const std::string& label, const std::string& prefix, int row, int text) {
    p.controls.push_back(MakeLabel(label, row, text));
    Octets(prefix, row - 3, text + 1);
  }
};

// A certificate or key field: several lines, so a pasted text shows as text.
constexpr int kMultiLineHeight = 80;
inline ParGenCtl& MultiLine(ParGenCtl& c) {
  c.multi_line = true;
  c.height = kMultiLineHeight;
  return c;
}

// The label row below an input: as far below its bottom as one-line rows stand.
inline int RowBelow(const ParGenCtl& input) { return input.Bottom() + 8; }

// Height from the bottom control: header plus a 12-pixel margin.
inline void FitPanel(ParGenPanel& panel, const std::string& bottom_ctl) {
  const ParGenCtl* c = panel.Find(bottom_ctl);
  if (!c) throw std::out_of_range("no control " + bottom_ctl);
  panel.height = c->Bottom() + kParGenHeaderHeight + 12;
}

struct Placer {
  ParGenPanel& p;
  ParGenCtl& C(const std::string& name) {
    ParGenCtl* c = p.Find(name);
    if (!c) throw std::out_of_range("no control " + name);
    return *c;
  }
  void Row(const std::string& label, const std::string& input, int y) {
    ParGenCtl& l = C(label);
    ParGenCtl& i = C(input);
    l.top = y;
    i.top = y - 3;
    l.visible = i.visible = true;
  }
  void Check(const std::string& name, int y) {
    ParGenCtl& c = C(name);
    c.top = y;
    c.visible = true;
  }
  void Show(std::initializer_list<const char*> names, bool visible) {
    for (const char* n : names) C(n).visible = visible;
  }
};

}  // namespace pargen
