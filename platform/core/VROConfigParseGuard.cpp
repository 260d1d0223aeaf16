#include "VROConfigParseGuard.h"

#include <atomic>
#include <thread>

namespace KOLVEX {
namespace VRO {

namespace {

std::mutex s_tGuardLock;
std::atomic<std::thread::id> s_tParsingThread;
std::atomic<wxAssertHandler_t> s_pfnPrevious{nullptr};
// Touched on the parsing thread only, while it holds the guard lock.
int s_nComplaints = 0;
wxString s_strFirstComplaint;

} // namespace

CConfigParseGuard::CConfigParseGuard() : m_tLock(s_tGuardLock)
{
  s_nComplaints = 0;
  s_strFirstComplaint.clear();
  s_pfnPrevious = wxSetAssertHandler(&CConfigParseGuard::OnAssert);
  s_tParsingThread = std::this_thread::get_id();
}

int CConfigParseGuard::GetComplaints() const
{
  return s_nComplaints;
}

wxString CConfigParseGuard::GetFirstComplaint() const
{
  return s_strFirstComplaint;
}

CConfigParseGuard::~CConfigParseGuard()
{
  s_tParsingThread = std::thread::id();
  wxSetAssertHandler(s_pfnPrevious);
}

void CConfigParseGuard::OnAssert(const wxString& strFile, int nLine, const wxString& strFunction,
                                 const wxString& strCondition, const wxString& strMessage)
{
  if (std::this_thread::get_id() == s_tParsingThread.load())
  {
    // Only the parser's own are about the file's lines; others (the
    // toolkit asking for an application object) say nothing of the file.
    if (strFile.EndsWith(L"fileconf.cpp") && s_nComplaints++ == 0)
      s_strFirstComplaint = strMessage.empty() ? strCondition : strMessage;
    return;
  }
  if (const wxAssertHandler_t pfnPrevious = s_pfnPrevious.load())
    pfnPrevious(strFile, nLine, strFunction, strCondition, strMessage);
}

} // namespace VRO
} // namespace KOLVEX
