/*
 * Checks the pairs of functions that turn OPC UA identifier types, data types, authentication
 * kinds, security modes and security policies into display texts and back, and how a node's
 * identifier is written as text for each identifier type. Numbers outside the known sets must give
 * an empty text or a set fallback, and unknown texts a set number.
 */
#include "app/opcua_texts.h"

#include <gtest/gtest.h>

TEST(OpcUaTexts, NumbersToTextsAndBack) {
  const int idTypes[] = {0, 3, 4, 5};
  // Only 0, 3, 4 and 5 survive the round trip; 1 has no text, so it maps to an empty string
  // instead.
  for (int id : idTypes) EXPECT_EQ(OPC_UA_Text_To_IdType(OPC_UA_IdType_To_Text(id)), id);
  EXPECT_EQ(OPC_UA_IdType_To_Text(1), "");
  EXPECT_EQ(OPC_UA_Text_To_IdType("guid"), 4);
  EXPECT_EQ(OPC_UA_Text_To_IdType("bytestring"), 5);
  // An unrecognised name falls back to type 0.
  EXPECT_EQ(OPC_UA_Text_To_IdType("Other"), 0);

  const char* types[] = {"Boolean", "Int8",   "UInt8", "Int16",  "UInt16",   "Int32", "UInt32",    "Int64",
                         "UInt64",  "Float",  "Double", "String", "DateTime", "Guid",  "ByteString"};
  for (int i = 0; i < 15; ++i) EXPECT_EQ(OPC_UA_DataType_To_Text(i), types[i]);
  EXPECT_EQ(OPC_UA_DataType_To_Text(15), "");
  EXPECT_EQ(OPC_UA_DataType_To_Text(-1), "");

  for (int a = 0; a < 3; ++a) EXPECT_EQ(OPC_UA_Text_To_Auth(OPC_UA_Auth_To_Text(a)), a);
  // Any number not matched earlier is shown as certificate authentication.
  EXPECT_EQ(OPC_UA_Auth_To_Text(7), "Certificate");
  EXPECT_EQ(OPC_UA_Text_To_Auth("anonymous"), 2);  // exact comparison only

  for (int m = 0; m < 3; ++m) EXPECT_EQ(OPC_UA_Text_To_SecMode(OPC_UA_SecMode_To_Text(m)), m);
  EXPECT_EQ(OPC_UA_SecMode_To_Text(2), "Sign and Encrypt");
  // A lower-case "sign" does not match a mode's text and yields 2.
  EXPECT_EQ(OPC_UA_Text_To_SecMode("sign"), 2);

  const char* policies[] = {"None", "Basic 128 RSA 15", "Basic 256", "Basic 256 SHA 256",
                            "AES 128 SHA 256 RSA OAEP", "AES 256 SHA 256 RSA PSS"};
  for (int p = 0; p < 6; ++p) {
    EXPECT_EQ(OPC_UA_SecPolicy_To_Text(p), policies[p]);
    EXPECT_EQ(OPC_UA_Text_To_SecPolicy(policies[p]), p);
  }
  // Numbers past either end of the list print the last policy's text.
  EXPECT_EQ(OPC_UA_SecPolicy_To_Text(9), "AES 256 SHA 256 RSA PSS");
  EXPECT_EQ(OPC_UA_SecPolicy_To_Text(-1), "AES 256 SHA 256 RSA PSS");
  // The lower-case spelling matches no policy and yields the last index, 5.
  EXPECT_EQ(OPC_UA_Text_To_SecPolicy("basic 256"), 5);
}

TEST(OpcUaTexts, NodeIdentifiers) {
  opcua_structure n{};
  n.identifierType = 0;
  // The largest 32-bit value prints in full, with no sign.
  n.numeric = 4294967295u;
  EXPECT_EQ(OPC_UA_NodeId_To_Text(n), "4294967295");

  n.identifierType = 3;
  n.stringname = "Boiler.Temp";
  n.stringLength = 3;  // not consulted
  EXPECT_EQ(OPC_UA_NodeId_To_Text(n), "Boiler.Temp");
  n.stringname = nullptr;
  EXPECT_EQ(OPC_UA_NodeId_To_Text(n), "");

  n.identifierType = 4;
  n.guide1 = 0x12;
  n.guide2 = 0xAB;
  n.guide3 = 0xF00D;
  const uint8_t g4[8] = {0x01, 0xFE, 0x00, 0x11, 0x22, 0x33, 0x44, 0xA5};
  std::copy(std::begin(g4), std::end(g4), n.guide4);
  // guide1 gives 8 hex digits and guide2 and guide3 give 4 each, with leading zeros kept; guide4's
  // first two bytes and last six form the final groups, in upper case.
  EXPECT_EQ(OPC_UA_NodeId_To_Text(n), "00000012-00AB-F00D-01FE-0011223344A5");

  n.identifierType = 5;
  n.byteString = "raw";
  EXPECT_EQ(OPC_UA_NodeId_To_Text(n), "raw");
  n.identifierType = 1;
  // Identifier type 1 has no text form.
  EXPECT_EQ(OPC_UA_NodeId_To_Text(n), "");
}
