/*
 * Builds the check rules that the frame tables keep in their rule lists. Each rule is a closure
 * over column numbers and text ids that reads one row and returns true when the row passes; when
 * it fails, it fills the message with a language text and returns false. Capture_Bytes repeats
 * Capture_Rule's choice of mode, so a row's byte count agrees with how it was checked.
 */
#include "editors/fieldbus/frame_rules.h"

#include <string>

#include "platform/core/text.h"
#include "services/text_table.h"

namespace {

constexpr const char* kType11 = "2.0A (11 bits)";

// Returns false, so rules can be written as "condition || Fail(text, message)".
bool Fail(int text, std::string& message) {
  message = Lang_Text(text);
  return false;
}

// Both cells must be blank after trimming; a single blank cell is not a whole frame.
bool Whole_Frame(const TRowCells& row, TCaptureColumns c) {
  return Trim(row.Text(c.start)).empty() && Trim(row.Text(c.count)).empty();
}

}  // namespace

TRowRule CobID_Rule(int typeCol, int cobCol, int text11, int text29) {
  return [=](const TRowCells& row, std::string& message) {
    const bool eleven = Trim(row.Text(typeCol)) == kType11;
    const int64_t v = row.Number(cobCol);
    // For example, 2048 in the 11-bit format fails with text11, while 0x1FFFFFFF (536870911)
    // passes in any other format.
    return (v >= 0 && v <= (eleven ? 2047 : 0x1FFFFFFF)) || Fail(eleven ? text11 : text29, message);
  };
}

TRowRule Data_Byte_Rule(int dimCol, int byte1Col, std::function<int()> limit, int byte1Text, int byte2Text,
                        int orNoneText) {
  return [=](const TRowCells& row, std::string& message) {
    const int64_t dim = row.Number(dimCol);
    // A dimension above 8 still checks only eight bytes; a dimension of 0 or below checks none.
    for (int k = 1; k <= dim && k <= 8; ++k) {
      // Bytes 2..8 take consecutive texts, so byte 3 gets byte2Text + 1.
      const int text = k == 1 ? byte1Text : byte2Text + k - 2;
      // The first failing byte ends the loop, and its message is kept.
      if (!Position_Rule(byte1Col + k - 1, limit, text, orNoneText)(row, message)) return false;
    }
    return true;
  };
}

std::vector<std::string> Position_Items(int count) {
  // "None" comes first, so position i sits at index i + 1.
  std::vector<std::string> items{"None"};
  for (int i = 0; i < count; ++i) items.push_back(std::to_string(i));
  return items;
}

TRowRule Capture_Rule(TCaptureColumns c, TCaptureTexts t) {
  return [=](const TRowCells& row, std::string& message) {
    const int64_t s = row.Number(c.start), n = row.Number(c.count);
    const bool tp = row.Text(c.tp) == "Y";
    const bool fp = c.fp >= 0 && row.Text(c.fp) == "Y";
    if (tp || fp) {
      // When both TP and FP are "Y", the transport-protocol limit of 1785 applies.
      const int64_t top = tp ? 1785 : 223;
      if (s < 0 || s > top) return Fail(tp ? t.tpStart : t.fpStart, message);
      // For example, start 1780 with count 6 reaches 1786, so it fails with tpSum.
      if (n < 0 || s + n > top) return Fail(tp ? t.tpSum : t.fpSum, message);
      return true;
    }
    if (Whole_Frame(row, c)) return true;
    if (Trim(row.Text(c.start)).empty() || Trim(row.Text(c.count)).empty()) return Fail(t.both, message);
    if (s < 1 || s > 8) return Fail(t.start, message);
    if (n < 1 || n > 8) return Fail(t.count, message);
    // For example, start 3 with count 5 gives 8 and passes; start 4 with count 5 fails. Because
    // start is at least 1, the count can reach at most 7 here.
    return s + n <= 8 || Fail(t.sum, message);
  };
}

int64_t Capture_Bytes(const TRowCells& row, TCaptureColumns c) {
  const bool packets = row.Text(c.tp) == "Y" || (c.fp >= 0 && row.Text(c.fp) == "Y");
  // In packet mode the count cell is returned even when it is blank; only a non-packet row with
  // both cells blank counts as 8.
  return !packets && Whole_Frame(row, c) ? 8 : row.Number(c.count);
}
