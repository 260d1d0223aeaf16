#pragma once

#include <string>

#include "SRVRecordSource.h"

struct sqlite3;

namespace KOLVEX::SRV {

// The server's plug-ins (type 51): listed to everyone, started and stopped
// by method 40.
class CPluginTable : public IRecordSource {
public:
  explicit CPluginTable(sqlite3* db) : m_db(db) {}
  std::vector<TBytes> List() override;
  // False when there is no such plug-in.
  bool SetRunning(std::uint32_t id, bool running, std::string& name);

private:
  sqlite3* m_db;
};

}  // namespace KOLVEX::SRV
