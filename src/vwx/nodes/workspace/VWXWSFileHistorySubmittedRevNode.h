#pragma once
// A submitted revision of a workspace file's history. So far its revision
// record and path; its changeset and columns come with the file history.

#include "VCMFilePath.h"
#include "VDBFileRevRecord.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace VDB {
class TChangeRecord;
struct TChangeItemRecord;
} // namespace VDB
namespace VWX {

class CMappingNodeFactory;

class CWSFileHistorySubmittedRevNode : public CNode
{
public:
  CWSFileHistorySubmittedRevNode(CMappingNodeFactory* pFactory, const VDB::TFileRevRecord& revision,
                                 const VCM::CFilePath& path, unsigned int nNumber, const VDB::TChangeRecord& change,
                                 const VDB::TChangeItemRecord& item);

  const VDB::TFileRevRecord& GetRevision() const { return m_tRevision; }
  const VCM::CFilePath& GetPath() const { return m_tPath; }
  unsigned int GetNumber() const { return m_nNumber; }

private:
  VDB::TFileRevRecord m_tRevision;
  VCM::CFilePath m_tPath;
  unsigned int m_nNumber;
};

} // namespace VWX
} // namespace KOLVEX
