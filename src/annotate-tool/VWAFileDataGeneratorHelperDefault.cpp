/*
 * Answers a request with two exact lookups: the changeset number finds the change record, and that
 * record's stream ID finds the stream's name. The answer is filled only after both have succeeded,
 * so the caller gets either a complete change or a default one, not a mixture.
 */
#include "VWAFileDataGeneratorHelperDefault.h"

namespace KOLVEX {
namespace VWA {

CFileDataGeneratorHelperDefault::CFileDataGeneratorHelperDefault(VDB::CIterator<VDB::TChangeRecord>* pChanges,
                                                                 VDB::CIterator<VDB::TStreamRecord>* pStreams)
  : m_pChanges(pChanges), m_pStreams(pStreams)
{
}

CFileDataGeneratorHelperDefault::~CFileDataGeneratorHelperDefault() = default;

TChange CFileDataGeneratorHelperDefault::GetChangeInfo(unsigned int nChangeID, unsigned int /*nRevision*/,
                                                       VCM::CStringPool& pool)
{
  TChange change;
  if (m_pChanges == nullptr || m_pStreams == nullptr)
    return change;
  // Each member record is both search key and result, so it is reset before its lookup and nothing
  // of an earlier request stays in it.
  m_tChange = VDB::TChangeRecord();
  m_tChange.ChangeID = nChangeID;
  if (!m_pChanges->GetEqual(&m_tChange, false))
    return change;
  m_tStream = VDB::TStreamRecord();
  m_tStream.StreamID = m_tChange.StreamID;
  if (!m_pStreams->GetEqual(&m_tStream, false))
    return change;
  change.nChangeID = m_tChange.ChangeID;
  change.oName = pool.AddString(m_tChange.IDText);
  change.oClient = pool.AddString(m_tChange.ClientName);
  change.oTimestamp = VCM::CTimestamp(static_cast<int64_t>(m_tChange.Time));
  change.oDescription = pool.AddString(m_tChange.Description);
  change.oStream = pool.AddString(m_tStream.Name);
  return change;
}

} // namespace VWA
} // namespace KOLVEX
