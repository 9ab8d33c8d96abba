#pragma once
// Numbers in editor texts as the locale writes them: fixed decimals with or
// without thousand separators, the general form, and the reader.
#include <string>

namespace dropdown {

// Decimals digits after the locale decimal separator; Thousands groups the
// integer digits with the locale thousand separator.
std::string FormatNumber(double Value, int Decimals, bool Thousands);
std::string FormatGeneral(double Value);
// The locale thousand separators are dropped; 0 when the rest is no number.
double ParseLocaleNumber(const std::string& S);
// The whole text as a number with the locale decimal separator (no thousand
// separators); false when it is none.
bool TryParseLocaleFloat(const std::string& S, double& Value);

}  // namespace dropdown
