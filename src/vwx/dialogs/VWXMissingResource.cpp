#include "VWXMissingResource.h"

#include "VWXFrame.h"
#include "VWXListLog.h"

#include <wx/string.h>

namespace KOLVEX {
namespace VWX {

void LogMissingResource(const wchar_t* pszName)
{
  CFrame* pFrame = CFrame::GetMainFrame();
  if (CListLog* pLog = pFrame != nullptr ? pFrame->GetListLog() : nullptr)
    pLog->LogWarning(wxString::Format(L"Missing resource '%s'", pszName).wc_str());
}

} // namespace VWX
} // namespace KOLVEX
