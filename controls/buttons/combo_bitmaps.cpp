/*
 * Loads the eight combo-box bitmaps by resource name on the first call, in enum order, and returns
 * a reference to the one a TComboBitmap value names.
 */
#include "controls/buttons/combo_bitmaps.h"

#include <array>

const TBitmap& ComboBoxBitmap(TComboBitmap which) {
  static const std::array<TBitmap, 8> bitmaps = [] {
    const char* names[] = {"CBX_BMP_EDIT",  "CBX_BMP_NEW", "CBX_BMP_NEW_D", "CBX_BMP_DEL",
                           "CBX_BMP_DEL_D", "CBX_BMP_UP",  "CBX_BMP_DOWN",  "CBX_BMP_PINS"};
    std::array<TBitmap, 8> b;
    for (size_t i = 0; i < b.size(); ++i) b[i].LoadFromResourceName(names[i]);
    return b;
  }();
  // at() throws std::out_of_range for a value outside 0..7.
  return bitmaps.at(size_t(which));
}
