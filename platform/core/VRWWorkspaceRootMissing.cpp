/*
 * Formats the message from the stored root path whenever it is asked for, not when the exception
 * is constructed.
 */
#include "VRWWorkspaceRootMissing.h"

namespace KOLVEX {
namespace VRW {

EWorkspaceRootMissing::~EWorkspaceRootMissing() {}

VCM::CString EWorkspaceRootMissing::GetErrorMessage() const
{
  VCM::CString strMessage;
  strMessage.DoFormatUnicode(L"The workspace folder '%s' does not exist", m_strRoot.wc_str());
  return strMessage;
}

} // namespace VRW
} // namespace KOLVEX
