#include "platform/core/locale.h"

#include <QLocale>
#include <atomic>
#include <mutex>
#include <optional>

namespace plat {

namespace {

std::mutex gMutex;
std::optional<LocaleSettings> gOverride;
std::atomic<unsigned> gGeneration{0};

// The first character of a pattern that is no letter and no quote.
std::string firstSeparator(const QString& pattern, const char* fallback) {
  for (QChar c : pattern)
    if (!c.isLetter() && c != u'\'' && !c.isSpace()) return QString(c).toStdString();
  return fallback;
}

}  // namespace

// The system's settings, read once: building them from the system locale
// costs microseconds, and sorting asks for them in every comparison.
static LocaleSettings ReadSystemLocale() {
  const QLocale system = QLocale::system();
  LocaleSettings s;
  s.decimal_separator = system.decimalPoint().toStdString();
  s.thousand_separator = system.groupSeparator().toStdString();
  QString datePattern = system.dateFormat(QLocale::ShortFormat);
  // Some locales (C among them) write the month's name: dates here are all numbers.
  if (datePattern.contains(QLatin1String("MMM")) || firstSeparator(datePattern, "").empty())
    datePattern = QStringLiteral("dd/MM/yyyy");
  s.short_date_format = datePattern.toStdString();
  s.date_separator = firstSeparator(datePattern, "/");
  s.time_separator = firstSeparator(system.timeFormat(QLocale::ShortFormat), ":");
  return s;
}

LocaleSettings CurrentLocale() {
  std::lock_guard<std::mutex> lock(gMutex);
  if (gOverride) return *gOverride;
  static const LocaleSettings system = ReadSystemLocale();
  return system;
}

void SetLocaleOverride(const LocaleSettings& settings) {
  std::lock_guard<std::mutex> lock(gMutex);
  gOverride = settings;
  ++gGeneration;
}

void ClearLocaleOverride() {
  std::lock_guard<std::mutex> lock(gMutex);
  gOverride.reset();
  ++gGeneration;
}

unsigned LocaleGeneration() { return gGeneration.load(std::memory_order_acquire); }

bool LocaleIsRightToLeft() { return QLocale::system().textDirection() == Qt::RightToLeft; }

bool LocaleIsMetric() { return QLocale::system().measurementSystem() == QLocale::MetricSystem; }

}  // namespace plat

#include <QCollator>

namespace plat {

int LocaleCompare(const std::string& a, const std::string& b, bool ignoreCase) {
  QCollator c(QLocale::system());
  c.setCaseSensitivity(ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive);
  return c.compare(QString::fromStdString(a), QString::fromStdString(b));
}

}  // namespace plat
