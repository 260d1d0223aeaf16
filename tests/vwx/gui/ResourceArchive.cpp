/*
 * Builds a filtered copy of the zip that the resource path names and points resource lookup at it.
 * The constructor copies, appends the additions, closes the zip and only then switches; the
 * destructor switches back. A failure at any step leaves the lookup path untouched.
 */
#include "ResourceArchive.h"

#include "VCMResourcePath.h"
#include "VWXApplication.h"

#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <algorithm>
#include <memory>

namespace KOLVEX {
namespace TEST {

namespace {

const wxString ZIP_MARK = "#zip:";

} // namespace

CArchiveWithout::CArchiveWithout(const std::string& strDir, const std::vector<std::string>& aLeftOut,
                                 const std::map<std::string, std::string>& mapAdded)
  : m_strPrevious(VCM::CResourcePath::GetZipPath()), m_bReady(false), m_nCopied(0)
{
  wxString strSource = m_strPrevious;
  // On a match EndsWith also stores the text before the mark, so "/a/r.zip#zip:" gives "/a/r.zip",
  // a name the file stream can open.
  if (!strSource.EndsWith(ZIP_MARK, &strSource))
    return;
  const wxString strTarget = wxString::FromUTF8(strDir) + "/resources-without.zip";
  {
    wxFFileInputStream tIn(strSource);
    wxFFileOutputStream tOut(strTarget);
    if (!tIn.IsOk() || !tOut.IsOk())
      return;
    wxZipInputStream tZipIn(tIn);
    wxZipOutputStream tZipOut(tOut);
    std::unique_ptr<wxZipEntry> pEntry;
    while (pEntry.reset(tZipIn.GetNextEntry()), pEntry)
    {
      const std::string strName = pEntry->GetName(wxPATH_UNIX).utf8_string();
      if (std::find(aLeftOut.begin(), aLeftOut.end(), strName) != aLeftOut.end() || mapAdded.count(strName) != 0)
        continue;
      // CopyEntry takes ownership of the entry, hence release(); the data moves across without
      // being recompressed.
      if (!tZipOut.CopyEntry(pEntry.release(), tZipIn))
        return;
      ++m_nCopied;
    }
    for (const auto& tAdded : mapAdded)
    {
      if (!tZipOut.PutNextEntry(wxString::FromUTF8(tAdded.first)) ||
          !tZipOut.WriteAll(tAdded.second.data(), tAdded.second.size()))
        return;
    }
    // Close writes the zip's central directory, without which the copy is unreadable.
    if (!tZipOut.Close())
      return;
  }
  Use(strTarget + ZIP_MARK);
  m_bReady = true;
}

CArchiveWithout::~CArchiveWithout()
{
  // Without a completed switch there is nothing to restore.
  if (m_bReady)
    Use(m_strPrevious);
}

// The running client reads its pages through the application as well as
// its dialogs through the resource path.
void CArchiveWithout::Use(const VCM::CString& strPath)
{
  if (VWX::CApplication* pApp = VWX::CApplication::GetInstance())
    pApp->UseResourceArchive(strPath);
  else
    VCM::CResourcePath::SetZipPath(strPath);
}

} // namespace TEST
} // namespace KOLVEX
