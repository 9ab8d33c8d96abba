// The program's own reads of its files, each kind at its read limit with the
// content that costs its reader most: many distinct element names, many tiny
// elements, deep nesting, one element with many attributes, empty lines.
// Each read runs in a forked child, so its peak memory is its own (ru_maxrss,
// reported as peak_MiB). Goal: every case read or refused within 2 s and under
// 1 GiB; the case just past the limit is refused at once.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>

#include "app/language.h"
#include "app/settings_file.h"
#include "bench/scl_content.h"
#include "editors/fieldbus/eds_reader.h"
#include "editors/fieldbus/target_config.h"
#include "editors/iec_opcua_snmp/iec61850_client_file.h"
#include "editors/iec_opcua_snmp/opcua_client_file.h"
#include "editors/mbus/mbus_network.h"
#include "editors/modbus_bacnet/bacnet_ede_import.h"
#include "image/device_compile.h"
#include "platform/core/files.h"
#include "platform/core/xml.h"
#include "project/par_gen.h"
#include "project/rule_files.h"
#include "services/text_table.h"

namespace fs = std::filesystem;

namespace {

// A scratch folder under the system temp directory, created when constructed and removed with
// everything in it when destroyed; the random number in its name keeps two runs at once from
// likely sharing one folder.
struct TempFolder {
  fs::path dir;
  TempFolder() {
    std::random_device rd;
    dir = fs::temp_directory_path() / ("kt52m18-bench-reads-" + std::to_string(rd()));
    fs::create_directories(dir);
  }
  ~TempFolder() {
    std::error_code ec;
    // The error_code form of remove_all reports a failed removal through ec instead of throwing,
    // so the destructor cannot throw at program exit.
    fs::remove_all(dir, ec);
  }
};

// A function-local static: the folder is made on the first call, every case writes into it, and it
// is removed once at the parent's exit.
const fs::path& Folder() {
  static const TempFolder folder;
  return folder.dir;
}

// Fills up to `size` bytes: head, then `unit(i)` while it fits, then tail.
std::string Fill(uint64_t size, const std::string& head, const std::string& tail,
                 const std::function<std::string(size_t)>& unit) {
  // The result never exceeds `size` unless head and tail alone do. For example, size 20 with head
  // "<r>", tail "</r>" and unit "<a/>" takes three units (3 + 12 + 4 = 19 bytes), since a fourth
  // would need 23.
  std::string s = head;
  s.reserve(size_t(size));
  for (size_t i = 0;; ++i) {
    const std::string u = unit(i);
    if (s.size() + u.size() + tail.size() > size) break;
    s += u;
  }
  s += tail;
  return s;
}

// The order must match kContentNames, which is indexed by range(0) of each case.
enum Content { kDistinctNames, kTinyElements, kDeepNesting, kManyAttributes, kEmptyLines, kPastLimit };
const char* const kContentNames[] = {"distinct_names", "tiny_elements", "deep_nesting",
                                     "many_attributes", "empty_lines", "past_limit"};

// An XML file of `root` with `section` around the content, `size` bytes.
std::string XmlContent(Content c, uint64_t size, const std::string& root, const std::string& section) {
  // An empty section leaves only the root element around the content.
  const std::string head = "<" + root + ">" + (section.empty() ? "" : "<" + section + ">");
  const std::string tail = (section.empty() ? "" : "</" + section + ">") + "</" + root + ">";
  switch (c) {
    case kDistinctNames:
      return Fill(size, head, tail, [](size_t i) { return "<e" + std::to_string(i) + "/>"; });
    case kTinyElements:
      return Fill(size, head, tail, [](size_t) { return std::string("<a/>"); });
    case kDeepNesting: {
      // Each level costs 7 bytes ("<a>" and "</a>"), so the depth uses what head and tail leave.
      // For example, 100 bytes with 23 of head and tail gives 11 levels and a file of 100 bytes.
      const size_t depth = size_t(size - head.size() - tail.size()) / 7;
      std::string s = head;
      for (size_t i = 0; i < depth; ++i) s += "<a>";
      for (size_t i = 0; i < depth; ++i) s += "</a>";
      return s + tail;
    }
    case kManyAttributes:
      // One element `row` whose attributes a0="", a1="" and so on fill the file; "/>" goes into
      // the tail so the element stays closed.
      return Fill(size, head + "<row", "/>" + tail, [](size_t i) { return " a" + std::to_string(i) + "=\"\""; });
    case kPastLimit: {
      // A file of tiny elements at most `size` bytes long, padded with spaces to exactly size + 1
      // bytes, one past the limit.
      std::string s = Fill(size, head, tail, [](size_t) { return std::string("<a/>"); });
      return s + std::string(size_t(size) + 1 - s.size(), ' ');
    }
    default:
      // kEmptyLines: newlines between head and tail.
      return Fill(size, head, tail, [](size_t) { return std::string("\n"); });
  }
}

std::string TextContent(Content c, uint64_t size, const std::string& head) {
  // Text files are the head and then newlines, up to exactly the limit or one byte past it for
  // kPastLimit; the head must not be longer than `size`.
  if (c == kPastLimit) return head + std::string(size_t(size) + 1 - head.size(), '\n');
  return head + std::string(size_t(size) - head.size(), '\n');
}

fs::path Write(const std::string& name, const std::string& text) {
  const fs::path p = Folder() / name;
  // Binary and truncating, so the file holds exactly the bytes of `text`, with no line endings
  // changed and nothing left from an earlier case.
  std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
  return p;
}

constexpr unsigned kTimeoutSeconds = 30;
// 4 GiB (4 << 30 bytes) of address space for the child.
constexpr rlim_t kAddressSpace = rlim_t(4) << 30;

// Runs `read` in a child; the wall time and the child's peak resident memory.
void InChild(benchmark::State& state, const std::function<void()>& read) {
  using Clock = std::chrono::steady_clock;
  // ru_maxrss is in KiB on Linux; the largest over all iterations is kept and turned into MiB at
  // the end.
  long peak = 0;
  for (auto _ : state) {
    // The clock starts before the fork, so the reported time includes the fork and the wait for
    // the child.
    const auto t0 = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
      // Bounds that end a read gone wrong rather than the machine's other work.
      alarm(kTimeoutSeconds);
      // RLIMIT_AS caps the child's address space, so an allocation past 4 GiB fails in the child
      // and not in the benchmark process.
      const rlimit space{kAddressSpace, kAddressSpace};
      setrlimit(RLIMIT_AS, &space);
      read();
      // _exit skips static destructors in the child, so the child does not remove the shared
      // folder that the parent's static TempFolder still owns; status 0 marks a read that
      // returned.
      _exit(0);
    }
    int status = 0;
    rusage use{};
    // Blocks until this child ends and fills `use` with its own resource use, peak memory
    // included.
    wait4(pid, &status, 0, &use);
    // The cases are registered with UseManualTime, so this wall time is what gets reported.
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
    peak = std::max(peak, use.ru_maxrss);
    // Death by SIGALRM means the 30 s alarm fired; any other signal or a non-zero exit is reported
    // as a crash or as running out of the address-space cap.
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM)
      state.SkipWithError(("still reading after " + std::to_string(kTimeoutSeconds) + " s").c_str());
    else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
      state.SkipWithError("the read crashed or ran out of its 4 GiB");
  }
  state.counters["peak_MiB"] = double(peak) / 1024.0;
}

// Writes `text` as `name` and times `read` of it in a child.
void ReadCase(benchmark::State& state, const char* name, const std::string& text,
              const std::function<void(const fs::path&)>& read) {
  // The file is written in the parent before the fork, so writing it is not timed; the child
  // inherits the path through its copy of memory.
  const fs::path p = Write(name, text);
  InChild(state, [&] { read(p); });
  state.SetLabel(kContentNames[state.range(0)]);
}

Content Of(const benchmark::State& state) { return Content(state.range(0)); }

void BM_ParGen(benchmark::State& state) {
  ReadCase(state, "ParGen.xml", XmlContent(Of(state), plat::read_limit::ParGen, "Par_Gen", ""),
           [](const fs::path& p) {
             GeneralParameters g;
             std::string error;
             benchmark::DoNotOptimize(LoadParGen(p, g, error));
           });
}

void BM_RuleFile(benchmark::State& state) {
  // The content is wrapped in the MQTT topic file's root element and its first section's name.
  const TRule_File& f = MQTT_Topic_File();
  ReadCase(state, f.file, XmlContent(Of(state), plat::read_limit::Project, f.root, f.first.name),
           [&f](const fs::path& p) {
             plat::XmlDocument doc;
             std::string error;
             // The section is read only when the file was loaded; a refused file such as the
             // past-limit case ends the child at once.
             if (Load_Rule_File(p.string(), doc, error) == TRuleFileLoad::Loaded)
               benchmark::DoNotOptimize(Read_Rule_Section(doc.Root().child(f.first.name), f.first, 1024).size());
           });
}

// The compile reads the three project files through one reader of its own.
void BM_Compile(benchmark::State& state) {
  // The generated ParGen.xml goes into a project subfolder, and the compile is given that folder
  // rather than the file's path.
  const fs::path dir = Folder() / "project";
  fs::create_directories(dir);
  ReadCase(state, "project/ParGen.xml", XmlContent(Of(state), plat::read_limit::ParGen, "Par_Gen", ""),
           [&dir](const fs::path&) {
             image::TDevice_Image img;
             benchmark::DoNotOptimize(
                 image::Compile_Configuration(image::TCompile_Context::For_Project(dir), img).Ok);
           });
}

void BM_Settings(benchmark::State& state) {
  ReadCase(state, "Vitrane.xml", XmlContent(Of(state), plat::read_limit::Settings, "Conf_Settings", ""),
           [](const fs::path& p) {
             plat::XmlDocument doc;
             std::string error;
             benchmark::DoNotOptimize(Read_Settings(doc, p.string(), error));
           });
}

void BM_MBusNetwork(benchmark::State& state) {
  ReadCase(state, "M_Bus.xml", XmlContent(Of(state), plat::read_limit::Project, "M-Bus_Network", ""),
           [](const fs::path& p) {
             TNodoList nodes;
             std::string error;
             benchmark::DoNotOptimize(Read_MBus_Network(p.string(), nodes, error));
           });
}

// Shared by both IEC 61850 cases: a file refused at the project limit ends the read early, and
// Folder() is passed as the folder string, which is where a.icd is written for the same-file case.
void ReadIec61850Client(const fs::path& p) {
  plat::XmlDocument doc;
  std::string error;
  if (!doc.LoadFile(p, error, plat::read_limit::Project)) return;
  TIEC_Client_File file;
  std::vector<std::string> problems;
  Read_IEC_61850_Client(doc, Folder().string(), file, problems);
  benchmark::DoNotOptimize(file.DA_Rows.size());
}

// The IEC 61850 client's file: arg 1 chooses the list (0 its devices, 1 its
// chosen data attributes).
void BM_Iec61850Client(benchmark::State& state) {
  // range(1) chooses which list element wraps the content.
  const char* list = state.range(1) == 0 ? "List_ICD_Files" : "List_DA_Selected";
  ReadCase(state, "IEC_61850_Client.xml", XmlContent(Of(state), plat::read_limit::Project, "IEC_68850_Client", list),
           ReadIec61850Client);
}

// Every device of the list names the same SCL file of the catalogue: arg 1
// chooses it (0 a small one, 1 one of many small elements at its limit).
void BM_Iec61850ClientSameFile(benchmark::State& state) {
  const bool large = state.range(1) == 1;
  // The SCL file is written before the client file, so it exists when the child reads the list
  // that names it.
  std::ofstream(Folder() / "a.icd", std::ios::binary | std::ios::trunc)
      << (large ? SclSmallElements(plat::read_limit::Scl)
                : "<SCL><IED name=\"a\"><AccessPoint name=\"p\"><Server><LDevice inst=\"d\"/></Server></AccessPoint>"
                  "</IED></SCL>");
  // The client file is filled to the project limit with entries that all name a.icd, so the reader
  // meets the same SCL file once for each entry.
  ReadCase(state, "IEC_61850_Client.xml",
           Fill(plat::read_limit::Project, "<IEC_68850_Client><List_ICD_Files>", "</List_ICD_Files></IEC_68850_Client>",
                [](size_t) { return std::string("<f FileName=\"a.icd\"/>"); }),
           ReadIec61850Client);
}

void BM_OpcUaClient(benchmark::State& state) {
  ReadCase(state, "OPC_UA_Client.xml",
           XmlContent(Of(state), plat::read_limit::Project, "OPC_UA_Client", "OPC_UA_Server_List"),
           [](const fs::path& p) {
             plat::XmlDocument doc;
             std::string error;
             TOPC_UA_Server_List servers;
             if (doc.LoadFile(p, error, plat::read_limit::Project))
               benchmark::DoNotOptimize(Read_OPC_UA_Client(doc, servers, error));
           });
}

void BM_Language(benchmark::State& state) {
  // This runs in the parent, so each child starts with the default texts already loaded and that
  // work is not in the timing.
  Load_Default_Texts();
  ReadCase(state, "Test.lng", TextContent(Of(state), plat::read_limit::Language, "STR1 = x\n"),
           [](const fs::path& p) {
             std::string error;
             benchmark::DoNotOptimize(Load_Language_File(p.string(), error));
           });
}

void BM_EdeImport(benchmark::State& state) {
  ReadCase(state, "device.csv", TextContent(Of(state), plat::read_limit::Description, "# mandatory\n"),
           [](const fs::path& p) {
             TBACnet_Var_List list;
             std::string error;
             benchmark::DoNotOptimize(Read_EDE_File(p, list, error));
           });
}

void BM_EdsImport(benchmark::State& state) {
  ReadCase(state, "device.eds", TextContent(Of(state), plat::read_limit::Description, "[Connection Manager]\n"),
           [](const fs::path& p) {
             std::vector<TConnData> conns;
             TEdsIdentity id;
             std::string error;
             benchmark::DoNotOptimize(Read_EDS_File(p, conns, id, error));
           });
}

// A configuration assembly of many members: arg 0, each with an entry of its
// own; 1, all naming one entry with a long enumeration.
void BM_TargetConfig(benchmark::State& state) {
  const bool oneEntry = state.range(0) == 1;
  const uint64_t half = plat::read_limit::Description / 2;
  // A member takes about a fifth of the bytes of its own entry.
  std::string eds = Fill(oneEntry ? half : half / 3, "[Assembly]\nAssem1 = \"c\",,8,0x0000,,", ";\n",
                         [oneEntry](size_t i) { return ",8,Param" + std::to_string(oneEntry ? 0 : i); });
  // The head holds 5 commas and each member adds 2. For example, three members give 11 commas, and
  // (11 − 5) / 2 = 3.
  const size_t members = size_t(std::count(eds.begin(), eds.end(), ',') - 5) / 2;
  eds += "[Params]\n";
  // One entry: Param0 and an Enum0 list filled up to the whole description limit; otherwise each
  // member gets its own Param line.
  if (oneEntry)
    eds += Fill(plat::read_limit::Description - eds.size(), "Param0=0,,,0,0xC6,1,\"\",\"\",\"\",0,1,0;\nEnum0=", "0,\"\";\n",
                [](size_t) { return std::string("0,\"\","); });
  else
    for (size_t i = 0; i < members; ++i) eds += "Param" + std::to_string(i) + "=0,,,0,0xC6,1,\"\",\"\",\"\",0,1,0;\n";
  const fs::path p = Write("target.eds", eds);
  // The decode of the assembly named Assem1 is timed in a child, like the file reads.
  InChild(state, [&] {
    TTargetConfig tc;
    tc.FileName = p.string();
    tc.Format = "Assem1";
    std::string error;
    benchmark::DoNotOptimize(tc.DecodeTargetConf(error));
  });
  state.counters["members"] = double(members);
  state.counters["file_MiB"] = double(eds.size()) / double(plat::read_limit::kMiB);
}

// Five XML contents (every Content except kEmptyLines), one iteration each, with the time taken
// from the child run.
#define XML_CASES                                                                                        \
  ArgName("content")->Arg(kDistinctNames)->Arg(kTinyElements)->Arg(kDeepNesting)->Arg(kManyAttributes)-> \
      Arg(kPastLimit)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond)
#define TEXT_CASES \
  ArgName("content")->Arg(kEmptyLines)->Arg(kPastLimit)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond)

BENCHMARK(BM_ParGen)->XML_CASES;
BENCHMARK(BM_RuleFile)->XML_CASES;
BENCHMARK(BM_Compile)->XML_CASES;
BENCHMARK(BM_Settings)->XML_CASES;
BENCHMARK(BM_MBusNetwork)->XML_CASES;
// Each of the five XML contents under each of the two lists: ten cases.
BENCHMARK(BM_Iec61850Client)
    ->ArgNames({"content", "list"})
    ->ArgsProduct({{kDistinctNames, kTinyElements, kDeepNesting, kManyAttributes, kPastLimit}, {0, 1}})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Iec61850ClientSameFile)
    ->ArgNames({"content", "scl"})
    ->Args({kTinyElements, 0})
    ->Args({kTinyElements, 1})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpcUaClient)->XML_CASES;
BENCHMARK(BM_Language)->TEXT_CASES;
BENCHMARK(BM_EdeImport)->TEXT_CASES;
BENCHMARK(BM_EdsImport)->TEXT_CASES;
BENCHMARK(BM_TargetConfig)->Arg(0)->Arg(1)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
