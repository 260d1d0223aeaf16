#include "FakeProxy.h"

#include <stdexcept>

namespace KOLVEX {
namespace TEST {

void CFakeProxy::DoDisplayErrorMsg(const wchar_t* pszFormat, ...)
{
  VCM::CString strText;
  va_list args;
  va_start(args, pszFormat);
  strText.FormatV(pszFormat, args);
  va_end(args);
  m_aErrors.push_back(strText);
}

VRM::CServerInfo& CFakeProxy::GetServerInfo()
{
  throw std::logic_error("the fake proxy has no server information");
}

} // namespace TEST
} // namespace KOLVEX
