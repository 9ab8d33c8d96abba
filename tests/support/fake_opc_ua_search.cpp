// A stand-in for the OPC UA browse library, built as libOPC_UA_Search.so for
// the client editor tests. What it "finds" hangs on the server address:
//   "four"     four variables, one of each identifier kind, access levels 0 to 3
//   "echo"     one variable whose display name repeats the record it was given
//   "many:N"   N numeric variables named v0, v1, ...
//   otherwise  none
// Its texts live in its own memory and are scribbled over when it is unloaded,
// so a caller that kept them instead of copying them shows it.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/opc_ua_search.h"

namespace {

char g_address[256];
opcua_server_to_discover g_server;
char g_texts[3][512];  // display name, string identifier, byte string

const char* Text(const char* s) { return s ? s : "(null)"; }

__attribute__((destructor)) void Scribble() { std::memset(g_texts, '#', sizeof g_texts - 1); }

}  // namespace

extern "C" __attribute__((visibility("default"))) int32_t opcua_client_begin(
    opcua_server_to_discover server) {
  g_server = server;
  std::snprintf(g_address, sizeof g_address, "%s", Text(server.server_address));
  std::snprintf(g_texts[0], sizeof g_texts[0], "%s|%d|%s|%s|%s|%s|%d|%d", Text(server.server_address),
                server.user_pass_auth_flag, Text(server.username), Text(server.password), Text(server.cert),
                Text(server.priv_key), server.security_type, server.security_policy);
  if (std::strcmp(g_address, "four") == 0) return 4;
  if (std::strcmp(g_address, "echo") == 0) return 1;
  if (std::strncmp(g_address, "many:", 5) == 0) return int32_t(std::atoi(g_address + 5));
  return 0;
}

#ifndef FAKE_WITHOUT_RETURN_VARIABLE
extern "C" __attribute__((visibility("default"))) void opcua_return_variable(opcua_structure* v, int32_t i) {
  std::memset(v, 0, sizeof *v);
  if (std::strcmp(g_address, "echo") == 0) {
    v->displayName = g_texts[0];  // still the record of the browse
    return;
  }
  if (std::strncmp(g_address, "many:", 5) == 0) {
    std::snprintf(g_texts[0], sizeof g_texts[0], "v%d", int(i));
    v->displayName = g_texts[0];
    v->numeric = uint32_t(i);
    return;
  }
  static const char* const kNames[] = {"Temperature", "Speed", "Serial", "Blob"};
  std::snprintf(g_texts[0], sizeof g_texts[0], "%s", kNames[i & 3]);
  v->displayName = g_texts[0];
  v->nameSpaceIndex = uint16_t(i + 1);
  v->accessLevel = uint8_t(i);
  switch (i) {
    case 0:
      v->identifierType = 0;
      v->numeric = 1001;
      v->dataType = 9;
      break;
    case 1:
      std::snprintf(g_texts[1], sizeof g_texts[1], "Line.Speed");
      v->identifierType = 3;
      v->stringname = g_texts[1];
      v->dataType = 10;
      break;
    case 2:
      v->identifierType = 4;
      v->guide1 = 1;
      v->guide2 = 2;
      v->guide3 = 3;
      for (int k = 0; k < 8; ++k) v->guide4[k] = uint8_t(4 + k);
      v->dataType = 13;
      break;
    default:
      std::snprintf(g_texts[2], sizeof g_texts[2], "AQID");
      v->identifierType = 5;
      v->byteString = g_texts[2];
      v->dataType = 14;
      break;
  }
}
#endif
