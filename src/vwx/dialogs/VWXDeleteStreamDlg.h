#pragma once
// The question before one stream, or several, are deleted for good: OK
// stays disabled until the user ticks the box that says so.

#include "VWXMsgBox.h"

namespace KOLVEX {
namespace VWX {

class CDeleteStreamDlg : public CMessageBox
{
public:
  // An empty name stands for several streams.
  CDeleteStreamDlg(wxWindow* pParent, const VCM::CString& strStreamName);

  static VCM::CString CaptionFor(const VCM::CString& strStreamName);
  static VCM::CString ConfirmationFor(const VCM::CString& strStreamName);
};

} // namespace VWX
} // namespace KOLVEX
