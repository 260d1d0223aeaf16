/*
 * Moves an old database's files out of the way by renaming, so they can be restored or deleted
 * later. SetAside records each file it renamed, and PutBack and Remove work from that record
 * alone, then clear it.
 */
#include "VWXOldWorkspaceDatabase.h"

#include <wx/filefn.h>

namespace KOLVEX {
namespace VWX {

namespace {

COldWorkspaceDatabase::TRename& Rename()
{
  static COldWorkspaceDatabase::TRename fnRename;
  return fnRename;
}

bool DoRename(const wxString& strFrom, const wxString& strTo)
{
  if (Rename())
    return Rename()(strFrom, strTo);
  // The false refuses to overwrite, so an existing file under the aside name makes the rename
  // fail.
  return wxRenameFile(strFrom, strTo, false);
}

} // namespace

COldWorkspaceDatabase::COldWorkspaceDatabase(const VCM::CString& strDBPath)
{
  for (const wchar_t* pszSuffix : {L".db", L".tdf", L".tbf", L".tlf", L".tpf"})
    m_aFiles.push_back(static_cast<const wxString&>(strDBPath) + pszSuffix);
}

void COldWorkspaceDatabase::SetRenameForTests(const TRename& fnRename) { Rename() = fnRename; }

wxString COldWorkspaceDatabase::AsideName(const wxString& strFile) { return strFile + L".kolvex-old"; }

bool COldWorkspaceDatabase::Exists() const
{
  for (const wxString& strFile : m_aFiles)
    if (wxFileExists(strFile))
      return true;
  return false;
}

bool COldWorkspaceDatabase::SetAside(wxString& strFailed)
{
  for (const wxString& strFile : m_aFiles)
  {
    if (!wxFileExists(strFile))
      continue;
    if (!DoRename(strFile, AsideName(strFile)))
    {
      strFailed = strFile;
      PutBack();
      return false;
    }
    // Recorded only after its rename succeeded: if .db moved and .tdf fails, PutBack restores .db
    // alone.
    m_aAside.push_back(strFile);
  }
  return true;
}

void COldWorkspaceDatabase::PutBack()
{
  for (const wxString& strFile : m_aAside)
    wxRenameFile(AsideName(strFile), strFile, false);
  m_aAside.clear();
}

void COldWorkspaceDatabase::Remove()
{
  for (const wxString& strFile : m_aAside)
    wxRemoveFile(AsideName(strFile));
  m_aAside.clear();
}

} // namespace VWX
} // namespace KOLVEX
