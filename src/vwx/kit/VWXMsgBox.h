#pragma once
// The message box that offers "Don't show this dialog again" and replays the
// remembered answer while the user's choice stands.

#include "VWXMsgBoxBase.h"

namespace KOLVEX {
namespace VWX {

class CMessageBox : public CMessageBoxBase
{
public:
  CMessageBox(wxWindow* pParent, const VCM::CString& strCaption, const VCM::CString& strMessage, unsigned int nStyle,
              const VCM::CString& strName, const VCM::CString& strConfirm = VCM::CString(),
              const VCM::CString& strExtra = VCM::CString());

  // A remembered No is replayed only while the box still offers No; any
  // other remembered answer becomes the box's positive one. A choice with
  // no valid answer stored is not trusted: the box is shown.
  bool Initialise(int& nResult) override;
  // Only Yes, No and OK are remembered, and only with the box ticked.
  void Finalise(int nResult) override;
  // The box of that name is shown again when the answer it remembers is
  // No: for a question whose No ends the command, a remembered No would
  // make the command do nothing for good.
  static void ForgetRememberedNo(const VCM::CString& strName);

protected:
  // The answer stored under the box's name when the user asked not to see
  // it again; false, the box to be shown, when there is none or it is no
  // answer a box remembers.
  bool ReadStoredAnswer(long& nStored) const;
};

} // namespace VWX
} // namespace KOLVEX
