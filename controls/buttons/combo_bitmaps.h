#pragma once
// The eight combo-box bitmaps of the page control's unit ("CBX_BMP_EDIT" ...),
// loaded once and kept until the program ends.
#include "platform/gfx/graphics.h"

enum TComboBitmap { cbxEdit, cbxNew, cbxNewDisabled, cbxDel, cbxDelDisabled, cbxUp, cbxDown, cbxPins };

const TBitmap& ComboBoxBitmap(TComboBitmap which);
