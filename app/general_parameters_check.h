#pragma once
// The data check of the general-parameters window, run before every save, with
// its messages from the text table. The values and ParGen.xml are project data
// (project/par_gen.h).
#include <string>

#include "project/par_gen.h"

// The data check: 0 when every check passes, otherwise the number (1 to 49) of
// the first failing check with its message from the text table in `message`.
int CheckGeneralParameters(const GeneralParameters& p, std::string& message);
