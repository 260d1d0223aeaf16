#pragma once
// A row of the renamed files a consistency check found: the path a file
// has now and the one the workspace records for it.

#include "VCMFilePath.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CConsistencyResultRenamedFileNode : public CNode
{
public:
  CConsistencyResultRenamedFileNode(const VCM::CFilePath& newPath, const VCM::CFilePath& originalPath);
  ~CConsistencyResultRenamedFileNode() override;

  VCM::CString GetListColTxt(int nColumn) override;

  const VCM::CFilePath& GetNewPath() const { return m_tNewPath; }
  const VCM::CFilePath& GetOriginalPath() const { return m_tOriginalPath; }

private:
  VCM::CFilePath m_tNewPath;
  VCM::CFilePath m_tOriginalPath;
};

} // namespace VWX
} // namespace KOLVEX
