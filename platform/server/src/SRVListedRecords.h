#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "SRVRecordBytes.h"
#include "SRVRecordSource.h"

namespace KOLVEX::SRV {

// An enumeration whose records a function reads from the store when the
// client fetches them, so that every fetch lists the store as it is then.
template <class TRecord>
class CListedRecords : public IRecordSource {
public:
  explicit CListedRecords(std::function<std::vector<TRecord>()> list) : m_list(std::move(list)) {}
  std::vector<TBytes> List() override {
    std::vector<TBytes> records;
    for (const TRecord& record : m_list()) {
      records.push_back(RecordBytes(record));
    }
    return records;
  }

private:
  std::function<std::vector<TRecord>()> m_list;
};

}  // namespace KOLVEX::SRV
