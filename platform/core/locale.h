#pragma once
// The user's regional settings for numbers, dates and times, read at each use.
#include <string>

namespace plat {

struct LocaleSettings {
  std::string decimal_separator;   // may be empty or odd; callers apply their own default
  std::string thousand_separator;
  std::string date_separator;
  std::string time_separator;
  // Short date pattern: runs of d, M and y with the date separator written out,
  // such as "dd/MM/yyyy" or "M/d/yy".
  std::string short_date_format;
};

// The system's settings, or the override a test set.
LocaleSettings CurrentLocale();

// Whether the system's language is written right to left.
bool LocaleIsRightToLeft();

// Whether the user measures in metric units (paper sizes follow).
bool LocaleIsMetric();

void SetLocaleOverride(const LocaleSettings& settings);
void ClearLocaleOverride();

// Changes whenever the settings CurrentLocale gives may have changed, so that
// callers asking in a tight loop can keep what they read.
unsigned LocaleGeneration();

}  // namespace plat

namespace plat {

// The locale-aware order of two texts (<0, 0, >0), with or without case.
int LocaleCompare(const std::string& a, const std::string& b, bool ignoreCase);

}  // namespace plat
