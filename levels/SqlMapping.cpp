#include "levels/SqlMapping.h"

#include <cctype>

namespace game::sql {

namespace {

/// Table and column names come from the records' own maps, never from outside; they are still
/// checked to be plain identifiers, since they are the only words put into a statement as text.
bool IsPlainIdentifier(std::string_view name) {
  if (name.empty() || std::isdigit(static_cast<unsigned char>(name.front()))) return false;
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

}  // namespace

std::unique_ptr<Database> Database::Open(const std::filesystem::path& file, OpenMode mode) {
  const int flags = mode == OpenMode::ReadOnly ? SQLite::OPEN_READONLY : SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE;
  try {
    auto db = std::make_unique<SQLite::Database>(file.string(), flags);
    // Opening is lazy: reading the schema is what tells a database from a damaged file.
    SQLite::Statement probe(*db, "SELECT count(*) FROM sqlite_master");
    probe.executeStep();
    return std::unique_ptr<Database>(new Database(std::move(db), file));
  } catch (const std::exception& e) {
    eng::Log::Error("SQLite: cannot open " + file.string() + ": " + e.what());
    return nullptr;
  }
}

Database::Database(std::unique_ptr<SQLite::Database> db, std::filesystem::path file)
    : db_(std::move(db)), file_(std::move(file)) {}

void Database::Close() { db_.reset(); }

bool Database::CreateTable(const std::string& name, const std::vector<ColumnDef>& columns) {
  bool plain = IsPlainIdentifier(name);
  std::string create = "CREATE TABLE \"" + name + "\" (";
  for (std::size_t i = 0; i < columns.size(); ++i) {
    plain = plain && IsPlainIdentifier(columns[i].name);
    if (i > 0) create += ", ";
    create += "\"" + columns[i].name + "\" " + (columns[i].type == ColumnType::Integer ? "INTEGER" : "TEXT");
    if (columns[i].primaryKey) create += " PRIMARY KEY";
  }
  create += ")";
  if (!plain) {
    eng::Log::Error("SQLite: refused to run " + create + ": not plain names");
    return false;
  }
  // Looked up first, so that a read-only database whose table exists is not asked to write.
  return Guard<bool>(create, false, [&] {
    SQLite::Statement exists(*db_, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?");
    SQLite::bind(exists, name);
    if (exists.executeStep() && exists.getColumn(0).getInt() > 0) return true;
    db_->exec(create);
    return true;
  });
}

}  // namespace game::sql
