#pragma once
// While one lives, the toolkit's assertions raised on this thread are taken
// for what they are while a configuration file is parsed: the parser's
// complaint about a line a person may well have written (a key without a
// name, a group given a second time), which it then goes on to handle,
// keeping the line. Without the guard such a file would raise an assertion
// dialog at every read. Assertions on other threads, and on this one once
// the guard is gone, reach the handler that was set. Guards are taken one
// at a time across threads.

#include <wx/debug.h>
#include <wx/string.h>

#include <mutex>

namespace KOLVEX {
namespace VRO {

class CConfigParseGuard
{
public:
  CConfigParseGuard();
  ~CConfigParseGuard();
  CConfigParseGuard(const CConfigParseGuard&) = delete;
  CConfigParseGuard& operator=(const CConfigParseGuard&) = delete;

  // The parser's complaints (the assertions of the toolkit's file parser)
  // taken while this guard lived, the first one's text: the file holds a
  // line a person may want to know was passed over.
  int GetComplaints() const;
  wxString GetFirstComplaint() const;

private:
  static void OnAssert(const wxString& strFile, int nLine, const wxString& strFunction, const wxString& strCondition,
                       const wxString& strMessage);

  std::unique_lock<std::mutex> m_tLock;
};

} // namespace VRO
} // namespace KOLVEX
