#pragma once
// The client's message-box window, built from the resource "MessageBox":
// picture, message, extra text, any number of check boxes and the answers
// the style asks for. Its owner decides what the answers and boxes mean.

#include "VCMMap.h"
#include "VCMString.h"
#include "VWXDialog.h"
#include "VWXResourceFile.h"

#include <cstdint>

class wxCheckBox;
class wxSizer;

namespace KOLVEX {
namespace VWX {

class CMessageBoxBase;

// The resource file and the dialog object in it.
extern const wchar_t PSZRESOURCEDLGNAME[];

class CMessageBoxDialog : public CDialog
{
public:
  // Without the resource the dialog has no window (IsCreated false).
  CMessageBoxDialog(wxWindow* pParent, CMessageBoxBase* pOwner, const VCM::CString& strCaption,
                    const VCM::CString& strMessage, unsigned int nStyle, const VCM::CString& strConfirm,
                    const VCM::CString& strExtra);
  ~CMessageBoxDialog() override;

  bool IsCreated() const { return GetHandle() != nullptr; }

  // Adds the confirmation box, gives the focus to the most cautious answer
  // and runs the dialog 620 pixels wide.
  int ShowModal() override;

  // A repeated id points to the newer box.
  void AddCheckbox(const int& nId, const VCM::CString& strLabel, bool bValue);
  bool GetCheckboxValue(const int& nId) const;
  void SetCheckboxValue(const int& nId, bool bValue);
  void EnableCheckbox(const int& nId, bool bEnable);
  wxCheckBox* GetCheckbox(const int& nId) const;
  void HighlightMsg();
  void UpdateCancelBtnText(const VCM::CString& strText);
  // The sizer that holds "stcExtra", found on first use.
  wxSizer* GetCheckboxSizer();

private:
  void ShowStyleImage();
  void ShowStyleButtons();
  void SetTexts(const VCM::CString& strMessage, const VCM::CString& strExtra);
  void FocusFirstAnswer();

  void OnYes(wxCommandEvent& event);
  void OnNo(wxCommandEvent& event);
  void OnOK(wxCommandEvent& event);
  void OnCancel(wxCommandEvent& event);
  void OnUpdateUI(wxUpdateUIEvent& event);
  void OnCheckbox(wxCommandEvent& event);

  CResourceFile m_tResource;
  CMessageBoxBase* m_pOwner;
  uint32_t m_nStyle;
  VCM::CString m_strConfirm;
  VCM::CMap<int, wxCheckBox*> m_mapCheckboxes;
  wxSizer* m_pCheckboxSizer;

  wxDECLARE_EVENT_TABLE();
};

} // namespace VWX
} // namespace KOLVEX
