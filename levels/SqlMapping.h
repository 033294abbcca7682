#pragma once
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/VariadicBind.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/services/Log.h"

/// A small typed layer over SQLiteCpp: a record type describes its table once (TableMap), and a
/// Database creates that table, executes statements and reads query rows into records, the
/// columns matched to fields by name. Values always go in as bound positional parameters ("?");
/// no statement is ever built from values. A failure is an error line and a result that says so.
namespace game::sql {

enum class ColumnType { Integer, Text };

/// One column of a record's table and how its value reaches the record's field.
template <class T>
struct ColumnMap {
  std::string name;
  ColumnType type = ColumnType::Integer;
  bool primaryKey = false;
  /// Stores the column's value in the field; false when the value does not fit the field.
  std::function<bool(T& row, const SQLite::Column& value)> read;
};

template <class T>
struct TableMap {
  std::string name;
  std::vector<ColumnMap<T>> columns;
};

/// The column `name` mapped onto `field`: an integral field is an INTEGER column (a stored value
/// outside the field's range does not fit), a std::string field a TEXT column.
template <class T, class Field>
[[nodiscard]] ColumnMap<T> MapColumn(std::string name, Field T::*field, bool primaryKey = false) {
  ColumnMap<T> column;
  column.name = std::move(name);
  column.primaryKey = primaryKey;
  if constexpr (std::is_integral_v<Field>) {
    column.type = ColumnType::Integer;
    column.read = [field](T& row, const SQLite::Column& value) {
      if (value.isNull()) return true;
      if (!value.isInteger()) return false;
      const int64_t v = value.getInt64();
      if (v < std::numeric_limits<Field>::min() || v > std::numeric_limits<Field>::max()) return false;
      row.*field = static_cast<Field>(v);
      return true;
    };
  } else {
    static_assert(std::is_same_v<Field, std::string>, "columns map integral or std::string fields");
    column.type = ColumnType::Text;
    column.read = [field](T& row, const SQLite::Column& value) {
      if (!value.isNull()) row.*field = value.getString();
      return true;
    };
  }
  return column;
}

enum class OpenMode { ReadOnly, ReadWriteCreate };

/// One open database file. Owned by whoever opened it; Close() ends the connection early.
class Database {
 public:
  /// Opens `file`; null, with an error line, when it is missing (read-only), cannot be opened or
  /// is not an SQLite database.
  [[nodiscard]] static std::unique_ptr<Database> Open(const std::filesystem::path& file, OpenMode mode);

  [[nodiscard]] bool IsOpen() const { return db_ != nullptr; }
  [[nodiscard]] const std::filesystem::path& file() const { return file_; }

  /// Creates the table of T unless a table of that name exists. False, with an error line, on failure.
  template <class T>
  bool CreateTable() {
    const TableMap<T>& table = T::Table();
    std::vector<ColumnDef> columns;
    for (const ColumnMap<T>& c : table.columns) columns.push_back({c.name, c.type, c.primaryKey});
    return CreateTable(table.name, columns);
  }

  /// Runs `statement` with `args` bound to its "?" in order. The number of rows changed, or -1
  /// with an error line when it fails.
  template <class... Args>
  int Execute(std::string_view statement, const Args&... args) {
    return Guard<int>(statement, -1, [&] {
      SQLite::Statement query(*db_, std::string(statement));
      SQLite::bind(query, args...);
      return query.exec();
    });
  }

  /// The rows of `statement` (with `args` bound) as records: each result column whose name is a
  /// column of T's table fills its field, other columns are ignored and fields without a column
  /// keep their defaults. A row whose value does not fit its field is left out with an error
  /// line. nullopt, with an error line, when the query fails.
  template <class T, class... Args>
  [[nodiscard]] std::optional<std::vector<T>> Query(std::string_view statement, const Args&... args) {
    return Guard<std::optional<std::vector<T>>>(statement, std::nullopt, [&] {
      const TableMap<T>& table = T::Table();
      SQLite::Statement query(*db_, std::string(statement));
      SQLite::bind(query, args...);
      std::vector<const ColumnMap<T>*> byResultColumn;
      for (int i = 0; i < query.getColumnCount(); ++i) {
        const std::string_view name = query.getColumnName(i);
        const ColumnMap<T>* match = nullptr;
        for (const ColumnMap<T>& c : table.columns)
          if (c.name == name) match = &c;
        byResultColumn.push_back(match);
      }
      std::vector<T> rows;
      while (query.executeStep()) {
        T row{};
        bool fits = true;
        for (int i = 0; i < query.getColumnCount() && fits; ++i) {
          if (!byResultColumn[i]) continue;
          if (!byResultColumn[i]->read(row, query.getColumn(i))) {
            eng::Log::Error("SQLite: row " + std::to_string(rows.size()) + " of " + std::string(statement) +
                            ": column " + byResultColumn[i]->name + " does not fit its field; row skipped");
            fits = false;
          }
        }
        if (fits) rows.push_back(std::move(row));
      }
      return std::optional<std::vector<T>>(std::move(rows));
    });
  }

  /// Ends the connection; later calls fail with an error line.
  void Close();

 private:
  struct ColumnDef {
    std::string name;
    ColumnType type;
    bool primaryKey;
  };

  Database(std::unique_ptr<SQLite::Database> db, std::filesystem::path file);
  bool CreateTable(const std::string& name, const std::vector<ColumnDef>& columns);

  template <class R, class Body>
  R Guard(std::string_view statement, R failed, Body&& body) {
    if (!db_) {
      eng::Log::Error("SQLite: " + std::string(statement) + " on a closed database");
      return failed;
    }
    try {
      return body();
    } catch (const std::exception& e) {
      eng::Log::Error("SQLite: " + std::string(statement) + " failed on " + file_.string() + ": " + e.what());
      return failed;
    }
  }

  std::unique_ptr<SQLite::Database> db_;
  std::filesystem::path file_;
};

}  // namespace game::sql
