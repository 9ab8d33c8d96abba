#include "fuzz/entry_points.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string_view>

#include "app/general_parameters_check.h"
#include "app/language.h"
#include "app/payload_check.h"
#include "app/settings_file.h"
#include "controls/grid/exchange/grid_clipboard.h"
#include "controls/grid/exchange/grid_exchange.h"
#include "controls/grid/model/cell_text.h"
#include "editors/fieldbus/eds_reader.h"
#include "editors/fieldbus/ethernetip_scanner_window.h"
#include "editors/fieldbus/target_config.h"
#include "editors/gateway/lorawan_rules.h"
#include "editors/gateway/mqtt_topics.h"
#include "editors/modbus_bacnet/bacnet_ede_import.h"
#include "editors/modbus_bacnet/bacnet_objects.h"
#include "image/device_compile.h"
#include "platform/core/process.h"
#include "platform/core/scope_guard.h"
#include "platform/ui/application.h"
#include "platform/ui/clipboard.h"
#include "project/par_gen.h"
#include "services/text_table.h"

namespace kt_fuzz {

namespace fs = std::filesystem;

namespace {

fs::path gFolder;

std::string_view Text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

// Puts an input where the reader expects its file (a plain write: the readers
// are under test here, and syncing every input would slow the fuzzer down).
void Write(const fs::path& p, std::string_view text) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(text.data(), std::streamsize(text.size()));
  if (!out.flush()) std::abort();
}

fs::path Put(const std::string& name, std::string_view text) {
  const fs::path p = gFolder / name;
  Write(p, text);
  return p;
}

void Language(const uint8_t* data, size_t size) {
  Load_Default_Texts();
  std::string error;
  Load_Language_File(Put("Fuzz.lng", Text(data, size)).string(), error);
}

void Settings(const uint8_t* data, size_t size) {
  plat::XmlDocument doc;
  std::string error;
  Read_Settings(doc, Put("Vitrane.xml", Text(data, size)).string(), error);
}

// What a save writes reads back as it was: saving the file read once more
// writes the same text again. `reload` reads `file` into the editor's state and
// `write` puts that state into a document.
template <class Reload, class WriteDoc>
void SavedFileReadsBack(const std::string& file, Reload reload, WriteDoc write) {
  plat::XmlDocument doc;
  write(doc);
  const std::string saved = doc.ToString();
  Write(gFolder / file, saved);
  if (!reload(gFolder / file)) std::abort();
  write(doc);
  if (doc.ToString() != saved) std::abort();
}

// Both readers of the file: the communication window's and the rule editor's.
void ParGen(const uint8_t* data, size_t size) {
  const fs::path file = Put("ParGen.xml", Text(data, size));
  plat::XmlDocument doc;
  GeneralParameters p;
  std::string error, message;
  if (LoadParGen(file, p, error) == ParGenLoadResult::Loaded) {
    CheckGeneralParameters(p, message);
    SavedFileReadsBack(
        "ParGen_saved.xml",
        [&](const fs::path& saved) {
          p = GeneralParameters();
          return LoadParGen(saved, p, error) == ParGenLoadResult::Loaded;
        },
        [&](plat::XmlDocument& out) { WriteParGen(p, out); });
  }
  TLoRaParGen lora;
  LoadLoRaParGen(file, lora, error);
}

// A pair of tables shaped once per process, as the editor windows shape theirs.
struct TablePair {
  TablePair(const std::vector<TRuleColumn>& first, const std::vector<TRuleColumn>& second) {
    Shape_Rule_Table(a, first);
    Shape_Rule_Table(b, second);
  }
  TExColumnGrid a, b;
};

void LoRaRules(const uint8_t* data, size_t size) {
  static TablePair t(LoRa_Uplink_Columns(), LoRa_Downlink_Columns());
  const std::string file = Put("LoRaWAN_SetAccess.xml", Text(data, size)).string();
  // in both port modes that ParGen.xml may give, with its largest payload
  for (bool fixed : {true, false}) {
    Reset_LoRa_Table(t.a);
    Reset_LoRa_Table(t.b);
    Apply_LoRa_Port_Mode(t.a, t.b, fixed);
    plat::XmlDocument doc;
    std::string error, message;
    if (Load_LoRa_Rules(file, doc, t.a, t.b, error) != TRuleFileLoad::Loaded) continue;
    Check_LoRa_Rules(t.a, t.b, 242, message);
    SavedFileReadsBack(
        "LoRaWAN_SetAccess_saved.xml",
        [&](const fs::path& saved) {
          Reset_LoRa_Table(t.a);
          Reset_LoRa_Table(t.b);
          Apply_LoRa_Port_Mode(t.a, t.b, fixed);
          return Load_LoRa_Rules(saved.string(), doc, t.a, t.b, error) == TRuleFileLoad::Loaded;
        },
        [&](plat::XmlDocument& out) { Write_LoRa_Rules(out, t.a, t.b); });
  }
}

void MqttTopics(const uint8_t* data, size_t size) {
  static TablePair t(MQTT_Publish_Columns(), MQTT_Subscribe_Columns());
  Prepare_MQTT_Tables(t.a, t.b);
  plat::XmlDocument doc;
  std::string error, message;
  if (Load_MQTT_Topics(Put("MQTT_Set_Topic.xml", Text(data, size)).string(), doc, t.a, t.b, error) !=
      TRuleFileLoad::Loaded)
    return;
  Check_MQTT_Topics(t.a, t.b, message);
  SavedFileReadsBack(
      "MQTT_Set_Topic_saved.xml",
      [&](const fs::path& saved) {
        Prepare_MQTT_Tables(t.a, t.b);
        return Load_MQTT_Topics(saved.string(), doc, t.a, t.b, error) == TRuleFileLoad::Loaded;
      },
      [&](plat::XmlDocument& out) { Write_MQTT_Topics(out, t.a, t.b); });
}

void Compile(const uint8_t* data, size_t size) {
  const fs::path project = gFolder / "project";
  std::error_code ec;
  fs::remove_all(project, ec);
  fs::create_directory(project);
  image::TCompile_Context ctx = image::TCompile_Context::For_Project(project);
  const fs::path files[] = {ctx.ParGen(), ctx.LoRaWAN(), ctx.MQTT()};
  std::string_view rest = Text(data, size);
  for (const fs::path& file : files) {
    const size_t end = rest.find(kPartEnd);
    if (end == std::string_view::npos) break;
    Write(file, rest.substr(0, end));
    rest.remove_prefix(end + std::string_view(kPartEnd).size());
  }
  // what Update Device checks first, then the compile
  plat::XmlDocument doc;
  std::string error;
  Check_Payload_Sizes(doc, ctx.ParGen().string(), ctx.LoRaWAN().string(), error);
  image::TDevice_Image image;
  image::Compile_Configuration(ctx, image);
  // and the rule editor's check against the payload size of this ParGen.xml
  static TablePair t(LoRa_Uplink_Columns(), LoRa_Downlink_Columns());
  TLoRaParGen lora;
  LoadLoRaParGen(ctx.ParGen(), lora, error);
  Reset_LoRa_Table(t.a);
  Reset_LoRa_Table(t.b);
  Apply_LoRa_Port_Mode(t.a, t.b, lora.FPortFixed);
  std::string message;
  if (Load_LoRa_Rules(ctx.LoRaWAN().string(), doc, t.a, t.b, error) == TRuleFileLoad::Loaded)
    Check_LoRa_Rules(t.a, t.b, lora.MaxPayloadSize, message);
}

// Another device's EDE file as the BACnet client's import reads it: a refused
// file gives no object and says why, and every object kept is of an accepted
// type and has a cell text for it.
void EdeFile(const uint8_t* data, size_t size) {
  const fs::path file = Put("device.csv", Text(data, size));
  TBACnet_Var_List list;
  std::string error;
  if (!Read_EDE_File(file, list, error)) {
    if (!list.empty() || error.find("device.csv: ") == std::string::npos) std::abort();
    return;
  }
  for (const auto& v : list)
    if (Get_ObjType_EDE(v->object_type).empty() || !v->import || !v->read) std::abort();
}

// An EtherNet/IP EDS file as the scanner's import reads it: the connections
// numbered in order, and the data segment of every target configuration a
// list of valid bytes of bounded length, whether its members decoded or not.
void EdsFile(const uint8_t* data, size_t size) {
  const fs::path file = Put("device.eds", Text(data, size));
  std::string error;
  std::vector<TConnData> connections;
  TEdsIdentity id;
  if (!Read_EDS_File(file, connections, id, error)) {
    if (!connections.empty() || error.find("device.eds: ") == std::string::npos) std::abort();
    return;
  }
  for (size_t i = 0; i < connections.size(); ++i) {
    const TConnData& c = connections[i];
    if (c.ConnIndex != int(i) + 1) std::abort();
    if (i >= 8 || c.TargetConfSize.empty() || c.TargetConfFormat.empty()) continue;
    TTargetConfig tc;
    tc.FileName = file.string();
    tc.Size = c.TargetConfSize;
    tc.Format = c.TargetConfFormat;
    tc.DecodeTargetConf(error);  // a member without its entry is reported, not fatal
    const std::string segment = tc.GetConfigStrData();
    if (segment.size() > 65535 * 5 || (!segment.empty() && CheckBytesDataSegment(segment) == 1)) std::abort();
  }
}

// Every reader of the table control's files on the same bytes, each into a
// grid shaped as a window would have it; whatever was read is then written
// and read back once more.
void GridFiles(const uint8_t* data, size_t size) {
  const std::string_view bytes = Text(data, size);
  const fs::path file = Put("grid.dat", bytes);
  const fs::path again = gFolder / "grid_again.dat";
  auto fresh = [] {
    auto g = std::make_unique<TExStringGrid>();
    g->SetColCount(4);
    g->SetRowCount(4);
    g->SetMultilinecells(true);
    return g;
  };
  std::string error;
  {
    auto g = fresh();
    TGridExchange x(*g);
    if (x.LoadFromFile(file, error)) x.SaveToFile(again, true, error);
    TGridStream s{std::string(bytes), 0};
    x.LoadFromStream(s, error);
    TGridStream b{std::string(bytes), 0};
    x.LoadFromBinStream(b, error);
    TGridStream out;
    x.SaveToBinStream(out);
    out.Position = 0;
    x.LoadAtPointFromBinStream(TPoint{1, 1}, out, error);
  }
  for (bool java : {false, true}) {
    auto g = fresh();
    g->JavaCSV = java;
    g->OemConvert = java;
    TGridExchange x(*g);
    TGridStream s{std::string(bytes), 0};
    if (x.LoadFromCSVStream(s, 0, error) && x.SaveToCSV(again, java, error)) x.InsertFromCSV(again, 0, error);
  }
  {
    auto g = fresh();
    TGridExchange x(*g);
    TIntList positions;
    for (int p : {1, 4, 9, 20}) positions.Add(p);
    x.LoadFromFixed(file, positions, true, -1, error);
    x.SaveToASCII(again, false, error);
  }
  for (bool levelToRow : {false, true}) {
    auto g = fresh();
    g->SaveFixedCells = false;
    g->SaveFixedRows = true;
    TGridExchange x(*g);
    if (x.LoadFromXML(file, levelToRow, !levelToRow, error))
      x.SaveToXML(again, "L", "R", nullptr, true, error);
  }
}

// The table control's paste as a person uses it: the input is text another
// program put on the clipboard, pasted into a table. What was pasted, copied
// and pasted back over other cells comes back exactly: through the clipboard
// as the copy leaves it, through its text alone (as a spreadsheet hands it
// back) and as a drag's text, the latter two for the cells whose texts are
// plain (packed wide and rich texts go to other programs as what they show).
// Each input runs with the spreadsheet line breaks (ExcelClipboardFormat) off
// and on.
void GridPaste(const uint8_t* data, size_t size) {
  plat::SetClipboardText(std::string(Text(data, size)));
  const std::string text = plat::ClipboardText();
  int cols = 0, rows = 0;
  TGridClipboard::GetTextDimensions(text, cols, rows);
  ++rows;
  // A block larger than a window's table tells nothing more, only slower.
  if (text.empty() || cols * rows > 4096) return;
  for (bool excel : {false, true}) {
    // The block from (1, 1), with a column and a row to spare around it;
    // every cell starts as "old", so that a cell the paste missed shows.
    auto grid = [&] {
      auto g = std::make_unique<TExStringGrid>();
      g->SetColCount(cols + 2);
      g->SetRowCount(rows + 2);
      g->SetOptions(g->Options() + goEditing);
      g->SetMultilinecells(true);
      g->ExcelClipboardFormat = excel;
      for (int r = 1; r < g->RowCount(); ++r)
        for (int c = 1; c < g->ColCount(); ++c) g->SetCells(c, r, "old");
      return g;
    };
    auto first = grid();
    TGridClipboard from(*first);
    plat::SetClipboardText(text);
    first->SetSelection({1, 1, 1, 1});
    from.PasteSelectionFromClipboard();
    // Nothing outside the block changed.
    for (int r = 1; r < first->RowCount(); ++r)
      for (int c = 1; c < first->ColCount(); ++c)
        if ((c > cols || r > rows) && first->GridCells(c, r) != "old") std::abort();
    first->SetSelection({1, 1, cols, rows});
    from.CopySelectionToClipboard();
    const std::string copied = plat::ClipboardText(), dragged = first->SelectedText();
    // A plain text reaches other programs as it stands (in the spreadsheet
    // form a vertical tab of its own reads back as a line break).
    auto plain = [&](const std::string& t) {
      return !IsPackedWideText(t) && t.rfind("{\\", 0) != 0 && !(excel && t.find('\v') != std::string::npos);
    };
    auto same = [&](TExStringGrid& g, bool all) {
      for (int r = 1; r < g.RowCount(); ++r)
        for (int c = 1; c < g.ColCount(); ++c) {
          const std::string& want = first->GridCells(c, r);
          if ((all || plain(want)) && g.GridCells(c, r) != want) std::abort();
        }
    };
    {
      // with the smart fill on: a selection the block covers keeps the paste
      auto again = grid();
      again->Navigation().SetAllowSmartClipboard(true);
      TGridClipboard to(*again);
      again->SetSelection({1, 1, 1, 1});
      to.PasteSelectionFromClipboard();
      same(*again, true);
    }
    {
      auto again = grid();
      TGridClipboard to(*again);
      plat::SetClipboardText(copied);
      again->SetSelection({1, 1, 1, 1});
      to.PasteSelectionFromClipboard();
      same(*again, false);
    }
    {
      auto again = grid();
      TGridClipboard to(*again);
      int pc = 0, pr = 0;
      to.PasteTextAtCell(1, 1, dragged, pc, pr);
      same(*again, false);
    }
  }
}

// The child-process readers' answer for the office target: the input itself.
std::string_view gChildAnswer;

plat::IsolatedOutcome AnswerWithInput(std::string& out) {
  out = std::string(gChildAnswer);
  return plat::IsolatedOutcome::Done;
}

// The office documents the table control reads and adds to, all in this
// process: workbooks (.xlsx by their first bytes) read, written into and
// added to, documents a table is appended to, and what the table control
// makes of a reader child's answer (a .xls workbook's sheets, an Access
// table's rows), the input standing in for that answer. The libraries that
// run in that child (FreeXL, mdbtools) are not ours; the child itself is
// tried on its own (crash, hang and memory limit).
void OfficeFiles(const uint8_t* data, size_t size) {
  const std::string_view bytes = Text(data, size);
  gChildAnswer = bytes;
  plat::SetIsolatedStandIn(AnswerWithInput);
  plat::TScopeGuard restore([] { plat::SetIsolatedStandIn(nullptr); });
  // One grid for all the steps of an input: making a grid is a large part of a run.
  auto g = std::make_unique<TExStringGrid>();
  TGridExchange x(*g);
  std::string error;
  if (!x.LoadFromMDBTable(Put("db.mdb", bytes), "Meters", error) && error.empty()) std::abort();
  for (const char* name : {"book.xlsx", "book.xls"}) {
    const bool xls = name == std::string_view("book.xls");
    const fs::path book = Put(name, xls ? std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) : std::string(bytes));
    std::vector<std::string> sheets;
    // a book that does not read is refused as it stands: only a read one is added to
    if (!x.GetXLSSheets(book, sheets, error)) continue;
    for (const std::string& sheet : sheets) x.LoadFromXLSSheet(book, sheet, error);
    if (x.LoadFromXLS(book, error) && g->ColCount() * g->RowCount() > (1 << 24)) std::abort();
    x.SaveToXLSSheet(book, "Fuzz", error);
  }
  g->SetCells(1, 1, "cell");
  const fs::path doc = Put("doc.docx", bytes);
  // likewise a document: one that opens has the table appended, and put at its start
  if (x.AppendToDoc(doc, "mark", error)) {
    Put("doc.docx", bytes);
    x.SaveToDOC(doc, false, error);
  }
}

void RemoveFolder() {
  std::error_code ec;
  fs::remove_all(gFolder, ec);
}

}  // namespace

const std::vector<Target>& Targets() {
  static const std::vector<Target> targets = {
      {"language", Language},       {"settings", Settings},          {"pargen", ParGen},
      {"lorawan_rules", LoRaRules}, {"mqtt_topics", MqttTopics},     {"compile", Compile},
      {"grid_files", GridFiles},    {"grid_paste", GridPaste},       {"ede_file", EdeFile},
      {"eds_file", EdsFile},        {"office_files", OfficeFiles},   {"tree_stream", TreeStream},
      {"tree_header", TreeHeader},  {"mbus_telegram", MBusTelegram}, {"mbus_wireless", MBusWireless},
      {"scl_file", SclFile},        {"family_files", FamilyFiles},   {"mbus_network", MBusNetwork},
  };
  return targets;
}

fs::path WorkFolder() { return gFolder; }

const Target* FindTarget(const std::string& name) {
  for (const Target& t : Targets())
    if (t.Name == name) return &t;
  return nullptr;
}

void Init() {
  if (!gFolder.empty()) return;
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static int argc = 1;
  static char name[] = "kt_fuzz";
  static char* argv[] = {name, nullptr};
  Application->Initialize(argc, argv);
  // The inputs and what the readers save go to files: in memory where the
  // system offers a folder for that, so that the disk does not set the pace.
  std::error_code ec;
  if (!std::getenv("TMPDIR") && fs::is_directory("/dev/shm", ec)) setenv("TMPDIR", "/dev/shm", 0);
  std::string tmpl = (fs::temp_directory_path() / "kt52m18-fuzz-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) std::abort();
  gFolder = tmpl;
  std::atexit(RemoveFolder);
  Load_Default_Texts();
}

}  // namespace kt_fuzz
