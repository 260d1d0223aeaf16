#pragma once
// One kept revision of a workspace file's history, downloaded or local:
// its number, kind, time and size.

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

  VCM::CString GetTreeTxt() const override;
  VCM::CString GetListColTxt(int nColumn) override;

  const VDB::TFileRevRecord& GetRevision() const { return m_tRevision; }
  const VCM::CFilePath& GetPath() const { return m_tPath; }

private:
  VDB::TFileRevRecord m_tRevision;
  VCM::CFilePath m_tPath;
};

} // namespace VWX
} // namespace KOLVEX
