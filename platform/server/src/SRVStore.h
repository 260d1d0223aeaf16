#pragma once

#include <string>

struct sqlite3;

namespace KOLVEX::SRV {

// The server's SQLite store under the data directory. Stage 1 keeps only its
// schema version; later stages add their tables here.
class CStore {
public:
  static constexpr int kSchemaVersion = 1;
  static constexpr const char* kFileName = "server.sqlite";

  // Creates the directory and the database when missing.
  explicit CStore(const std::string& dataDir);
  ~CStore();
  CStore(const CStore&) = delete;
  CStore& operator=(const CStore&) = delete;

  int SchemaVersion() const;

private:
  void Execute(const char* sql);
  void CreateSchema();

  sqlite3* m_db = nullptr;
};

}  // namespace KOLVEX::SRV
