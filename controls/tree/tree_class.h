#pragma once
// A tree class as a value: what the clipboard format registry records to say
// which classes (with their descendants) can render a format.
struct TTreeClassInfo {
  const char* Name;
  const TTreeClassInfo* Parent;
  bool InheritsFrom(const TTreeClassInfo& Ancestor) const {
    for (const TTreeClassInfo* c = this; c; c = c->Parent)
      if (c == &Ancestor) return true;
    return false;
  }
};

inline constexpr TTreeClassInfo kBaseLazyTreeClass{"TBaseLazyTree", nullptr};
inline constexpr TTreeClassInfo kCustomLazyStringTreeClass{"TCustomLazyStringTree", &kBaseLazyTreeClass};
inline constexpr TTreeClassInfo kLazyStringTreeClass{"TLazyStringTree", &kCustomLazyStringTreeClass};
inline constexpr TTreeClassInfo kCustomLazyDrawTreeClass{"TCustomLazyDrawTree", &kBaseLazyTreeClass};
inline constexpr TTreeClassInfo kLazyDrawTreeClass{"TLazyDrawTree", &kCustomLazyDrawTreeClass};
