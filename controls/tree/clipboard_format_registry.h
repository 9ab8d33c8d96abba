#pragma once
// The process-wide registry of the clipboard formats trees can render, each
// with the tree class (and its descendants) that renders it, kept in order
// of priority; and the tree's own list of the formats it offers.
#include <cstdint>
#include <string>
#include <vector>

#include "controls/tree/tree_class.h"

inline constexpr uint32_t DVASPECT_CONTENT = 1;
inline constexpr uint32_t TYMED_HGLOBAL = 1;

struct TFormatEtc {
  uint16_t cfFormat = 0;
  void* ptd = nullptr;
  uint32_t dwAspect = DVASPECT_CONTENT;
  int32_t lindex = -1;
  uint32_t tymed = TYMED_HGLOBAL;
};
using TFormatEtcArray = std::vector<TFormatEtc>;

struct TClipboardFormatListEntry {
  std::string Description;
  const TTreeClassInfo* TreeClass;
  uint32_t Priority;
  TFormatEtc FormatEtc;
};

// Names of the predefined formats 1..17.
struct TClipboardFormatEntry {
  uint16_t ID;
  const char* Description;
};
extern const TClipboardFormatEntry StandardFormatNames[17];

class TClipboardFormats;

class TClipboardFormatList {
 public:
  static void Add(const std::string& FormatString, const TTreeClassInfo& AClass, uint32_t Priority,
                  const TFormatEtc& AFormatEtc);
  static void Clear();
  // In registry order, the formats `TreeClass` can render; with
  // `AllowedFormats` only those it names.
  static void EnumerateFormats(const TTreeClassInfo& TreeClass, TFormatEtcArray& Formats,
                               const TClipboardFormats* AllowedFormats = nullptr);
  static void EnumerateFormats(const TTreeClassInfo& TreeClass, std::vector<std::string>& Formats);
  static const TClipboardFormatListEntry* FindFormat(const std::string& FormatString);
  static const TTreeClassInfo* FindFormat(const std::string& FormatString, uint16_t& Fmt);
  static const TTreeClassInfo* FindFormat(uint16_t Fmt, std::string& Description);
  static const std::vector<TClipboardFormatListEntry>& Entries();
};

uint16_t RegisterTreeClipboardFormat(const std::string& Description, const TTreeClassInfo& TreeClass,
                                     uint32_t Priority, int32_t lindex = -1,
                                     uint32_t dwAspect = DVASPECT_CONTENT, void* ptd = nullptr,
                                     uint32_t tymed = TYMED_HGLOBAL);
// A predefined format under its standard name (nothing for a predefined id
// without one), or a registered id under its registered name.
void RegisterStandardClipboardFormat(uint16_t Format, const TTreeClassInfo& TreeClass, uint32_t Priority);

class TBaseLazyTree;

// The formats one tree offers: a sorted list without duplicates that takes
// only names the registry knows for the tree's class.
class TClipboardFormats {
 public:
  explicit TClipboardFormats(TBaseLazyTree* AOwner) : FOwner(AOwner) {}
  // The new index, or -1 when the name is refused (or already listed).
  int Add(const std::string& S);
  void Insert(int Index, const std::string& S);
  int IndexOf(const std::string& S) const;
  int Count() const { return int(FItems.size()); }
  const std::string& operator[](int i) const { return FItems[size_t(i)]; }
  void Clear() { FItems.clear(); }
  void Assign(const std::vector<std::string>& Value);
  TBaseLazyTree* Owner() const { return FOwner; }

 private:
  bool Accepts(const std::string& S) const;
  TBaseLazyTree* FOwner;
  std::vector<std::string> FItems;
};
