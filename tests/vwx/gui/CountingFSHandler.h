#pragma once
// A file system handler for the "counting:" protocol: it counts every open
// by file name, serves files made by the test from memory, fails the first
// opens of a file when asked, and reads everything else from a real
// location such as a theme archive.

#include <wx/filesys.h>

#include <map>
#include <string>

namespace KOLVEX {
namespace TEST {

class CCountingFSHandler : public wxFileSystemHandler
{
public:
  // Installs the handler for the life of the object.
  explicit CCountingFSHandler(const wxString& strFallback);
  ~CCountingFSHandler() override;
  CCountingFSHandler(const CCountingFSHandler&) = delete;
  CCountingFSHandler& operator=(const CCountingFSHandler&) = delete;

  static const wchar_t PSZ_ROOT[];

  void Serve(const std::string& strName, std::string strBytes) { m_mapServed[strName] = std::move(strBytes); }
  void FailOpens(const std::string& strName, int nCount) { m_mapFailing[strName] = nCount; }
  const std::map<std::string, int>& Opens() const { return m_mapOpens; }

  bool CanOpen(const wxString& strLocation) override;
  wxFSFile* OpenFile(wxFileSystem& tFileSystem, const wxString& strLocation) override;

private:
  wxString m_strFallback;
  std::map<std::string, std::string> m_mapServed;
  std::map<std::string, int> m_mapFailing;
  std::map<std::string, int> m_mapOpens;
};

} // namespace TEST
} // namespace KOLVEX
