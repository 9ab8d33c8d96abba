// Built-in English captions of the family's other editors, which this model
// creates but never opens; each editor's full block replaces its line here.
#include <iterator>

#include "app/texts/default_texts.h"

extern const DefaultText kTexts_Family_Windows[] = {
    {4900, "IEC61850 Client Set Access"},
};
extern const size_t kTexts_Family_Windows_Count = std::size(kTexts_Family_Windows);
