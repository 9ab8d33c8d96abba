// Database tables: an Access file's table or query result read through
// mdbtools (no database driver of the system is needed).
// glib first: the database headers include it inside a C linkage block.
#include <glib.h>
#include <mdbsql.h>

#include "controls/grid/exchange/grid_exchange.h"

bool TGridExchange::LoadFromMDBTable(const path& FileName, const std::string& Table, std::string& error) {
  return LoadFromMDBSQL(FileName, "SELECT * FROM " + Table, error);
}

bool TGridExchange::LoadFromMDBSQL(const path& FileName, const std::string& SQL, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(FileName, ec)) {
    error = "Could not find file '" + FileName.string() + "'.";
    return false;
  }
  MdbSQL* sql = mdb_sql_init();
  struct Closer {
    MdbSQL* s;
    ~Closer() {
      mdb_sql_reset(s);
      mdb_sql_exit(s);
    }
  } closer{sql};
  std::string name = FileName.string();
  if (!mdb_sql_open(sql, name.data())) {
    error = "Unrecognized database format '" + name + "'.";
    return false;
  }
  mdb_sql_run_query(sql, SQL.c_str());
  if (mdb_sql_has_error(sql) || !sql->cur_table) {
    error = mdb_sql_has_error(sql) ? mdb_sql_last_error(sql) : "Invalid SQL statement";
    return false;
  }
  const int n = int(sql->num_columns);
  std::vector<std::vector<std::string>> records;
  while (mdb_sql_fetch_row(sql, sql->cur_table)) {
    std::vector<std::string>& rec = records.emplace_back();
    for (int i = 0; i < n; ++i) {
      const char* v = static_cast<const char*>(g_ptr_array_index(sql->bound_values, guint(i)));
      rec.emplace_back(v ? v : "");
    }
  }
  const int fc = G.FixedCols(), fr = G.FixedRows();
  G.SetColCount(n + fc);
  if (fr > 0)
    for (int i = 0; i < n; ++i) {
      auto* col = static_cast<MdbSQLColumn*>(g_ptr_array_index(sql->columns, guint(i)));
      G.SetCells(fc + i, fr - 1, col && col->name ? col->name : "");
    }
  if (!records.empty()) G.SetRowCount(fr + int(records.size()));
  for (size_t r = 0; r < records.size(); ++r)
    for (int i = 0; i < n; ++i) G.DoLoadCell(fc + i, fr + int(r), records[r][size_t(i)]);
  return true;
}
