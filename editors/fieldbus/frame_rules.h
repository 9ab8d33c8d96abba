#pragma once
// Check rules the CAN, J1939 and NMEA 2000 frame tables share.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "editors/common/table_editor.h"

// The identifier in `cobCol`: 0..2047 when the trimmed `typeCol` is the
// 11-bit format, else 0..0x1FFFFFFF (an empty or unknown type included).
TRowRule CobID_Rule(int typeCol, int cobCol, int text11, int text29);
// Each data byte k = 1 .. the number in `dimCol` (at most 8), in column
// byte1Col + k - 1: a position below limit(), or empty, or "None". The
// message is the byte's text (byte1Text for byte 1, byte2Text + k - 2 after
// it), limit() - 1 and orNoneText.
TRowRule Data_Byte_Rule(int dimCol, int byte1Col, std::function<int()> limit, int byte1Text, int byte2Text,
                        int orNoneText);

// The choices of a data-byte column: "None", then "0" .. count - 1.
std::vector<std::string> Position_Items(int count);

// The captured part of a received group: by the transport protocol (`tpCol`
// exactly "Y"), by fast packets (`fpCol`, -1 when the table has none) or from
// a single 8-byte frame.
struct TCaptureColumns {
  int tp, fp, start, count;
};
struct TCaptureTexts {
  int tpStart, tpSum;    // start 0..1785; count >= 0 and start + count <= 1785
  int fpStart, fpSum;    // the same up to 223
  int both, start, count, sum;  // single frame: both or neither; 1..8; 1..8; sum <= 8
};
TRowRule Capture_Rule(TCaptureColumns cols, TCaptureTexts texts);
// The bytes the row captures: the count, or 8 for a whole single frame.
int64_t Capture_Bytes(const TRowCells& row, TCaptureColumns cols);
