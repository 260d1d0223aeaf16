#include "VRWInvalidWorkspacePath.h"

namespace KOLVEX {
namespace VRW {

EInvalidWorkspacePath::~EInvalidWorkspacePath() {}

VCM::CString EInvalidWorkspacePath::GetErrorMessage() const
{
  // A NUL in the path would cut the message short: it shows as "\0".
  VCM::CString strShown;
  for (wxUniChar c : m_strPath)
    strShown += c == 0 ? wxString(L"\\0") : wxString(c);
  VCM::CString strMessage;
  strMessage.DoFormatUnicode(L"Invalid workspace path '%s'", strShown.wc_str());
  return strMessage;
}

} // namespace VRW
} // namespace KOLVEX
