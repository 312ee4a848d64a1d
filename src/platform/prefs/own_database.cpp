/*
 * Checks through SQLite's schema table whether a database may be used. IsOwnDatabase goes from an
 * empty schema, to the kind of object that bears the table's name, to its columns, and stops at
 * the first step that decides. QueryRows serves the two steps that need whole lists.
 */
#include "platform/prefs/own_database.h"

#include <sqlite3.h>

namespace rl {

int QueryRows(sqlite3* db, const char* sql, std::vector<std::string>& rows) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(statement, 0);
    rows.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
  }
  sqlite3_finalize(statement);
  // A finished walk ends in SQLITE_DONE, which becomes SQLITE_OK; on another code, the rows read
  // before the failure stay in rows.
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

bool IsOwnDatabase(sqlite3* db, const std::string& what, const std::string& table,
                   const std::vector<std::string>& columns, std::string& error) {
  auto layoutUnreadable = [&] {
    error = std::string("cannot read the table layout: ") + sqlite3_errmsg(db);
    return false;
  };
  std::vector<std::string> objects;
  if (QueryRows(db, "SELECT name FROM sqlite_master", objects) != SQLITE_OK) return layoutUnreadable();
  if (objects.empty()) return true;
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT type FROM sqlite_master WHERE name = ?1", -1, &statement, nullptr) != SQLITE_OK)
    return layoutUnreadable();
  sqlite3_bind_text(statement, 1, table.c_str(), static_cast<int>(table.size()), SQLITE_TRANSIENT);
  std::string type;
  if (sqlite3_step(statement) == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(statement, 0);
    type = text ? reinterpret_cast<const char*>(text) : "";
  }
  sqlite3_finalize(statement);
  if (type.empty()) {
    error = "not a " + what + ": no " + table + " table";
    return false;
  }
  if (type != "table") {
    error = "not a " + what + ": " + table + " is a " + type;
    return false;
  }
  std::vector<std::string> found;
  const std::string info = "SELECT name FROM pragma_table_info('" + table + "') ORDER BY cid";
  if (QueryRows(db, info.c_str(), found) != SQLITE_OK) return layoutUnreadable();
  // Vector equality compares names and order, case included: with columns {a, b}, a table laid out
  // as {b, a} or {a, b, c} is refused.
  if (found == columns) return true;
  error = "unexpected table layout";
  return false;
}

}  // namespace rl
