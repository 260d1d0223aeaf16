#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "SRVRecordSource.h"
#include "kolvex/wire/WIREStreamRecord.h"

struct sqlite3;

namespace KOLVEX::SRV {

struct TStreamRow;

// The streams and stream folders of one repository (type 10), in id order,
// each with its holding folder, its path, its made-from chain and lock;
// listed to whoever opened the view.
class CStreamTable : public IRecordSource {
public:
  CStreamTable(sqlite3* db, std::uint32_t repositoryId) : m_db(db), m_repositoryId(repositoryId) {}
  std::vector<TBytes> List() override;
  // The stream's path from the root ("demo/demo_dev"); empty for a stream
  // of another repository or an unknown one.
  std::string Path(std::uint32_t streamId);

private:
  std::map<std::uint32_t, TStreamRow> Rows();
  void AddAccessLists(std::map<std::uint32_t, TStreamRow>& streams);
  std::uint32_t RootFolderId(std::uint32_t streamId);

  sqlite3* m_db;
  std::uint32_t m_repositoryId;
};

}  // namespace KOLVEX::SRV
