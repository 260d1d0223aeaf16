/*
 * Holds the local folders of the other workspaces and the home directory from construction on, and
 * tests a folder against them before deleting it. Each test runs on two spellings of a path, one
 * cleaned as text and one with its links resolved, and a hit in either refuses the folder. Erase
 * runs the test itself, so its callers need not ask first.
 */
#include "VWXWorkspaceFolderEraser.h"

#include "VCMDirectories.h"
#include "VDBIterator.h"
#include "VDBMappingRecord.h"
#include "VRMConnectDB.h"
#include "VRMConnectDBAutoAttach.h"

#include <filesystem>
#include <system_error>

namespace KOLVEX {
namespace VWX {

namespace {

std::string Lexical(const std::string& strPath)
{
  // Normalizing keeps a trailing slash, so "/w/a/../b/" becomes "/w/b/" and the loop cuts it to
  // "/w/b"; "/" alone stays.
  std::string strNormal = std::filesystem::path(strPath).lexically_normal().string();
  while (strNormal.size() > 1 && strNormal.back() == '/')
    strNormal.pop_back();
  return strNormal;
}

// The path with the links on its way resolved, as far as it exists.
std::string Resolved(const std::string& strPath)
{
  std::error_code error;
  const std::filesystem::path resolved = std::filesystem::weakly_canonical(strPath, error);
  // When the links cannot be resolved, the textual form stands in, so there is something to
  // compare either way.
  return error ? Lexical(strPath) : Lexical(resolved.string());
}

bool IsAtOrAbove(const std::string& a, const std::string& b)
{
  if (a == "/" || a == b)
    return true;
  // The slash test keeps name prefixes apart: "/w/app" is above "/w/app/src", but not above
  // "/w/apple", where the next character is "l".
  return b.size() > a.size() && b.compare(0, a.size(), a) == 0 && b[a.size()] == '/';
}

bool Overlap(const std::string& a, const std::string& b)
{
  return IsAtOrAbove(a, b) || IsAtOrAbove(b, a);
}

} // namespace

CWorkspaceFolderEraser::CWorkspaceFolderEraser(uint32_t nOwnID)
  : m_aOtherFolders(ReadOtherFolders(nOwnID)), m_strHome(VCM::GetHomeDir())
{
}

CWorkspaceFolderEraser::CWorkspaceFolderEraser(const std::vector<std::string>& aOtherFolders,
                                               const std::string& strHome)
  : m_aOtherFolders(aOtherFolders), m_strHome(strHome)
{
}

bool CWorkspaceFolderEraser::MayErase(const std::string& strFolder) const
{
  if (strFolder.empty() || strFolder[0] != '/')
    return false;
  const std::string aForms[2] = {Lexical(strFolder), Resolved(strFolder)};
  for (const std::string& strForm : aForms)
  {
    if (strForm == "/")
      return false;
    // A folder inside the home directory passes this rule; only the home itself or a folder above
    // it is refused.
    if (!m_strHome.empty() &&
        (IsAtOrAbove(strForm, Lexical(m_strHome)) || IsAtOrAbove(strForm, Resolved(m_strHome))))
      return false;
    for (const std::string& strOther : m_aOtherFolders)
    {
      // An empty entry cannot be compared, so it refuses every folder.
      if (strOther.empty() || Overlap(strForm, Lexical(strOther)) || Overlap(strForm, Resolved(strOther)))
        return false;
    }
  }
  return true;
}

bool CWorkspaceFolderEraser::Erase(const VCM::CString& strFolder, bool bParents) const
{
  const std::string strPath = strFolder.ToUTF8String();
  if (!MayErase(strPath) || !VCM::DeleteFolder(VCM::CString(wxString::FromUTF8(Lexical(strPath))), true, true))
    return false;
  // Parents come last, once the folder itself is gone; what happens to them does not change the
  // result.
  if (bParents)
    VCM::DeleteEmptyParentFolders(VCM::CString(wxString::FromUTF8(Lexical(strPath))));
  return true;
}

VCM::CArray<VCM::CFilePath> CWorkspaceFolderEraser::ReadLocalFolders(uint32_t nExceptID)
{
  VCM::CArray<VCM::CFilePath> aFolders;
  VRM::CConnectDB* pDB = VRM::CConnectDB::GetDB();
  if (pDB == nullptr)
    return aFolders;
  VRM::CConnectDBAutoAttach attach(pDB);
  VDB::CIterator<VDB::TMappingRecord> it(pDB->GetMappingTable(), 0, nullptr);
  VDB::TMappingRecord row;
  for (bool bFound = it.GetFirst(&row, false); bFound; bFound = it.GetNext(&row, false))
  {
    if (nExceptID != 0 && row.MappingID == nExceptID)
      continue;
    VCM::CArray<VCM::CFilePath> aStream;
    VCM::CArray<VCM::CFilePath> aLocal;
    row.GetMultiPathEntries(aStream, aLocal);
    for (int i = 0; i < aLocal.GetCount(); ++i)
      aFolders.Add(aLocal[i]);
  }
  return aFolders;
}

std::vector<std::string> CWorkspaceFolderEraser::ReadOtherFolders(uint32_t nOwnID)
{
  std::vector<std::string> aFolders;
  const VCM::CArray<VCM::CFilePath> aLocal = ReadLocalFolders(nOwnID);
  for (int i = 0; i < aLocal.GetCount(); ++i)
    aFolders.push_back(aLocal[i].GeneratePath().ToUTF8String());
  return aFolders;
}

} // namespace VWX
} // namespace KOLVEX
