#pragma once
// The one test of a filter condition against a cell text. The grid's filter,
// its find with regular matching and the search footer all ask here, so a
// richer condition language replaces this unit alone.
#include <string>

// "*" any run, "?" one character; a condition wrapped in double quotes is
// taken without them.
bool MatchFilterExpression(const std::string& Condition, const std::string& Text, bool CaseSensitive);
