#pragma once
// The general-parameters window as data: its 36 category panels, the controls
// of every panel with their design geometry, text indexes and initial
// contents, this model's panel order step and the re-layouts that options
// trigger (the family's other panels and models: general_parameters_family.h). The window
// builds its widgets from this description and copies the geometry back after
// each re-layout, so every position can be checked without showing it.
#include <string>
#include <vector>

#include "app/general_parameters_check.h"

enum class ParGenCtlKind { Label, Edit, Combo, CheckBox, RichEdit };

struct ParGenCtl {
  std::string name;
  ParGenCtlKind kind = ParGenCtlKind::Label;
  int left = 0, top = 0, width = 0, height = 0;
  bool visible = true;
  bool enabled = true;
  int caption_text = -1;  // text-table index of the caption, -1: none
  int hint_text = -1;     // text-table index of the hint, -1: none
  std::string caption;    // fixed caption (the "." between octets)
  int max_length = 0;     // 0: no limit
  bool upper_case = false;
  bool lower_case = false;
  bool read_only = false;
  bool hex_filter = false;  // typed keys go through the hexadecimal filter
  bool digits_only = false;  // typed characters other than digits are dropped
  bool octet = false;       // typed "." jumps to the next octet
  bool multi_line = false;  // a rich edit showing several lines, with a scroll bar
  std::vector<std::string> items;  // fixed items of a list
  std::vector<int> item_texts;     // items from the text table, rebuilt on a language change
  // Contents: the list's item, the check box's state, the edit's text. The
  // window starts with them; the family's layout routines read the options
  // from them.
  int item_index = -1;
  bool checked = false;
  std::string text;

  int Bottom() const { return top + height; }
};

struct ParGenPanel {
  std::string name;
  std::string caption;
  bool visible = false;
  int top = 0;
  int height = 40;
  int tab_order = -1;
  std::vector<ParGenCtl> controls;

  ParGenCtl* Find(const std::string& ctl);
  const ParGenCtl* Find(const std::string& ctl) const;
};

// The name of the k-th "." label (1 to 3) between the octets of `prefix`.
inline std::string OctetDot(const std::string& prefix, int k) { return prefix + "_Dot" + std::to_string(k); }

// Window frame.
constexpr int kParGenClientWidth = 460;
constexpr int kParGenClientHeight = 700;
constexpr int kParGenTitleHeight = 69;
constexpr int kParGenButtonPanelHeight = 40;
constexpr int kParGenHeaderHeight = 24;  // the panel group's header height
constexpr int kParGenRowStep = 28;

struct ParGenForm {
  std::vector<ParGenPanel> panels;  // the 36 panels in form order

  ParGenPanel* Panel(const std::string& name);
  const ParGenPanel* Panel(const std::string& name) const;
  // A control of any panel; throws std::out_of_range for an unknown name.
  ParGenCtl& Ctl(const std::string& name);
  const ParGenCtl& Ctl(const std::string& name) const;
  // The visible panels in top order.
  std::vector<const ParGenPanel*> ShownPanels() const;
};

// The design: all 36 panels hidden, this model's six with their controls.
ParGenForm BuildParGenForm();

// Panel order step of this model: shows, stacks, numbers ("k. " + text) and
// tab-orders the six panels. Texts come from the text table.
void Order_TAB_Panels_52M18(ParGenForm& form);

// Re-layout of this model's six panels from the option values, then the
// panels are stacked again without gaps.
void RePosition_Objects_52M18(ParGenForm& form, const GeneralParameters& p);

void RePosition_Object_Ethernet_Connection(ParGenForm& form);
void RePosition_Object_LoRa(ParGenForm& form, const GeneralParameters& p);
void RePosition_Object_MQTT(ParGenForm& form, const GeneralParameters& p);
void RePosition_Object_Ethernet(ParGenForm& form, const GeneralParameters& p);
void RePosition_Object_TLS(ParGenForm& form, const GeneralParameters& p);
void RePosition_Object_NTP(ParGenForm& form);

// Keeps the shown panels top-aligned in their order without gaps.
void StackPanels(ParGenForm& form);
