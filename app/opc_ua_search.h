/* The OPC UA browsing library "OPC_UA_Search" (libOPC_UA_Search.so), which
 * the program does not ship: its two entry points and the two records they
 * exchange. Plain C, so that the library can be written in any language.
 * Field order, codes and meanings are fixed; the layout is this machine's own
 * (pointer-sized addresses, natural alignment). Texts are NUL-terminated UTF-8.
 *
 * The program loads the library for one browse and unloads it right after:
 *   n = opcua_client_begin(server);        number of variables, <= 0: none
 *   opcua_return_variable(&record, i);     for i = 0 .. n - 1
 * The texts a filled record refers to belong to the library and must stay
 * valid at least until the next call; the program copies them at once. */
#ifndef KT_OPC_UA_SEARCH_H
#define KT_OPC_UA_SEARCH_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* One browsed variable (node), filled by the library. */
typedef struct opcua_structure {
  uint16_t nameSpaceIndex;
  uint16_t identifierType;     /* 0 numeric, 3 string, 4 GUID, 5 byte string */
  uint32_t numeric;            /* numeric identifier */
  const char* stringname;      /* string identifier (may be null) */
  uint32_t stringLength;       /* not used by the program */
  uint32_t guide1;             /* GUID identifier: first part */
  uint16_t guide2;             /* second part */
  uint16_t guide3;             /* third part */
  uint8_t guide4[8];           /* bytes 0-1 fourth group, 2-7 fifth group */
  const char* byteString;      /* byte-string identifier (may be null) */
  uint32_t byteStringLength;   /* not used */
  const char* displayName;     /* display name (may be null) */
  uint32_t displayNameLength;  /* not used */
  int32_t dataType;            /* 0 Boolean, 1 Int8, 2 UInt8, 3 Int16, 4 UInt16, 5 Int32, 6 UInt32,
                                  7 Int64, 8 UInt64, 9 Float, 10 Double, 11 String, 12 DateTime,
                                  13 Guid, 14 ByteString */
  uint8_t accessLevel;         /* bit 0 readable, bit 1 writable; 0: not stated */
  uint8_t spare[3];            /* reserved */
} opcua_structure;

/* The server to browse, filled by the program. */
typedef struct opcua_server_to_discover {
  const char* server_address;   /* endpoint URL */
  int32_t user_pass_auth_flag;  /* 0 anonymous, 1 user name and password, 2 certificate */
  const char* username;
  const char* password;
  const char* cert;             /* client certificate as pasted */
  const char* priv_key;         /* its private key as pasted */
  int32_t security_type;        /* 0 None, 1 Sign, 2 Sign and Encrypt */
  int32_t security_policy;      /* 0 None, 1 Basic 128 RSA 15, 2 Basic 256, 3 Basic 256 SHA 256,
                                   4 AES 128 SHA 256 RSA OAEP, 5 AES 256 SHA 256 RSA PSS */
} opcua_server_to_discover;

/* Connects to the server, browses it and gives the number of variables found
 * (<= 0: none). The texts of `server` stay valid for the whole call. */
int32_t opcua_client_begin(opcua_server_to_discover server);
/* Fills `variable` with variable `index` (0 .. n - 1) of the last browse. */
void opcua_return_variable(opcua_structure* variable, int32_t index);

typedef int32_t (*opcua_client_begin_fn)(opcua_server_to_discover server);
typedef void (*opcua_return_variable_fn)(opcua_structure* variable, int32_t index);

#ifdef __cplusplus
}
#endif

#endif /* KT_OPC_UA_SEARCH_H */
