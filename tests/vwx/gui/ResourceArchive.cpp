#include "ResourceArchive.h"

#include "VCMResourcePath.h"

#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <algorithm>
#include <memory>

namespace KOLVEX {
namespace TEST {

namespace {

const wxString ZIP_MARK = "#zip:";

} // namespace

CArchiveWithout::CArchiveWithout(const std::string& strDir, const std::vector<std::string>& aLeftOut)
  : m_strPrevious(VCM::CResourcePath::GetZipPath()), m_bReady(false), m_nCopied(0)
{
  wxString strSource = m_strPrevious;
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
      if (std::find(aLeftOut.begin(), aLeftOut.end(), strName) != aLeftOut.end())
        continue;
      if (!tZipOut.CopyEntry(pEntry.release(), tZipIn))
        return;
      ++m_nCopied;
    }
    if (!tZipOut.Close())
      return;
  }
  VCM::CResourcePath::SetZipPath(strTarget + ZIP_MARK);
  m_bReady = true;
}

CArchiveWithout::~CArchiveWithout()
{
  VCM::CResourcePath::SetZipPath(m_strPrevious);
}

} // namespace TEST
} // namespace KOLVEX
