/*
 * Checks matching of a filter expression against a cell's text: comparisons with <, >, <= and >=
 * on numbers, dates and text, wildcards * and ?, negation with !, and groups joined by & or by |
 * and ;. Numbers and dates are read with the separators that LocaleScope sets for each test.
 */
#include "controls/grid/model/filter_expression.h"

#include <gtest/gtest.h>

#include "platform/core/locale.h"

namespace {

// ds and ts are used as decimal and thousand separators by the tests. Date and time separators and
// a day-first date format are fixed, and the destructor clears the override so later tests never
// see it.
struct LocaleScope {
  LocaleScope(const char* ds, const char* ts) { plat::SetLocaleOverride({ds, ts, "/", ":", "dd/MM/yyyy"}); }
  ~LocaleScope() { plat::ClearLocaleOverride(); }
};

struct Case {
  const char* expression;
  const char* cell;
  bool caseSensitive;
  bool match;
};

TEST(FilterExpression, ConditionsAndExpressions) {
  LocaleScope locale(".", ",");
  // With "." as decimal and "," as thousands, "1,000" reads as 1000. Dates compare as dates, so
  // 15/03/2020 is after 01/02/2020 but 15/01/2020 is not. Without case sensitivity, "box" starts
  // with b but contains x, so it fails.
  const Case cases[] = {
      {">=100", "100", true, true},
      {">=100", "250.5", true, true},
      {">=100", "99", true, false},
      {">100", "1,000", true, true},  // thousand separators are dropped
      {"<M", "Apple", true, true},
      {"<M", "Nut", true, false},
      {"<=10", "10", true, true},
      {">01/02/2020", "15/03/2020", true, true},
      {">01/02/2020", "15/01/2020", true, false},
      {"*test*", "a test here", true, true},
      {"*test*", "nothing", true, false},
      {"!*test*", "a test here", true, false},
      {"!*test*", "nothing", true, true},
      {"t?st", "test", true, true},
      {"t?st", "tst", true, false},
      {"t?st", "t\u00e4st", true, true},  // "?" is one character, not one byte
      {"*", "", true, true},
      {"(A*|B*)&!*X*", "apple", false, true},
      {"(A*|B*)&!*X*", "Banana", false, true},
      {"(A*|B*)&!*X*", "box", false, false},
      {"(A*|B*)&!*X*", "apple", true, false},  // case counts
      {"= a* | c* ", "cat", true, true},      // "=" and blanks outside quotes ignored
      {"a*;c*", "cat", true, true},
      {"a*&c*", "cat", true, false},
      {"\"a b\"", "a b", true, true},         // a quoted blank stays
      {"(a*|b*", "bee", true, true},          // an unclosed group runs to the end
      {"((a*))|z", "abc", true, true},
      {"ä*", "ÄRGER", false, true},            // full Unicode upper-casing
  };
  for (const Case& c : cases)
    EXPECT_EQ(MatchFilterExpression(c.expression, c.cell, c.caseSensitive), c.match)
        << c.expression << " on " << c.cell;
}

TEST(FilterExpression, CommaDecimalLocale) {
  LocaleScope locale(",", ".");
  // With "," as decimal, "100,5" is a number; "100,4" is not above "100,5", so the ">" test fails.
  EXPECT_TRUE(MatchFilterCondition(">=100", "100,5"));
  EXPECT_FALSE(MatchFilterCondition(">100,5", "100,4"));
}

TEST(FilterExpression, QuotedOperandKeepsBlanks) {
  LocaleScope locale(".", ",");
  // The quoted operand compares as text, blank included: "a c" sorts after "a b", and "a a" before
  // it.
  EXPECT_TRUE(MatchFilterCondition(">\"a b\"", "a c"));
  EXPECT_FALSE(MatchFilterCondition(">\"a b\"", "a a"));
}

}  // namespace
