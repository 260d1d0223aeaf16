#pragma once
// The warning box of commands and dialogs: OK with the exclamation icon,
// no parent, no caption of its own, no remembered answer.

#include "VCMString.h"
#include "VWXApplication.h"

namespace KOLVEX {
namespace VWX {

inline void ShowWarningBox(const VCM::CString& strText)
{
  if (CApplication* pApp = CApplication::GetInstance())
    pApp->DisplayMessage(strText, wxOK | wxICON_EXCLAMATION, nullptr, VCM::CString(), VCM::CString());
}

} // namespace VWX
} // namespace KOLVEX
