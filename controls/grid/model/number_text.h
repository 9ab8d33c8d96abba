#pragma once
// Numbers and dates in cell texts: cleaning formatted numbers, classifying
// number texts, short-date readers, a locale date-and-time reader, the date
// shape test and date stepping. Locale settings are read at every call.
#include <string>
#include <string_view>

enum TNumberTextKind { ntInteger = 0, ntFloat = 1, ntOther = 2, ntScientific = 5 };

// The locale's separators and date format as the grid uses them.
char GridThousandSeparator();
char GridDecimalSeparator();
char GridDateSeparator();
char GridTimeSeparator();
std::string GridShortDateFormat();

std::string NormalizeNumberText(std::string_view text);
int ClassifyNumberText(std::string_view text);
bool IsNumberChar(char32_t c);

// Days since 30 December 1899. EncodeDate raises EConvertError for a date
// that does not exist; TryEncodeDate answers false instead.
bool TryEncodeDate(int year, int month, int day, double& date);
double EncodeDate(int year, int month, int day);
bool TryEncodeTime(int hour, int minute, int second, int msec, double& time);
void DecodeDate(double date, int& year, int& month, int& day);

// 0 when the text does not read, and also for a date that does not exist.
double ParseShortDateUS(std::string_view text);
double ParseShortDateEU(std::string_view text);
bool ParseDateTimeText(std::string_view text, double& value);
bool IsDateText(std::string_view text);
double IncDatePart(int years, int months, int days, double delta, double date);

// Date and time as the locale writes them; the readers raise EConvertError.
std::string FormatShortDate(double date);
std::string FormatLongTime(double time);
double StrToDate(std::string_view text);
double StrToTime(std::string_view text);
// The one numeric conversion of a printf-style format ('f', 'd', ...), or 0
// when the format is not one FormatFloat uses.
char FloatFormatConversion(const std::string& fmt);
// printf-style formatting of one double with the locale's decimal separator;
// the integer conversions take the value rounded.
std::string FormatFloat(const std::string& fmt, double value);
