/*
 * Builds a side's title from its parsed header and delivers one list entry as a local file.
 * GetFileInfo sets the title first, so the caller has it even when the fetch fails, then either
 * creates an empty file or asks the online repository view for the entry's revision.
 */
#include "VWCAppStreamData.h"

#include "VCMTempFilePath.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"

#include <fcntl.h>
#include <unistd.h>

namespace KOLVEX {
namespace VWC {

VCM::CString CAppStreamData::GetTitle() const
{
  if (!m_header.strChangeset.empty())
    return VCM::CString(wxString::Format(L"%s%c%s", static_cast<const wxString&>(m_header.strStreamPath),
                                        THeaderInfo::CHANGESET_MARK,
                                        static_cast<const wxString&>(m_header.strChangeset)));
  if (!m_header.strStreamPath.empty())
    return m_header.strStreamPath;
  return VCM::CString(L"No Stream Selected");
}

bool CAppStreamData::MakeEmptyFile(VCM::CString& strFile)
{
  const VCM::CString strPath = VCM::CTempFilePath().GetPath();
  // O_EXCL makes the call fail if the path already exists, so an existing file is not taken over;
  // strFile is set only after success.
  const int nFile = ::open(strPath.fn_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (nFile < 0)
    return false;
  ::close(nFile);
  strFile = strPath;
  return true;
}

bool CAppStreamData::GetFileInfo(int nIndex, VCM::CFilePath& path, VCM::CString& strFile, VDB::TMIMERecord& mime,
                                 VCM::CString& strTitle)
{
  strTitle = GetTitle();
  if (nIndex == -1)
    return MakeEmptyFile(strFile);
  // Folders have no bytes to fetch, and without a proxy there is no view to ask.
  if (nIndex < 0 || nIndex >= m_aList.GetSize() || m_aList[nIndex].IsFolder() || m_pProxy == nullptr)
    return false;
  const VRO::TFileHashInfo entry = m_aList[nIndex];
  if (!m_header.strFolderPath.empty())
  {
    VCM::CFilePath folder;
    // A folder path that does not parse ends the call before the caller's path is changed.
    if (!folder.Parse(m_header.strFolderPath, L'/', false))
      return false;
    path.Prepend(folder);
  }
  VRW::TObjectInvokeRef<VRO::CReposView> view = m_pProxy->GetReposViewOnline();
  if (!view.IsOk())
    return false;
  return view->GetFileRevisionFile(m_nStreamID, entry.nID, entry.nRevision, path, strFile,
                                   VCM::CTempFilePath::GetDefaultDirectory(), mime, false);
}

} // namespace VWC
} // namespace KOLVEX
