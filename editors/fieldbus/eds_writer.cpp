/*
 * Generates a CANopen EDS text from the project's PDO and SDO server files. Write_EDS_File loads
 * both XML files into a TEDS_Objects, sorts each index's sub-indexes and formats the current local
 * date and time. It then asks EDS_Lines for the text, joins it with CR LF and writes it converted
 * to Windows-1252. EDS_Lines fills a TEDS_Builder in a fixed order: head sections and object
 * lists, fixed communication objects, PDO communication and mapping objects per direction,
 * application variables, and finally manufacturer objects. The object lists in the head must name
 * the same indexes the later sections produce.
 */
#include "editors/fieldbus/eds_writer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <optional>
#include <set>

#include "platform/core/clock.h"
#include "platform/core/files.h"
#include "platform/core/text.h"
#include "platform/core/text_file.h"
#include "platform/core/xml.h"
#include "services/globals.h"
#include "services/text_table.h"
#include "services/texts/text_ids.h"

namespace {

// Receive PDOs occupy PDO_List positions 0..29 and transmit PDOs 30..59; each direction is cut to
// this many rows on load.
constexpr int kPdosPerDirection = 30;

// Names of the application-variable entries, by the PDO's position.
const char* const RPDO_Entry_Names[kPdosPerDirection] = {
    "b",  "c",  "d",  "e",  "f",  "g",  "h",  "j",  "k",  "i",  "aa", "ab", "ac", "ad", "ae",
    "af", "ag", "ah", "ai", "al", "am", "an", "ao", "ap", "aq", "ar", "as", "at", "au", "av"};
// Indexed by the transmit PDO's position n, as RPDO_Entry_Names is for receive PDOs.
// Application_Variables appends the sub-index, so position 0 gives l1, l2 and so on.
const char* const TPDO_Entry_Names[kPdosPerDirection] = {
    "l",  "m",  "n",  "o",  "p",  "q",  "r",  "s",  "t",  "u",  "ca", "cb", "cc", "cd", "ce",
    "cf", "cg", "ch", "ci", "cl", "cm", "cn", "co", "cp", "cq", "cr", "cs", "ct", "cu", "cv"};

const char* const EDS_Head_FileName = "NMEA_Send_Frames_CANopen.eds";
const char* const EDS_Head_Description = "NMEA_Send_Frames / CANopen - Converter";
const char* const EDS_Head_Product_Number = "M03";
const char* const EDS_Head_Order_Code = "KD52M03";

// Casts to 32 bits before formatting, so a negative value prints as its two's-complement hex.
std::string Hex(int64_t v, int digits) { return IntToHex(uint32_t(v), digits); }
std::string Dec(int64_t v) { return std::to_string(v); }
// Pads 0..9 with a leading zero: 7 gives "07", 12 gives "12".
std::string Two_Digits(int v) { return (v < 10 ? "0" : "") + Dec(v); }

// The element children of `section`, at most `limit`.
std::vector<plat::XmlNode> Rows(plat::XmlNode section, size_t limit) {
  std::vector<plat::XmlNode> rows;
  for (plat::XmlNode c = section.first_child(); c && rows.size() < limit; c = c.next_sibling())
    if (c.type() == pugi::node_element) rows.push_back(c);
  return rows;
}

// Collects the output lines in order. Variable writes one variable section (with the default only
// when one is given), and Header writes a record or array header with its sub-entry count. Each is
// closed by a blank line unless told otherwise.
class TEDS_Builder {
 public:
  std::vector<std::string> Lines;

  void Add(std::initializer_list<std::string> lines) { Lines.insert(Lines.end(), lines); }
  void Variable(const std::string& section, const std::string& name, const char* dataType, const char* access,
                const std::optional<std::string>& value, const char* mapping = "0", bool blank = true) {
    Add({"[" + section + "]", "ParameterName=" + name, "ObjectType=0x07", std::string("DataType=") + dataType,
         std::string("AccessType=") + access});
    if (value) Add({"DefaultValue=" + *value});
    Add({std::string("PDOMapping=") + mapping});
    if (blank) Add({""});
  }
  void Header(const std::string& section, const std::string& subNumber, const std::string& name,
              const char* objectType) {
    Add({"[" + section + "]", "SubNumber=" + subNumber, "ParameterName=" + name,
         std::string("ObjectType=") + objectType, ""});
  }
};

// The counts here must match the sections written later: each RX and TX PDO adds three objects
// (communication, mapping and application variable) to the eight fixed optional objects. With 2 RX
// and 1 TX PDO, SupportedObjects is 17 and the numbered list runs 9..17.
void File_Head(TEDS_Builder& b, const TEDS_Objects& eds, const std::string& date, const std::string& time) {
  const std::string desc = EDS_Head_Description;
  b.Add({"[FileInfo]", std::string("FileName=") + EDS_Head_FileName, "FileVersion=1", "FileRevision=0",
         "EDSVersion=4.0", "Description=" + desc, "CreationTime=" + time, "CreationDate=" + date,
         "CreatedBy=Varnel", "ModificationTime=" + time, "ModificationDate=" + date, "ModifiedBy=Varnel",
         ""});
  b.Add({"[DeviceInfo]",
         "VendorName=Varnel",
         "VendorNumber=0x00",
         "ProductName=" + desc,
         std::string("ProductNumber=") + EDS_Head_Product_Number,
         "RevisionNumber=0x0",
         std::string("OrderCode=") + EDS_Head_Order_Code,
         "BaudRate_10=1",
         "BaudRate_20=1",
         "BaudRate_50=1",
         "BaudRate_125=1",
         "BaudRate_250=1",
         "BaudRate_500=1",
         "BaudRate_800=0",
         "BaudRate_1000=1",
         "DynamicChannelsSupported=0",
         "GroupMessaging=0",
         "LSS_Supported=0",
         "Granularity=0",
         "SimpleBootUpSlave=1",
         "SimpleBootUpMaster=0",
         "NrOfRXPDO=" + Dec(eds.Num_RX_PDO),
         "NrOfTXPDO=" + Dec(eds.Num_TX_PDO),
         ""});
  b.Add({"[Comments]", "Lines=0", ""});
  b.Add({"[DummyUsage]", "Dummy0001=0", "Dummy0002=0", "Dummy0003=0", "Dummy0004=0", "Dummy0005=0",
         "Dummy0006=0", "Dummy0007=0", ""});
  b.Add({"[MandatoryObjects]", "SupportedObjects=3", "1=0x1000", "2=0x1001", "3=0x1018", ""});

  b.Add({"[OptionalObjects]", "SupportedObjects=" + Dec(3 * eds.Num_RX_PDO + 3 * eds.Num_TX_PDO + 8),
         "1=0x1005", "2=0x1006", "3=0x1008", "4=0x1014", "5=0x1016", "6=0x1017", "7=0x1029", "8=0x1280"});
  // Numbering continues after the eight fixed entries, and each list call appends consecutive
  // numbers to it.
  int entry = 9;
  const auto list = [&](int base, int count) {
    for (int n = 0; n < count; ++n) b.Add({Dec(entry++) + "=0x" + Hex(base + n, 4)});
  };
  list(0x1400, eds.Num_RX_PDO);
  list(0x1600, eds.Num_RX_PDO);
  list(0x1800, eds.Num_TX_PDO);
  list(0x1A00, eds.Num_TX_PDO);
  list(0x7000, eds.Num_RX_PDO);
  list(0x7050, eds.Num_TX_PDO);
  b.Add({""});

  b.Add({"[ManufacturerObjects]", "SupportedObjects=" + Dec(int64_t(eds.SDO_Index_List.size()))});
  for (size_t i = 0; i < eds.SDO_Index_List.size(); ++i)
    b.Add({Dec(int64_t(i) + 1) + "=0x" + Hex(eds.SDO_Index_List[i].Index, 4)});
  b.Add({""});
}

// Writes sections for the objects named under MandatoryObjects and the first eight OptionalObjects
// entries; the values are written exactly as given.
void Fixed_Objects(TEDS_Builder& b) {
  const std::nullopt_t none = std::nullopt;
  b.Variable("1000", "Device Type", "0x0007", "const", "0x000101A4");
  b.Variable("1001", "Error Register", "0x0005", "ro", "0x00");
  b.Variable("1005", "COB-ID SYNC", "0x0007", "rw", "0x80000080");
  b.Variable("1006", "Communication Cycle Period", "0x0007", "rw", "0x00000000");
  b.Variable("1008", "Manufacturer Device Name", "0x0009", "const", "s1");
  b.Variable("1014", "COB-ID EMCY", "0x0007", "ro", "$NODEID+0x80");
  b.Header("1016", "3", "Heartbeat Consumer Entries", "0x08");
  b.Variable("1016sub0", "Number of Entries", "0x0005", "ro", "0x02");
  b.Variable("1016sub1", "Consumer Heartbeat Time 1", "0x0007", "rw", "0x00000000");
  b.Variable("1016sub2", "Consumer Heartbeat Time 2", "0x0007", "rw", "0x00000000");
  b.Variable("1017", "Producer Heartbeat Time", "0x0006", "rw", "0x000003E8");
  b.Header("1018", "5", "Identity Object", "0x09");
  b.Variable("1018sub0", "number of entries", "0x0005", "ro", "0x4");
  b.Variable("1018sub1", "Vendor Id", "0x0007", "ro", none);
  b.Variable("1018sub2", "Product Code", "0x0007", "ro", none);
  b.Variable("1018sub3", "Revision number", "0x0007", "ro", none);
  b.Variable("1018sub4", "Serial number", "0x0007", "ro", none);
  b.Header("1029", "2", "Error Behaviour", "0x08");
  b.Variable("1029sub0", "Number of Entries", "0x0005", "ro", "1");
  b.Variable("1029sub1", "Communication Error", "0x0005", "rw", "0x0");
  b.Header("1280", "4", "Client SDO Parameter 1", "0x09");
  b.Variable("1280sub0", "Number of Entries", "0x0005", "ro", "0x03");
  b.Variable("1280sub1", "COB-ID Client -> Server", "0x0007", "rw", none);
  b.Variable("1280sub2", "COB-ID Server -> Client", "0x0007", "rw", none);
  // The first PDO section has always followed this block without a blank line.
  b.Variable("1280sub3", "Node ID of the SDO Server", "0x0005", "rw", none, "0", false);
}

// Runs `each` for every PDO of one direction with its position n and its
// mapped bytes: a CAN frame carries at most 8.
void Each_Pdo(const TEDS_Objects& eds, bool receive,
              const std::function<void(int n, int32_t cob, int bytes)>& each) {
  // Transmit PDOs are read from PDO_List[30 + n]. The dimension is clamped to 0..8, so a stored 12
  // maps 8 bytes and a negative one maps none.
  const int count = receive ? eds.Num_RX_PDO : eds.Num_TX_PDO;
  for (int n = 0; n < count; ++n) {
    const TPDO_Entry& pdo = eds.PDO_List[size_t(receive ? n : kPdosPerDirection + n)];
    each(n, pdo.COB_ID, std::clamp(pdo.Dimension, 0, 8));
  }
}

// Writes section 0x1400+n for receive and 0x1800+n for transmit. The COB-ID is written as eight
// hex digits, so 0x181 becomes 0x00000181.
void Communication_Objects(TEDS_Builder& b, const TEDS_Objects& eds, bool receive) {
  Each_Pdo(eds, receive, [&](int n, int32_t cob, int) {
    const std::string s = Hex((receive ? 0x1400 : 0x1800) + n, 4);
    b.Header(s, "4",
             (receive ? "Receive" : "Transmit") + std::string(" PDO Communication Parameter ") + Dec(n + 1),
             "0x09");
    b.Variable(s + "sub0", "Number of Entries", "0x0005", "ro", "0x03");
    b.Variable(s + "sub1", "COB-ID", "0x0007", "rw", "0x" + Hex(cob, 8));
    b.Variable(s + "sub2", "Transmission Type", "0x0005", "rw", "0xFE");
    b.Variable(s + "sub3", "Inhibit Time", "0x0006", "rw", "0x0");
  });
}

// Writes section 0x1600+n or 0x1A00+n with one mapping entry per byte. Each entry packs the
// variable's index, the sub-index and 08 for an 8-bit length. For example, receive PDO 0 with 2
// bytes maps 0x70000108 and 0x70000208.
void Mapping_Objects(TEDS_Builder& b, const TEDS_Objects& eds, bool receive) {
  Each_Pdo(eds, receive, [&](int n, int32_t, int d) {
    const std::string s = Hex((receive ? 0x1600 : 0x1A00) + n, 4);
    const std::string variable = Hex((receive ? 0x7000 : 0x7050) + n, 4);
    b.Header(s, Dec(d + 1),
             receive ? "Receive PDO Mapping Parameter" : "Transmit PDO Mapping Parameter " + Dec(n + 1),
             "0x09");
    b.Variable(s + "sub0", "Number of Entries", "0x0005", "ro", "0x" + Hex(d, 2));
    for (int j = 1; j <= d; ++j)
      b.Variable(s + "sub" + Dec(j), "Mapping Entry " + Dec(j), "0x0007", "ro",
                 "0x" + variable + Hex(j, 2) + "08");
  });
}

// Each variable gets d mappable byte entries; receive entries are rww and transmit entries rwr.
// Only the transmit variable's count entry is writable.
void Application_Variables(TEDS_Builder& b, const TEDS_Objects& eds, bool receive) {
  Each_Pdo(eds, receive, [&](int n, int32_t, int d) {
    const std::string s = Hex((receive ? 0x7000 : 0x7050) + n, 4);
    b.Header(s, Dec(d + 1), (receive ? "RPDO" : "TPDO") + Dec(n + 1), "0x08");
    b.Variable(s + "sub0", "Number of Entries", "0x0005", receive ? "ro" : "rw", "0x" + Hex(d, 2));
    const std::string entry = receive ? RPDO_Entry_Names[n] : TPDO_Entry_Names[n];
    for (int j = 1; j <= d; ++j)
      b.Variable(s + "sub" + Dec(j), entry + Dec(j), "0x0005", receive ? "rww" : "rwr", "0x00", "1");
  });
}

// When the first sub-index after sorting is not 0, a sub0 is generated and counted in SubNumber,
// reporting the highest sub-index as the largest supported. front() relies on each index holding
// at least one sub-index; the loader creates an index only together with its first sub-index.
void Manufacturer_Objects(TEDS_Builder& b, const TEDS_Objects& eds) {
  for (const SDO_Index& x : eds.SDO_Index_List) {
    const std::string s = Hex(x.Index, 4);
    const int k = int(x.Sub_Indexs.size());
    const bool largest = x.Sub_Indexs.front().Sub != 0;
    b.Add({"[" + s + "]", "SubNumber=" + Dec(largest ? k + 1 : k), "ParameterName=App Vars", "ObjectType=0x9",
           ""});
    if (largest)
      b.Add({"[" + s + "sub0]", "ParameterName=Largest Sub-Index supported", "ObjectType=0x7",
             "DataType=0x0005", "AccessType=ro", "DefaultValue=0x" + Hex(x.Sub_Indexs.back().Sub, 2),
             "PDOMapping=0", ""});
    for (const SDO_Sub_Type& sub : x.Sub_Indexs) {
      b.Add(
          {"[" + s + "sub" + Hex(sub.Sub, 1) + "]", "ParameterName=Application Variable", "ObjectType=0x7"});
      // Quantity 1 and 2 give 8- and 16-bit unsigned variables; any other quantity gives a 32-bit
      // one.
      if (sub.Quantity == 1)
        b.Add({"DataType=0x0005", "LowLimit=0x00", "HighLimit=0xFF", "DefaultValue=0x00"});
      else if (sub.Quantity == 2)
        b.Add({"DataType=0x0006", "LowLimit=0x0000", "HighLimit=0xFFFF", "DefaultValue=0x0000"});
      else
        b.Add({"DataType=0x0007", "LowLimit=0x00000000", "HighLimit=0xFFFFFFFF", "DefaultValue=0x00000000"});
      b.Add({sub.Readonly ? "AccessType=ro" : "AccessType=rw", "PDOMapping=0", ""});
    }
  }
}

}  // namespace

// Counts are reset first, so a missing file yields an EDS without PDOs and still succeeds, while a
// file that exists but fails to load returns false. Missing attributes give COB-ID 0 and Dimension
// 8.
bool Load_PDO_For_EDS(const std::filesystem::path& file, TEDS_Objects& eds, std::string& error) {
  eds.Num_RX_PDO = 0;
  eds.Num_TX_PDO = 0;
  if (!plat::FileExists(file)) return true;
  plat::XmlDocument doc;
  if (!doc.LoadFile(file, error, plat::read_limit::Project)) return false;
  const plat::XmlNode root = doc.Root();
  const auto read = [&](const char* section, size_t first, int& count) {
    const std::vector<plat::XmlNode> rows = Rows(plat::ChildNode(root, section), kPdosPerDirection);
    count = int(rows.size());
    for (size_t n = 0; n < rows.size(); ++n) {
      eds.PDO_List[first + n].COB_ID = StrToIntDef(rows[n].attribute("COB-ID").value(), 0);
      eds.PDO_List[first + n].Dimension = StrToIntDef(rows[n].attribute("Dimension").value(), 8);
    }
  };
  read("Receive_PDO", 0, eds.Num_RX_PDO);
  read("Transmit_PDO", kPdosPerDirection, eds.Num_TX_PDO);
  return true;
}

// Rows of SDO_Read become read-only sub-indexes and rows of SDO_Write writable ones, and rows
// naming the same Index share one entry. Each row's three attributes must parse as integers, or
// loading stops with the message. Repeated (index, sub-index) pairs across both sections are
// rejected only after all rows are read.
bool Load_SDO_Server_For_EDS(const std::filesystem::path& file, TEDS_Objects& eds, std::string& error) {
  if (!plat::FileExists(file)) return true;
  plat::XmlDocument doc;
  if (!doc.LoadFile(file, error, plat::read_limit::Project)) return false;
  const plat::XmlNode root = doc.Root();
  std::vector<std::pair<int64_t, int64_t>> pairs;  // as the sections name them
  for (const char* section : {"SDO_Read", "SDO_Write"}) {
    const bool readonly = section == std::string("SDO_Read");
    for (plat::XmlNode row : Rows(plat::ChildNode(root, section), SIZE_MAX)) {
      int v[3];
      const char* const attrs[] = {"Index", "SubIndex", "NByte"};
      for (int i = 0; i < 3; ++i) {
        const std::string text = row.attribute(attrs[i]).value();
        if (!TryStrToInt(text, v[i])) {
          error = "'" + QuotedValue(text) + "' is not a valid integer value";
          return false;
        }
      }
      int at = Find_SDO_Index(eds.SDO_Index_List, v[0]);
      if (at < 0) {
        eds.SDO_Index_List.push_back({uint16_t(v[0]), {}});
        at = int(eds.SDO_Index_List.size()) - 1;
      }
      eds.SDO_Index_List[size_t(at)].Sub_Indexs.push_back({uint8_t(v[1]), uint8_t(v[2]), readonly, ""});
      pairs.emplace_back(uint16_t(v[0]), uint8_t(v[1]));
    }
  }
  return SDO_Server_Pairs_Unique(pairs, error);
}

// The first pair seen twice fails with the message and both numbers in hex; (0x2000, 1) appends
// "0x2000 / 0x01".
bool SDO_Server_Pairs_Unique(const std::vector<std::pair<int64_t, int64_t>>& pairs, std::string& message) {
  std::set<std::pair<int64_t, int64_t>> seen;
  for (const auto& [index, sub] : pairs) {
    if (seen.insert({index, sub}).second) continue;
    message = Lang_Text(txt::sdo_server::Msg_Same_Index) + "0x" + IntToHex(uint64_t(index), 4) + " / 0x" +
              IntToHex(uint64_t(sub), 2);
    return false;
  }
  return true;
}

int Find_SDO_Index(const std::vector<SDO_Index>& list, int Index) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].Index == Index) return int(i);
  return -1;
}

// stable_sort keeps sub-index entries with equal numbers in reading order.
void Sort_SDO_Sub_Indexes(std::vector<SDO_Index>& list) {
  for (SDO_Index& x : list)
    std::stable_sort(x.Sub_Indexs.begin(), x.Sub_Indexs.end(),
                     [](const SDO_Sub_Type& a, const SDO_Sub_Type& b) { return a.Sub < b.Sub; });
}

// Month-day-year with a two-digit month and day: month 3 and day 7 give "03-07-" followed by the
// year.
std::string EDS_Date_Text(int year, int month, int day) {
  return Two_Digits(month) + "-" + Two_Digits(day) + "-" + Dec(year);
}

std::string EDS_Time_Text(int hour, int minute) {
  // The 12-hour clock: the hour after midnight is 12AM, the hour after noon 12PM.
  const bool pm = hour >= 12;
  // 13:05 gives 01:05PM, and 0:30 gives 12:30AM.
  const int shown = hour % 12 == 0 ? 12 : hour % 12;
  return Two_Digits(shown) + ":" + Two_Digits(minute) + (pm ? "PM" : "AM");
}

std::vector<std::string> EDS_Lines(const TEDS_Objects& eds, const std::string& date,
                                   const std::string& time) {
  TEDS_Builder b;
  File_Head(b, eds, date, time);
  Fixed_Objects(b);
  Communication_Objects(b, eds, true);
  Mapping_Objects(b, eds, true);
  Communication_Objects(b, eds, false);
  Mapping_Objects(b, eds, false);
  Application_Variables(b, eds, true);
  Application_Variables(b, eds, false);
  Manufacturer_Objects(b, eds);
  // The text ends with one more blank line after the last section.
  b.Add({""});
  return b.Lines;
}

bool Write_EDS_File(const std::filesystem::path& projectDir, const std::filesystem::path& FileName,
                    std::string& error) {
  // A failed load of either file stops before anything is written, with its message in error.
  TEDS_Objects eds;
  if (!Load_PDO_For_EDS(projectDir / Project_File_Names[kFile_PDO_CANopen], eds, error) ||
      !Load_SDO_Server_For_EDS(projectDir / Project_File_Names[kFile_SDO_Server_CANopen], eds, error))
    return false;
  Sort_SDO_Sub_Indexes(eds.SDO_Index_List);

  // Local date and time, counted in days from 30 December 1899.
  const double now = plat::Now();
  const double days = std::floor(now);
  const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::year{1899} / 12 / 30} +
                                         std::chrono::days{int64_t(days)}};
  // Milliseconds are rounded and capped below a full day, so a fraction that rounds to 86400000
  // shows 23:59 rather than hour 24.
  const int64_t ms = std::min<int64_t>(std::llround((now - days) * 86400000.0), 86399999);
  const std::vector<std::string> lines =
      EDS_Lines(eds, EDS_Date_Text(int(date.year()), int(unsigned(date.month())), int(unsigned(date.day()))),
                EDS_Time_Text(int(ms / 3600000), int(ms / 60000 % 60)));

  std::string text;
  // Every line, the last one included, ends with CR LF.
  for (const std::string& line : lines) text += line + "\r\n";
  return plat::WriteFileAtomic(FileName, plat::Utf8ToCp1252(text), error);
}
