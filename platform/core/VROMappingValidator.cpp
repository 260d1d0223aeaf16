/*
 * Tests the folder pairs of a new workspace and returns the first reason found against them as
 * text, an empty text meaning that they pass. Check runs the tests in a fixed order: counts,
 * sizes, stream paths, local folders. The two arrays are held by reference and must outlive the
 * validator; the home folder is a copy.
 */
#include "VROMappingValidator.h"

#include "VRWPathRules.h"

#include <cstdlib>
#include <set>

namespace KOLVEX {
namespace VRO {

CMappingValidator::CMappingValidator(const VCM::CArray<VCM::CFilePath>& aLocalFolders,
                                     const VCM::CArray<VCM::CFilePath>& aStreamPaths, const VCM::CFilePath& home)
  : m_aLocal(aLocalFolders), m_aStream(aStreamPaths), m_home(home)
{
}

VCM::CFilePath CMappingValidator::HomeFolder()
{
  const char* pszHome = std::getenv("HOME");
  return VCM::CFilePath(pszHome != nullptr ? wxString::FromUTF8(pszHome) : wxString());
}

VCM::CString CMappingValidator::Check() const
{
  // The counts must match before CheckSizes runs, because it reads both arrays with one index
  // bounded by the local folders' count.
  if (m_aLocal.GetCount() == 0 || m_aLocal.GetCount() != m_aStream.GetCount())
    return L"The workspace maps no folder.";
  VCM::CString strWhy = CheckSizes();
  if (strWhy.empty())
    strWhy = CheckStreamPaths();
  if (strWhy.empty())
    strWhy = CheckLocalFolders();
  return strWhy;
}

VCM::CString CMappingValidator::CheckSizes() const
{
  // Too many maps skip the loop altogether. The limits themselves still pass: 256 maps, or a path
  // of 4096 bytes. Bytes count, not characters, so 2000 characters of three bytes each make 6000
  // and fail.
  bool bTooLong = m_aLocal.GetCount() > MAX_MAPS;
  for (int i = 0; i < m_aLocal.GetCount() && !bTooLong; ++i)
    bTooLong = m_aLocal[i].GeneratePath().ToUTF8String().size() > MAX_PATH_BYTES ||
               m_aStream[i].GeneratePath().ToUTF8String().size() > MAX_PATH_BYTES;
  return bTooLong ? VCM::CString(L"The workspace maps too many or too long paths.") : VCM::CString();
}

// A stream path runs from the stream's root: no leading separator, every
// item one the workspace could write, and no path mapped twice.
VCM::CString CMappingValidator::CheckStreamPaths() const
{
  std::set<std::wstring> setSeen;
  for (int i = 0; i < m_aStream.GetCount(); ++i)
  {
    const VCM::CFilePath& path = m_aStream[i];
    // The insertion reports false for a text already in the set, which is how a second map of the
    // same stream path is caught.
    bool bSafe = !path.IsAbsolute() && setSeen.insert(path.GeneratePath().ToStdWstring()).second;
    for (int n = 0; n < path.GetSegmentCount() && bSafe; ++n)
      bSafe = VRW::CPathRules::IsSafeItem(path.GetSegment(n));
    if (!bSafe)
      return wxString::Format(L"The stream path '%s' cannot be mapped.", path.GeneratePath().wc_str());
  }
  return VCM::CString();
}

VCM::CString CMappingValidator::CheckLocalFolders() const
{
  for (int i = 0; i < m_aLocal.GetCount(); ++i)
  {
    VCM::CString strWhy = CheckLocalFolder(m_aLocal[i]);
    if (!strWhy.empty())
      return strWhy;
    // Comparing with the earlier folders alone meets each pair once: folder 2 is held against 0
    // and 1, folder 1 against 0.
    for (int j = 0; j < i; ++j)
      if (Nested(m_aLocal[i], m_aLocal[j]))
        return wxString::Format(L"The local folders '%s' and '%s' lie one inside the other.",
                                m_aLocal[j].GeneratePath().wc_str(), m_aLocal[i].GeneratePath().wc_str());
  }
  return VCM::CString();
}

// A ".." item would let a folder name its way around the home check.
VCM::CString CMappingValidator::CheckLocalFolder(const VCM::CFilePath& folder) const
{
  bool bFull = folder.IsAbsolute();
  for (int n = 0; n < folder.GetSegmentCount() && bFull; ++n)
    bFull = folder.GetSegment(n) != L"..";
  if (!bFull)
    return wxString::Format(L"The local folder '%s' is not a full path.", folder.GeneratePath().wc_str());
  // The home test counts only when the home folder is an absolute path. Otherwise a folder is
  // refused here just for having no segments.
  if (folder.GetSegmentCount() == 0 || (m_home.IsAbsolute() && m_home.IsSupersetOf(folder)))
    return wxString::Format(L"The folder '%s' cannot hold a workspace.", folder.GeneratePath().wc_str());
  return VCM::CString();
}

bool CMappingValidator::Nested(const VCM::CFilePath& a, const VCM::CFilePath& b)
{
  // Asked in both directions, so the order of the two folders does not matter to the caller.
  return a.IsSupersetOf(b) || b.IsSupersetOf(a);
}

} // namespace VRO
} // namespace KOLVEX
