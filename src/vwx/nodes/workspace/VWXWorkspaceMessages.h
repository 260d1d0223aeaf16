#pragma once
// A workspace operation's errors and warnings, shown through the
// workspace's connection (the main window's log, or the connection's
// message callback). The argument is outside text and never read as a
// format. Nothing is shown without a workspace or connection.

#include "VCMString.h"
#include "VRWWorkspacePtr.h"

namespace KOLVEX {
namespace VWX {

class CWorkspaceMessages
{
public:
  CWorkspaceMessages() = delete;

  // The format holds one "%s", which the text fills.
  static void Error(const VRW::CWorkspacePtr& workspace, const wchar_t* pszFormat, const VCM::CString& strText);
  static void Warning(const VRW::CWorkspacePtr& workspace, const wchar_t* pszFormat, const VCM::CString& strText);
  // A text of ours without arguments.
  static void Error(const VRW::CWorkspacePtr& workspace, const wchar_t* pszText);
};

} // namespace VWX
} // namespace KOLVEX
