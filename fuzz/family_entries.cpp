// The entries of the family editors' readers: another device's SCL file, the
// family's project files read without their windows, and the M-Bus network.
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include "editors/fieldbus/profibus_gsd.h"
#include "editors/fieldbus/profinet_gsdml.h"
#include "editors/iec_opcua_snmp/iec61850_client_file.h"
#include "editors/iec_opcua_snmp/opcua_client_file.h"
#include "editors/iec_opcua_snmp/scl_decoder.h"
#include "editors/iec_opcua_snmp/snmp_mib.h"
#include "editors/mbus/mbus_network.h"
#include "fuzz/entry_points.h"
#include "platform/core/xml.h"

namespace kt_fuzz {

namespace {

// The input as the file `name` of the working folder.
std::string Put(const std::string& name, const uint8_t* data, size_t size) {
  const std::filesystem::path p = WorkFolder() / name;
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
  if (!out.flush()) std::abort();
  return p.string();
}

}  // namespace

// An IED's SCL file as the IEC 61850 client editor decodes it: a decode that
// succeeds holds data-set members of its own tree only.
void SclFile(const uint8_t* data, size_t size) {
  std::string error;
  const auto dev = TIEC_Device::Create(Put("device.icd", data, size), error);
  if (!dev) return;
  for (const auto& ld : dev->List_LDevice)
    for (const auto& ln : ld->List_LN)
      for (const auto& ds : ln->List_DataSet)
        for (TIEC_DA* da : ds->List_DA)
          if (!da || da->Reference().empty()) std::abort();
}

// The same bytes as each family project file that is read without a window:
// the OPC UA and IEC 61850 clients, the SNMP agent objects, and the lengths
// the GSD and GSDML writers take from ParGen.xml.
void FamilyFiles(const uint8_t* data, size_t size) {
  const std::string path = Put("family.xml", data, size);
  std::string error;
  plat::XmlDocument doc;
  if (doc.LoadFile(path, error, plat::read_limit::Project)) {
    TOPC_UA_Server_List servers;
    Read_OPC_UA_Client(doc, servers, error);
    TIEC_Client_File file;
    std::vector<std::string> problems;
    Read_IEC_61850_Client(doc, (WorkFolder() / "ICD_Catalog").string(), file, problems);
  }
  Read_SNMP_Trap_Rows(path, error);
  int in = 0, out = 0;
  if (Read_GSD_Lengths(path, in, out, error) && (in < 0 || in > kGSD_Max_Len || out < 0 || out > kGSD_Max_Len))
    std::abort();
  TProfinet_Params params;
  Load_PROFINET_Params(path, params, error);
}

// The M-Bus network file: what loads is written and loads again.
void MBusNetwork(const uint8_t* data, size_t size) {
  TNodoList nodes;
  std::string error;
  if (!Read_MBus_Network(Put("MBus_Network.xml", data, size), nodes, error)) return;
  const std::string again = (WorkFolder() / "MBus_Network_again.xml").string();
  TNodoList reread;
  if (!Write_MBus_Network(again, nodes, error) || !Read_MBus_Network(again, reread, error) ||
      reread.size() != nodes.size())
    std::abort();
}

}  // namespace kt_fuzz
