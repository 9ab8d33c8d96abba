#pragma once
// The string tree's content as an HTML table, an RTF table, separated text,
// the clipboard's blocks of these, a CSV file, or events for a format of the
// application's own. Texts are asked with the export type, so a handler can
// answer per format.
#include <cstdint>
#include <string>

#include "platform/gfx/color.h"

class TCustomLazyStringTree;
class TFont;

// Which nodes an export takes, in tree order.
enum TVSTTextSourceType : uint8_t {
  tstAll,
  tstInitialized,
  tstSelected,
  tstCutCopySet,
  tstVisible,
  tstChecked
};

// "#RRGGBB" of the colour's RGB value.
std::string WriteColorAsHex(TColor Color);
// The clipboard's HTML block: the description with its offsets, then the
// document around the UTF-8 fragment.
std::string AddClipboardHtmlHeader(const std::string& Fragment);
// The list separator of the user's locale (a semicolon where the decimal
// separator is a comma).
std::string ListSeparator();

class TLazyTreeExport {
 public:
  static std::string ExportTreeAsHTML(TCustomLazyStringTree& Tree, TVSTTextSourceType Source,
                                      const std::string& Caption);
  // 8-bit RTF (every character is written as a Unicode escape).
  static std::string ExportTreeAsRTF(TCustomLazyStringTree& Tree, TVSTTextSourceType Source);
  static std::string ExportTreeAsText(TCustomLazyStringTree& Tree, TVSTTextSourceType Source,
                                      const std::string& Separator);
  // The block for a clipboard format, its terminating NUL included; empty
  // for a format the tree does not render.
  static std::string ExportTreeToGlobalMemory(TCustomLazyStringTree& Tree, uint16_t Format,
                                              TVSTTextSourceType Source);
  static void ExportTreeCustom(TCustomLazyStringTree& Tree, TVSTTextSourceType Source);
  // The CSV lines of SaveToCSVFile, each ended by CR LF.
  static std::string FillCSVLines(TCustomLazyStringTree& Tree, bool IncludeHeading);
};
