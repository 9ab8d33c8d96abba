/*
 * Tests Check_Payload_Sizes, which compares every uplink rule's NumByte in the access-rules file
 * against LoRa_Payload_Size in the parameters file and answers Passed, Failed, NoPayloadSize or
 * FileError. The fixture writes both XML files into a temporary folder with atomic writes, and
 * every run shares one XmlDocument and one error string. The cases show that a rule may use at
 * most the payload size minus 2 bytes, and that only rows whose Enable is present and not "N" or
 * empty are checked.
 */
#include "app/payload_check.h"

#include <gtest/gtest.h>

#include "platform/core/files.h"
#include "tests/support/temp_dir.h"

namespace {

class PayloadCheckTest : public ::testing::Test {
 protected:
  void Put(const std::string& path, const std::string& text) {
    std::string err;
    ASSERT_TRUE(plat::WriteFileAtomic(path, text, err)) << err;
  }
  // The size goes in as raw text, so tests can feed empty, signed or extreme values.
  void ParGen(const std::string& size) {
    Put(pargen, "<Par_Gen><LoRa_Payload_Size>" + size + "</LoRa_Payload_Size></Par_Gen>");
  }
  // The downlink row is always enabled with 900 bytes, yet small uplink rows still pass, so only
  // the uplink section is checked.
  void Rules(const std::string& uplinkRows) {
    Put(access, "<LoRaWAN_SetAccess><LoRaWAN_Uplink>" + uplinkRows +
                    "</LoRaWAN_Uplink><LoRaWAN_Downlink><row Enable=\"Y\" NumByte=\"900\"/>"
                    "</LoRaWAN_Downlink></LoRaWAN_SetAccess>");
  }
  // The same doc and error are reused between runs, so a test clears error when it needs a fresh
  // message.
  PayloadCheck Run() { return Check_Payload_Sizes(doc, pargen, access, error); }
  TempDir dir;
  // Members initialise in declaration order, so dir must stay declared before the two paths built
  // from it.
  std::string pargen = (dir / "ParGen.xml").string();
  std::string access = (dir / "LoRaWAN_SetAccess.xml").string();
  plat::XmlDocument doc;
  std::string error;
};

TEST_F(PayloadCheckTest, RulesAgainstPayload51) {
  ParGen("51");
  struct Case {
    const char* row;
    PayloadCheck result;
  };
  // With size 51 the limit is 51 - 2 = 49: 49 and 0 pass, 50 fails. A negative, non-numeric or
  // missing NumByte also fails. " y " still counts as enabled.
  const Case cases[] = {
      {R"(<row Enable="Y" NumByte="49"/>)", PayloadCheck::Passed},
      {R"(<row Enable="Y" NumByte="0"/>)", PayloadCheck::Passed},
      {R"(<row Enable="Y" NumByte="50"/>)", PayloadCheck::Failed},
      {R"(<row Enable="Y" NumByte="-1"/>)", PayloadCheck::Failed},
      {R"(<row Enable="Y" NumByte="abc"/>)", PayloadCheck::Failed},
      {R"(<row Enable="Y"/>)", PayloadCheck::Failed},
      {R"(<row Enable="N" NumByte="500"/>)", PayloadCheck::Passed},
      {R"(<row Enable="" NumByte="500"/>)", PayloadCheck::Passed},
      // Taken by the compile, so checked too.
      {R"(<row NumByte="500"/>)", PayloadCheck::Failed},
      {R"(<row Enable=" y " NumByte="50"/>)", PayloadCheck::Failed},
      {R"(<row Enable=" y " NumByte="49"/>)", PayloadCheck::Passed},
      // Every row is walked, also past an empty one.
      {R"(<row/><row Enable="N"/><row Enable="Y" NumByte="60"/>)", PayloadCheck::Failed},
  };
  // Rules rewrites the whole file on each pass, so every case stands alone.
  for (const Case& c : cases) {
    Rules(c.row);
    EXPECT_EQ(Run(), c.result) << c.row;
  }
}

TEST_F(PayloadCheckTest, WithoutParGenEveryEnabledRuleFails) {
  // Not as a rule out of range: the payload size itself is missing.
  Rules(R"(<row Enable="Y" NumByte="0"/>)");
  EXPECT_EQ(Run(), PayloadCheck::NoPayloadSize);
  // Sizes 0 and 1 leave no room at all, and an empty size reads as missing.
  for (const char* size : {"0", "1", ""}) {
    ParGen(size);
    EXPECT_EQ(Run(), PayloadCheck::NoPayloadSize) << size;
  }
  ParGen("2");
  // 2 - 2 leaves exactly 0 bytes, which a NumByte of 0 fits.
  EXPECT_EQ(Run(), PayloadCheck::Passed);  // room for 0 bytes
  std::filesystem::remove(pargen);
  Rules(R"(<row Enable="N" NumByte="0"/>)");
  // With only disabled rules, a missing parameters file is not reported.
  EXPECT_EQ(Run(), PayloadCheck::Passed);
}

TEST_F(PayloadCheckTest, TheLowestPayloadSizeFailsEveryRule) {
  // The smallest 32-bit int, where subtracting 2 would leave the int range, still reports a
  // missing size, whatever the rule asks for.
  ParGen("-2147483648");
  for (const char* row : {R"(<row Enable="Y" NumByte="5000"/>)", R"(<row Enable="Y" NumByte="0"/>)"}) {
    Rules(row);
    EXPECT_EQ(Run(), PayloadCheck::NoPayloadSize) << row;
  }
}

TEST_F(PayloadCheckTest, WithoutRulesFilePasses) {
  // With no rules file, no size is needed: missing, 0, or an access file without an uplink section
  // all pass.
  EXPECT_EQ(Run(), PayloadCheck::Passed);
  ParGen("0");
  EXPECT_EQ(Run(), PayloadCheck::Passed);
  Put(access, "<LoRaWAN_SetAccess><LoRaWAN_Downlink/></LoRaWAN_SetAccess>");
  EXPECT_EQ(Run(), PayloadCheck::Passed);  // no uplink section
}

TEST_F(PayloadCheckTest, DamagedFilesStopWithTheParserMessage) {
  Put(pargen, "<Par_Gen><LoRa_Payload_Size>51</Par_Gen>");
  Rules(R"(<row Enable="Y" NumByte="1"/>)");
  EXPECT_EQ(Run(), PayloadCheck::FileError);
  EXPECT_FALSE(error.empty());
  ParGen("51");
  Put(access, "<LoRaWAN_SetAccess><LoRaWAN_Uplink>");
  // Cleared so the non-empty check proves the second run set its own message.
  error.clear();
  EXPECT_EQ(Run(), PayloadCheck::FileError);
  EXPECT_FALSE(error.empty());
}

}  // namespace
