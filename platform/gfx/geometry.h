/*
 * Plain value types for points, sizes and rectangles, with free helpers that build, test, move,
 * grow, intersect and join rectangles. Every rectangle is half-open, so Width and Height are plain
 * differences and a rectangle whose Right equals its Left holds no pixel.
 */
#pragma once
// Points, sizes and rectangles as the controls use them: Right and Bottom exclusive.
#include <algorithm>

struct TPoint {
  int X = 0, Y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TSize {
  int cx = 0, cy = 0;
  friend bool operator==(const TSize&, const TSize&) = default;
};

struct TRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  // A rectangle with a negative width or height also counts as empty, so IntersectRect and
  // UnionRect treat an inverted rectangle as nothing.
  bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  friend bool operator==(const TRect&, const TRect&) = default;
};

constexpr TPoint Point(int x, int y) { return TPoint{x, y}; }
constexpr TRect Rect(int l, int t, int r, int b) { return TRect{l, t, r, b}; }
// Takes a width and height rather than far edges: Bounds(10, 20, 5, 3) gives Left 10, Top 20,
// Right 15, Bottom 23.
constexpr TRect Bounds(int l, int t, int w, int h) { return TRect{l, t, l + w, t + h}; }

inline bool PtInRect(const TRect& r, const TPoint& p) {
  // The far edges are exclusive: for Rect(0, 0, 4, 4) the point (4, 0) lies outside.
  return p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom;
}
inline void OffsetRect(TRect& r, int dx, int dy) {
  r.Left += dx; r.Right += dx; r.Top += dy; r.Bottom += dy;
}
inline void InflateRect(TRect& r, int dx, int dy) {
  // Negative amounts shrink the rectangle; InflateRect(r, -1, -1) takes one pixel off every side.
  r.Left -= dx; r.Right += dx; r.Top -= dy; r.Bottom += dy;
}
// False (and an empty result) when the two do not overlap.
inline bool IntersectRect(TRect& out, const TRect& a, const TRect& b) {
  out = Rect(std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
             std::min(a.Bottom, b.Bottom));
  if (out.IsEmpty()) { out = TRect{}; return false; }
  return true;
}
inline TRect UnionRect(const TRect& a, const TRect& b) {
  // An empty side adds nothing, so a union that starts from TRect{} grows to cover only real
  // rectangles.
  if (a.IsEmpty()) return b;
  if (b.IsEmpty()) return a;
  return Rect(std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
              std::max(a.Bottom, b.Bottom));
}
