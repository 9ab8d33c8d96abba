// The whole device image compile of a project with every table full, beside
// pugixml parsing the same three files alone. Goal: compile <= 2 x parse.
// Full tables with long topics and templates pass the device's 122880 bytes, so
// that project is read whole and then refused; a second project with full
// tables and short texts runs the compile to the end.
#include "image/device_compile.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <random>
#include <string>

namespace fs = std::filesystem;

namespace {

struct FullProject {
  fs::path dir;
  explicit FullProject(bool longTexts) {
    std::random_device rd;
    dir = fs::temp_directory_path() / ("kt52m18-bench-" + std::to_string(rd()));
    fs::create_directories(dir);
    std::string par = "<Par_Gen><Eth_Conn_Device_Name>gateway</Eth_Conn_Device_Name>"
                      "<LoRa_RF_Band>EU868</LoRa_RF_Band><LoRa_FPort>Variable</LoRa_FPort>"
                      "<LoRa_Device_Address>01020304</LoRa_Device_Address>"
                      "<MQTT_Server_URL>broker.example.com</MQTT_Server_URL>"
                      "<MQTT_Client_ID>kd52m18</MQTT_Client_ID></Par_Gen>";
    write("ParGen.xml", par);
    std::string lora = "<LoRaWAN_Set_Access><LoRaWAN_Uplink>";
    for (int i = 0; i < 256; ++i)
      lora += "<row Enable=\"Y\" StartByte=\"" + std::to_string(i * 4) +
              "\" NumByte=\"4\" OnChange=\"Y\" OnCMD=\"N\" OnTimer=\"Y\" Time=\"60\" FPort=\"5\" "
              "Mnemonic=\"uplink rule " + std::to_string(i) + "\"/>";
    lora += "</LoRaWAN_Uplink><LoRaWAN_Downlink>";
    for (int i = 0; i < 256; ++i)
      lora += "<row Enable=\"Y\" StartByte=\"" + std::to_string(i * 4) +
              "\" NumByte=\"4\" FPort=\"6\" Mnemonic=\"downlink rule " + std::to_string(i) + "\"/>";
    lora += "</LoRaWAN_Downlink></LoRaWAN_Set_Access>";
    write("LoRaWAN_SetAccess.xml", lora);
    // Long topics and templates, sized so that the section still fits the device.
    const std::string topic = longTexts ? "site/building-7/floor-3/gateway-kd52m18/meter/" : "m/";
    const std::string tpl =
        longTexts ? "{&#10;  &quot;value&quot;: $VALUE$,&#10;  &quot;unit&quot;: &quot;kWh&quot;&#10;}" : "";
    const std::string subTpl = longTexts ? "$VALUE$" : "";
    std::string mqtt = "<MQTT_Set_Topic><MQTT_Publish>";
    for (int i = 0; i < 1024; ++i)
      mqtt += "<row Topic=\"" + topic + std::to_string(i) +
              "\" Retained=\"N\" QoS=\"1\" DataType=\"Int\" Dimension=\"4\" Position=\"" + std::to_string(i) +
              "\" IPAddress=\"\" InputTemplate=\"\" Template=\"" + tpl +
              "\" OnChange=\"Y\" OnTimer=\"Y\" Time=\"60\" Mnemonic=\"" + (longTexts ? "meter " + std::to_string(i) : "") + "\"/>";
    mqtt += "</MQTT_Publish><MQTT_Subscribe>";
    for (int i = 0; i < 1024; ++i)
      mqtt += "<row Topic=\"" + topic + "set/" + std::to_string(i) +
              "\" Retained=\"N\" QoS=\"1\" DataType=\"Int\" Dimension=\"4\" Position=\"" + std::to_string(i) +
              "\" IPAddress=\"\" Port=\"\" EthType=\"\" InputTemplate=\"\" Template=\"" + subTpl + "\" Mnemonic=\"\"/>";
    mqtt += "</MQTT_Subscribe></MQTT_Set_Topic>";
    write("MQTT_Set_Topic.xml", mqtt);
  }
  ~FullProject() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  void write(const char* name, const std::string& text) {
    std::ofstream(dir / name, std::ios::binary) << text;
  }
};

FullProject& project(bool longTexts) {
  static FullProject fits(false), refused(true);
  return longTexts ? refused : fits;
}

// Arg 0: full tables that fit and compile to the end; 1: full tables with long
// texts, read whole and refused for their size.
void BM_CompileFullTables(benchmark::State& state) {
  const bool longTexts = state.range(0) == 1;
  const image::TCompile_Context ctx = image::TCompile_Context::For_Project(project(longTexts).dir);
  image::TDevice_Image img;
  for (auto _ : state) {
    image::TImage_Result r = image::Compile_Configuration(ctx, img);
    if (r.Ok == longTexts) state.SkipWithError(("unexpected: " + r.Message).c_str());
    benchmark::DoNotOptimize(img.Bank2_Length);
  }
}
BENCHMARK(BM_CompileFullTables)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The parse with the options the compile gives pugixml, from the same files on disk.
constexpr unsigned kCompileParseOptions = pugi::parse_default | pugi::parse_comments;

void BM_ParseSameFilesOnly(benchmark::State& state) {
  const fs::path dir = project(state.range(0) == 1).dir;
  for (auto _ : state) {
    for (const char* name : {"ParGen.xml", "MQTT_Set_Topic.xml", "LoRaWAN_SetAccess.xml"}) {
      pugi::xml_document doc;
      pugi::xml_parse_result r = doc.load_file((dir / name).c_str(), kCompileParseOptions);
      benchmark::DoNotOptimize(r.status);
    }
  }
}
BENCHMARK(BM_ParseSameFilesOnly)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The floor of any reading through the document: parse, then touch every
// attribute's name and value once.
void BM_ParseAndVisitAttributes(benchmark::State& state) {
  const fs::path dir = project(state.range(0) == 1).dir;
  for (auto _ : state) {
    size_t sum = 0;
    for (const char* name : {"ParGen.xml", "MQTT_Set_Topic.xml", "LoRaWAN_SetAccess.xml"}) {
      pugi::xml_document doc;
      doc.load_file((dir / name).c_str(), kCompileParseOptions);
      for (pugi::xml_node section = doc.document_element().first_child(); section;
           section = section.next_sibling())
        for (pugi::xml_node row = section.first_child(); row; row = row.next_sibling())
          for (pugi::xml_attribute a = row.first_attribute(); a; a = a.next_attribute())
            sum += size_t(a.name()[0]) + size_t(a.value()[0]);
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_ParseAndVisitAttributes)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
