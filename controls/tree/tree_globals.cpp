/*
 * Holds the state every tree of the process shares and sets it up once. SetUpTreeGlobals fills the
 * check, tick, flat, XP and utility image lists from resource strips, derives the two system check
 * lists from the dark check and flat lists, and registers the clipboard formats trees render.
 * ReloadTreeImageStrips refills only the colour-mapped strips. At program exit, a file-scope
 * object's destructor calls TearDownTreeGlobals, which frees the nine lists and leaves their
 * pointers null. FillImageListFromResource holds one mutex while it loads and replaces a list.
 */
#include "controls/tree/tree_globals.h"

#include <atomic>
#include <mutex>

#include "controls/tree/check_image_strips.h"
#include "controls/tree/clipboard_format_registry.h"
#include "controls/tree/model/tree_errors.h"
#include "controls/tree/tree_drawing.h"
#include "controls/tree/vcl_style_scroll_bars.h"
#include "platform/core/clipboard_formats.h"

int TreeGlobalsCount = 0;
bool MMXAvailable = false;
bool IsVistaOrLater = false;
bool OleWasInitialized = false;
uint16_t TreeReferenceFormat = 0;
uint16_t TreeDataFormat = 0;
uint16_t HtmlClipboardFormat = 0;
uint16_t RtfClipboardFormat = 0;
uint16_t RtfNoObjectsClipboardFormat = 0;
uint16_t CsvClipboardFormat = 0;
TCustomImageList* LightCheckImages = nullptr;
TCustomImageList* DarkCheckImages = nullptr;
TCustomImageList* LightTickImages = nullptr;
TCustomImageList* DarkTickImages = nullptr;
TCustomImageList* FlatImages = nullptr;
TCustomImageList* XPImages = nullptr;
TCustomImageList* UtilityImages = nullptr;
TCustomImageList* SystemCheckImages = nullptr;
TCustomImageList* SystemFlatCheckImages = nullptr;

namespace {

// A function-local static, so the mutex is built on first use and does not depend on the order in
// which file-scope objects are initialised.
std::mutex& TreeGlobalsLock() {
  static std::mutex lock;
  return lock;
}

// Only the low 24 bits are compared, so bits set above them do not prevent a match. For example,
// 0x00C0C0C0 becomes the RGB value of the button face colour, and any colour outside the four is
// returned unchanged.
TColor Mapped(TColor c) {
  switch (c & 0xFFFFFF) {
    case 0xFFFFFF:
      return ColorToRGB(clWindow);
    case 0xC0C0C0:
      return ColorToRGB(clBtnFace);
    case 0x808080:
      return ColorToRGB(clBtnShadow);
    case 0x000000:
      return ColorToRGB(clBtnText);
  }
  return c;
}

// The globals go with the program, whichever tree was the last.
struct TearDownAtExit {
  ~TearDownAtExit() { TearDownTreeGlobals(); }
} tearDownAtExit;

}  // namespace

void FillImageListFromResource(TCustomImageList*& ImageList, const std::string& ResourceName,
                               bool MapColors) {
  std::lock_guard<std::mutex> guard(TreeGlobalsLock());
  TBitmap strip;
  strip.LoadFromResourceName(ResourceName);
  // The strip's height is the side of each square picture, so a height below 1 means no usable
  // picture was loaded.
  TreeAssert(strip.Height() >= 1, ("Internal image \"" + ResourceName + "\" is missing or corrupt.").c_str());
  const int size = strip.Height();
  // The top-left pixel's colour becomes the transparent key of every square. Key pixels are
  // skipped by the mapping, so transparency survives it.
  const TColor key = strip.Pixel(0, 0);
  if (MapColors) {
    // Read from the rows: an opaque pixel's colour is its bytes, and it is
    // written only where the map changes it (writing makes a pixel opaque).
    const TBitmap& rows = strip;
    const int width = strip.Width();
    for (int y = 0; y < size; ++y) {
      const uint8_t* line = rows.ScanLine(y);
      for (int x = 0; x < width; ++x) {
        const uint8_t* p = line + 4 * x;
        const bool opaque = p[3] == 255;
        // Row bytes are in blue, green, red, alpha order, so p[2] is red. A pixel that is not
        // fully opaque is read through Pixel instead.
        const TColor c = opaque ? RGB(p[2], p[1], p[0]) : strip.Pixel(x, y);
        if (c == key) continue;
        const TColor m = Mapped(c);
        if (m != c || !opaque) strip.SetPixel(x, y, m);
      }
    }
  }
  // The list is replaced, not refilled: the previous object is deleted and the reference receives
  // a new one sized to the strip's height.
  delete ImageList;
  ImageList = new TCustomImageList(size, size);
  TBitmap square(size, size);
  square.Transparent = true;
  square.TransparentColor = key;
  // The number of pictures is width divided by height. A 96 by 16 strip yields six 16 by 16
  // images, and a remainder narrower than one square is dropped.
  for (int i = 0; i < strip.Width() / size; ++i) {
    square.Canvas().CopyRect(Rect(0, 0, size, size), strip.Canvas(), Rect(i * size, 0, (i + 1) * size, size));
    ImageList->Add(square);
  }
}

void SetUpTreeGlobals() {
  static std::atomic<int> runs{0};
  // Either guard stops the body: a count above zero, or an earlier increment of runs. Neither is
  // reset by tear-down, so the body runs at most once per process.
  if (TreeGlobalsCount > 0 || runs.fetch_add(1) != 0) return;
  TreeGlobalsCount = 1;
  // No OLE on this platform: data transfer goes through the platform.
  MMXAvailable = CpuSupportsMmx();
  IsVistaOrLater = true;
  OleWasInitialized = false;
  TreeReferenceFormat = RegisterClipboardFormat("Lazy Tree Reference");
  RegisterTreeImageStrips();
  FillImageListFromResource(LightCheckImages, "LT_CHECK_LIGHT", true);
  FillImageListFromResource(DarkCheckImages, "LT_CHECK_DARK", true);
  FillImageListFromResource(LightTickImages, "LT_TICK_LIGHT", true);
  FillImageListFromResource(DarkTickImages, "LT_TICK_DARK", true);
  FillImageListFromResource(FlatImages, "LT_FLAT", true);
  FillImageListFromResource(XPImages, "LT_XP", false);
  FillImageListFromResource(UtilityImages, "LT_UTILITIES", true);
  // These two lists are built from DarkCheckImages and FlatImages, so they must come after those
  // loads.
  SystemCheckImages = CreateSystemCheckImages(false, DarkCheckImages);
  SystemFlatCheckImages = CreateSystemCheckImages(true, FlatImages);
  // Each format is registered with a tree class and a number. The tree data format goes with the
  // base tree class, and the others, including the two standard text formats, go with the string
  // tree class.
  TreeDataFormat = RegisterTreeClipboardFormat("Lazy Tree Data", kBaseLazyTreeClass, 50);
  HtmlClipboardFormat = RegisterTreeClipboardFormat("HTML Format", kCustomLazyStringTreeClass, 80);
  RtfNoObjectsClipboardFormat =
      RegisterTreeClipboardFormat("Rich Text Format Without Objects", kCustomLazyStringTreeClass, 84);
  RtfClipboardFormat = RegisterTreeClipboardFormat("Rich Text Format", kCustomLazyStringTreeClass, 85);
  CsvClipboardFormat = RegisterTreeClipboardFormat("CSV", kCustomLazyStringTreeClass, 90);
  RegisterStandardClipboardFormat(CF_TEXT, kCustomLazyStringTreeClass, 100);
  RegisterStandardClipboardFormat(CF_UNICODETEXT, kCustomLazyStringTreeClass, 95);
  RegisterScrollBarsStyleHook();
}

void ReloadTreeImageStrips() {
  // Does nothing before set-up. The XP strip, loaded without mapping, and the two system lists are
  // not rebuilt here.
  if (TreeGlobalsCount <= 0) return;
  FillImageListFromResource(LightCheckImages, "LT_CHECK_LIGHT", true);
  FillImageListFromResource(DarkCheckImages, "LT_CHECK_DARK", true);
  FillImageListFromResource(LightTickImages, "LT_TICK_LIGHT", true);
  FillImageListFromResource(DarkTickImages, "LT_TICK_DARK", true);
  FillImageListFromResource(FlatImages, "LT_FLAT", true);
  FillImageListFromResource(UtilityImages, "LT_UTILITIES", true);
}

void TearDownTreeGlobals() {
  // There is nothing to free before set-up. The count is not reset, so a second call only deletes
  // null pointers.
  if (TreeGlobalsCount <= 0) return;
  UnregisterScrollBarsStyleHook();
  for (TCustomImageList** list :
       {&LightCheckImages, &DarkCheckImages, &LightTickImages, &DarkTickImages, &FlatImages, &XPImages,
        &UtilityImages, &SystemCheckImages, &SystemFlatCheckImages}) {
    delete *list;
    *list = nullptr;
  }
}

void RaiseTreeError(const std::string& Message, int HelpContext) {
  throw ELazyTreeError(Message, HelpContext);
}

TBaseLazyTree* OwnerTreeOfNode(PLazyNode Node) {
  TreeAssert(Node, kErrNodeNil);
  // Walks up the parent chain to the hidden root, whose Parent field holds the owning tree rather
  // than a node. A chain without a hidden root gives null.
  for (PLazyNode n = Node; n; n = n->Parent)
    if (IsHiddenRoot(n)) return reinterpret_cast<TBaseLazyTree*>(n->Parent);
  return nullptr;
}

void SortNodeArrayByAddress(std::vector<PLazyNode>& Nodes, int L, int R) {
  // L and R are inclusive indices: L = 0 and R = 2 sort the first three entries. A range of fewer
  // than two entries is left as it is.
  if (L >= R) return;
  std::sort(Nodes.begin() + L, Nodes.begin() + R + 1, [](PLazyNode a, PLazyNode b) {
    return reinterpret_cast<uintptr_t>(a) < reinterpret_cast<uintptr_t>(b);
  });
}
