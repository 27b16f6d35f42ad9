#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace corvane::service {

/// A failed statement; the request that ran it gets an error reply and the service goes on.
class DatabaseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Database;

/// One prepared statement. Values are always bound, never pasted into the SQL text.
class Statement {
 public:
  using Value = std::variant<std::nullptr_t, std::int64_t, double, std::string>;

  Statement(Database& db, std::string_view sql);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Statement& Bind(int index, std::nullptr_t);
  Statement& Bind(int index, std::int64_t value);
  Statement& Bind(int index, int value) { return Bind(index, static_cast<std::int64_t>(value)); }
  Statement& Bind(int index, double value);
  Statement& Bind(int index, std::string_view value);
  Statement& Bind(int index, const std::string& value) { return Bind(index, std::string_view(value)); }
  Statement& Bind(int index, const char* value) { return Bind(index, std::string_view(value)); }
  Statement& Bind(int index, const Value& value) {
    std::visit([&](const auto& v) { Bind(index, v); }, value);
    return *this;
  }
  template <class... Args>
  Statement& BindAll(const Args&... args) {
    int index = 0;
    (Bind(++index, args), ...);
    return *this;
  }

  /// Advances to the next row; false when there is none.
  bool Step();
  /// Runs a statement that returns no rows.
  void Run();
  void Reset();

  std::int64_t Int(int column) const;
  double Real(int column) const;
  std::string Text(int column) const;
  bool IsNull(int column) const;

 private:
  Database& db_;
  sqlite3_stmt* stmt_ = nullptr;
};

/// The service's store: one SQLite file, written through a write-ahead log so that a committed
/// exercise survives a crash the moment it is acknowledged.
class Database {
 public:
  explicit Database(const std::string& path);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  void Execute(std::string_view sql);
  /// A statement prepared once and kept, reset for this use. For the queries that run once per row of a
  /// reply; the same text must not be in use twice at once.
  Statement& Cached(const std::string& sql);
  /// Resets every kept statement. A kept statement left on a row keeps its read transaction open, and
  /// an open read holds back every checkpoint, so the log would grow for ever: the service calls this
  /// at the end of each request.
  void ResetCached();
  std::int64_t LastInsertId() const;
  int Changes() const;
  sqlite3* Handle() const { return db_; }
  [[noreturn]] void Fail(std::string_view what) const;

  /// Runs statements as one transaction: all of them are kept, or none.
  class Transaction {
   public:
    explicit Transaction(Database& db);
    ~Transaction();
    void Commit();

   private:
    Database& db_;
    bool done_ = false;
  };

 private:
  sqlite3* db_ = nullptr;
  std::map<std::string, std::unique_ptr<Statement>, std::less<>> cache_;
};

}  // namespace corvane::service
