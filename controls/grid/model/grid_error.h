#pragma once
// The table control's own exception: misuse of the grid raises it with one of
// the fixed English messages below.
#include <stdexcept>
#include <string>

class EGridError : public std::runtime_error {
 public:
  explicit EGridError(const std::string& msg) : std::runtime_error(msg) {}
};

inline constexpr const char* kErrInvalidRow = "Invalid row accessed";
inline constexpr const char* kErrInvalidColumn = "Invalid column accessed";
inline constexpr const char* kErrNoInteger = "Cell does not contain integer value";
inline constexpr const char* kErrNoFloat = "Cell does not contain a float value";
inline constexpr const char* kErrColumnsRange = "Columns is not in valid range";
inline constexpr const char* kErrStretchColumn = "Stretch column index out of range";

// The runtime's conversion error: a date or time text that does not read,
// or a date that does not exist.
class EConvertError : public std::runtime_error {
 public:
  explicit EConvertError(const std::string& msg) : std::runtime_error(msg) {}
};
