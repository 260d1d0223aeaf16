#include "VRWWorkspace.h"

#include "VDBMappingRecord.h"
#include "VROFile.h"
#include "VRWChangeProxy.h"
#include "VRWFile.h"

namespace KOLVEX {
namespace VRW {

CWorkspace::CWorkspace(const VCM::CFilePath& root) : m_nRefCount(0), m_tRoot(root)
{
  m_aStreamPaths.Add(VCM::CFilePath());
  m_aLocalPaths.Add(root);
}

CWorkspace::~CWorkspace() {}

bool CWorkspace::IsSimpleWorkspace() const
{
  return m_aLocalPaths.GetCount() == 1 && m_aStreamPaths[0].GetSegmentCount() == 0;
}

void CWorkspace::SetFromRecord(const VDB::TMappingRecord& record)
{
  m_nWorkspaceID = record.MappingID;
  m_nStreamID = record.StreamID;
  m_strName = record.Name;
  m_strFriendlyName = record.FriendlyName;
  m_bStreamLocked = record.StreamLocked;
  record.GetMultiPathEntries(m_aStreamPaths, m_aLocalPaths);
  m_tRoot = m_aLocalPaths.GetCount() > 0 ? m_aLocalPaths[0] : VCM::CFilePath();
}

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
