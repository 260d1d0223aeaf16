/*
 * Reads a whole zip archive into a map from entry name to bytes while the object is constructed,
 * so later lookups work on memory alone.
 */
#include "HelpBookArchive.h"

#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <memory>

namespace KOLVEX {
namespace TEST {

CHelpBookArchive::CHelpBookArchive(const std::string& strPath) : m_bOk(false)
{
  wxFFileInputStream tFile(wxString::FromUTF8(strPath));
  if (!tFile.IsOk())
    return;
  wxZipInputStream tZip(tFile);
  std::unique_ptr<wxZipEntry> pEntry;
  // The comma operator tests the entry just fetched; reset has by then deleted the one before it.
  while (pEntry.reset(tZip.GetNextEntry()), pEntry)
  {
    std::string strData;
    char aBuffer[4096];
    while (tZip.Read(aBuffer, sizeof aBuffer).LastRead() > 0)
      strData.append(aBuffer, tZip.LastRead());
    m_mapEntries[pEntry->GetName(wxPATH_UNIX).utf8_string()] = strData;
  }
  // After the last entry the stream reports wxSTREAM_EOF. Another error, or an archive without
  // entries, leaves the flag false.
  m_bOk = tZip.GetLastError() == wxSTREAM_EOF && !m_mapEntries.empty();
}

std::vector<std::string> CHelpBookArchive::Pages() const
{
  std::vector<std::string> aPages;
  const std::string strSuffix = ".html";
  for (const auto& tEntry : m_mapEntries)
    if (tEntry.first.size() > strSuffix.size() &&
        tEntry.first.compare(tEntry.first.size() - strSuffix.size(), strSuffix.size(), strSuffix) == 0)
      aPages.push_back(tEntry.first);
  // The map is sorted, so the pages come back in name order.
  return aPages;
}

std::string CHelpBookArchive::Text(const std::string& strEntry) const
{
  const auto it = m_mapEntries.find(strEntry);
  return it != m_mapEntries.end() ? it->second : std::string();
}

} // namespace TEST
} // namespace KOLVEX
