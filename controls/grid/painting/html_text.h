#pragma once
// The string side of HTML cell text: entities, tag stripping, the form-control
// tags and their values, highlight tags, colour names, and the attribute and
// number readings the renderer shares. Texts are UTF-8; tag letters compare
// without regard to the case of a-z.
#include <string>
#include <string_view>

#include "platform/gfx/color.h"

std::string StripHTMLTags(std::string_view s);
std::string StripTagsPlain(std::string_view s);
std::string TextToHTMLEntities(std::string_view s, bool withLetters);
std::string HTMLEntitiesToText(std::string_view s, bool withLetters);
std::string SpacesToNbsp(std::string_view s);

struct THTMLControlTag {
  std::string Type, ID, MaxLen, Prop, Height, Width, Value;
};
bool HasControlTags(std::string_view s);
THTMLControlTag ParseControlTag(std::string_view tag);
bool GetControlValue(std::string_view s, std::string_view ID, std::string& value);
std::string GetControlProp(std::string_view s, std::string_view ID);
int GetControlMaxLen(std::string_view s, std::string_view ID);
bool SetControlValue(std::string& s, std::string_view ID, std::string_view value);
std::string ResetRadioControls(std::string_view s);
std::string NextEditableControlID(std::string_view s, std::string_view currentID);

std::string HighlightHTMLText(std::string_view s, std::string_view search, std::string_view tag,
                              bool caseSensitive);
std::string UnhighlightHTMLText(std::string_view s, std::string_view tag);

// The module's highlight colours, used by the highlight tag.
void SetHTMLHighlightColors(TColor brush, TColor text);
TColor HTMLHighlightColor();
TColor HTMLHighlightTextColor();

TColor HTMLColorNameToColor(std::string_view name);
TColor HTMLHexToColor(std::string_view s);

// ---- shared with the renderer ---------------------------------------------------

// The number formed by the leading digits (hexadecimal after "$", "x" or
// "0x"); its sign only counts when the whole text is the number.
int HTMLLeadingInt(std::string_view s);
// The text between the first and second double quote after the keyword's
// first occurrence in `upper` (the tag text upper-cased), taken from `source`
// (the same text with its case); empty when absent.
std::string HTMLAttribute(std::string_view upper, std::string_view source, std::string_view keyword);
// Replaces, while `s` holds `from` exactly, its first occurrence found
// without regard to the case of a-z; true when anything was replaced.
bool HTMLReplaceAll(std::string& s, std::string_view from, std::string_view to);
