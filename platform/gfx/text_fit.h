#pragma once
// Where a text is cut to end in an ellipsis: the one search that every
// shortened text (cells, titles, captions, labels, printed cells) goes through.
#include <cstddef>
#include <functional>
#include <string>

// The greatest n in 0..Count for which Fits(n) holds, where Fits holds up to
// some n and not beyond (a longer prefix is never narrower). Fits(0) is not
// asked: 0 also stands for "none". It doubles a step away from Guess (or a
// probe from a short prefix) and then halves, so the work follows the length
// of the cut, not of the text, and a good guess takes a few probes.
size_t LongestFit(size_t Count, const std::function<bool(size_t)>& Fits, size_t Guess = 0);

// The longest prefix of whole UTF-8 characters of Text for which Fits holds
// (the empty text when even the first character does not fit).
std::string LongestFittingPrefix(const std::string& Text,
                                 const std::function<bool(const std::string&)>& Fits);
