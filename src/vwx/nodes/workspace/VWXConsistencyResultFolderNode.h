#pragma once
// A folder row of a consistency check's results: its path below the
// workspace.

#include "VCMFilePath.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CConsistencyResultFolderNode : public CNode
{
public:
  CConsistencyResultFolderNode(const VCM::CFilePath& path, EImageId nImage);
  ~CConsistencyResultFolderNode() override;

  VCM::CString GetListColTxt(int nColumn) override;

  const VCM::CFilePath& GetPath() const { return m_tPath; }

private:
  VCM::CFilePath m_tPath;
};

} // namespace VWX
} // namespace KOLVEX
