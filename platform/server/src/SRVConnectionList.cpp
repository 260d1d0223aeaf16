/*
 * Encodes each member of the directory as one connection record, in the directory's order and
 * afresh at every List call.
 */
#include "SRVConnectionList.h"

#include "SRVRecordBytes.h"

namespace KOLVEX::SRV {

std::vector<TBytes> CConnectionList::List() {
  std::vector<TBytes> records;
  for (const CDirectory::TMember& member : m_directory.Members()) {
    records.push_back(
        RecordBytes(WIRE::TClientConnectionRecord{static_cast<std::uint32_t>(member.clientId), member.user, member.host}));
  }
  return records;
}

}  // namespace KOLVEX::SRV
