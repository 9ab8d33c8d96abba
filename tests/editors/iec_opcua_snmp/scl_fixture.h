#pragma once
// Small SCL files for the decoder, the client file and the client editor.
#include <string>

namespace scl {

// The type templates the fixtures share: a measured value (mag.f, q), a
// phase set with the sub data object phsA, a single point status and a
// two-level structure.
inline std::string Templates(const std::string& extra = "") {
  return R"(<DataTypeTemplates>
  <LNodeType id="LLN0_T" lnClass="LLN0"><DO name="Mod" type="SPS_T"/></LNodeType>
  <LNodeType id="MMXU_T" lnClass="MMXU">
    <DO name="TotW" type="MV_T"/><DO name="PhV" type="WYE_T"/>
  </LNodeType>
  <LNodeType id="GGIO_T" lnClass="GGIO"><DO name="Ind" type="SPS_T"/></LNodeType>
  <DOType id="MV_T" cdc="MV">
    <DA name="mag" bType="Struct" type="AV_T" fc="MX"/>
    <DA name="q" bType="Quality" fc="MX"/>
    <DA name="units" bType="Struct" type="Unit_T" fc="CF"/>
  </DOType>
  <DOType id="WYE_T" cdc="WYE"><SDO name="phsA" type="CMV_T"/></DOType>
  <DOType id="CMV_T" cdc="CMV"><DA name="cVal" bType="Struct" type="Vec_T" fc="MX"/></DOType>
  <DOType id="SPS_T" cdc="SPS">
    <DA name="stVal" bType="BOOLEAN" fc="ST"/><DA name="q" bType="Quality" fc="ST"/>
    <DA name="t" bType="Timestamp" fc="ST"/>
  </DOType>
  <DAType id="AV_T"><BDA name="f" bType="FLOAT32"/></DAType>
  <DAType id="Vec_T"><BDA name="mag" bType="Struct" type="AV_T"/></DAType>
  <DAType id="Unit_T"><BDA name="SIUnit" bType="Enum" type="SIUnit_E"/><BDA name="x" bType="Struct" type="Nowhere"/></DAType>
  <EnumType id="SIUnit_E"><EnumVal ord="1">none</EnumVal></EnumType>
  )" + extra +
         "</DataTypeTemplates>";
}

// IED `ied` with logical device LD0 (LLN0 holding `lln0`, MMXU1, MMXU2,
// GGIO1) and logical device CTRL (GGIO1).
inline std::string File(const std::string& ied = "IED1", const std::string& lln0 = "",
                        const std::string& extraTypes = "") {
  return R"(<?xml version="1.0" encoding="UTF-8"?>
<SCL xmlns="http://www.iec.ch/61850/2003/SCL">
  <Header id="x"/>
  <Communication/>
  <IED name=")" +
         ied + R"(">
    <AccessPoint name="AP1"><Server><Authentication/>
      <LDevice inst="LD0">
        <LN0 lnClass="LLN0" inst="" lnType="LLN0_T">)" +
         lln0 + R"(</LN0>
        <!-- measurements -->
        <LN lnClass="MMXU" inst="1" lnType="MMXU_T"/>
        <LN prefix="B" lnClass="MMXU" inst="2" lnType="MMXU_T"/>
        <LN lnClass="GGIO" inst="1" lnType="GGIO_T"/>
      </LDevice>
      <LDevice inst="CTRL"><LN0 lnClass="LLN0" inst="" lnType="LLN0_T"/><LN lnClass="GGIO" inst="1" lnType="GGIO_T"/></LDevice>
    </Server></AccessPoint>
  </IED>
  )" + Templates(extraTypes) +
         "</SCL>";
}

// A data set DS1 of LLN0 with the FCDAs given, published by GOOSE gcb1.
inline std::string DataSet(const std::string& name, const std::string& fcdas) {
  return "<DataSet name=\"" + name + "\">" + fcdas + "</DataSet>";
}
inline std::string Fcda(const std::string& ld, const std::string& cls, const std::string& doName,
                        const std::string& daName = "") {
  std::string s = "<FCDA ldInst=\"" + ld + "\" lnClass=\"" + cls + "\" lnInst=\"" + (cls == "LLN0" ? "" : "1") +
                  "\" doName=\"" + doName + "\"";
  if (!daName.empty()) s += " daName=\"" + daName + "\"";
  return s + " fc=\"MX\"/>";
}

}  // namespace scl
