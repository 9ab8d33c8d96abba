#include "controls/grid/model/index_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

// The plain model the map must agree with: one hidden flag per line.
struct Flags {
  std::vector<bool> hidden = std::vector<bool>(40, false);
  int RealToDispl(int r) const { return r - int(std::count(hidden.begin(), hidden.begin() + r, true)); }
  int DisplToReal(int d) const {
    for (int r = 0, seen = 0; r < int(hidden.size()); ++r)
      if (!hidden[size_t(r)] && seen++ == d) return r;
    return -1;
  }
};

void ExpectSame(const TIndexMap& m, const Flags& f, const std::string& step) {
  const int shown = int(std::count(f.hidden.begin(), f.hidden.end(), false));
  EXPECT_EQ(m.Count(), int(f.hidden.size()) - shown) << step;
  for (int r = 0; r < int(f.hidden.size()); ++r) {
    ASSERT_EQ(m.IsHidden(r), bool(f.hidden[size_t(r)])) << step << " real " << r;
    ASSERT_EQ(m.RealToDispl(r), f.RealToDispl(r)) << step << " real " << r;
  }
  for (int d = 0; d < shown; ++d) ASSERT_EQ(m.DisplToReal(d), f.DisplToReal(d)) << step << " displ " << d;
}

}  // namespace

// Hiding, showing, inserting, removing and moving lines in any order keep the
// map equal to a flag per line.
TEST(IndexMap, AgreesWithOneFlagPerLineUnderEveryEdit) {
  std::mt19937 rnd(7);
  TIndexMap m;
  Flags f;
  for (int step = 0; step < 400; ++step) {
    const int n = int(f.hidden.size());
    const int a = int(rnd() % unsigned(n)), b = int(rnd() % unsigned(n)), k = 1 + int(rnd() % 3u);
    std::string what;
    switch (rnd() % 5u) {
      case 0: m.Hide(a); f.hidden[size_t(a)] = true; what = "hide"; break;
      case 1: m.Show(a); f.hidden[size_t(a)] = false; what = "show"; break;
      case 2:
        m.Insert(a, k);
        f.hidden.insert(f.hidden.begin() + a, size_t(k), false);
        f.hidden.resize(size_t(n), false);  // keep the model's length; lines past it are never hidden
        what = "insert";
        break;
      case 3: {
        const int gone = int(std::count(f.hidden.begin() + a, f.hidden.begin() + std::min(n, a + k), true));
        EXPECT_EQ(m.Remove(a, k), gone);
        f.hidden.erase(f.hidden.begin() + a, f.hidden.begin() + std::min(n, a + k));
        f.hidden.resize(size_t(n), false);
        what = "remove";
        break;
      }
      default: {
        m.Move(a, b);
        const bool v = f.hidden[size_t(a)];
        f.hidden.erase(f.hidden.begin() + a);
        f.hidden.insert(f.hidden.begin() + b, v);
        what = "move";
      }
    }
    // Insert may push a hidden line past the model's end; drop it from both.
    for (int h : std::vector<int>(m.Hidden()))
      if (h >= n) m.Show(h);
    ExpectSame(m, f, what + " at step " + std::to_string(step));
  }
}

TEST(IndexMap, EdgesOfTheMapping) {
  TIndexMap m;
  EXPECT_EQ(m.DisplToReal(5), 5);
  EXPECT_EQ(m.DisplToReal(-1), -1);
  m.Assign({3, 0, 1});
  EXPECT_EQ(m.DisplToReal(0), 2);
  EXPECT_EQ(m.DisplToReal(1), 4);
  EXPECT_EQ(m.RealToDispl(4), 1);
  // Two stacked filters hiding the same index: hidden once for the display,
  // counted twice before a later line.
  m.Assign({2, 2});
  EXPECT_TRUE(m.IsHidden(2));
  EXPECT_EQ(m.DisplToReal(2), 3);
  EXPECT_EQ(m.RealToDispl(3), 1);
  m.Show(2);
  EXPECT_TRUE(m.Empty());
}
