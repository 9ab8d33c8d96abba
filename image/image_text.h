#pragma once
// Text conversions of the device image compile. The device reads single bytes
// of UTF-16 code units and UTF-8 strings, so the conversions work on those.
#include <cstdint>
#include <string>
#include <string_view>

namespace image {

// Decimal integer text: leading blanks, an optional sign, digits only, 32 bits.
// A missing value, letters, trailing blanks or an overflow give false.
bool Try_Int_Text(std::string_view s, int32_t& value);
int32_t Int_Text(std::string_view s, int32_t def);

// UTF-16 code units of a UTF-8 text; an invalid sequence gives U+FFFD.
std::u16string Utf8_To_Utf16(std::string_view s);
// The text as valid UTF-8 (invalid sequences become U+FFFD), as it comes back
// from the UTF-16 form the device texts are held in.
std::string Valid_Utf8(std::string_view s);

}  // namespace image
