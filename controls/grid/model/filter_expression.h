#pragma once
// Matching a cell text against a condition a user typed: comparisons with a
// number, a date or a text (">", ">=", "<", "<="), wildcard patterns with "*"
// and "?", "!" to negate, joined by "&" and "|" (also ";" and "^") from left
// to right, with parentheses. Plain functions; the locale is read at each call.
#include <string_view>

// Without CaseSensitive, expression and cell text are compared upper-cased.
bool MatchFilterExpression(std::string_view Expression, std::string_view CellText, bool CaseSensitive);
// One condition; both texts already case-folded as the caller wishes.
bool MatchFilterCondition(std::string_view Condition, std::string_view CellText);
