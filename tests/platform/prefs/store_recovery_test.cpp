// A profile database that cannot be read is kept aside and replaced; other failures touch nothing.
#include "platform/prefs/preference_store.h"
#include "platform/scene/log.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fs = std::filesystem;

namespace rl {
namespace {

// Files of various kinds are planted where the store expects its database, then the store is
// opened and the directory, the log and the returned error are examined. TempDir gives each case a
// scratch directory, and the builder functions return database contents as plain bytes so that the
// kept copy can be compared exactly. Two outcomes are told apart. An unusable file is renamed and
// a fresh store starts with one logged error, while a location that cannot be used makes Open fail
// and moves nothing.
struct TempDir {
  fs::path path;
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "redline-recovery-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp");
    path = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  fs::path db() const { return path / PreferenceStore::kFileName; }
};

// Binary mode keeps the bytes unaltered. A file that cannot be opened reads as an empty string, so
// comparing it with real content fails as it should.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void WriteFile(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Matches ".broken-" anywhere in the name, so a kept "-wal" file would be counted as well. The
// result is sorted because directory iteration has no fixed order.
std::vector<fs::path> BrokenFiles(const fs::path& dir) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().filename().string().find(".broken-") != std::string::npos) found.push_back(entry.path());
  std::sort(found.begin(), found.end());
  return found;
}

// Counts the error lines the store writes (they go to stderr as well).
struct ErrorLines {
  std::vector<std::string> lines;
  int id;
  ErrorLines() {
    SetLogEcho(false);
    // The listener captures this, so the object must stay at one address until its destructor has
    // removed the listener.
    id = AddLogListener([this](LogLevel level, const std::string& line) {
      if (level == LogLevel::Error) lines.push_back(line);
    });
  }
  ~ErrorLines() {
    RemoveLogListener(id);
    SetLogEcho(true);
  }
};

// A real profile whose pages after the first are overwritten: the header still says "SQLite".
std::string CorruptedDatabase(const TempDir& dir) {
  {
    // The inner scope closes the store before the file is read, since recent writes may otherwise
    // still sit outside the main database file.
    auto store = PreferenceStore::Open(dir.path);
    // 400 values of 200 characters come to 80,000 bytes of text, so the file reaches far beyond
    // the offset where the damage below starts.
    for (int i = 0; i < 400; ++i) store->Set("key" + std::to_string(i), std::string(200, 'x'));
  }
  std::string bytes = ReadFile(dir.db());
  // Every seventh byte from offset 4096 on is replaced with a value that varies by position: 0xA5
  // at 4096, 0xA2 at 4103. The first 4096 bytes are left as they were.
  for (size_t i = 4096; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(0xA5 ^ (i & 0xFF));
  return bytes;
}

// The table has the expected name but other columns, so finding a table called prefs is not enough
// to accept the file.
std::string ForeignDatabase(const TempDir& dir) {
  sqlite3* db = nullptr;
  sqlite3_open(dir.db().c_str(), &db);
  sqlite3_exec(db, "CREATE TABLE prefs(name, score); INSERT INTO prefs VALUES('a', 1);", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return ReadFile(dir.db());
}

// Another program's file: one with no prefs table, and one whose prefs is a view of our columns.
std::string DatabaseOf(const TempDir& dir, const char* sql) {
  sqlite3* db = nullptr;
  sqlite3_open(dir.db().c_str(), &db);
  sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return ReadFile(dir.db());
}

TEST(PreferenceStoreRecovery, AnUnreadableDatabaseIsKeptAsideAndANewOneStarts) {
  struct Case {
    const char* what;
    std::string (*make)(const TempDir&);
  } const cases[] = {
      {"random bytes",
       [](const TempDir&) {
         // The size comes from the array because the data contains a zero byte that would end a C
         // string early; subtracting one drops the terminator.
         static const char kBytes[] = "\x13\x37garbage\xff\x00\x01 not a database";
         return std::string(kBytes, sizeof kBytes - 1);
       }},
      {"a text file", [](const TempDir&) { return std::string(5000, 'z'); }},
      {"corrupted pages", CorruptedDatabase},
      {"another program's table", ForeignDatabase},
      {"another program's database without a prefs table",
       [](const TempDir& dir) {
         return DatabaseOf(dir, "CREATE TABLE scores(name, score); INSERT INTO scores VALUES('a', 1);");
       }},
      {"prefs as a view",
       [](const TempDir& dir) {
         // The view offers the very columns the store reads, but SQLite does not allow inserts
         // into a plain view, so matching column names must not be enough.
         return DatabaseOf(dir,
                           "CREATE TABLE t(key TEXT, kind INTEGER, value); INSERT INTO t VALUES('level', 0, 4);"
                           "CREATE VIEW prefs AS SELECT key, kind, value FROM t;");
       }},
      {"prefs without its key constraint",
       [](const TempDir& dir) { return DatabaseOf(dir, "CREATE TABLE prefs(key, kind, value);"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    std::string original = c.make(dir);
    // Some builders leave a database at this path and others only return bytes; writing the result
    // here gives every case the same starting point.
    WriteFile(dir.db(), original);

    // Created after the file is built, so only errors logged from Open onwards are counted.
    ErrorLines errors;
    std::string error;
    auto store = PreferenceStore::Open(dir.path, &error);
    ASSERT_TRUE(store) << error;
    EXPECT_EQ(store->size(), 0u);
    EXPECT_FALSE(store->recoveryMessage().empty());
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_NE(errors.lines[0].find(store->recoveryMessage()), std::string::npos);
    EXPECT_NE(store->recoveryMessage().find(store->brokenPath().string()), std::string::npos);

    // The old file is kept byte for byte under its new name.
    std::vector<fs::path> broken = BrokenFiles(dir.path);
    ASSERT_EQ(broken.size(), 1u);
    EXPECT_EQ(broken[0], store->brokenPath());
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(broken[0].filename().string().rfind("profile.db.broken-", 0), 0u);
    EXPECT_EQ(ReadFile(broken[0]), original);

    // The new store works and is what the next start finds, without another message.
    store->Set("level", 1);
    // Closes the store first, so the reopened one reads the value from disk.
    store.reset();
    auto reopened = PreferenceStore::Open(dir.path);
    ASSERT_TRUE(reopened);
    EXPECT_TRUE(reopened->recoveryMessage().empty());
    EXPECT_TRUE(reopened->CheckIntegrity());
    ASSERT_NE(reopened->Find("level"), nullptr);
    EXPECT_EQ(std::get<int>(*reopened->Find("level")), 1);
    EXPECT_EQ(errors.lines.size(), 1u);
  }
}

TEST(PreferenceStoreRecovery, ASecondBreakageNeverOverwritesTheFirstKeptFile) {
  TempDir dir;
  ErrorLines errors;
  WriteFile(dir.db(), "first broken file, not a database at all..........");
  // The returned store is a temporary and closes at the end of this statement, before the file is
  // overwritten for the second time.
  ASSERT_TRUE(PreferenceStore::Open(dir.path));
  WriteFile(dir.db(), "second broken file, also not a database...........");
  ASSERT_TRUE(PreferenceStore::Open(dir.path));
  std::vector<fs::path> broken = BrokenFiles(dir.path);
  ASSERT_EQ(broken.size(), 2u);
  std::vector<std::string> contents{ReadFile(broken[0]), ReadFile(broken[1])};
  // Sorted by content, since the order of the file names need not follow the order of the
  // breakages.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents[0], "first broken file, not a database at all..........");
  EXPECT_EQ(contents[1], "second broken file, also not a database...........");
}

TEST(PreferenceStoreRecovery, TheWriteAheadLogOfABrokenDatabaseGoesWithIt) {
  TempDir dir;
  ErrorLines errors;
  WriteFile(dir.db(), std::string(3000, 'q'));
  // SQLite looks for a log by the database's name plus "-wal". Left in place, this one would sit
  // beside the new database, so it has to move along with the old file and take its new name.
  WriteFile(dir.path / "profile.db-wal", "stale log of the broken file");
  auto store = PreferenceStore::Open(dir.path);
  ASSERT_TRUE(store);
  EXPECT_EQ(ReadFile(store->brokenPath().string() + "-wal"), "stale log of the broken file");
  store->Set("k", 1);
  EXPECT_TRUE(store->CheckIntegrity());
}

TEST(PreferenceStoreRecovery, AProfileThatCannotBeCreatedIsAnErrorAndMovesNothing) {
  TempDir dir;
  ErrorLines errors;
  // The data directory's place is taken by a file.
  WriteFile(dir.path / "taken", "a file");
  std::string error;
  EXPECT_FALSE(PreferenceStore::Open(dir.path / "taken", &error));
  EXPECT_NE(error.find("taken"), std::string::npos);
  EXPECT_EQ(ReadFile(dir.path / "taken"), "a file");

  // The database's place is taken by a directory.
  fs::create_directories(dir.db() / "inside");
  // Cleared so that the message checked next can only come from the second Open.
  error.clear();
  EXPECT_FALSE(PreferenceStore::Open(dir.path, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(fs::is_directory(dir.db() / "inside"));
  EXPECT_TRUE(BrokenFiles(dir.path).empty());
  EXPECT_TRUE(errors.lines.empty());  // the caller reports; nothing was recovered
}

TEST(PreferenceStoreRecovery, OpenCreatesMissingDirectories) {
  TempDir dir;
  fs::path nested = dir.path / "a" / "b";
  auto store = PreferenceStore::Open(nested);
  ASSERT_TRUE(store);
  EXPECT_TRUE(fs::exists(nested / PreferenceStore::kFileName));
  // A first start is not a recovery, so creating the database leaves no message.
  EXPECT_TRUE(store->recoveryMessage().empty());
}

}  // namespace
}  // namespace rl
