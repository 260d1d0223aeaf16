#pragma once
// The modeless Find dialog of the text views. It does not search: each
// request leaves it as a wxEVT_FIND event that travels to its parent, the
// view, and closing sends wxEVT_FIND_CLOSE the same way. It keeps the last
// twenty search texts, newest first, in the client options, and the
// direction, the case setting and its geometry in its dialog settings.

#include "VCMString.h"
#include "VWXDialog.h"
#include "VWXDlgConfig.h"

class wxBoxSizer;
class wxButton;
class wxCheckBox;
class wxCloseEvent;
class wxComboBox;
class wxHelpEvent;
class wxRadioBox;
class wxStaticText;

namespace KOLVEX {
namespace VWX {

class CFindDlg : public CDialog
{
public:
  static const int HISTORY_SIZE = 20;
  static const wchar_t PSZ_CONFIG_NAME[];

  // Built hidden, with the stored history, direction and case setting.
  explicit CFindDlg(wxWindow* pParent);
  ~CFindDlg() override;

  // Shows the dialog for a new request with the view's selected text
  // (empty when none), which the box takes when the options ask for it;
  // else the last text searched.
  bool ShowFindDlg(const wxString& strText);
  VCM::CString GetSrchTxt() const;
  // Down is chosen.
  bool IsNext() const;
  bool IsCaseSensitive() const;
  // Sends one find event to the view, touching neither the history nor the
  // settings: what find next and find previous use.
  void FireFindEvent(const VCM::CString& strText, bool bNext, bool bMatchCase);
  // Find Next: stores direction and case, puts the text at the front of the
  // history (an empty text is searched but never kept) and sends the event.
  void DoOK();
  // Stores geometry and history and sends the close event.
  void DoClose();

  // The history as the dialog holds it, newest first.
  int GetHistoryCount() const { return m_nHistoryCount; }
  const VCM::CString& GetHistoryEntry(int nIndex) const { return m_strHistory[nIndex]; }

  wxComboBox* GetFindCombo() const { return m_pFindCombo; }
  wxRadioBox* GetDirectionRadio() const { return m_pDirectionRadio; }
  wxCheckBox* GetCaseCheck() const { return m_pCaseCheck; }

private:
  void OnOK(wxCommandEvent& event);
  void OnCancel(wxCommandEvent& event);
  void OnClose(wxCloseEvent& event);
  // F1: the page on finding text.
  void OnHelp(wxHelpEvent& event);
  void ReadHistory();
  void CreateControls();
  void LayOut();
  void PutFirst(const VCM::CString& strText);
  void FillCombo();

  VCM::CString m_strHistory[HISTORY_SIZE];
  int m_nHistoryCount;
  wxBoxSizer* m_pTopSizer;
  wxBoxSizer* m_pLeftSizer;
  wxBoxSizer* m_pFindSizer;
  wxBoxSizer* m_pButtonSizer;
  wxStaticText* m_pFindLabel;
  wxComboBox* m_pFindCombo;
  wxRadioBox* m_pDirectionRadio;
  wxCheckBox* m_pCaseCheck;
  wxButton* m_pFindNextButton;
  wxButton* m_pCancelButton;
  CDlgConfig m_dlgConfig;
  bool m_bHideOnFind;

  wxDECLARE_EVENT_TABLE();
};

} // namespace VWX
} // namespace KOLVEX
