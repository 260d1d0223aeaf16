#include "VROConfigParseGuard.h"

#include <atomic>
#include <thread>

namespace KOLVEX {
namespace VRO {

namespace {

std::mutex s_tGuardLock;
std::atomic<std::thread::id> s_tParsingThread;
std::atomic<wxAssertHandler_t> s_pfnPrevious{nullptr};

} // namespace

CConfigParseGuard::CConfigParseGuard() : m_tLock(s_tGuardLock)
{
  s_pfnPrevious = wxSetAssertHandler(&CConfigParseGuard::OnAssert);
  s_tParsingThread = std::this_thread::get_id();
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
    return;
  if (const wxAssertHandler_t pfnPrevious = s_pfnPrevious.load())
    pfnPrevious(strFile, nLine, strFunction, strCondition, strMessage);
}

} // namespace VRO
} // namespace KOLVEX
