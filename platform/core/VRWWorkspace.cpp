#include "VRWWorkspace.h"

#include "VROFile.h"
#include "VRWChangeProxy.h"
#include "VRWFile.h"

namespace KOLVEX {
namespace VRW {

CWorkspace::~CWorkspace() {}

// Items are compared whole, so "/a/bc" is not inside "/a/b".
bool CWorkspace::ManagesPath(const VCM::CFilePath& path, VCM::CFilePath* pServerPath, VCM::CFilePath* pRelative)
{
  if (m_tRoot.IsEmpty() || path.IsAbsolute() != m_tRoot.IsAbsolute())
    return false;
  const int nRootCount = m_tRoot.GetSegmentCount();
  if (path.GetSegmentCount() < nRootCount)
    return false;
  for (int i = 0; i < nRootCount; ++i)
  {
    if (path.GetSegment(i) != m_tRoot.GetSegment(i))
      return false;
  }
  if (pServerPath != nullptr)
    *pServerPath = VCM::CFilePath();
  if (pRelative != nullptr)
  {
    VCM::CString strRelative;
    for (int i = nRootCount; i < path.GetSegmentCount(); ++i)
    {
      if (!strRelative.empty())
        strRelative += L'/';
      strRelative += path.GetSegment(i);
    }
    *pRelative = VCM::CFilePath(strRelative);
  }
  return true;
}

// The stand-in keeps no local file records.
bool CWorkspace::GetFileDetails(const VCM::CFilePath& /*relative*/, unsigned int& nID, VRO::TFile& file)
{
  nID = 0;
  file = VRO::TFile();
  return false;
}

TObjectInvokeRef<CChangeProxy> CWorkspace::GetChangeProxy(VDB::CTransaction* /*pTransaction*/, bool /*bCreate*/)
{
  return TObjectInvokeRef<CChangeProxy>();
}

TObjectInvokeRef<CFile> CWorkspace::GetFile(const VCM::CFilePath& /*relative*/)
{
  return TObjectInvokeRef<CFile>();
}

} // namespace VRW
} // namespace KOLVEX
