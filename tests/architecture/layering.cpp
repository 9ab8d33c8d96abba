/*
 * Implements the layer checks. kLayers maps folder prefixes to ranks, LayerOf picks the longest
 * matching prefix, and LayeredFiles lists each source file once under the layer that owns it.
 * IncludesOf reads include lines with a regex. UpwardIncludes compares the rank of each quoted
 * include with its file's rank. QtInHeadersAbovePlatform follows quoted includes depth first, with
 * a memo, until it meets an angle-bracket Qt header.
 */
#include "tests/architecture/layering.h"

#include <cctype>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>

namespace arch {
namespace fs = std::filesystem;

namespace {

struct Layer {
  const char* Prefix;  // folder, '/' terminated
  int Rank;
};

// Longest prefix wins, so sub-folders can sit above their parent's rank.
const Layer kLayers[] = {
    {"resources/", 0},          {"platform/core/", 1},       {"platform/gfx/", 2},
    {"platform/ui/", 3},        {"platform/grid/", 4},       {"platform/io/", 4},       {"controls/drawing/", 9},
    {"controls/buttons/", 10},
    {"controls/grid/editing/", 11},
    {"controls/tree/", 10},     {"controls/grid/model/", 10}, {"controls/grid/painting/", 11},
    {"controls/grid/parts/", 11},
    {"controls/grid/", 12},     {"controls/editors/", 13},   {"project/", 20},
    {"services/", 25},
    {"app/", 30},               {"editors/common/", 35},   {"image/", 40},              {"editors/", 40},
    {"controls/grid/exchange/", 13},   {"controls/grid_cell_editors/", 14},
    // The program entry wires every library together: the top by design.
    {"program/", 50},
};

// Ties keep the first entry; no match gives nullptr. For example, "controls/grid/model/x.h"
// matches "controls/grid/" (14 chars) and "controls/grid/model/" (20), so it gets rank 10, not 12.
const Layer* LayerOf(const std::string& rel) {
  const Layer* best = nullptr;
  for (const Layer& l : kLayers) {
    const std::string p = l.Prefix;
    if (rel.compare(0, p.size(), p) == 0 && (!best || p.size() > std::string(best->Prefix).size()))
      best = &l;
  }
  return best;
}

// The component a file belongs to: its layer folder, or for the top layer's
// folders the first two levels (editors/gateway, editors/mbus ...).
std::string ComponentOf(const std::string& rel) {
  const Layer* l = LayerOf(rel);
  if (!l) return {};
  std::string c = l->Prefix;
  // Only "editors/" splits one level deeper: "editors/gateway/a.cpp" gives "editors/gateway/".
  // "editors/common/" is its own entry, and "image/" has the same rank 40 but is a separate
  // component.
  if (c == "editors/") {
    auto slash = rel.find('/', c.size());
    if (slash != std::string::npos) c = rel.substr(0, slash + 1);
  }
  return c;
}

bool IsSource(const fs::path& p) {
  const auto e = p.extension().string();
  return e == ".h" || e == ".cpp" || e == ".inc";
}

struct Include {
  int Line;
  std::string Target;
  bool Quoted;
};

std::vector<Include> IncludesOf(const fs::path& file) {
  // Group 1 is the opening delimiter and group 2 the path. A line counts only when # is its first
  // non-blank character.
  static const std::regex re(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::vector<Include> out;
  std::ifstream in(file);
  std::string line;
  // Line numbers are 1-based, as the violations report them.
  int n = 0;
  std::smatch m;
  while (std::getline(in, line)) {
    ++n;
    if (std::regex_search(line, m, re)) out.push_back({n, m[2].str(), m[1].str() == "\""});
  }
  return out;
}

std::vector<std::string> LayeredFiles(const fs::path& root) {
  std::vector<std::string> out;
  for (const Layer& l : kLayers) {
    const fs::path dir = root / l.Prefix;
    if (!fs::is_directory(dir)) continue;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
      if (!e.is_regular_file() || !IsSource(e.path())) continue;
      const std::string rel = fs::relative(e.path(), root).generic_string();
      // A file under a sub-layer is also reached from its parent folder's walk; this test keeps it
      // only for the longest prefix, so it is listed once.
      if (LayerOf(rel) == &l) out.push_back(rel);
    }
  }
  return out;
}

// <QWidget>, <QtGlobal>, <QtCore/...>, <qnamespace.h>; <queue> is not Qt.
bool IsQtHeader(const std::string& inc) {
  if (inc.empty()) return false;
  // "QWidget" and "QtCore/..." start with 'Q'; a lowercase 'q' needs ".h", so "qnamespace.h"
  // counts but "queue" does not.
  if (inc[0] == 'Q') return true;
  return inc[0] == 'q' && inc.size() > 2 && inc.compare(inc.size() - 2, 2, ".h") == 0;
}

}  // namespace

int LayerRank(const std::string& relPath) {
  const Layer* l = LayerOf(relPath);
  // -1 for files under no layer prefix.
  return l ? l->Rank : -1;
}

std::vector<Violation> UpwardIncludes(const fs::path& root) {
  std::vector<Violation> out;
  for (const std::string& rel : LayeredFiles(root)) {
    const int rank = LayerRank(rel);
    const std::string comp = ComponentOf(rel);
    for (const Include& inc : IncludesOf(root / rel)) {
      // Angle-bracket includes are system or library headers and have no rank.
      if (!inc.Quoted) continue;
      const int target = LayerRank(inc.Target);
      // Targets outside the layers, such as tests, are ignored.
      if (target < 0) continue;
      // Includes of the same rank count as siblings only from rank 20 up, so controls/tree and
      // controls/grid/model (both 10) may include each other, but image/ including
      // editors/gateway/ (both 40) is reported.
      if (target > rank)
        out.push_back({rel, inc.Line, inc.Target, "includes a higher layer"});
      else if (target == rank && ComponentOf(inc.Target) != comp && rank >= 20)
        out.push_back({rel, inc.Line, inc.Target, "includes a sibling component"});
    }
  }
  return out;
}

std::vector<Violation> QtInHeadersAbovePlatform(const fs::path& root) {
  // Which of the project's headers reach Qt, memoised over the include graph.
  std::map<std::string, std::string> reaches;  // header -> Qt header reached, "" if none
  std::set<std::string> visiting;
  std::function<std::string(const std::string&)> qtOf = [&](const std::string& rel) -> std::string {
    if (auto it = reaches.find(rel); it != reaches.end()) return it->second;
    // A header already on the current path gives "", which stops include cycles.
    if (!visiting.insert(rel).second) return {};
    std::string found;
    // An included header missing from the tree reaches nothing.
    if (fs::is_regular_file(root / rel)) {
      for (const Include& inc : IncludesOf(root / rel)) {
        if (!inc.Quoted && IsQtHeader(inc.Target)) found = inc.Target;
        else if (inc.Quoted && LayerRank(inc.Target) >= 0) found = qtOf(inc.Target);
        // The first Qt header found ends the scan, and the Qt name, not the intermediate header,
        // is passed up.
        if (!found.empty()) break;
      }
    }
    visiting.erase(rel);
    return reaches[rel] = found;
  };
  std::vector<Violation> out;
  for (const std::string& rel : LayeredFiles(root)) {
    // Ranks below 10 may use Qt, and .cpp files are skipped, so a source file may include Qt
    // directly; .h and .inc files are checked.
    if (LayerRank(rel) < 10 || fs::path(rel).extension() == ".cpp") continue;
    if (std::string qt = qtOf(rel); !qt.empty())
      out.push_back({rel, 0, qt, "a header above the platform reaches Qt"});
  }
  return out;
}

}  // namespace arch
