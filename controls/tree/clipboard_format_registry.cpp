/*
 * A single static vector holds every registered format, kept in ascending priority. Lookups by
 * name or id scan from the end, so the last match wins. Each tree's TClipboardFormats keeps names
 * sorted by their lowercased form, without duplicates. It accepts a name only when the registry's
 * entry for it belongs to the tree's class or an ancestor.
 */
#include "controls/tree/clipboard_format_registry.h"

#include <algorithm>

#include "controls/tree/lazy_tree.h"
#include "platform/core/clipboard_formats.h"
#include "platform/core/text.h"

// Entry k - 1 names predefined id k; RegisterStandardClipboardFormat indexes it by Format - 1.
const TClipboardFormatEntry StandardFormatNames[17] = {{1, "Plain text"},
                                                       {2, "Windows bitmap"},
                                                       {3, "Windows metafile"},
                                                       {4, "Symbolic link"},
                                                       {5, "Data interchange format"},
                                                       {6, "Tiff image"},
                                                       {7, "OEM text"},
                                                       {8, "DIB image"},
                                                       {9, "Palette data"},
                                                       {10, "Pen data"},
                                                       {11, "Riff audio data"},
                                                       {12, "Wav audio data"},
                                                       {13, "Unicode text"},
                                                       {14, "Enhanced metafile image"},
                                                       {15, "File name(s)"},
                                                       {16, "Locale descriptor"},
                                                       {17, "DIB image V5"}};

namespace {

// A function-local static is created at its first call, so Add works even when called from other
// files' static initialisation.
std::vector<TClipboardFormatListEntry>& Registry() {
  static std::vector<TClipboardFormatListEntry> list;
  return list;
}

}  // namespace

const std::vector<TClipboardFormatListEntry>& TClipboardFormatList::Entries() { return Registry(); }

void TClipboardFormatList::Add(const std::string& FormatString, const TTreeClassInfo& AClass,
                               uint32_t Priority, const TFormatEtc& AFormatEtc) {
  auto& list = Registry();
  list.push_back({FormatString, &AClass, Priority, AFormatEtc});
  // stable_sort keeps equal priorities in registration order: priorities 10, 5, 10 added in that
  // order end as 5, the first 10, then the second 10.
  std::stable_sort(list.begin(), list.end(),
                   [](const auto& a, const auto& b) { return a.Priority < b.Priority; });
}

void TClipboardFormatList::Clear() { Registry().clear(); }

void TClipboardFormatList::EnumerateFormats(const TTreeClassInfo& TreeClass, TFormatEtcArray& Formats,
                                            const TClipboardFormats* AllowedFormats) {
  // This overload replaces the contents of Formats, while the name overload below appends to what
  // is already there.
  Formats.clear();
  for (const auto& e : Registry())
    if (TreeClass.InheritsFrom(*e.TreeClass) &&
        (!AllowedFormats || AllowedFormats->IndexOf(e.Description) >= 0))
      Formats.push_back(e.FormatEtc);
}

void TClipboardFormatList::EnumerateFormats(const TTreeClassInfo& TreeClass,
                                            std::vector<std::string>& Formats) {
  for (const auto& e : Registry())
    if (TreeClass.InheritsFrom(*e.TreeClass)) Formats.push_back(e.Description);
}

const TClipboardFormatListEntry* TClipboardFormatList::FindFormat(const std::string& FormatString) {
  const auto& list = Registry();
  // A reverse scan returns the last matching entry, which has the highest priority, or among equal
  // priorities the latest registration.
  for (auto it = list.rbegin(); it != list.rend(); ++it)
    if (SameText(it->Description, FormatString)) return &*it;
  return nullptr;
}

const TTreeClassInfo* TClipboardFormatList::FindFormat(const std::string& FormatString, uint16_t& Fmt) {
  const TClipboardFormatListEntry* e = FindFormat(FormatString);
  if (!e) return nullptr;
  // Fmt is written only when a format is found.
  Fmt = e->FormatEtc.cfFormat;
  return e->TreeClass;
}

const TTreeClassInfo* TClipboardFormatList::FindFormat(uint16_t Fmt, std::string& Description) {
  const auto& list = Registry();
  for (auto it = list.rbegin(); it != list.rend(); ++it)
    if (it->FormatEtc.cfFormat == Fmt) {
      Description = it->Description;
      return it->TreeClass;
    }
  return nullptr;
}

uint16_t RegisterTreeClipboardFormat(const std::string& Description, const TTreeClassInfo& TreeClass,
                                     uint32_t Priority, int32_t lindex, uint32_t dwAspect, void* ptd,
                                     uint32_t tymed) {
  TFormatEtc f;
  // The id is whatever the platform registration returns for the description, and it is also the
  // function's result.
  f.cfFormat = RegisterClipboardFormat(Description);
  f.ptd = ptd;
  f.dwAspect = dwAspect;
  f.lindex = lindex;
  f.tymed = tymed;
  TClipboardFormatList::Add(Description, TreeClass, Priority, f);
  return f.cfFormat;
}

void RegisterStandardClipboardFormat(uint16_t Format, const TTreeClassInfo& TreeClass, uint32_t Priority) {
  TFormatEtc f;
  f.cfFormat = Format;
  std::string name;
  // Ids 1..17 take the table's name. An id of 0 falls into the second test and returns without
  // registering. An id above 17 needs a name from the platform: for example 49000 is registered
  // under its registered name, or skipped when GetClipboardFormatName fails.
  if (Format >= 1 && Format <= 17) {
    name = StandardFormatNames[Format - 1].Description;
  } else if (Format <= 17 || !GetClipboardFormatName(Format, name)) {
    return;
  }
  // The entry keeps TFormatEtc's defaults: content aspect, lindex -1 and HGLOBAL.
  TClipboardFormatList::Add(name, TreeClass, Priority, f);
}

// ---------------------------------------------------------------- a tree's list

bool TClipboardFormats::Accepts(const std::string& S) const {
  const TClipboardFormatListEntry* e = TClipboardFormatList::FindFormat(S);
  // Only the entry FindFormat returns is checked, so an earlier entry with the same name for the
  // tree's class does not make the name acceptable.
  return e && FOwner->TreeClass().InheritsFrom(*e->TreeClass);
}

int TClipboardFormats::IndexOf(const std::string& S) const {
  for (size_t i = 0; i < FItems.size(); ++i)
    if (SameText(FItems[i], S)) return int(i);
  return -1;
}

int TClipboardFormats::Add(const std::string& S) {
  // Refused and already listed names both give -1 without changing the list.
  if (!Accepts(S) || IndexOf(S) >= 0) return -1;
  // lower_bound compares lowercased names, keeping FItems in that order: with "CSV" and "Text"
  // listed, "html" lands between them at index 1.
  auto at = std::lower_bound(FItems.begin(), FItems.end(), S, [](const std::string& a, const std::string& b) {
    return LowerCase(a) < LowerCase(b);
  });
  const auto index = at - FItems.begin();
  FItems.insert(at, S);
  return int(index);
}

// A sorted list places every name itself; the index only matters to an unsorted one.
void TClipboardFormats::Insert(int /*Index*/, const std::string& S) { Add(S); }

// Refused and duplicate names in Value are dropped, and the result is in sorted order, not Value's
// order.
void TClipboardFormats::Assign(const std::vector<std::string>& Value) {
  FItems.clear();
  for (const std::string& s : Value) Add(s);
}
