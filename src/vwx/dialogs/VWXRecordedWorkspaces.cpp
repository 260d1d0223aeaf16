/*
 * Keeps the local folders of recorded workspaces twice: as a list in reading order for overlap
 * searches, and as a set of keys for exact lookups. Both constructors fill the list first and then
 * call Index, after which the shown methods only read. The static helpers build new paths and
 * leave their arguments alone.
 */
#include "VWXRecordedWorkspaces.h"

#include "KVXBaseException.h"
#include "VDBIterator.h"
#include "VDBMappingRecord.h"
#include "VDBMappingTable.h"
#include "VRMConnectDB.h"
#include "VRMConnectDBAutoAttach.h"
#include "VROStream.h"

#include <utility>

namespace KOLVEX {
namespace VWX {

CRecordedWorkspaces::CRecordedWorkspaces()
{
  // Without a database both containers stay empty, so every path counts as unique and nothing
  // overlaps.
  VRM::CConnectDB* pDB = VRM::CConnectDB::GetDB();
  if (pDB == nullptr)
    return;
  try
  {
    // A row's local folders are read from the odd keys 1, 3, 5 and so on, up to the first one
    // missing.
    VRM::CConnectDBAutoAttach attach(pDB);
    VDB::CIterator<VDB::TMappingRecord> it(pDB->GetMappingTable(), 0, nullptr);
    VDB::TMappingRecord row;
    VCM::CString strLocal;
    for (bool bFound = it.GetFirst(&row, false); bFound; bFound = it.GetNext(&row, false))
      for (uint16_t nKey = 1; row.PathMaps.GetString(nKey, strLocal); nKey += 2)
        m_aFolders.emplace_back(strLocal);
  }
  catch (const EBaseException&)
  {
    // What was read stays; a proposal is only a proposal.
  }
  // Stands after the catch so that folders read before a failure are indexed too.
  Index();
}

CRecordedWorkspaces::CRecordedWorkspaces(std::vector<VCM::CFilePath> aFolders) : m_aFolders(std::move(aFolders))
{
  Index();
}

// Index and IsPathUnique must both use this form, or a recorded folder would not be found again.
std::wstring CRecordedWorkspaces::Key(const VCM::CFilePath& path)
{
  return path.GeneratePath(L'/', path.IsAbsolute()).ToStdWstring();
}

void CRecordedWorkspaces::Index()
{
  for (const VCM::CFilePath& folder : m_aFolders)
    m_setFolders.insert(Key(folder));
}

bool CRecordedWorkspaces::IsPathUnique(const VCM::CFilePath& path) const
{
  return m_setFolders.count(Key(path)) == 0;
}

VCM::CFilePath CRecordedWorkspaces::WithLastItem(const VCM::CFilePath& path, const VCM::CString& strItem)
{
  VCM::CFilePath result(path.IsAbsolute() ? wxString(L"/") : wxString());
  for (int i = 0; i + 1 < path.GetSegmentCount(); ++i)
    result.Add(path.GetSegment(i));
  result.Add(strItem);
  return result;
}

void CRecordedWorkspaces::CheckPathIsUnique(VCM::CFilePath& path, VCM::CString& strName) const
{
  // A path without segments has no last item to replace and is left as it is.
  if (IsPathUnique(path) || path.GetSegmentCount() == 0)
    return;
  if (!strName.empty() && strName != path.GetLastItem())
  {
    path = WithLastItem(path, strName);
    VCM::CString strNone;
    // The empty name ends the recursion after one step and leaves strName untouched. With /w/main
    // taken and the name dev, /w/dev is tried, then /w/dev-1, while the name stays dev.
    CheckPathIsUnique(path, strNone);
    return;
  }
  const VCM::CString strBase = path.GetLastItem();
  // Ends because the recorded folders are finite. If /w/main and /w/main-1 are taken, the path
  // becomes /w/main-2 and a name main becomes main-2.
  for (int n = 1;; ++n)
  {
    const VCM::CFilePath candidate = WithLastItem(path, VCM::CString(wxString::Format(L"%s-%d", static_cast<const wxString&>(strBase), n)));
    if (IsPathUnique(candidate))
    {
      path = candidate;
      if (!strName.empty())
        strName = VCM::CString(wxString::Format(L"%s-%d", static_cast<const wxString&>(strName), n));
      return;
    }
  }
}

bool CRecordedWorkspaces::FindOverlapping(const VCM::CFilePath& directory, VCM::CFilePath& found) const
{
  if (directory.GetSegmentCount() == 0)
    return false;
  // Tested in both directions, so a folder above the directory is found as well as one below it;
  // the first in reading order wins.
  for (const VCM::CFilePath& folder : m_aFolders)
    if (directory.IsSupersetOf(folder) || folder.IsSupersetOf(directory))
    {
      found = folder;
      return true;
    }
  return false;
}

VCM::CFilePath CRecordedWorkspaces::Below(const VCM::CFilePath& base, const VCM::CFilePath& folder)
{
  VCM::CFilePath result = base;
  // Each segment goes through PathItem by itself before it is appended to the copy of base.
  for (int i = 0; i < folder.GetSegmentCount(); ++i)
    result.Add(VRO::TStream::PathItem(folder.GetSegment(i)));
  return result;
}

} // namespace VWX
} // namespace KOLVEX
