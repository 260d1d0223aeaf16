/*
 * Gives the stored list to the first fetch, whichever of the two methods makes it, then drops it
 * so that later fetches reach the wrapped source.
 */
#include "SRVListedSource.h"

namespace KOLVEX::SRV {

std::vector<TBytes> CListedSource::List() {
  if (!m_listed) {
    return m_source->List();
  }
  std::vector<TBytes> records = m_listed->Split();
  m_listed.reset();
  return records;
}

void CListedSource::ListInto(CRecordList& list) {
  if (!m_listed) {
    m_source->ListInto(list);
    return;
  }
  if (list.Size() == 0) {
    list = std::move(*m_listed);
  } else {
    // Records already in the caller's list stay, and the stored ones are appended.
    for (const TBytes& values : m_listed->Split()) {
      list.AddBytes(values);
    }
  }
  m_listed.reset();
}

}  // namespace KOLVEX::SRV
