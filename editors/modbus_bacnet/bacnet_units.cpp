/*
 * Maps BACnet engineering unit numbers to names through a fixed array indexed by number. It groups
 * the numbers into picker categories held in a static vector that is built on first use. It also
 * gives the list text for a unit, which differs from the plain name for three numbers. The
 * categories store unit numbers, and their names come from the same array.
 */
#include "editors/modbus_bacnet/bacnet_units.h"

namespace {

// clang-format off
const char* const kUnitNames[kUnitCount] = {
    // 0
    "square-meters", "square-feet", "milliamperes", "amperes", "ohms", "volts", "kilovolts", "megavolts",
    "volt-amperes", "kilovolt-amperes",
    // 10
    "megavolt-amperes", "volt-amperes-reactive", "kilovolt-amperes-reactive", "megavolt-amperes-reactive",
    "degrees-phase", "power-factor", "joules", "kilojoules", "watt-hours", "kilowatt-hours",
    // 20
    "btus", "therms", "ton-hours", "joules-per-kilogram-dry-air", "btus-per-pound-dry-air", "cycles-per-hour",
    "cycles-per-minute", "hertz", "grams-of-water-per-kilogram-dry-air", "percent-relative-humidity",
    // 30
    "millimeters", "meters", "inches", "feet", "watts-per-square-foot", "watts-per-square-meter", "lumens", "luxes",
    "foot-candles", "kilograms",
    // 40
    "pounds-mass", "tons", "kilograms-per-second", "kilograms-per-minute", "kilograms-per-hour",
    "pounds-mass-per-minute", "pounds-mass-per-hour", "watts", "kilowatts", "megawatts",
    // 50
    "btus-per-hour", "housepower", "tons-refrigeration", "pascals", "kilopascals", "bars",
    "pounds-force-per-square-inch", "centimeters-of-water", "inches-of-water", "millimeters-of-mercury",
    // 60
    "centimeters-of-mercury", "inches-of-mercury", "degrees-Celsius", "degrees-Kelvin", "degrees-Fahrenheit",
    "degree-days-Celsius", "degree-days-Fahrenheit", "years", "months", "weeks",
    // 70
    "days", "hours", "minutes", "seconds", "meters-per-second", "kilometers-per-hour", "feet-per-second",
    "feet-per-meters", "miles-per-hour", "cubic-feet",
    // 80
    "cubic-meters", "imperial-gallons", "liters", "us-gallons", "cubic-feet-per-minute", "cubic-meters-per-second",
    "imperial-gallons-per-minute", "liters-per-second", "liters-per-minute", "us-gallons-per-minute",
    // 90
    "degrees-angular", "degrees-Celsius-per-hour", "degrees-Celsius-per-minute", "degrees-Fahrenheit-per-hour",
    "degrees-Fahrenheit-per-minute", "no-units", "parts-per-million", "parts-per-billion", "percent",
    "percent-per-second",
    // 100
    "per-minute", "per-second", "psi-per-degree-Fahrenheit", "radiants", "revolutions-per-minute", "currency1",
    "currency2", "currency3", "currency4", "currency5",
    // 110
    "currency6", "currency7", "currency8", "currency9", "currency10", "square-inches", "square-centimeters",
    "btus-per-pound", "centimeters", "pounds-mass-per-second",
    // 120
    "delta-degrees-Fahrenheit", "delta-degrees-Kelvin", "kilohms", "megohms", "millivolts",
    "kilojoules-per-kilogram", "megajoules", "joules-per-degree-Kelvin", "btus-per-kilogram-degree-Kelvin",
    "kilohertz",
    // 130
    "megahertz", "per-hour", "milliwatts", "hectopascals", "millibars", "cubic-meters-per-hour", "liters-per-hour",
    "kilowatt-hours-per-square-meter", "kilowatt-hours-per-square-foot", "megajoules-hours-per-square-meter",
    // 140
    "megajoules-hours-per-square-foot", "watts-per-square-meter-degree-kelvin", "cubic-feet-per-second",
    "percent-obscuration-per-foot", "percent-obscuration-per-meter", "milliohms", "megawatt-hours", "kilo-btus",
    "mega-btus", "kilojoules-per-kilogram-dry-air",
    // 150
    "megajoules-per-kilogram-dry-air", "kilojoules-per-degree-Kelvin", "megajoules-per-degree-Kelvin", "newton",
    "grams-per-second", "grams-per-minute", "tons-per-hour", "kilo-btus-per-hour", "hundredths-seconds",
    "milliseconds",
    // 160
    "newton-meters", "millimeters-per-second", "millimeters-per-minute", "meters-per-minute", "meters-per-hour",
    "cubic-meters-per-minute", "meters-per-second-per-second", "amperes-per-meter", "amperes-per-square-meter",
    "ampere-square-meters",
    // 170
    "farads", "henrys", "ohm-meters", "siemens", "siemens-per-meter", "teslas", "volts-per-degree-Kelvin",
    "volts-per-meter", "webers", "candelas",
    // 180
    "candelas-per-square-meter", "degrees-Kelvin-per-hour", "degrees-Kelvin-per-minute", "joule-seconds",
    "radians-per-second", "square-meters-per-Newton", "kilograms-per-cubic-meter", "newton-seconds",
    "newtons-per-meter", "watts-per-meter-per-degree-Kelvin",
    // 190
    "microsiemens", "cubic-feet-per-hour", "us-gallons-per-hour", "kilometers", "micrometers", "grams", "milligrams",
    "milliliters", "milliliters-per-second", "decibels",
    // 200
    "decibels-millivolt", "decibels-volt", "millisiemens", "watt-hours-reactive", "kilowatt-hours-reactive",
    "megawatt-hours-reactive", "millimeters-of-water", "per-mille", "grams-per-gram", "kilograms-per-kilogram",
    // 210
    "grams-per-kilogram", "milligrams-per-gram", "milligrams-per-kilogram", "grams-per-milliliter",
    "grams-per-liter", "milligrams-per-liter", "micrograms-per-liter", "grams-per-cubic-meter",
    "milligrams-per-cubic-meter", "micrograms-per-cubic-meter",
    // 220
    "nanograms-per-cubic-meter", "grams-per-cubic-centimeter", "becquerels", "kilobecquerels", "megabecquerels",
    "gray", "milligray", "microgray", "sieverts", "millisieverts",
    // 230
    "microsieverts", "microsieverts-per-hour", "decibels-a", "nephelometric-turbidity-unit", "pH",
    "grams-per-square-meter", "minutes-per-degree-kelvin",
};
// clang-format on

}  // namespace

// Bounds-checked lookup: 62 gives "degrees-Celsius", while -1 or 237 gives "unknown".
std::string Desc_Unit(int Num_Unit) {
  return Num_Unit >= 0 && Num_Unit < kUnitCount ? kUnitNames[Num_Unit] : "unknown";
}

// Built on first call and returned by reference to the same vector afterwards; category order is
// the picker's category order, and each units vector is that category's list order.
const std::vector<TUnitCategory>& Unit_Categories() {
  static const std::vector<TUnitCategory> kCategories = {
      {"Acceleration", {166}},
      {"Area", {0, 116, 1, 115}},
      {"Currency", {105, 106, 107, 108, 109, 110, 111, 112, 113, 114}},
      {"Electrical", {2,   3,   167, 168, 169, 199, 200, 201, 170, 171, 4,  172, 145, 122, 123, 190, 202, 173,
                      174, 175, 5,   124, 6,   7,   8,   9,   10,  11,  12, 13,  176, 177, 14,  15,  178}},
      {"Energy", {16, 17, 125, 126, 18, 19, 146, 203, 204, 205, 20, 147, 148, 21, 22}},
      {"Enthalpy", {23, 149, 150, 24, 117}},
      {"Entropy", {127, 151, 152, 128}},
      {"Force", {153}},
      {"Frequency", {25, 26, 27, 129, 130, 131}},
      {"Humidity", {28, 29}},
      {"Length", {194, 30, 118, 193, 31, 32, 33}},
      {"Light", {179, 180, 34, 35, 36, 37, 38}},
      {"Mass", {196, 195, 39, 40, 41}},
      {"Mass Flow", {154, 155, 42, 43, 44, 119, 45, 46, 156}},
      {"Power", {132, 47, 48, 49, 50, 157, 51, 52}},
      {"Pressure", {53, 133, 54, 134, 55, 56, 206, 57, 58, 59, 60, 61}},
      {"Temperature", {62, 63, 181, 182, 64, 65, 66, 120, 121}},
      {"Time", {67, 68, 69, 70, 71, 72, 73, 158, 159}},
      {"Torque", {160}},
      {"Velocity", {161, 162, 74, 163, 164, 75, 76, 77, 78}},
      {"Volume", {79, 80, 81, 197, 82, 83}},
      {"Volumetric Flow", {142, 84, 191, 85, 165, 135, 86, 198, 87, 88, 136, 89, 192}},
      {"Other",
       {90,  91,  92,  93,  94,  183, 186, 137, 138, 139, 140, 95,  187, 188, 96,  97,  98,  143, 144, 99,
        100, 101, 102, 103, 184, 104, 185, 189, 141, 207, 208, 209, 210, 211, 212, 213, 214, 215, 216, 217,
        218, 219, 220, 221, 222, 223, 224, 225, 226, 227, 228, 229, 230, 231, 232, 233, 234, 235, 236}},
  };
  // Callers index this vector with combo item indices, so its order must stay in step with the
  // combo contents.
  return kCategories;
}

// Only the unit list uses this text, while Label5 uses Desc_Unit, so unit 172 reads "ohms-meters"
// in the list and "ohm-meters" in the label.
std::string Unit_List_Text(int Num_Unit) {
  switch (Num_Unit) {
    case 172:
      return "ohms-meters";
    case 139:
      return "megajoules-per-square-meter";
    case 140:
      return "megajoules-per-square-foot";
    // Any other number, including ones outside 0..236, falls back to Desc_Unit.
    default:
      return Desc_Unit(Num_Unit);
  }
}
