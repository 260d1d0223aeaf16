#pragma once
// A file row of a consistency check's results: its path below the
// workspace and the file type it is to be added with (empty for none).

#include "VCMFilePath.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CConsistencyResultFileNode : public CNode
{
public:
  CConsistencyResultFileNode(const VCM::CFilePath& path, EImageId nImage, const VCM::CString& strFileType);
  ~CConsistencyResultFileNode() override;

  VCM::CString GetListColTxt(int nColumn) override;
  // Properties, for one file row.
  bool OnListUpdateUI(unsigned int nCommand) override;

  const VCM::CFilePath& GetPath() const { return m_tPath; }
  const VCM::CString& GetFileType() const { return m_strFileType; }
  void SetFileType(const VCM::CString& strFileType) { m_strFileType = strFileType; }

private:
  VCM::CFilePath m_tPath;
  VCM::CString m_strFileType;
};

} // namespace VWX
} // namespace KOLVEX
