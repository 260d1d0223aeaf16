/*
 * Appends, reserves and splits records held in one buffer, told apart by their end offsets.
 */
#include "SRVRecordList.h"

namespace KOLVEX::SRV {

void CRecordList::AddBytes(const TBytes& values) {
  m_bytes.insert(m_bytes.end(), values.begin(), values.end());
  // Records of 3 and 5 bytes give ends 3 and 8.
  m_ends.push_back(m_bytes.size());
}

void CRecordList::Reserve(std::size_t records, std::size_t bytesEach) {
  m_bytes.reserve(records * bytesEach);
  m_ends.reserve(records);
}

std::vector<TBytes> CRecordList::Split() const {
  std::vector<TBytes> records;
  records.reserve(Size());
  for (std::size_t i = 0; i < Size(); ++i) {
    records.emplace_back(Data(i), Data(i) + Length(i));
  }
  return records;
}

}  // namespace KOLVEX::SRV
