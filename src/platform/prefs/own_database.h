// Whether an SQLite file is one of ours before anything is written to it: the game's databases sit
// in a data directory where another program's file may be found under our name.
#pragma once

#include <string>
#include <vector>

struct sqlite3;

namespace rl {

/// Runs a statement that answers in rows; collects the first column of each. An SQLite result code.
int QueryRows(sqlite3* db, const char* sql, std::vector<std::string>& rows);

/// Reads only: an empty database may become ours; anything else must already hold `table` as a
/// table with exactly `columns`. Another program's database, or one where `table` is a view, is not
/// ours to write. False with the reason in `error` ("not a <what>: ...") when it is not ours.
bool IsOwnDatabase(sqlite3* db, const std::string& what, const std::string& table,
                   const std::vector<std::string>& columns, std::string& error);

}  // namespace rl
