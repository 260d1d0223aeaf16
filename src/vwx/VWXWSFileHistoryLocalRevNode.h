#pragma once
// A local revision of a workspace file's history. So far its revision
// record and path; its columns come with the file history.

#include "VCMFilePath.h"
#include "VDBFileRevRecord.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CMappingNodeFactory;

class CWSFileHistoryLocalRevNode : public CNode
{
public:
  CWSFileHistoryLocalRevNode(CMappingNodeFactory* pFactory, const VDB::TFileRevRecord& revision,
                             const VCM::CFilePath& path);

  const VDB::TFileRevRecord& GetRevision() const { return m_tRevision; }
  const VCM::CFilePath& GetPath() const { return m_tPath; }

private:
  VDB::TFileRevRecord m_tRevision;
  VCM::CFilePath m_tPath;
};

} // namespace VWX
} // namespace KOLVEX
