#pragma once
// The text in which a changeset's description is written. Without a
// description it shows a prompt, selected whole on the first click or
// focus so that the first key replaces it; any change of the text ends the
// prompt for good. It marks every change for its owner, who clears the
// mark once the text is stored.

#include "VCMString.h"
#include "VWXText.h"

namespace KOLVEX {
namespace VWX {

class CChangesetDlgDescriptionCtrl : public CText
{
public:
  static const wchar_t PROMPT[];

  CChangesetDlgDescriptionCtrl(wxWindow* pParent, int nId, const VCM::CString& strValue, const wxPoint& tPosition,
                               const wxSize& tSize, long nStyle, const wxValidator& tValidator);

  // True shows the prompt (without a change event); false only ends the
  // prompt state. The edited mark stays as it was.
  void SetNeedDescription(bool bNeed);

  // Changed since the owner last cleared it; the owner reads and writes it.
  bool m_bDirty;
  // The prompt is shown, not a description.
  bool m_bNeedDescription;
  // The text is selected whole at the next idle turn with both mouse
  // buttons up.
  bool m_bSelectAllPending;

private:
  void OnEditDescription(wxCommandEvent& event);
  void OnSetFocus(wxFocusEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnIdle(wxIdleEvent& event);

  wxDECLARE_EVENT_TABLE();
};

} // namespace VWX
} // namespace KOLVEX
