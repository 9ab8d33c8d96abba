/*
 * Turns an M-Bus VIF and its VIFE bytes into a description: text, class, code, decimal exponents
 * and the time-point, plain-text and date flags. Four range tables serve the primary VIF, the
 * first VIFE after 0xFD, the first VIFE after 0xFB, and the chained VIFEs. Each table is spread
 * once into a 128-slot index keyed by the byte's low seven bits. Describe_Value_Information
 * applies the primary entry first, then the extension table's entry when the VIF selects one. It
 * then walks the chain, appending texts while the extension bit is set, for at most ten VIFEs.
 */
#include "editors/mbus/mbus_vif_tables.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

// No class or code; a chain entry may still set the code over this value.
constexpr int kNone = -1;
// In the chain, such an entry adds its text but never sets the code.
constexpr int kKeep = -2;  // the entry leaves the description code as it is
// As an exponent mask: no bit of a 7-bit code, so the exponent is the offset alone.
constexpr uint8_t kFixedExponent = 0x80;

// Worked cases: ByLowBits with code 0x22 picks the third text, "On Time Hours"; Digits with code
// 0x52 writes "02"; Exponent with code 0x73 (mask 7, offset -6) writes 3 - 6 = -3, giving
// "10^(-3)".
enum class TextRule : uint8_t {
  Single,     // the text as it stands
  ByLowBits,  // "|"-separated texts, picked by the code's low two bits
  Digits,     // "#" becomes the low two bits as two digits
  Exponent,   // "#" becomes the entry's exponent
};

// first and last bound an inclusive range of 7-bit codes. For "Energy Wh" (0x00-0x07, mask 7,
// offset -3), code 0x06 gives exponent 6 - 3 = 3. With kFixedExponent the mask leaves nothing of a
// 7-bit code, so 0x7D in the chain gives exponent 3.
struct Entry {
  uint8_t first, last;
  int number;  // class or description code
  const char* text;
  uint8_t expMask;  // 0: no scaling; else exponent = (code & mask) + expOffset
  int8_t expOffset;
  TextRule rule = TextRule::Single;
  bool date = false;
};

// Primary VIF, by VIF and 0x7F. 0x6C-0x6D (time point) is handled apart.
const Entry kTableA[] = {
    {0x00, 0x07, 0, "Energy Wh", 7, -3},
    {0x08, 0x0F, 1, "Energy J", 7, 0},
    {0x10, 0x17, 2, "Volume m3", 7, -6},
    {0x18, 0x1F, 3, "Mass kg", 7, -3},
    {0x20, 0x23, 4, "On Time Seconds|On Time Minutes|On Time Hours|On Time Days", 0, 0, TextRule::ByLowBits},
    {0x24, 0x27, 5, "Operating Time Seconds|Operating Time Minutes|Operating Time Hours|Operating Time Days",
     0, 0, TextRule::ByLowBits},
    {0x28, 0x2F, 6, "Power W", 7, -3},
    {0x30, 0x37, 7, "Power J/h", 7, 0},
    {0x38, 0x3F, 8, "Volume Flow m3/h", 7, -6},
    {0x40, 0x47, 9, "Volume Flow ext. m3/min", 7, -7},
    {0x48, 0x4F, 10, "Volume Flow ext. m3/s", 7, -9},
    {0x50, 0x57, 11, "Mass Flow kg/h", 7, -3},
    {0x58, 0x5B, 12,
     "Flow Temperature \xC2\xB0"
     "C",
     3, -3},
    {0x5C, 0x5F, 13,
     "Return Temperature \xC2\xB0"
     "C",
     3, -3},
    {0x60, 0x63, 14, "Temperature Difference K", 3, -3},
    {0x64, 0x67, 15,
     "External Temperature \xC2\xB0"
     "C",
     3, -3},
    {0x68, 0x6B, 16, "Pressure bar", 3, -3},
    {0x6C, 0x6D, 20, "", 0, 0},
    {0x6E, 0x6E, 22, "Units for H.C.A.", 0, 0},
    {0x6F, 0x6F, kNone, "", 0, 0},
    {0x70, 0x73, 17,
     "Averaging Duration Seconds|Averaging Duration Minutes|Averaging Duration Hours|Averaging Duration Days",
     0, 0, TextRule::ByLowBits},
    {0x74, 0x77, 18,
     "Actuality Duration Seconds|Actuality Duration Minutes|Actuality Duration Hours|Actuality Duration Days",
     0, 0, TextRule::ByLowBits},
    {0x78, 0x78, 23, "Fabrication No", 0, 0},
    {0x79, 0x79, 24, "Identification", 0, 0},
    {0x7A, 0x7A, 25, "Bus Address", 0, 0},
    {0x7B, 0x7B, 19, "", 0, 0},
    {0x7C, 0x7C, 21, "Vif in following String", 0, 0},
    {0x7D, 0x7D, 19, "", 0, 0},
    {0x7E, 0x7E, kNone, "Any VIF", 0, 0},
    {0x7F, 0x7F, kNone, "Manufacturer Specific", 0, 0},
};

// First VIFE after VIF 0xFD.
const Entry kTableB[] = {
    {0x00, 0x03, 1, "Credit of (currency units)", 3, -3},
    {0x04, 0x07, 2, "Debit of (currency units)", 3, -3},
    {0x08, 0x08, 3, "Unique message Identification", 0, 0},
    {0x09, 0x09, 4, "Device Type", 0, 0},
    {0x0A, 0x0A, 5, "Manufacturer", 0, 0},
    {0x0B, 0x0B, 6, "Parameter Set Identification", 0, 0},
    {0x0C, 0x0C, 7, "Model Version", 0, 0},
    {0x0D, 0x0D, 8, "Hardware Version Number", 0, 0},
    {0x0E, 0x0E, 9, "Metrology (Firmware) Version Number", 0, 0},
    {0x0F, 0x0F, 10, "Other Software Version Number", 0, 0},
    {0x10, 0x10, 11, "Customer LOcation", 0, 0},
    {0x11, 0x11, 12, "Customer", 0, 0},
    {0x12, 0x12, 13, "Access Code User", 0, 0},
    {0x13, 0x13, 14, "Access Code Operator", 0, 0},
    {0x14, 0x14, 15, "Access Code System Operator", 0, 0},
    {0x15, 0x15, 16, "Access Code Developer", 0, 0},
    {0x16, 0x16, 17, "Password", 0, 0},
    {0x17, 0x17, 18, "Error Flag (Binary)", 0, 0},
    {0x18, 0x18, 19, "Error Mask", 0, 0},
    {0x19, 0x19, 126, "Security Key", 0, 0},
    {0x1A, 0x1A, 20, "Digital Output (Binary)", 0, 0},
    {0x1B, 0x1B, 21, "Digital Input (Binary)", 0, 0},
    {0x1C, 0x1C, 22, "Baudrate [Baud]", 0, 0},
    {0x1D, 0x1D, 23, "Responce Delay Time [Bit-Times]", 0, 0},
    {0x1E, 0x1E, 24, "Retry", 0, 0},
    {0x1F, 0x1F, 127, "Remote Control (Device Specific e.g. Gas Value)", 0, 0},
    {0x20, 0x20, 25, "First Storage Number for Cyclic Storage", 0, 0},
    {0x21, 0x21, 26, "Last Storage Number for Cyclic Storage", 0, 0},
    {0x22, 0x22, 27, "Size of Storage Block", 0, 0},
    {0x23, 0x23, kNone, "Reserved", 0, 0},
    {0x24, 0x27, 28,
     "Storage Interval Second(s)|Storage Interval Minute(s)|Storage Interval Hour(s)|Storage Interval Day(s)",
     0, 0, TextRule::ByLowBits},
    {0x28, 0x28, 29, "Storage Interval Month(s)", 0, 0},
    {0x29, 0x29, 30, "Storage Interval Year(s)", 0, 0},
    {0x2A, 0x2A, 128, "Operator Specific Data", 0, 0},
    {0x2B, 0x2B, 129, "Time Point Second (0 to 59)", 0, 0},
    {0x2C, 0x2F, 31,
     "Duration Since Last Readout Second(s)|Duration Since Last Readout Minute(s)|"
     "Duration Since Last Readout Hour(s)|Duration Since Last Readout Day(s)",
     0, 0, TextRule::ByLowBits},
    {0x30, 0x30, 32, "Start (Date/Time) of Tariff", 0, 0},
    {0x31, 0x33, 33, "|Duration of Tariff Minute(s)|Duration of Tariff Hour(s)|Duration of Tariff Day(s)", 0,
     0, TextRule::ByLowBits},
    {0x34, 0x37, 34,
     "Period of Tariff Second(s)|Period of Tariff Minute(s)|Period of Tariff Hour(s)|Period of Tariff Day(s)",
     0, 0, TextRule::ByLowBits},
    {0x38, 0x38, 35, "Period of Tariff Month(s)", 0, 0},
    {0x39, 0x39, 36, "Period of Tariff Year(s)", 0, 0},
    {0x3A, 0x3A, 37, "Dimensionless / No VIF", 0, 0},
    {0x3B, 0x3B, 130, "Data Container for Wireless M-Bus Protocol", 0, 0},
    {0x3C, 0x3F, 131,
     "Period of Nominal Data Transmissions Second(s)|Period of Nominal Data Transmissions Minute(s)|"
     "Period of Nominal Data Transmissions Hour(s)|Period of Nominal Data Transmissions Day(s)",
     0, 0, TextRule::ByLowBits},
    {0x40, 0x4F, 38, "Electric Units Volts", 15, -9},
    {0x50, 0x5F, 39, "Electric Units A", 15, -12},
    {0x60, 0x60, 40, "Reset Counter", 0, 0},
    {0x61, 0x61, 41, "Cumulation Counter", 0, 0},
    {0x62, 0x62, 42, "Control Signal", 0, 0},
    {0x63, 0x63, 43, "Day of Week", 0, 0},
    {0x64, 0x64, 44, "Week Number", 0, 0},
    {0x65, 0x65, 45, "Time Point of Day Change", 0, 0},
    {0x66, 0x66, 46, "State of Parameter Activation", 0, 0},
    {0x67, 0x67, 47, "Special Supplier Information", 0, 0},
    {0x68, 0x6B, 48,
     "Duration Since Last Cumulation Hour(s)|Duration Since Last Cumulation Day(s)|"
     "Duration Since Last Cumulation Month(s)|Duration Since Last Cumulation Year(s)",
     0, 0, TextRule::ByLowBits},
    {0x6C, 0x6F, 49,
     "Operating Time Battery Hour(s)|Operating Time Battery Day(s)|Operating Time Battery Month(s)|"
     "Operating Time Battery Year(s)",
     0, 0, TextRule::ByLowBits},
    {0x70, 0x70, 50, "Date and Time of Battery Change", 0, 0},
    {0x71, 0x71, 132, "RF Level Units: dBm", 0, 0},
    {0x72, 0x72, 133, "Daylight Savings (Beginning, Ending, Deviation) Data Type K", 0, 0},
    {0x73, 0x73, 134, "Listening Window Management Data Type L", 0, 0},
    {0x74, 0x74, 135, "Remaining Battery Life Time (Days)", 0, 0},
    {0x75, 0x75, 136, "Number Times the Meter Was Stopped", 0, 0},
    {0x76, 0x7F, kNone, "Reserved", 0, 0},
};

// First VIFE after VIF 0xFB.
const Entry kTableC[] = {
    {0x00, 0x01, 51, "Energy MWh", 1, -1},
    {0x02, 0x03, 137, "Reactive Energy kVARh", 1, 0},
    {0x04, 0x05, 138, "Apparent Energy kVAh", 1, 0},
    {0x06, 0x07, kNone, "Reserved", 0, 0},
    {0x08, 0x09, 52, "Energy GJ", 1, -1},
    {0x0A, 0x0B, kNone, "Reserved", 0, 0},
    {0x0C, 0x0F, 139, "Energy MCal", 3, -1},
    {0x10, 0x11, 53, "Volume m3", 1, 2},
    {0x12, 0x13, kNone, "Reserved", 0, 0},
    {0x14, 0x17, 140, "Reactive Power kVAR", 3, -3},
    {0x18, 0x19, 54, "Volume t", 1, 2},
    {0x1A, 0x1B, 141, "Relative Humidity %", 1, -1},
    {0x1C, 0x1F, kNone, "Reserved", 0, 0},
    {0x20, 0x20, 142, "Volume Feet 3", 0, 0},
    {0x21, 0x21, 55, "Volume 0,1 Feet 3", 0, 0},
    {0x22, 0x22, 56, "Volume 0,1 American Gallon", 0, 0},
    {0x23, 0x23, 57, "Volume 1 American Gallon", 0, 0},
    {0x24, 0x24, 58, "Volume Flow 0,001 American Gallon/min", 0, 0},
    {0x25, 0x25, 59, "Volume Flow 1 American Gallon/min", 0, 0},
    {0x26, 0x26, 60, "Volume Flow 1 American Gallon/h", 0, 0},
    {0x27, 0x27, kNone, "Reserved", 0, 0},
    {0x28, 0x29, 61, "Power MW", 1, -1},
    {0x2A, 0x2A, 143, "Phase U-U (Volt. to Volt.)", 0, 0},
    {0x2B, 0x2B, 144, "Phase U-I (Volt. to Current)", 0, 0},
    {0x2C, 0x2F, 145, "Frequency Hz", 3, -3},
    {0x30, 0x31, 62, "Power GJ/h", 1, -1},
    {0x32, 0x33, kNone, "Reserved", 0, 0},
    {0x34, 0x37, 146, "Apparent Power kVA", 3, -3},
    {0x38, 0x57, kNone, "Reserved", 0, 0},
    {0x58, 0x5B, 63,
     "Flow Temperature \xC2\xB0"
     "F",
     3, -3},
    {0x5C, 0x5F, 64,
     "Return Temperature \xC2\xB0"
     "F",
     3, -3},
    {0x60, 0x63, 65,
     "Temperature Difference \xC2\xB0"
     "F",
     3, -3},
    {0x64, 0x67, 66,
     "External Temperature \xC2\xB0"
     "F",
     3, -3},
    {0x68, 0x6F, kNone, "Reserved", 0, 0},
    {0x70, 0x73, 67,
     "Cold / Warm Temperature Limit \xC2\xB0"
     "F",
     3, -3},
    {0x74, 0x77, 68,
     "Cold / Warm Temperature Limit \xC2\xB0"
     "C",
     3, -3},
    {0x78, 0x7F, 69, "Cum. Max. of Active Power W", 7, -3},
};

// VIFEs of the chain; their texts are appended.
const Entry kTableD[] = {
    {0x00, 0x00, 108, " - None", 0, 0},
    {0x01, 0x01, 109, " - Too Many DIFEs", 0, 0},
    {0x02, 0x02, 110, " - Storage Number not Implemented", 0, 0},
    {0x03, 0x03, 111, " - Unit Number not Implemented", 0, 0},
    {0x04, 0x04, 112, " - Tariff Number not Implemented", 0, 0},
    {0x05, 0x05, 113, " - Function not Implemented", 0, 0},
    {0x06, 0x06, 114, " - Data Class not Implemented", 0, 0},
    {0x07, 0x07, 115, " - Data Size not Implemented", 0, 0},
    {0x08, 0x0A, kKeep, " - Reserved", 0, 0},
    {0x0B, 0x0B, 116, " - Too Many VIFEs", 0, 0},
    {0x0C, 0x0C, 117, " - Illegal VIF-Group", 0, 0},
    {0x0D, 0x0D, 118, " - Illegal VIF-Exponent", 0, 0},
    {0x0E, 0x0E, 119, " - VIF / DIF Mismatch", 0, 0},
    {0x0F, 0x0F, 120, " - Unimplemented Action", 0, 0},
    {0x10, 0x14, kKeep, " - Reserved", 0, 0},
    {0x15, 0x15, 121, " - No Data Available (Undefined Value)", 0, 0},
    {0x16, 0x16, 122, " - Data Overflow", 0, 0},
    {0x17, 0x17, 123, " - Data Underflow", 0, 0},
    {0x18, 0x18, 124, " - Data Error", 0, 0},
    {0x19, 0x1B, kKeep, " - Reserved", 0, 0},
    {0x1C, 0x1C, 125, " - Premature End of Record", 0, 0},
    {0x1D, 0x1F, kKeep, " - Reserved", 0, 0},
    {0x20, 0x20, 70, " - Per Second", 0, 0},
    {0x21, 0x21, 71, " - Per Minute", 0, 0},
    {0x22, 0x22, 72, " - Per Hour", 0, 0},
    {0x23, 0x23, 73, " - Per Day", 0, 0},
    {0x24, 0x24, 74, " - Per Week", 0, 0},
    {0x25, 0x25, 75, " - Per Month", 0, 0},
    {0x26, 0x26, 76, " - Per Year", 0, 0},
    {0x27, 0x27, 77, " - Per Revolution / Measurement", 0, 0},
    {0x28, 0x28, 78, " - Increment per Input Pulse on Input Channel 0", 0, 0},
    {0x29, 0x29, 78, " - Increment per Input Pulse on Input Channel 1", 0, 0},
    {0x2A, 0x2A, 79, " - Increment per Output Pulse on Output Channel 0", 0, 0},
    {0x2B, 0x2B, 79, " - Increment per Output Pulse on Output Channel 1", 0, 0},
    {0x2C, 0x2C, 80, " - Per Liter", 0, 0},
    {0x2D, 0x2D, 81, " - Per m3", 0, 0},
    {0x2E, 0x2E, 82, " - Per kg", 0, 0},
    {0x2F, 0x2F, 83, " - Per K (Kelvin)", 0, 0},
    {0x30, 0x30, 84, " - Per kWh", 0, 0},
    {0x31, 0x31, 85, " - Per GJ", 0, 0},
    {0x32, 0x32, 86, " - Per kW", 0, 0},
    {0x33, 0x33, 87, " - Per (K*l)(Kelvin * Litre)", 0, 0},
    {0x34, 0x34, 88, " - Per V (Volt)", 0, 0},
    {0x35, 0x35, 89, " - Per (A) (Ampere)", 0, 0},
    {0x36, 0x36, 90, " - Multiplied by s", 0, 0},
    {0x37, 0x37, 91, " - Multiplied by s / V", 0, 0},
    {0x38, 0x38, 92, " - Multiplied by s / A", 0, 0},
    {0x39, 0x39, 93, " - Start Date (/Time) of", 0, 0},
    {0x3A, 0x3A, 94,
     " - VIF Contains Uncorrect Unit or Value at Metering Conditions Instead of Converted Unit", 0, 0},
    {0x3B, 0x3B, 95, " - Accumulation Only if Positive Contributions (Forward Flow Contribution)", 0, 0},
    {0x3C, 0x3C, 96, " - Accumulation of abs Value Only if Negative Contributions (Backward Flow)", 0, 0},
    {0x3D, 0x3D, 147, " - Reserved for Alternate non-metric Unit System (according to Annex C)", 0, 0},
    {0x3E, 0x3E, 148, " - Value at Base Conditions", 0, 0},
    {0x3F, 0x3F, kKeep, " - Reserved", 0, 0},
    {0x40, 0x40, 97, " - Lower Limit Value", 0, 0},
    {0x41, 0x41, 98, " - # of Exceeds of Lower Limit", 0, 0},
    {0x42, 0x42, 99, " - Date(/Time) of Begin of First Lower Limit Exceed", 0, 0, TextRule::Single, true},
    {0x43, 0x43, 99, " - Date(/Time) of End of First Lower Limit Exceed", 0, 0, TextRule::Single, true},
    {0x44, 0x45, kKeep, " - Reserved", 0, 0},
    {0x46, 0x46, 99, " - Date(/Time) of Begin of Last Lower Limit Exceed", 0, 0, TextRule::Single, true},
    {0x47, 0x47, 99, " - Date(/Time) of End of Last Lower Limit Exceed", 0, 0, TextRule::Single, true},
    {0x48, 0x48, 97, " - Upper Limit Value", 0, 0},
    {0x49, 0x49, 98, " - # of Exceeds of Upper Limit", 0, 0},
    {0x4A, 0x4A, 99, " - Date(/Time) of Begin of First Upper Limit Exceed", 0, 0, TextRule::Single, true},
    {0x4B, 0x4B, 99, " - Date(/Time) of End of First Upper Limit Exceed", 0, 0, TextRule::Single, true},
    {0x4C, 0x4D, kKeep, " - Reserved", 0, 0},
    {0x4E, 0x4E, 99, " - Date(/Time) of Begin of Last Upper Limit Exceed", 0, 0, TextRule::Single, true},
    {0x4F, 0x4F, 99, " - Date(/Time) of End of Last Upper Limit Exceed", 0, 0, TextRule::Single, true},
    {0x50, 0x53, 100, " - Duration # of First Lower Limit Exceed", 0, 0, TextRule::Digits},
    {0x54, 0x57, 100, " - Duration # of Last Lower Limit Exceed", 0, 0, TextRule::Digits},
    {0x58, 0x5B, 100, " - Duration # of First Upper Limit Exceed", 0, 0, TextRule::Digits},
    {0x5C, 0x5F, 100, " - Duration # of Last Upper Limit Exceed", 0, 0, TextRule::Digits},
    {0x60, 0x63, 101, " - Duration # of First", 0, 0, TextRule::Digits},
    {0x64, 0x67, 101, " - Duration # of Last", 0, 0, TextRule::Digits},
    {0x68, 0x68, 149, " - Value During Lower Limit Exceed", 0, 0},
    {0x69, 0x69, 150, " - Leakage Values", 0, 0},
    {0x6A, 0x6A, 102, " - Date(/Time) of Begin of First", 0, 0, TextRule::Single, true},
    {0x6B, 0x6B, 102, " - Date(/Time) of End of First", 0, 0, TextRule::Single, true},
    {0x6C, 0x6C, 149, " - Value During Upper Limit Exceed", 0, 0},
    {0x6D, 0x6D, 151, " - Overflow Values", 0, 0},
    {0x6E, 0x6E, 102, " - Date(/Time) of Begin of Last", 0, 0, TextRule::Single, true},
    {0x6F, 0x6F, 102, " - Date(/Time) of End of Last", 0, 0, TextRule::Single, true},
    {0x70, 0x77, 103, " - Moltiplicative Correction Factor: 10^(#)", 7, -6, TextRule::Exponent},
    {0x78, 0x7B, 104, " - Additive Correction Constant: 10^(#) * Unit of VIF", 3, -3, TextRule::Exponent},
    {0x7C, 0x7C, kKeep, "", 0, 0},  // phase: the next VIFE picks the text
    {0x7D, 0x7D, 105, " - Multiplicative Cerrection Factor: 10^(3)", kFixedExponent, 3},
    {0x7E, 0x7E, 106, " - Future Value", 0, 0},
    {0x7F, 0x7F, 107, " - Next VIFEs and Data of This Block Are Manufacturer Specific", 0, 0},
};

using Index = std::array<const Entry*, 128>;

// Each code from first to last points at its entry; a later entry would overwrite an earlier one
// on the same code, and a code no entry covers stays null. Each of the four tables here covers
// every code from 0x00 to 0x7F.
template <size_t N>
Index indexOf(const Entry (&table)[N]) {
  Index index{};
  for (const Entry& e : table)
    for (int c = e.first; c <= e.last; ++c) index[size_t(c)] = &e;
  return index;
}

// Built on the first call only; function-local static initialisation is thread-safe in C++11, so
// concurrent first calls build it once.
const Index& tableA() {
  static const Index i = indexOf(kTableA);
  return i;
}
const Index& tableB() {
  static const Index i = indexOf(kTableB);
  return i;
}
const Index& tableC() {
  static const Index i = indexOf(kTableC);
  return i;
}
const Index& tableD() {
  static const Index i = indexOf(kTableD);
  return i;
}

// The text is copied, so the table's literal is never changed.
std::string entryText(const Entry& e, int code) {
  const std::string text = e.text;
  switch (e.rule) {
    case TextRule::Single:
      return text;
    case TextRule::ByLowBits: {
      size_t start = 0;
      // Skips code & 3 separators. In the tariff-duration entry (0x31-0x33) the text starts with
      // "|", so code 0x31 skips the empty first text and picks "Duration of Tariff Minute(s)".
      for (int i = 0; i < (code & 3); ++i) start = text.find('|', start) + 1;
      return text.substr(start, text.find('|', start) - start);
    }
    case TextRule::Digits:
    case TextRule::Exponent: {
      char number[8];
      // Digits writes the low two bits; Exponent writes the same value addExponent pushes, so the
      // text and the exponent list agree.
      if (e.rule == TextRule::Digits) std::snprintf(number, sizeof number, "%02d", code & 3);
      else std::snprintf(number, sizeof number, "%d", (code & e.expMask) + e.expOffset);
      const size_t at = text.find('#');
      return text.substr(0, at) + number + text.substr(at + 1);
    }
  }
  // Reached only for a rule value outside the enumeration.
  return text;
}

// Exponents accumulate in order. VIF 0x04 pushes 4 - 3 = 1, and a chained 0x73 then pushes -3, so
// both factors stay in the list.
void addExponent(const Entry& e, int code, TVifDescription& d) {
  if (e.expMask) d.Exponents.push_back((code & e.expMask) + e.expOffset);
}

// The table whose entries replace the text and set the class or code.
void applyReplacing(const Index& table, uint8_t byte, bool setsClass, TVifDescription& d) {
  // The extension bit (0x80) is dropped; it only says whether another byte follows.
  const int code = byte & 0x7F;
  const Entry* e = table[size_t(code)];
  if (!e) return;
  // Replaces rather than appends, so an extension table's text overrides the primary VIF's text.
  d.Text = entryText(*e, code);
  // The primary table sets Class; the 0xFD and 0xFB tables set Code.
  if (setsClass) d.Class = e->number;
  else d.Code = e->number;
  // A code with no entry returns above, leaving d as it was.
  addExponent(*e, code, d);
}

// Read from the byte after a chain 0x7C; any other low-seven-bit value adds no text.
const char* phaseText(uint8_t vife) {
  switch (vife & 0x7F) {
    case 1:
      return " - At Phase L1";
    case 2:
      return " - At Phase L2";
    case 3:
      return " - At Phase L3";
    case 4:
      return " - At Neutral (N)";
    case 5:
      return " - Between Phase L1 and L2";
    case 6:
      return " - Between Phase L2 and L3";
    case 7:
      return " - Between Phase L3 and L1";
    case 0x10:
      return " - Accumulation of abs. Value for Both Positive and Negative Contribution (Absolute Count)";
    default:
      return "";
  }
}

}  // namespace

// Example: VIF 0xFD with VIFE 0x48. The primary entry for 0x7D sets class 19 and empty text. Table
// B's 0x40-0x4F entry then sets code 38, "Electric Units Volts" and exponent 8 - 9 = -1. Since
// 0x48 has no extension bit, the function stops there.
TVifDescription Describe_Value_Information(uint8_t vif, std::span<const uint8_t> vifes) {
  TVifDescription d;
  // Applied even when the VIF has its extension bit, so 0xFE and 0xFF still get "Any VIF" and
  // "Manufacturer Specific".
  applyReplacing(tableA(), vif, true, d);
  const int vifCode = vif & 0x7F;
  // Set from the VIF alone, whatever VIFEs follow.
  d.Time_Point = vifCode == 0x6C || vifCode == 0x6D;
  d.Plain_Text = vifCode == 0x7C;
  // Returns before reading any VIFE when the VIF has no extension bit, is 0xFE or 0xFF, or has no
  // VIFEs to read.
  if (!(vif & 0x80) || vif == 0xFE || vif == 0xFF || vifes.empty()) return d;

  // At most ten VIFEs are read. at() yields 0 past that or past the span's end, and 0 has no
  // extension bit, so such a read ends the chain.
  const size_t places = std::min<size_t>(vifes.size(), 10);
  auto at = [&](size_t p) { return p < places ? vifes[p] : uint8_t(0); };
  size_t place = 0;
  // For 0xFD or 0xFB the first VIFE is looked up in the matching extension table, and the chain
  // starts at the second VIFE only if the first has its extension bit. Any other VIF starts the
  // chain at the first VIFE: VIF 0x84 with VIFE 0x22 gives "Energy Wh - Per Hour".
  if (vif == 0xFD || vif == 0xFB) {
    applyReplacing(vif == 0xFD ? tableB() : tableC(), at(0), false, d);
    if (!(at(0) & 0x80)) return d;
    place = 1;
  }
  while (place < places) {
    const int code = at(place) & 0x7F;
    // Table D has an entry for every code from 0x00 to 0x7F, so the lookup is never null.
    const Entry& e = *tableD()[size_t(code)];
    // A phase VIFE uses up the next byte as its argument. VIF 0x84 with VIFEs 0xFC, 0x01 gives
    // "Energy Wh - At Phase L1". At the tenth place the index stays put, so the phase byte is the
    // 0x7C byte itself.
    if (code == 0x7C) {
      if (place < 9) ++place;
      d.Text += phaseText(at(place));
    } else {
      d.Text += entryText(e, code);
      // The chain sets the code only while it is still kNone. It therefore never overrides a code
      // from the 0xFD or 0xFB table; a reserved entry there leaves kNone, so the first numbered
      // chain entry takes over.
      if (e.number != kKeep && d.Code == kNone) d.Code = e.number;
      addExponent(e, code, d);
      // Once any chained entry marks a date, the flag stays set for the rest of the chain.
      d.Date_Vife = d.Date_Vife || e.date;
    }
    // After a phase pair, this tests the phase byte's extension bit, not the 0x7C byte's. The
    // tenth place always ends the walk.
    if (!(at(place) & 0x80) || place >= 9) break;
    ++place;
  }
  return d;
}
