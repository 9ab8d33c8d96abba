// The worst content at each kind's read limit: the table control's own text
// format, binary cell stream, CSV, fixed width, XML, workbook (also one that
// unpacks to far more than its file, one whose names are prefixed, and one
// string of runs nested as deep as the bound allows), the document a table is
// appended to (tiny elements; parts unpacking far past the bound), and the SCL
// file of the IEC 61850 editor. Each file is written at its limit and read in a
// child process of its own (this program run again), whose time and peak
// memory (ru_maxrss) are printed; a read must end, read or refused, within
// 2 s and under 1 GB. The child's memory includes the process's own start
// (printed as "empty").
#include <benchmark/benchmark.h>
#include <zip.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "bench/scl_content.h"
#include "controls/grid/exchange/grid_exchange.h"
#include "controls/grid/exchange/zip_package.h"
#include "editors/iec_opcua_snmp/scl_decoder.h"
#include "platform/core/files.h"
#include "platform/ui/application.h"

namespace {

namespace fs = std::filesystem;

// The longest a child may take before it counts as stuck.
constexpr int kChildSeconds = 20;

fs::path BenchFile(const std::string& kind) {
  return fs::temp_directory_path() / ("kt52m18-bench-reads-" + kind);
}

// Repeats `unit` until the text is `size` bytes (the last copy cut).
std::string Fill(std::string head, const std::string& unit, const std::string& tail, uint64_t size) {
  std::string s = std::move(head);
  s.reserve(size_t(size));
  while (s.size() + unit.size() + tail.size() <= size) s += unit;
  return s + tail;
}

std::string Repeat(const std::string& unit, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += unit;
  return s;
}

// The grid's own text format: each line places one cell.
std::string OwnTextCells(uint64_t size) {
  std::string s = "16384,1048576\r\n";
  s.reserve(size_t(size));
  for (int r = 0; s.size() + 32 < size; ++r) s += "1," + std::to_string(r % 1048576) + ",a\r\n";
  return s;
}

// The grid's own text format, each row's one cell at its far end.
std::string OwnTextFar(uint64_t size) {
  std::string s = "16384,1048576\r\n";
  s.reserve(size_t(size));
  for (int r = 0; s.size() + 32 < size; ++r) s += "16383," + std::to_string(r % 1048576) + ",a\r\n";
  return s;
}

std::string XmlTinyElements(uint64_t size) {
  return Fill("<?xml version=\"1.0\" encoding=\"UTF-8\"?><t>", "<r><a>1</a><b>2</b></r>", "</t>", size);
}

std::string XmlEmptyElements(uint64_t size) { return Fill("<t>", "<a/>", "</t>", size); }

// The binary cell stream of a grid whose every cell holds a letter and a
// property of its own, as many cells as fit the size.
std::string BinCells(uint64_t size) {
  const auto stream = [](int rows) {
    TExStringGrid g;
    g.SetColCount(64);
    g.SetRowCount(rows);
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < 64; ++c) {
        g.SetCells(c, r, "a");
        g.GetCellProperties(c, r)->SetBrushColor(TColor(r * 64 + c));
      }
    TGridStream s;
    TGridExchange(g).SaveToBinStream(s);
    return s.Data;
  };
  int rows = 64;
  const size_t some = stream(rows).size();
  rows = int(std::min<uint64_t>(uint64_t(rows) * (size - 65536) / some, 65535));
  std::string s = stream(rows);
  while (s.size() > size) s = stream(rows -= rows / 64 + 1);
  return s;
}

const std::string kSpreadsheetNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";

// A package of the parts, as a .xlsx or .docx.
std::string Package(const std::vector<std::pair<std::string, std::string>>& parts) {
  std::string bytes, error;
  if (!grid_exchange::PackZip(parts, bytes, error)) std::abort();
  return bytes;
}

// A workbook of the sheet part `sheet` (its sheetData's rows) named by
// `sheets` sheets at once, with the shared strings `sst` when given, the
// spreadsheet namespace spelt through `prefix` (none: the default namespace).
std::string Book(const std::string& rows, int sheets, const std::string& sst = "", const std::string& prefix = "") {
  const std::string p = prefix.empty() ? "" : prefix + ":";
  const std::string ns = (prefix.empty() ? "xmlns" : "xmlns:" + prefix) + "=\"" + kSpreadsheetNs + "\"";
  std::string names;
  for (int i = 1; i <= sheets; ++i) names += "<" + p + "sheet name=\"S" + std::to_string(i) + "\" r:id=\"r1\"/>";
  std::vector<std::pair<std::string, std::string>> parts = {
      {"xl/workbook.xml", "<" + p + "workbook " + ns +
                              " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><" +
                              p + "sheets>" + names + "</" + p + "sheets></" + p + "workbook>"},
      {"xl/_rels/workbook.xml.rels",
       "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
       "<Relationship Id=\"r1\" Target=\"worksheets/s.xml\"/></Relationships>"},
      {"xl/worksheets/s.xml",
       "<" + p + "worksheet " + ns + "><" + p + "sheetData>" + rows + "</" + p + "sheetData></" + p + "worksheet>"}};
  if (!sst.empty()) parts.emplace_back("xl/sharedStrings.xml", "<" + p + "sst " + ns + ">" + sst + "</" + p + "sst>");
  return Package(parts);
}

// A sheet's rows of cells of one digit (distinct ones, or one cell again and
// again, which packs to almost nothing), `unpacked` bytes, spelt through `prefix`.
std::string Rows(uint64_t unpacked, bool distinct, const std::string& prefix = "") {
  const std::string p = prefix.empty() ? "" : prefix + ":";
  std::string rows;
  rows.reserve(size_t(unpacked) + 64);
  for (int r = 1; rows.size() + 512 < unpacked; ++r) {
    rows += "<" + p + "row>";
    for (char c = 'A'; c <= 'P'; ++c)
      rows += "<" + p + "c r=\"" + (distinct ? c : 'A') + std::to_string(distinct ? r : 1) + "\"><" + p + "v>1</" +
              p + "v></" + p + "c>";
    rows += "</" + p + "row>";
  }
  return rows;
}

// A workbook whose one shared string is runs nested one in the other, each
// with a letter, as deep as the parts' bound allows.
std::string NestedRuns() {
  const uint64_t room = grid_exchange::TZipReader::kMaxPackageUnpacked - 4096;
  const std::string open = "<r><t>a</t>", close = "</r>";
  const uint64_t depth = room / (open.size() + close.size());
  std::string runs;
  runs.reserve(size_t(room) + 16);
  for (uint64_t i = 0; i < depth; ++i) runs += open;
  for (uint64_t i = 0; i < depth; ++i) runs += close;
  return Book("<row><c r=\"A1\" t=\"s\"><v>0</v></c></row>", 1, "<si>" + runs + "</si>");
}

const std::string kDocumentHead =
    "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>";
const std::string kDocumentTail = "<w:sectPr/></w:body></w:document>";

// A document whose main part is tiny paragraphs up to the parts' bound.
std::string DocumentOfTinyElements() {
  const uint64_t room = grid_exchange::TZipReader::kMaxPackageUnpacked - 1024;
  return Package({{"_rels/.rels", "<Relationships/>"},
                  {"word/document.xml", Fill(kDocumentHead, "<w:p/>", kDocumentTail, room)}});
}

// A document of a few MiB whose six pictures of 200 MiB each (one buffer,
// packed six times) unpack far past the bound.
std::string DocumentUnpackingFar() {
  const std::string picture(size_t(200) << 20, '\0');
  const std::string document = kDocumentHead + kDocumentTail;
  zip_error_t err;
  zip_error_init(&err);
  zip_source_t* src = zip_source_buffer_create(nullptr, 0, 0, &err);
  zip_t* z = src ? zip_open_from_source(src, ZIP_TRUNCATE, &err) : nullptr;
  if (!z) std::abort();
  zip_source_keep(src);
  const auto add = [&](const std::string& name, const std::string& data) {
    zip_source_t* s = zip_source_buffer(z, data.data(), data.size(), 0);
    if (!s || zip_file_add(z, name.c_str(), s, ZIP_FL_OVERWRITE) < 0) std::abort();
  };
  add("word/document.xml", document);
  for (int i = 1; i <= 6; ++i) add("word/media/image" + std::to_string(i) + ".png", picture);
  if (zip_close(z) != 0) std::abort();
  zip_stat_t st;
  std::string bytes;
  if (zip_source_stat(src, &st) != 0 || zip_source_open(src) != 0) std::abort();
  bytes.resize(size_t(st.size));
  if (zip_source_read(src, bytes.data(), st.size) != zip_int64_t(st.size)) std::abort();
  zip_source_close(src);
  zip_source_free(src);
  zip_error_fini(&err);
  return bytes;
}

// An SCL file whose one logical node holds a model near the decoder's bound
// of objects (five levels of ten sub data objects), and data set members
// filling the rest, each naming an object the model does not hold.
std::string SclModelSearches(uint64_t size) {
  std::string s =
      "<?xml version=\"1.0\"?><SCL><IED name=\"I\"><AccessPoint><Server><LDevice inst=\"L\">"
      "<LN lnClass=\"X\" lnType=\"T\" inst=\"1\"><DataSet name=\"D\">";
  std::string types = "<LNodeType id=\"T\"><DO name=\"d\" type=\"D0\"/></LNodeType>";
  for (int level = 0; level < 5; ++level) {
    types += "<DOType id=\"D" + std::to_string(level) + "\">";
    for (int i = 0; i < 10; ++i)
      types += "<SDO name=\"s" + std::to_string(i) + "\" type=\"D" + std::to_string(level + 1) + "\"/>";
    types += "</DOType>";
  }
  types += "<DOType id=\"D5\"><DA name=\"v\" bType=\"INT32\" fc=\"ST\"/></DOType>";
  const std::string tail = "</DataSet></LN></LDevice></Server></AccessPoint></IED><DataTypeTemplates>" + types +
                           "</DataTypeTemplates></SCL>";
  return Fill(std::move(s), "<FCDA ldInst=\"L\" lnClass=\"X\" lnInst=\"1\" doName=\"zz\"/>", tail, size);
}

struct TCase {
  const char* kind;
  std::function<std::string(uint64_t)> make;
  // The read in the child: true when the file was read, false when refused.
  std::function<bool(const fs::path&, std::string&)> read;
};

bool ReadIntoGrid(const fs::path& f, std::string& error,
                  const std::function<bool(TGridExchange&, const fs::path&, std::string&)>& read) {
  TExStringGrid grid;
  TGridExchange x(grid);
  return read(x, f, error);
}

const std::vector<TCase>& Cases() {
  using X = TGridExchange;
  static const std::vector<TCase> cases = {
      {"empty", [](uint64_t) { return std::string(); }, [](const fs::path&, std::string&) { return true; }},
      {"csv-short-rows", [](uint64_t n) { return Fill("", "a\n", "", n); },
       [](const fs::path& f, std::string& e) {
         return ReadIntoGrid(f, e, [](X& x, const fs::path& p, std::string& e) { return x.LoadFromCSV(p, 0, e); });
       }},
      {"csv-empty-rows", [](uint64_t n) { return Fill("a,b\n", "\n", "", n); },
       [](const fs::path& f, std::string& e) {
         return ReadIntoGrid(f, e, [](X& x, const fs::path& p, std::string& e) { return x.LoadFromCSV(p, 0, e); });
       }},
      {"csv-tiny-cells", [](uint64_t n) { return Fill("", Repeat("a,", 255) + "a\n", "", n); },
       [](const fs::path& f, std::string& e) {
         return ReadIntoGrid(f, e, [](X& x, const fs::path& p, std::string& e) { return x.LoadFromCSV(p, 0, e); });
       }},
      {"csv-far-cells", [](uint64_t n) { return Fill("", std::string(16383, ',') + "a\n", "", n); },
       [](const fs::path& f, std::string& e) {
         return ReadIntoGrid(f, e, [](X& x, const fs::path& p, std::string& e) { return x.LoadFromCSV(p, 0, e); });
       }},
      {"text-cells", OwnTextCells,
       [](const fs::path& f, std::string& e) {
         return ReadIntoGrid(f, e, [](X& x, const fs::path& p, std::string& e) { return x.LoadFromFile(p, e); });
       }},
      {"text-far-cells", OwnTextFar,
       [](const fs::path& f, std::string& e) {
         return ReadIntoGrid(f, e, [](X& x, const fs::path& p, std::string& e) { return x.LoadFromFile(p, e); });
       }},
      {"fixed-short-lines", [](uint64_t n) { return Fill("", "ab\n", "", n); },
       [](const fs::path& f, std::string& e) {
         return ReadIntoGrid(f, e, [](X& x, const fs::path& p, std::string& e) {
           TIntList pos;
           pos.Add(1);
           pos.Add(2);
           pos.Add(3);
           return x.LoadFromFixed(p, pos, false, -1, e);
         });
       }},
      {"xml-tiny-elements", XmlTinyElements,
       [](const fs::path& f, std::string& e) {
         return ReadIntoGrid(f, e,
                             [](X& x, const fs::path& p, std::string& e) { return x.LoadFromXML(p, false, false, e); });
       }},
      {"xml-empty-elements", XmlEmptyElements,
       [](const fs::path& f, std::string& e) {
         return ReadIntoGrid(f, e,
                             [](X& x, const fs::path& p, std::string& e) { return x.LoadFromXML(p, false, false, e); });
       }},
      {"bin-cells", BinCells,
       [](const fs::path& f, std::string& e) {
         return ReadIntoGrid(f, e, [](X& x, const fs::path& p, std::string& e) { return x.LoadFromBinFile(p, e); });
       }},
      {"xlsx-cells", [](uint64_t) { return Book(Rows(31 << 20, true), 1); },
       [](const fs::path& f, std::string& e) {
         return ReadIntoGrid(f, e, [](X& x, const fs::path& p, std::string& e) { return x.LoadFromXLS(p, e); });
       }},
      {"xlsx-unpacked-far", [](uint64_t) { return Book(Rows(255 << 20, false), 16); },
       [](const fs::path& f, std::string& e) {
         return ReadIntoGrid(f, e, [](X& x, const fs::path& p, std::string& e) { return x.LoadFromXLS(p, e); });
       }},
      {"xlsx-prefixed-cells", [](uint64_t) { return Book(Rows(31 << 20, true, "x"), 1, "", "x"); },
       [](const fs::path& f, std::string& e) {
         return ReadIntoGrid(f, e, [](X& x, const fs::path& p, std::string& e) { return x.LoadFromXLS(p, e); });
       }},
      {"xlsx-nested-runs", [](uint64_t) { return NestedRuns(); },
       [](const fs::path& f, std::string& e) {
         return ReadIntoGrid(f, e, [](X& x, const fs::path& p, std::string& e) { return x.LoadFromXLS(p, e); });
       }},
      {"docx-tiny-elements", [](uint64_t) { return DocumentOfTinyElements(); },
       [](const fs::path& f, std::string& e) {
         return ReadIntoGrid(f, e, [](X& x, const fs::path& p, std::string& e) { return x.AppendToDoc(p, "", e); });
       }},
      {"docx-unpacked-far", [](uint64_t) { return DocumentUnpackingFar(); },
       [](const fs::path& f, std::string& e) {
         return ReadIntoGrid(f, e, [](X& x, const fs::path& p, std::string& e) { return x.AppendToDoc(p, "", e); });
       }},
      {"scl-small-elements", SclSmallElements,
       [](const fs::path& f, std::string& e) { return TIEC_Device::Create(f.string(), e) != nullptr; }},
      {"scl-model-searches", SclModelSearches,
       [](const fs::path& f, std::string& e) { return TIEC_Device::Create(f.string(), e) != nullptr; }},
      {"csv-most-cells", [](uint64_t) { return Fill("", "a,a,a,a\n", "", (uint64_t(1) << 23) - 8); },
       [](const fs::path& f, std::string& e) {
         return ReadIntoGrid(f, e, [](X& x, const fs::path& p, std::string& e) { return x.LoadFromCSV(p, 0, e); });
       }},
  };
  return cases;
}

uint64_t LimitOf(const std::string& kind) {
  if (kind.rfind("scl", 0) == 0) return plat::read_limit::Scl;
  return plat::read_limit::Table;
}

// In the child: reads the file, prints "read" or "refused" and the seconds.
int RunChild(const std::string& kind, const fs::path& file) {
  for (const TCase& c : Cases())
    if (kind == c.kind) {
      std::string error;
      const auto t0 = std::chrono::steady_clock::now();
      const bool ok = c.read(file, error);
      const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      std::printf("%s %.3f %s\n", ok ? "read" : "refused", s, error.substr(0, 120).c_str());
      std::fflush(stdout);
      std::_Exit(0);
    }
  return 2;
}

struct TOutcome {
  std::string answer;
  double seconds = 0;
  long maxrssMiB = 0;
};

TOutcome RunInChild(const std::string& kind, const fs::path& file) {
  int fds[2];
  if (pipe(fds) != 0) std::abort();
  const auto t0 = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], 1);
    close(fds[0]);
    execl("/proc/self/exe", "bench_grid_reads", "--child", kind.c_str(), file.c_str(), nullptr);
    std::_Exit(127);
  }
  close(fds[1]);
  TOutcome o;
  int status = 0;
  rusage ru{};
  for (;;) {
    const pid_t w = wait4(pid, &status, WNOHANG, &ru);
    if (w == pid) break;
    if (std::chrono::steady_clock::now() - t0 > std::chrono::seconds(kChildSeconds)) {
      kill(pid, SIGKILL);
      wait4(pid, &status, 0, &ru);
      o.answer = "stopped after " + std::to_string(kChildSeconds) + " s";
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  char buf[512];
  const ssize_t n = read(fds[0], buf, sizeof buf - 1);
  close(fds[0]);
  if (o.answer.empty()) {
    o.answer = n > 0 ? std::string(buf, size_t(n)) : "no answer (status " + std::to_string(status) + ")";
    if (!o.answer.empty() && o.answer.back() == '\n') o.answer.pop_back();
    std::sscanf(o.answer.c_str(), "%*s %lf", &o.seconds);
  } else {
    o.seconds = kChildSeconds;
  }
  o.maxrssMiB = ru.ru_maxrss / 1024;
  return o;
}

void BM_GridReads(benchmark::State& state) {
  const TCase& c = Cases()[size_t(state.range(0))];
  const uint64_t limit = LimitOf(c.kind);
  const fs::path file = BenchFile(c.kind);
  std::string error;
  if (!plat::WriteFileAtomic(file, c.make(limit), error)) std::abort();
  for (auto _ : state) {
    const TOutcome o = RunInChild(c.kind, file);
    std::printf("%-20s limit %4llu MiB: %.2f s, peak %5ld MiB: %s\n", c.kind,
                (unsigned long long)(limit >> 20), o.seconds, o.maxrssMiB, o.answer.c_str());
    state.counters["seconds"] = o.seconds;
    state.counters["peak_MiB"] = double(o.maxrssMiB);
  }
  std::error_code ec;
  fs::remove(file, ec);
}
BENCHMARK(BM_GridReads)->DenseRange(0, int(Cases().size()) - 1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  Application->Initialize(argc, argv);
  if (argc == 4 && std::strcmp(argv[1], "--child") == 0) return RunChild(argv[2], argv[3]);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
