#include "controls/grid/model/filter_expression.h"

#include "platform/core/files.h"

bool MatchFilterExpression(const std::string& Condition, const std::string& Text, bool CaseSensitive) {
  std::string c = Condition;
  if (c.size() >= 2 && c.front() == '"' && c.back() == '"') c = c.substr(1, c.size() - 2);
  return plat::MatchesWildcard(Text, c, !CaseSensitive);
}
