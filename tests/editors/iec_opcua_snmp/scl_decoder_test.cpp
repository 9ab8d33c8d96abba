// The SCL decoder on small files: object references, the FCDA rules, GOOSE
// names, what a short or damaged file gives, and a type that contains itself.
#include "editors/iec_opcua_snmp/scl_decoder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/files.h"
#include "tests/editors/iec_opcua_snmp/scl_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using V = std::vector<std::string>;

class SclDecoder : public ::testing::Test {
 protected:
  std::unique_ptr<TIEC_Device> Decode(const std::string& text, const std::string& name = "dev.icd") {
    std::string err;
    EXPECT_TRUE(plat::WriteFileAtomic(dir / name, text, err)) << err;
    error.clear();
    return TIEC_Device::Create((dir / name).string(), error);
  }
  static V Refs(const TIEC_DataSet& ds) {
    V v;
    for (const TIEC_DA* da : ds.List_DA) v.push_back(da->fReference);
    return v;
  }

  TempDir dir;
  std::string error;
};

TEST_F(SclDecoder, ReferencesFollowTheModel) {
  auto dev = Decode(scl::File("IED1", scl::DataSet("DS1", scl::Fcda("LD0", "MMXU", "TotW", "mag"))));
  ASSERT_TRUE(dev) << error;
  EXPECT_EQ(dev->Name(), "IED1");
  EXPECT_EQ(dev->FileName(), "dev.icd");
  ASSERT_EQ(dev->List_LDevice.size(), 2u);
  const TIEC_LDevice& ld = *dev->List_LDevice[0];
  EXPECT_EQ(ld.Name(), "LD0");
  ASSERT_EQ(ld.List_LN.size(), 4u);
  const TIEC_LN& mmxu2 = *ld.List_LN[2];
  EXPECT_EQ(V({mmxu2.Prefix(), mmxu2.lnClass(), mmxu2.Inst(), mmxu2.lnType()}),
            V({"B", "MMXU", "2", "MMXU_T"}));

  const TIEC_LN& mmxu1 = *ld.List_LN[1];
  ASSERT_EQ(mmxu1.List_DO.size(), 2u);
  const TIEC_DO& totw = *mmxu1.List_DO[0];
  ASSERT_EQ(totw.List_DA.size(), 3u);
  const TIEC_DA& mag = *totw.List_DA[0];
  EXPECT_EQ(mag.Reference(), "IED1LD0/MMXU1.TotW.mag");
  EXPECT_EQ(mag.bType(), "Struct");
  ASSERT_EQ(mag.List_DA.size(), 1u);
  // Members inherit the attribute's functional constraint.
  EXPECT_EQ(V({mag.List_DA[0]->Reference(), mag.List_DA[0]->FC(), mag.List_DA[0]->bType()}),
            V({"IED1LD0/MMXU1.TotW.mag.f", "MX", "FLOAT32"}));
  EXPECT_EQ(mmxu2.List_DO[0]->List_DA[1]->Reference(), "IED1LD0/BMMXU2.TotW.q");
  // A sub data object extends its parent's reference, to any depth of members.
  const TIEC_DO& phv = *mmxu1.List_DO[1];
  ASSERT_EQ(phv.List_DO.size(), 1u);
  EXPECT_EQ(phv.List_DO[0]->List_DA[0]->List_DA[0]->List_DA[0]->Reference(),
            "IED1LD0/MMXU1.PhV.phsA.cVal.mag.f");
  // An enumeration gets no members, nor a structure whose type is missing.
  const TIEC_DA& units = *totw.List_DA[2];
  ASSERT_EQ(units.List_DA.size(), 2u);
  EXPECT_TRUE(units.List_DA[0]->List_DA.empty());
  EXPECT_TRUE(units.List_DA[1]->List_DA.empty());

  // The data set's reference has the logical node's class only.
  const TIEC_LN& lln0 = *ld.List_LN[0];
  ASSERT_EQ(lln0.List_DataSet.size(), 1u);
  EXPECT_EQ(lln0.List_DataSet[0]->Reference(), "IED1LD0/LLN0.DS1");
  EXPECT_EQ(Refs(*lln0.List_DataSet[0]), V{"IED1LD0/MMXU1.TotW.mag"});
  EXPECT_EQ(lln0.List_DataSet[0]->List_DA[0], &mag);  // the model's own object
}

TEST_F(SclDecoder, FcdaRules) {
  struct Case {
    const char* what;
    std::string fcda;
    V refs;
  } cases[] = {
      {"without daName: the first leaf", scl::Fcda("LD0", "MMXU", "TotW"), {"IED1LD0/MMXU1.TotW.mag.f"}},
      {"a member by its own name", scl::Fcda("LD0", "MMXU", "TotW", "f"), {"IED1LD0/MMXU1.TotW.mag.f"}},
      {"a path into members", scl::Fcda("LD0", "MMXU", "TotW", "mag.f"), {"IED1LD0/MMXU1.TotW.mag.f"}},
      {"a path into a sub data object and its members",
       scl::Fcda("LD0", "MMXU", "PhV.phsA", "cVal.mag.f"),
       {"IED1LD0/MMXU1.PhV.phsA.cVal.mag.f"}},
      {"a path with a step that is not there",
       scl::Fcda("LD0", "MMXU", "PhV.phsB", "cVal") + scl::Fcda("LD0", "MMXU", "TotW", "mag.x") +
           scl::Fcda("LD0", "MMXU", "TotW", "mag."),
       {}},
      {"a sub data object by its own name",
       scl::Fcda("LD0", "MMXU", "phsA", "cVal"),
       {"IED1LD0/MMXU1.PhV.phsA.cVal"}},
      // The node is named whole, by prefix, class and instance.
      {"the node of the prefix and instance",
       "<FCDA ldInst=\"LD0\" prefix=\"B\" lnClass=\"MMXU\" lnInst=\"2\" doName=\"TotW\" daName=\"q\"/>",
       {"IED1LD0/BMMXU2.TotW.q"}},
      {"no node of that instance or prefix",
       "<FCDA ldInst=\"LD0\" lnClass=\"MMXU\" lnInst=\"2\" doName=\"TotW\"/>"
       "<FCDA ldInst=\"LD0\" prefix=\"B\" lnClass=\"MMXU\" lnInst=\"1\" doName=\"TotW\"/>",
       {}},
      {"another logical device", scl::Fcda("CTRL", "GGIO", "Ind", "stVal"), {"IED1CTRL/GGIO1.Ind.stVal"}},
      {"the same attribute twice",
       scl::Fcda("LD0", "GGIO", "Ind", "t") + scl::Fcda("LD0", "GGIO", "Ind", "t"),
       {"IED1LD0/GGIO1.Ind.t", "IED1LD0/GGIO1.Ind.t"}},
      {"no ldInst", "<FCDA lnClass=\"GGIO\" doName=\"Ind\"/>", {}},
      {"unknown names",
       scl::Fcda("LDx", "GGIO", "Ind") + scl::Fcda("LD0", "XCBR", "Pos") + scl::Fcda("LD0", "GGIO", "Nope") +
           scl::Fcda("LD0", "GGIO", "Ind", "nope"),
       {}},
  };
  for (const Case& c : cases) {
    auto dev = Decode(scl::File("IED1", scl::DataSet("DS", c.fcda)));
    ASSERT_TRUE(dev) << error;
    EXPECT_EQ(Refs(*dev->List_LDevice[0]->List_LN[0]->List_DataSet[0]), c.refs) << c.what;
  }
}

TEST_F(SclDecoder, GooseNamesFindTheirDataSetWhereverTheyStand) {
  auto dev = Decode(scl::File("IED1", R"(<GSEControl name="gcb1" datSet="DS2"/>
      <DataSet name="DS1"/><!-- between -->
      <DataSet name="DS2"/>
      <GSEControl name="gcb9" datSet="NoSuch"/><GSEControl name="" datSet="DS1"/>)"));
  ASSERT_TRUE(dev) << error;
  const auto& sets = dev->List_LDevice[0]->List_LN[0]->List_DataSet;
  ASSERT_EQ(sets.size(), 2u);
  EXPECT_EQ(V({sets[0]->Name(), sets[0]->GooseName(), sets[1]->Name(), sets[1]->GooseName()}),
            V({"DS1", "", "DS2", "gcb1"}));
}

TEST_F(SclDecoder, ShortFilesGiveSmallerTrees) {
  // No file: the name, nothing else.
  error.clear();
  auto none = TIEC_Device::Create((dir / "gone.icd").string(), error);
  ASSERT_TRUE(none);
  EXPECT_EQ(V({none->Name(), none->FileName()}), V({"", "gone.icd"}));
  EXPECT_TRUE(none->List_LDevice.empty());

  // Only the first access point, and the first IED, are read.
  auto client = Decode(
      "<SCL><IED name=\"C\"><AccessPoint name=\"a\"/><AccessPoint name=\"b\"><Server>"
      "<LDevice inst=\"L\"/></Server></AccessPoint></IED><IED name=\"D\"/>" +
      scl::Templates() + "</SCL>");
  ASSERT_TRUE(client);
  EXPECT_EQ(client->Name(), "C");
  EXPECT_TRUE(client->List_LDevice.empty());

  auto noTemplates = Decode(
      "<SCL><IED name=\"C\"><AccessPoint><Server><LDevice inst=\"L\"/></Server>"
      "</AccessPoint></IED></SCL>");
  ASSERT_TRUE(noTemplates);
  EXPECT_EQ(noTemplates->Name(), "");
  EXPECT_TRUE(noTemplates->List_LDevice.empty());

  // A logical node without a type has neither data objects nor data sets;
  // one whose type is missing has no data objects.
  auto untyped = Decode(
      "<SCL><IED name=\"U\"><AccessPoint><Server><LDevice inst=\"L\">"
      "<LN0 lnClass=\"LLN0\"><DataSet name=\"D\"/></LN0><LN lnClass=\"X\" lnType=\"none\"/>"
      "</LDevice></Server></AccessPoint></IED>" +
      scl::Templates() + "</SCL>");
  ASSERT_TRUE(untyped);
  const auto& lns = untyped->List_LDevice[0]->List_LN;
  ASSERT_EQ(lns.size(), 2u);
  EXPECT_TRUE(lns[0]->List_DO.empty());
  EXPECT_TRUE(lns[0]->List_DataSet.empty());
  EXPECT_TRUE(lns[1]->List_DO.empty());
}

TEST_F(SclDecoder, AFileThatIsNotXmlGivesTheParsersMessage) {
  EXPECT_FALSE(Decode("<SCL><IED name=\"x\">"));
  EXPECT_NE(error, "");
}

// A few hundred bytes of nested types would describe ten million objects:
// the decoder stops at its bound with a message instead of filling memory.
TEST_F(SclDecoder, AModelBeyondItsBoundsIsRefused) {
  const auto decodeTypes = [&](const std::string& types) {
    return Decode(
        "<SCL><IED name=\"I\"><AccessPoint><Server><LDevice inst=\"L\">"
        "<LN lnClass=\"GGIO\" inst=\"1\" lnType=\"C_T\"/></LDevice></Server></AccessPoint></IED>" +
        scl::Templates("<LNodeType id=\"C_T\" lnClass=\"GGIO\"><DO name=\"Top\" type=\"T0\"/></LNodeType>" +
                       types) +
        "</SCL>");
  };
  // `levels` levels of ten sub data objects each.
  const auto tenEach = [](int levels) {
    std::string types;
    for (int level = 0; level < levels; ++level) {
      types += "<DOType id=\"T" + std::to_string(level) + "\">";
      for (int i = 0; i < 10; ++i)
        types += "<SDO name=\"s" + std::to_string(i) + "\" type=\"T" + std::to_string(level + 1) + "\"/>";
      types += "</DOType>";
    }
    return types;
  };
  EXPECT_FALSE(decodeTypes(tenEach(7) + "<DOType id=\"T7\"><DA name=\"v\" bType=\"INT32\" fc=\"ST\"/></DOType>"));
  EXPECT_NE(error.find("more than 250000 data objects"), std::string::npos) << error;
  // A chain of a hundred types, each holding the next.
  std::string deep;
  for (int level = 0; level < 100; ++level)
    deep += "<DOType id=\"T" + std::to_string(level) + "\"><SDO name=\"s\" type=\"T" + std::to_string(level + 1) +
            "\"/></DOType>";
  EXPECT_FALSE(decodeTypes(deep));
  EXPECT_NE(error.find("deeper than 64 levels"), std::string::npos) << error;
  // Four levels of ten, 11111 objects, are decoded whole.
  EXPECT_TRUE(decodeTypes(tenEach(4))) << error;
  // A name of a megabyte on top of a few hundred objects: each reference
  // repeats it, which would make hundreds of megabytes of text.
  EXPECT_FALSE(decodeTypes("<DOType id=\"T0\"><SDO name=\"" + std::string(1 << 20, 'n') +
                           "\" type=\"T1\"/></DOType>" + tenEach(3).substr(tenEach(3).find("<DOType id=\"T1\"")) +
                           "<DOType id=\"T3\"><DA name=\"v\" bType=\"INT32\" fc=\"ST\"/></DOType>"));
  EXPECT_NE(error.find("more than 64 MiB of text"), std::string::npos) << error;
}

TEST_F(SclDecoder, AFileJustOverTheLimitIsRefusedWithItsNameAndTheLimit) {
  ASSERT_TRUE(Decode(scl::File("IED1", "")));
  std::filesystem::resize_file(dir / "dev.icd", plat::read_limit::Scl + 1);
  EXPECT_FALSE(TIEC_Device::Create((dir / "dev.icd").string(), error));
  EXPECT_NE(error.find("dev.icd"), std::string::npos) << error;
  EXPECT_NE(error.find("(more than 32 MiB)"), std::string::npos) << error;
}

TEST_F(SclDecoder, ATypeThatContainsItselfIsReported) {
  // An attribute type holding itself two levels down, and a data object
  // type holding itself as sub data object.
  const std::string cyclicDA = R"(<LNodeType id="C_T" lnClass="GGIO"><DO name="Loop" type="L_T"/></LNodeType>
    <DOType id="L_T"><DA name="a" bType="Struct" type="A_T" fc="ST"/></DOType>
    <DAType id="A_T"><BDA name="b" bType="Struct" type="B_T"/></DAType>
    <DAType id="B_T"><BDA name="a" bType="Struct" type="A_T"/></DAType>)";
  const std::string cyclicDO = R"(<LNodeType id="C_T" lnClass="GGIO"><DO name="Loop" type="L_T"/></LNodeType>
    <DOType id="L_T"><SDO name="again" type="L_T"/></DOType>)";
  for (const std::string& types : {cyclicDA, cyclicDO}) {
    const std::string file =
        "<SCL><IED name=\"I\"><AccessPoint><Server><LDevice inst=\"L\">"
        "<LN lnClass=\"GGIO\" inst=\"1\" lnType=\"C_T\"/></LDevice></Server></AccessPoint>"
        "</IED>" +
        scl::Templates(types) + "</SCL>";
    EXPECT_FALSE(Decode(file));
    EXPECT_NE(error.find("contains itself"), std::string::npos) << error;
  }
  // The same type twice side by side is no cycle; nor is a data object type
  // sharing its id with an attribute type.
  const std::string twice = R"(<LNodeType id="C_T" lnClass="GGIO"><DO name="One" type="X"/></LNodeType>
    <DOType id="X"><DA name="a" bType="Struct" type="X" fc="ST"/><DA name="b" bType="Struct" type="X" fc="ST"/></DOType>
    <DAType id="X"><BDA name="f" bType="FLOAT32"/></DAType>)";
  auto dev = Decode(
      "<SCL><IED name=\"I\"><AccessPoint><Server><LDevice inst=\"L\">"
      "<LN lnClass=\"GGIO\" inst=\"1\" lnType=\"C_T\"/></LDevice></Server></AccessPoint></IED>" +
      scl::Templates(twice) + "</SCL>");
  ASSERT_TRUE(dev) << error;
  EXPECT_EQ(dev->List_LDevice[0]->List_LN[0]->List_DO[0]->List_DA[1]->List_DA[0]->Reference(),
            "IL/GGIO1.One.b.f");
}

TEST_F(SclDecoder, TwoDecodesOfOneFileAreIndependent) {
  const std::string text = scl::File("IED1", scl::DataSet("DS1", scl::Fcda("LD0", "GGIO", "Ind", "stVal")));
  auto a = Decode(text), b = Decode(text);
  ASSERT_TRUE(a && b);
  const TIEC_DA* ma = a->List_LDevice[0]->List_LN[0]->List_DataSet[0]->List_DA[0];
  const TIEC_DA* mb = b->List_LDevice[0]->List_LN[0]->List_DataSet[0]->List_DA[0];
  EXPECT_NE(ma, mb);
  EXPECT_EQ(ma->Reference(), mb->Reference());
  EXPECT_EQ(mb, b->List_LDevice[0]->List_LN[3]->List_DO[0]->List_DA[0].get());
}

}  // namespace
