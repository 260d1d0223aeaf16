#pragma once
// The question before a shared folder is removed from a stream, with one
// box phrased by the caller (whether the folder goes from the stream too)
// whose value is remembered between uses, on Cancel as well.

#include "VWXMsgBoxBase.h"

namespace KOLVEX {
namespace VWX {

class CDeleteComponentDlg : public CMessageBoxBase
{
public:
  enum
  {
    ID_CHECKBOX = 1000
  };

  CDeleteComponentDlg(wxWindow* pParent, const VCM::CString& strCheckboxLabel);

  bool Initialise(int& nResult) override;
  void Finalise(int nResult) override;

  VCM::CString m_strCheckboxLabel;
  bool m_bCheckboxValue;
};

} // namespace VWX
} // namespace KOLVEX
