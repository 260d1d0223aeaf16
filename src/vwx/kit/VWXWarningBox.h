#pragma once
// The warning box of commands and dialogs: OK with the exclamation icon,
// no parent, no caption of its own, no remembered answer.

#include "VCMString.h"
#include "VWXKitHost.h"

namespace KOLVEX {
namespace VWX {

inline void ShowWarningBox(const VCM::CString& strText)
{
  CKitHost::DisplayMessage(strText, wxOK | wxICON_EXCLAMATION, nullptr, VCM::CString(), VCM::CString());
}

} // namespace VWX
} // namespace KOLVEX
