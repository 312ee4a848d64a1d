/*
 * Turns the JSON rows and career summaries of a run into CSV text and one JSON document, reads
 * that document back, and joins the shards of a run. The JSON is the full record; the CSV tables
 * are views of it, picked out by fixed lists of column names. A shard goes out through
 * WriteResult, comes back through ResultFromJson and is joined by MergeResults, which puts the
 * rows in task order again.
 */
#include "tools/balance/balance_output.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace rl::tools {

namespace {

// These names are the keys looked up in each row, so they must match what the task writes: a name
// with no such key gives an empty column, not an error.
const std::vector<std::string> kRaceColumns = {
    "task",   "seed",  "level",       "car",           "engine",          "transmission",  "outcome", "place",
    "racers", "prize", "race_time_s", "winner_time_s", "gap_to_winner_s", "top_speed_kmh", "shifts",  "over_revs"};
const std::vector<std::string> kCareerColumns = {
    "task",          "strategy", "seed",        "race",          "level",       "try",           "outcome",
    "place",         "racers",   "prize",       "coins",         "coins_after", "engine",        "transmission",
    "third",         "car",      "ads_watched", "play_time_min", "race_time_s", "winner_time_s", "gap_to_winner_s",
    "top_speed_kmh", "shifts",   "over_revs"};
const std::vector<std::string> kSummaryColumns = {
    "task",   "strategy", "seed",    "end",       "races",       "level",           "final_coins",  "play_time_min",
    "prizes", "rewards",  "offline", "purchases", "ads_watched", "upgrades_bought", "cars_unlocked"};

std::string Cell(const nlohmann::json& v) {
  if (v.is_null()) return "";
  if (v.is_string()) return v.get<std::string>();
  return v.dump();
}

std::string Csv(const std::vector<std::string>& columns, const std::vector<nlohmann::json>& rows) {
  std::ostringstream out;
  for (size_t i = 0; i < columns.size(); ++i) out << (i ? "," : "") << columns[i];
  out << "\n";
  for (const nlohmann::json& row : rows) {
    for (size_t i = 0; i < columns.size(); ++i) {
      const auto it = row.find(columns[i]);
      out << (i ? "," : "") << (it == row.end() ? "" : Cell(*it));
    }
    out << "\n";
  }
  return out.str();
}

// The stream is closed before it is tested, because buffered text may reach the disk only then; a
// failed open shows up in the same test.
bool Write(const std::string& path, const std::string& text, std::string& error) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << text;
  file.close();
  if (!file) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

// settings must be a JSON object here, since value() throws on other types; an object without kind
// counts as a sweep.
bool IsCareer(const LabResult& r) {
  return r.settings.value("kind", "") == "career";
}

int TaskOf(const nlohmann::json& row) {
  return row.value("task", 0);
}

void SortRows(LabResult& r) {
  // Rows compare as number pairs, so task 2 race 10 comes after task 2 race 9 and before task 3
  // race 1.
  auto byTaskRace = [](const nlohmann::json& a, const nlohmann::json& b) {
    return std::pair(TaskOf(a), a.value("race", 0)) < std::pair(TaskOf(b), b.value("race", 0));
  };
  std::stable_sort(r.rows.begin(), r.rows.end(), byTaskRace);
  std::stable_sort(r.careers.begin(), r.careers.end(),
                   [](const nlohmann::json& a, const nlohmann::json& b) { return TaskOf(a) < TaskOf(b); });
}

}  // namespace

nlohmann::json ResultToJson(const LabResult& r) {
  nlohmann::json doc = {{"settings", r.settings}, {"tasks", r.tasks}, {"rows", r.rows}};
  if (IsCareer(r)) doc["careers"] = r.careers;
  // A whole run carries no shard, so a merged run reads exactly as one made at once.
  if (r.shards > 1) doc["shard"] = std::to_string(r.shard) + "/" + std::to_string(r.shards);
  return doc;
}

bool ResultFromJson(const nlohmann::json& doc, LabResult& r, std::string& error) {
  try {
    r.settings = doc.at("settings");
    r.tasks = doc.at("tasks").get<int>();
    r.rows = doc.at("rows").get<std::vector<nlohmann::json>>();
    r.careers =
        doc.contains("careers") ? doc.at("careers").get<std::vector<nlohmann::json>>() : std::vector<nlohmann::json>{};
    r.shard = r.shards = 1;
    if (doc.contains("shard")) {
      const std::string text = doc.at("shard").get<std::string>();
      // For "2/4" the slash is at 1, giving shard 2 of 4. stoi throws on text with no number,
      // which the catch below turns into an error; the range is left to MergeResults.
      const size_t slash = text.find('/');
      if (slash == std::string::npos) throw std::runtime_error("shard '" + text + "'");
      r.shard = std::stoi(text.substr(0, slash));
      r.shards = std::stoi(text.substr(slash + 1));
    }
    for (const nlohmann::json& row : r.rows)
      if (!row.is_object() || !row.contains("task")) throw std::runtime_error("a row without its task");
    return true;
  } catch (const std::exception& e) {
    error = std::string("not the JSON of a balance run: ") + e.what();
    return false;
  }
}

std::string RowsCsv(const LabResult& r) {
  return Csv(IsCareer(r) ? kCareerColumns : kRaceColumns, r.rows);
}

std::string CareersCsv(const LabResult& r) {
  std::vector<nlohmann::json> flat;
  for (nlohmann::json career : r.careers) {
    // career is a copy, so lifting the ledger's entries to the top level, where Csv looks for
    // them, leaves the result as it was.
    if (career.contains("ledger")) career.update(career["ledger"]);
    flat.push_back(career);
  }
  return Csv(kSummaryColumns, flat);
}

bool WriteResult(const LabResult& r, const std::string& prefix, std::string& error) {
  if (!Write(prefix + ".csv", RowsCsv(r), error)) return false;
  if (!Write(prefix + ".json", ResultToJson(r).dump(1) + "\n", error)) return false;
  if (IsCareer(r) && !Write(prefix + "-careers.csv", CareersCsv(r), error)) return false;
  return true;
}

bool MergeResults(const std::vector<LabResult>& shards, LabResult& merged, std::string& error) {
  if (shards.empty()) {
    error = "nothing to merge";
    return false;
  }
  const LabResult& first = shards.front();
  std::vector<bool> seen(static_cast<size_t>(std::max(first.shards, 1)), false);
  // merged is overwritten before the shards are read, so it must not be one of them. It is marked
  // 1 of 1, which keeps ResultToJson from writing a shard entry.
  merged = LabResult{first.settings, first.tasks, 1, 1, {}, {}};
  for (const LabResult& s : shards) {
    if (s.settings != first.settings || s.tasks != first.tasks || s.shards != first.shards) {
      error = "the shards come from different runs (their settings differ)";
      return false;
    }
    // The range is tested first, so the index into seen stays within bounds: with 4 shards, 1 to 4
    // map to 0 to 3.
    if (s.shard < 1 || s.shard > s.shards || seen[static_cast<size_t>(s.shard - 1)]) {
      error = "shard " + std::to_string(s.shard) + "/" + std::to_string(s.shards) + " is given twice or is not one";
      return false;
    }
    seen[static_cast<size_t>(s.shard - 1)] = true;
    merged.rows.insert(merged.rows.end(), s.rows.begin(), s.rows.end());
    merged.careers.insert(merged.careers.end(), s.careers.begin(), s.careers.end());
  }
  for (size_t k = 0; k < seen.size(); ++k)
    if (!seen[k]) {
      error = "shard " + std::to_string(k + 1) + "/" + std::to_string(first.shards) + " is missing";
      return false;
    }
  SortRows(merged);
  return true;
}

}  // namespace rl::tools
