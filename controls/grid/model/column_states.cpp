/*
 * Writes and reads a column layout as one line of four '#'-separated fields, each a comma list,
 * and inverts a column order. Parsing resets the states first and then fills the lists field by
 * field; an empty field leaves its list empty.
 */
#include "controls/grid/model/column_states.h"

#include <stdexcept>

#include "platform/core/text.h"

static std::string joined(const std::vector<int>& v) {
  std::string out;
  for (size_t i = 0; i < v.size(); ++i) out += (i ? "," : "") + IntToStr(v[i]);
  return out;
}

static std::vector<std::string> split(const std::string& s, char sep) {
  std::vector<std::string> out;
  size_t i = 0;
  for (size_t p; (p = s.find(sep, i)) != std::string::npos; i = p + 1) out.push_back(s.substr(i, p - i));
  out.push_back(s.substr(i));
  return out;
}

static int toInt(const std::string& s) {
  int v = 0;
  // Blanks around a number are allowed; anything else throws.
  if (!TryStrToInt(Trim(s), v)) throw std::invalid_argument("'" + QuotedValue(s) + "' is not a valid integer value");
  return v;
}

std::string ColumnStatesText(const TColumnStates& s) {
  std::string vis;
  for (size_t i = 0; i < s.Visible.size(); ++i) vis += std::string(i ? "," : "") + (s.Visible[i] ? "1" : "0");
  return IntToStr(s.Count) + "#" + joined(s.Widths) + "#" + joined(s.Order) + "#" + vis;
}

bool ParseColumnStates(const std::string& text, TColumnStates& s) {
  if (text.find('#') == std::string::npos) return false;
  const std::vector<std::string> f = split(text, '#');
  s = TColumnStates{};
  s.Count = toInt(f[0]);
  if (f.size() > 1 && !f[1].empty())
    for (const std::string& w : split(f[1], ',')) s.Widths.push_back(toInt(w));
  if (f.size() > 2 && !f[2].empty())
    for (const std::string& o : split(f[2], ',')) s.Order.push_back(toInt(o));
  if (f.size() > 3 && !f[3].empty())
    for (const std::string& v : split(f[3], ',')) s.Visible.push_back(Trim(v) != "0");
  return true;
}

std::vector<int> InvertColumnOrder(const std::vector<int>& order, int m) {
  std::vector<int> inv;
  // Order {2, 0, 1} with m = 3 gives {1, 2, 0}. A value missing from the order is skipped, and a
  // repeated one is listed once for each position that holds it.
  for (int p = 0; p < m; ++p)
    for (size_t i = 0; i < order.size(); ++i)
      if (order[i] == p) inv.push_back(int(i));
  return inv;
}
