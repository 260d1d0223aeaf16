#pragma once
// The detail window that shows one issue in its type's form: the form
// panel in the placeholder "fgnPanel" of the resource "XRCIssueDialog",
// with OK and Cancel. OK of a read-only window closes it; an editable
// window's OK saves the issue and closes the window when the server took
// it. Cancel and Escape close it through its perspective without asking the
// server anything.

#include "VWXWndDetail.h"

#include <wx/panel.h>

namespace KOLVEX {
namespace VWX {

class CIssueDlgFunctor;
class CReposNodeFactory;
class CUserIssueXRCPanel;

class CUserIssueXRCPropSheet : public wxPanel, public IWndDetail
{
public:
  static const wchar_t PSZ_RES_ID[];

  // Made hidden under the perspective's containing window; the panel
  // follows in Populate. The arguments are the panel's, which takes the
  // functor over.
  CUserIssueXRCPropSheet(wxWindow* pParent, CPerspectivePtr perspective, const wxString& strTitle,
                         CReposNodeFactory* pFactory, unsigned int nIssueTypeID, unsigned int nUserID,
                         unsigned int nIssueID, bool bReadOnly, unsigned int nParentIssueID,
                         CIssueDlgFunctor* pFunctor);
  ~CUserIssueXRCPropSheet() override;

  void Populate() override;
  wxWindow* GetWxWnd() override { return this; }

  CUserIssueXRCPanel* GetPanel() const { return m_pPanel; }
  const wxString& GetTitle() const { return m_strTitle; }
  bool IsReadOnly() const { return m_bReadOnly; }
  bool HasResource() const { return m_bResource; }
  // A save waits for the server, and the wait turns the event loop: a
  // window replaced or closed meanwhile is only hidden then, and goes once
  // the save is over.
  bool Destroy() override;
  bool IsSaving() const { return m_bSaving; }

private:
  void OnOK(wxCommandEvent& event);
  void OnCancel(wxCommandEvent& event);
  void CloseThis();

  CUserIssueXRCPanel* m_pPanel;
  wxString m_strTitle;
  CReposNodeFactory* m_pFactory;
  unsigned int m_nIssueTypeID;
  unsigned int m_nUserID;
  unsigned int m_nIssueID;
  bool m_bReadOnly;
  unsigned int m_nParentIssueID;
  CIssueDlgFunctor* m_pFunctor;
  bool m_bResource;
  bool m_bSaving = false;
  bool m_bDestroyAfterSave = false;
};

} // namespace VWX
} // namespace KOLVEX
