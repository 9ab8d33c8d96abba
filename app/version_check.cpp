/*
 * Builds the version request URL, fetches the reply and compares versions as four-digit integers
 * taken from the text.
 */
#include "app/version_check.h"

#include "app/main_window.h"
#include "platform/core/http.h"
#include "platform/core/text.h"
#include "services/globals.h"

std::string Version_Check_Host = Maker_Web_Host;

namespace {

// The text split into its characters (UTF-8 sequences), so that positions
// count characters and not bytes.
std::vector<std::string> Characters(const std::string& s) {
  std::vector<std::string> out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The length comes from the lead byte: below 0x80 one byte, 110xxxxx two, 1110xxxx three,
    // 11110xxx four. A stray continuation byte counts as one character, and a sequence cut off by
    // the end takes only the bytes left.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    if (i + n > s.size()) n = s.size() - i;
    out.push_back(s.substr(i, n));
    i += n;
  }
  return out;
}

}  // namespace

std::string Version_Check_Url() {
  return "http://" + Version_Check_Host + "/home/download/GetversionSW.asp?nomesw=" + App_State.Program_Code;
}

int Conv_Version(const std::string& Ver_str) {
  size_t blank = Ver_str.find(' ');
  // A text without a blank is read whole, so the own version 1.003 passes as it is.
  std::string t = Trim(blank == std::string::npos ? Ver_str : Ver_str.substr(blank + 1));
  std::vector<std::string> ch = Characters(t);
  if (ch.size() < 5) return -1;
  int v = 0;
  // Character 1, the dot, is skipped: 1.004 gives 1, 0, 0 and 4, so 1004.
  if (!TryStrToInt(ch[0] + ch[2] + ch[3] + ch[4], v)) return -1;
  return v;
}

bool Reply_Names_Newer_Version(const std::string& reply, const std::string& ownVersion) {
  std::string u = Trim(UpperCase(reply));
  // An empty reply or VER. 0.000 counts as no newer version before any number is read.
  if (u.empty() || u == "VER. 0.000") return false;
  int own = Conv_Version(ownVersion);
  int remote = Conv_Version(Trim(reply));
  // VER. 1.004 against 1.003 gives 1004 > 1003 and so true; if either side cannot be read, the
  // result is false.
  return own != -1 && remote != -1 && remote > own;
}

bool Check_Version_Online() {
  std::string reply = plat::Http().Get(Version_Check_Url());
  return Reply_Names_Newer_Version(reply, Program_Version);
}
