// Database tables: an Access file's table or query result read through
// mdbtools in a child process (no database driver of the system is needed).
// glib first: the database headers include it inside a C linkage block.
#include <glib.h>
#include <mdbsql.h>

#include <algorithm>
#include <chrono>

#include "controls/grid/exchange/exchange_files.h"
#include "controls/grid/exchange/grid_exchange.h"
#include "platform/core/process.h"
#include "platform/core/scope_guard.h"

bool TGridExchange::LoadFromMDBTable(const path& FileName, const std::string& Table, std::string& error) {
  return LoadFromMDBSQL(FileName, "SELECT * FROM " + Table, error);
}

namespace {

// The query's field names, then its records, as the child hands them back:
// each row its field count and its fields.
void PutRow(plat::PackWriter& w, const std::vector<std::string>& fields) {
  w.Number(fields.size());
  for (const std::string& f : fields) w.Text(f);
}

// Runs the query in the child: the rows, or false with the database's message.
bool Query(const std::string& name, const std::string& SQL, std::string& out) {
  MdbSQL* sql = mdb_sql_init();
  plat::TScopeGuard closer([sql] {
    mdb_sql_reset(sql);
    mdb_sql_exit(sql);
  });
  std::string file = name;
  if (!mdb_sql_open(sql, file.data())) return out = "Unrecognized database format '" + name + "'.", false;
  mdb_sql_run_query(sql, SQL.c_str());
  if (mdb_sql_has_error(sql) || !sql->cur_table) {
    out = mdb_sql_has_error(sql) ? mdb_sql_last_error(sql) : "Invalid SQL statement";
    return false;
  }
  const int n = int(sql->num_columns);
  std::vector<std::string> row;
  for (int i = 0; i < n; ++i) {
    auto* col = static_cast<MdbSQLColumn*>(g_ptr_array_index(sql->columns, guint(i)));
    row.emplace_back(col && col->name ? col->name : "");
  }
  plat::PackWriter w(out);
  PutRow(w, row);
  while (mdb_sql_fetch_row(sql, sql->cur_table)) {
    row.clear();
    for (int i = 0; i < n; ++i) {
      const char* v = static_cast<const char*>(g_ptr_array_index(sql->bound_values, guint(i)));
      row.emplace_back(v ? v : "");
    }
    PutRow(w, row);
  }
  return true;
}

// The longest a damaged file may keep the reader busy, and the most memory
// it may make the reader take besides the program's own.
constexpr std::chrono::seconds kReadLimit{30};
constexpr size_t kReadMemory = size_t(512) << 20;

}  // namespace

bool TGridExchange::LoadFromMDBSQL(const path& FileName, const std::string& SQL, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(FileName, ec)) {
    error = "Could not find file '" + FileName.string() + "'.";
    return false;
  }
  // mdbtools is not safe against damaged files: it reads in a child process,
  // and a crash or a hang there is a file it does not recognise.
  const std::string name = FileName.string();
  std::string out;
  const plat::IsolatedOutcome o =
      plat::RunIsolated([&](std::string& back) { return Query(name, SQL, back); }, kReadLimit, kReadMemory, out);
  if (o == plat::IsolatedOutcome::Refused) return error = out, false;
  plat::PackReader in(out);
  std::vector<std::string> names;
  std::vector<std::vector<std::string>> records;
  // every row as wide as the names
  auto takeRow = [&](std::vector<std::string>& fields, uint64_t width) {
    const uint64_t n = in.Number();
    for (uint64_t i = 0; in.Ok() && i < n; ++i) fields.push_back(in.Text());
    return in.Ok() && (width == ~uint64_t(0) || n == width);
  };
  bool ok = o == plat::IsolatedOutcome::Done && takeRow(names, ~uint64_t(0));
  // The child's answer is bounded by its memory only: a few bytes of it may
  // stand for a cell, so the cells it may make are bounded as a file's are.
  bool tooMany = false;
  while (ok && !in.AtEnd() && !tooMany) {
    ok = takeRow(records.emplace_back(), names.size());
    tooMany = records.size() > size_t(kMaxFileRows) ||
              uint64_t(records.size()) * std::max<uint64_t>(names.size(), 1) > kMaxFileCellRoom;
  }
  if (tooMany) {
    error = FileName.filename().string() + ": more than " + std::to_string(kMaxFileRows) + " rows or " +
            std::to_string(kMaxFileCellRoom) + " cells";
    return false;
  }
  if (!ok) {
    error = "Unrecognized database format '" + name + "'.";
    return false;
  }
  const int n = int(names.size());
  const int fc = G.FixedCols(), fr = G.FixedRows();
  G.SetColCount(n + fc);
  if (fr > 0)
    for (int i = 0; i < n; ++i) G.SetCells(fc + i, fr - 1, names[size_t(i)]);
  if (!records.empty()) G.SetRowCount(fr + int(records.size()));
  for (size_t r = 0; r < records.size(); ++r)
    for (int i = 0; i < n; ++i) G.DoLoadCell(fc + i, fr + int(r), records[r][size_t(i)]);
  return true;
}
