// A balance run's results: the rows of its races, the summaries of its careers and the settings
// they came from, written as CSV and JSON; shards of one run merge back into the whole.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace rl::tools {

struct LabResult {
  nlohmann::json settings;  // what the run played, the same in every shard of it
  int tasks = 0;            // tasks of the whole run
  int shard = 1, shards = 1;
  std::vector<nlohmann::json> rows;     // one per race, by task and race
  std::vector<nlohmann::json> careers;  // one per career, by task
};

nlohmann::json ResultToJson(const LabResult& result);
bool ResultFromJson(const nlohmann::json& doc, LabResult& result, std::string& error);

/// The rows as CSV, columns by the run's kind; a value the race does not have is left empty.
std::string RowsCsv(const LabResult& result);
/// The careers' summaries as CSV (empty for a sweep).
std::string CareersCsv(const LabResult& result);

/// Writes PREFIX.csv, PREFIX.json and, for careers, PREFIX-careers.csv.
bool WriteResult(const LabResult& result, const std::string& prefix, std::string& error);

/// The whole run from all of its shards, in any order: the same as the run made at once.
bool MergeResults(const std::vector<LabResult>& shards, LabResult& merged, std::string& error);

}  // namespace rl::tools
