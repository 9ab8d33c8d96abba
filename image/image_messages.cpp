/*
 * Looks up a message by its text-table index: a loaded, non-empty entry of Lang_Texts wins, else
 * the built-in kTexts_Device_Image entry with that index, else an empty string.
 */
#include "image/image_messages.h"

#include "app/text_table.h"
#include "app/texts/default_texts.h"

extern const DefaultText kTexts_Device_Image[];
extern const size_t kTexts_Device_Image_Count;

namespace image {

std::string Image_Text(int index) {
  if (index >= 0 && size_t(index) < Lang_Texts.size() && !Lang_Texts[size_t(index)].empty())
    return Lang_Texts[size_t(index)];
  for (size_t i = 0; i < kTexts_Device_Image_Count; ++i)
    if (kTexts_Device_Image[i].index == index) return kTexts_Device_Image[i].text;
  return std::string();
}

}  // namespace image
