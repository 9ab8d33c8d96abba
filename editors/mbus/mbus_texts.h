#pragma once
// Small number and text routines of the M-Bus decoder.
#include <cstdint>
#include <string>

// 10^n as a 64-bit integer (a floating power, truncated).
int64_t Power_Of_Ten(int n);
// Decimal text with one leading "0" when it has a single character.
std::string Two_Digit_Text(int value);
// Text of a wired slave's medium byte.
std::string Medium_Text(int medium);
// A code from 65 to 90 as its capital letter, anything else "?".
std::string Man_Letter(int code);
// The three letters of a 16-bit manufacturer field.
std::string Trova_Man(int num);
// A value in the general floating format: at most 15 significant digits and
// the system's decimal separator.
std::string Value_Text(long double value);
// The current local date and time as days since 30 December 1899.
double Now_Date_Time();
// Days since 30 December 1899 as date and time in the user's short date
// format and separators ("dd/MM/yyyy hh:nn:ss").
std::string Date_Time_Text(double days);
