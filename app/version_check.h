#pragma once
// The version check: asks the maker's server which program version is the
// newest and compares it with this program's.
#include <string>

// Host (and optional ":port") of the version server; a test points it at its own.
extern std::string Version_Check_Host;

// "http://<host>/home/download/GetversionSW.asp?nomesw=<Program_Code>"
std::string Version_Check_Url();

// The version of a text such as "VER. 1.004": the part after the first blank,
// trimmed; its 1st, 3rd, 4th and 5th characters read as an integer (1004).
// -1 when that part is shorter than five characters or not a number.
int Conv_Version(const std::string& Ver_str);

// Whether a reply body names a newer version than `ownVersion` ("1.003").
bool Reply_Names_Newer_Version(const std::string& reply, const std::string& ownVersion);

// GET of the version request; a failed request (no server, time-out, error
// status) counts as no newer version.
bool Check_Version_Online();
