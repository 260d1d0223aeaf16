#pragma once
// A remembered-answer question whose Yes does something that cannot be
// undone: only a No is remembered, so a ticked Yes is not stored and a
// stored Yes (written by another client) is ignored and the box shown.

#include "VWXMsgBox.h"

namespace KOLVEX {
namespace VWX {

class CRememberNoBox : public CMessageBox
{
public:
  CRememberNoBox(wxWindow* pParent, const VCM::CString& strCaption, const VCM::CString& strMessage,
                 unsigned int nStyle, const VCM::CString& strName);

  bool Initialise(int& nResult) override;
  void Finalise(int nResult) override;
};

} // namespace VWX
} // namespace KOLVEX
