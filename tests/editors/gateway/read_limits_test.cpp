// Each kind of file the program reads is read up to its limit and refused one
// byte past it, with its name and the limit, by every reader of that kind.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>

#include "app/language.h"
#include "app/settings_file.h"
#include "editors/fieldbus/eds_reader.h"
#include "editors/mbus/mbus_network.h"
#include "editors/modbus_bacnet/bacnet_ede_import.h"
#include "image/project_xml.h"
#include "platform/core/files.h"
#include "platform/core/xml.h"
#include "project/par_gen.h"
#include "project/rule_files.h"
#include "services/text_table.h"
#include "tests/support/temp_dir.h"

namespace {

using Reader = std::function<bool(const std::string& path, std::string& error)>;

// A file kind, its size limit, a valid start, the byte that pads the file out to the limit, and
// one reader of that kind.
struct Kind {
  const char* file;
  // In MiB; the test shifts it by 20 to get bytes.
  uint64_t mib;  // the limit
  const char* head;  // a valid file; blanks or line breaks fill it up
  // A blank for the XML files and a line break for the line-based ones, so the padded file stays
  // one the reader accepts.
  char fill;
  Reader read;
};

TEST(ReadLimits, EachKindIsReadUpToItsLimitAndRefusedPastItWithItsNameAndTheLimit) {
  Load_Default_Texts();
  const Kind kinds[] = {
      {"ParGen.xml", 1, "<Par_Gen/>", ' ',
       [](const std::string& p, std::string& e) {
         TParGen_Values v;
         return Read_ParGen_File(p, v, e) == ParGenLoadResult::Loaded;
       }},
      {"MQTT_Set_Topic.xml", 2, "<MQTT_Set_Topic/>", ' ',
       [](const std::string& p, std::string& e) {
         plat::XmlDocument doc;
         return Load_Rule_File(p, doc, e) == TRuleFileLoad::Loaded;
       }},
      {"LoRaWAN_SetAccess.xml", 2, "<LoRaWAN_Set_Access/>", ' ',
       [](const std::string& p, std::string& e) {
         // Reads the rules file through the compile's own loader rather than the editor's.
         image::TProject_Xml xml;  // the compile's reading of the same files
         return xml.LoadFile(p, e);
       }},
      {"M_Bus.xml", 2, "<M-Bus_Network/>", ' ',
       [](const std::string& p, std::string& e) {
         TNodoList nodes;
         return Read_MBus_Network(p, nodes, e);
       }},
      {"Vitrane.xml", 1, "<Conf_Settings/>", ' ',
       [](const std::string& p, std::string& e) {
         plat::XmlDocument doc;
         return Read_Settings(doc, p, e);
       }},
      {"Deutsch.lng", 4, "STR1 = x", '\n', Load_Language_File},
      {"device.csv", 8, "# mandatory", '\n',
       [](const std::string& p, std::string& e) {
         TBACnet_Var_List list;
         return Read_EDE_File(p, list, e);
       }},
      {"device.eds", 8, "[Connection Manager]", '\n',
       [](const std::string& p, std::string& e) {
         std::vector<TConnData> conns;
         TEdsIdentity id;
         return Read_EDS_File(p, conns, id, e);
       }},
  };
  TempDir dir;
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.file);
    const std::string path = (dir / k.file).string();
    std::string text = k.head;
    // Exactly the limit: for 1 MiB, 1048576 bytes, the head followed by fill.
    text.resize(size_t(k.mib << 20), k.fill);
    std::string error;
    ASSERT_TRUE(plat::WriteFileAtomic(path, text, error)) << error;
    // A file of exactly the limit must be read.
    EXPECT_TRUE(k.read(path, error)) << error;
    // One byte past the limit.
    text += k.fill;
    ASSERT_TRUE(plat::WriteFileAtomic(path, text, error)) << error;
    // Cleared, so the compared message comes from the refusal alone.
    error.clear();
    EXPECT_FALSE(k.read(path, error));
    // The message is the path, ": ", the system text for EFBIG, then the limit in MiB, for example
    // "(more than 2 MiB)".
    EXPECT_EQ(error, path + ": " + std::strerror(EFBIG) + " (more than " + std::to_string(k.mib) + " MiB)");
  }
}

}  // namespace
