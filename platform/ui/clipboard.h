#pragma once
// The system clipboard: its text, and named formats as MIME types with their bytes.
#include <functional>
#include <string>
#include <vector>

namespace plat {

// MIME types of the formats the program reads and writes beside plain text.
inline constexpr const char* kMimeText = "text/plain";
inline constexpr const char* kMimeRTF = "text/rtf";
inline constexpr const char* kMimeHTML = "text/html";
inline constexpr const char* kMimeUriList = "text/uri-list";
inline constexpr const char* kMimeGridCells = "application/x-kt52m18-grid-cells";
inline constexpr const char* kMimeGridText = "application/x-kt52m18-grid-text";
inline constexpr const char* kMimeGridColumn = "application/x-kt52m18-grid-column";

struct TClipFormat {
  std::string Mime;
  std::string Data;
};

bool ClipboardHasText();
std::string ClipboardText();
void SetClipboardText(const std::string& s);

// Empties the clipboard and puts the text (UTF-8) and the formats on it at once.
void SetClipboardFormats(const std::string& text, const std::vector<TClipFormat>& formats);
bool ClipboardHasFormat(const std::string& mime);
// The format's bytes; empty when it is not on the clipboard.
std::string ClipboardFormat(const std::string& mime);

// Calls f after every change of the clipboard's content (by this program or
// another); the id ends the watch.
int WatchClipboard(std::function<void()> f);
void UnwatchClipboard(int id);

}  // namespace plat
