#pragma once
// The change details a local database holds: a change table's records by
// changeset number and a stream table's names, through two iterators the
// caller owns and keeps open while the source is used. A changeset the
// table lacks, or one whose stream it cannot name, is a default change.

#include "VDBChangeRecord.h"
#include "VDBIterator.h"
#include "VDBStreamRecord.h"
#include "VWAFileDataGeneratorHelper.h"

namespace KOLVEX {
namespace VWA {

class CFileDataGeneratorHelperDefault : public IFileDataGeneratorHelper
{
public:
  CFileDataGeneratorHelperDefault(VDB::CIterator<VDB::TChangeRecord>* pChanges,
                                  VDB::CIterator<VDB::TStreamRecord>* pStreams);
  ~CFileDataGeneratorHelperDefault() override;

  // The revision number is not used: a changeset names itself.
  TChange GetChangeInfo(unsigned int nChangeID, unsigned int nRevision, VCM::CStringPool& pool) override;

private:
  VDB::CIterator<VDB::TChangeRecord>* m_pChanges;
  VDB::TChangeRecord m_tChange;
  VDB::CIterator<VDB::TStreamRecord>* m_pStreams;
  VDB::TStreamRecord m_tStream;
};

} // namespace VWA
} // namespace KOLVEX
