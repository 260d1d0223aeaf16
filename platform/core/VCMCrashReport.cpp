/*
 * Packs a process dump and, unless they are empty, the notes into a zip archive. Generate uses the
 * dump text already held, or has ProcessDump collect the process id and memory map when there is
 * none.
 */
#include "VCMCrashReport.h"

#include <wx/filename.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <unistd.h>

#include <fstream>
#include <sstream>

namespace KOLVEX {
namespace VCM {

namespace {

const wchar_t NOTES_NAME[] = L"notes.txt";

bool AddEntry(wxZipOutputStream& tZip, const wxString& strName, const std::string& strText)
{
  if (!tZip.PutNextEntry(strName))
    return false;
  tZip.Write(strText.data(), strText.size());
  return tZip.IsOk() && tZip.CloseEntry();
}

} // namespace

CCrashReport::CCrashReport(const CString& strArchivePath, const CString& strDumpName, const CString& strNotes)
  : m_strArchivePath(strArchivePath), m_strDumpName(strDumpName), m_strNotes(strNotes)
{
}

std::string CCrashReport::ProcessDump() const
{
  std::ostringstream tText;
  tText << "process " << ::getpid() << "\n";
  std::ifstream tMaps("/proc/self/maps");
  // If the map yields nothing, the text still holds the process line.
  tText << tMaps.rdbuf();
  return tText.str();
}

// Written beside the target and renamed over it once complete.
bool CCrashReport::Generate()
{
  const wxString strPartial = m_strArchivePath + L".part";
  bool bWritten = false;
  {
    // Both streams end with this scope, before the file is renamed or removed.
    wxFileOutputStream tFile(strPartial);
    if (!tFile.IsOk())
      return false;
    wxZipOutputStream tZip(tFile);
    bWritten = AddEntry(tZip, m_strDumpName, m_strDump.empty() ? ProcessDump() : m_strDump);
    if (bWritten && !m_strNotes.empty())
      bWritten = AddEntry(tZip, NOTES_NAME, m_strNotes.ToUTF8String());
    // The zip is closed first, even after a failed entry, because closing writes its directory
    // into the file.
    bWritten = tZip.Close() && bWritten && tFile.Close();
  }
  if (bWritten && wxRenameFile(strPartial, m_strArchivePath, true))
    return true;
  // Reached when writing or renaming failed, so no partial archive stays behind.
  wxRemoveFile(strPartial);
  return false;
}

} // namespace VCM
} // namespace KOLVEX
