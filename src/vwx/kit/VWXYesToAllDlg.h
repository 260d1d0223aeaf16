#pragma once
// The question of a batch that may ask the same thing for every item: Yes,
// Yes To All, No and No To All. Remembering a "to all" answer for the rest
// of the batch is the caller's part.

#include "VCMString.h"
#include "VWXDialog.h"
#include "VWXResourceFile.h"

#include <memory>

namespace KOLVEX {
namespace VWX {

class CYesToAllDlg : public CDialog
{
public:
  enum TAnswer
  {
    ANSWER_YES = 0,
    ANSWER_YES_TO_ALL = 1,
    ANSWER_NO = 2,
    ANSWER_NO_TO_ALL = 3
  };

  // The resource file and the dialog object in it.
  static const wchar_t PSZ_RES_ID[];

  // Creates no window.
  CYesToAllDlg();
  // Without its resource the dialog has no window, and ShowModal answers
  // wxID_CANCEL at once.
  CYesToAllDlg(wxWindow* pParent, const VCM::CString& strTitle, const VCM::CString& strMessage);
  ~CYesToAllDlg() override;

  // Lays out and fits afresh, so a question changed since construction
  // gets the room it needs.
  void OnPreModal() override;

  void OnButton(wxCommandEvent& event);

private:
  // None for the dialog made without a window.
  std::unique_ptr<CResourceFile> m_pResource;
};

} // namespace VWX
} // namespace KOLVEX
