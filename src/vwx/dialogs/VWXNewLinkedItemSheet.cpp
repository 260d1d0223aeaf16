/*
 * Builds the one-page name dialog and sends the new item to the server. OK goes through OnOk,
 * which checks the name and calls Add; a result of 0 ends the modal loop, and anything else shows
 * a message and leaves the dialog open for another try. Add walks from the parent node to its
 * repository's online view, and a break in that chain counts as a failure like a server refusal.
 */
#include "VWXNewLinkedItemSheet.h"

#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROStreamDataEnum.h"
#include "VWXApplication.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamTypeNode.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace KOLVEX {
namespace VWX {

CNewLinkedItemSheet::CNewLinkedItemSheet(wxWindow* pParent, const wchar_t* pszTitle, unsigned int nKind,
                                         CStreamTypeNodePtr parent, unsigned int nServerRefNo)
  : wxDialog(pParent, wxID_ANY, pszTitle, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
    m_nKind(nKind),
    m_tParent(parent),
    m_nServerRefNo(nServerRefNo)
{
  // A null parent is tolerated here: the intro then shows an empty name, and Add later returns 1
  // for it.
  const CStreamTypeNode* pItem = static_cast<CStreamTypeNode*>(parent);
  wxBoxSizer* pTop = new wxBoxSizer(wxVERTICAL);
  VCM::CString strIntro;
  strIntro.DoFormatUnicode(nKind == KIND_RELEASE ? L"Create a release of '%s' holding its files as of changeset %u."
                                                 : L"Create a version of '%s' holding its files as of changeset %u.",
                           pItem != nullptr ? pItem->GetStreamData().strName.wc_str() : L"", nServerRefNo);
  pTop->Add(new wxStaticText(this, wxID_ANY, strIntro.wc_str()), 0, wxALL, 8);
  pTop->Add(new wxStaticText(this, wxID_ANY, L"&Name:"), 0, wxLEFT | wxRIGHT, 8);
  m_pName = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(360, -1));
  pTop->Add(m_pName, 0, wxEXPAND | wxALL, 8);
  pTop->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
  SetSizerAndFit(pTop);
  // An item needs a name: OK waits for one.
  Bind(
    wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) { event.Enable(!m_pName->GetValue().Trim().empty()); }, wxID_OK);
  // OnOk does not skip the event, so wxDialog's own OK handling never runs and a failed add cannot
  // close the dialog.
  Bind(wxEVT_BUTTON, &CNewLinkedItemSheet::OnOk, this, wxID_OK);
}

int CNewLinkedItemSheet::RunPropertySheet()
{
  return ShowModal() == wxID_OK ? wxID_OK : wxID_CANCEL;
}

void CNewLinkedItemSheet::OnOk(wxCommandEvent& /*event*/)
{
  // Checked again because the button's state is only refreshed by UI update events and may lag
  // behind the text. GetValue returns a copy, so trimming leaves the field as typed; a name of
  // blanks counts as empty.
  if (m_pName->GetValue().Trim().empty())
    return;
  if (Add() == 0)
  {
    EndModal(wxID_OK);
    return;
  }
  VCM::CString strText;
  strText.DoFormatUnicode(m_nKind == KIND_RELEASE ? L"Failed to create release '%s'."
                                                  : L"Failed to create version '%s'.",
                          m_pName->GetValue().wc_str());
  if (CApplication* pApp = CApplication::GetInstance())
    pApp->DisplayMessage(strText, wxOK | wxICON_EXCLAMATION, this, VCM::CString(), VCM::CString());
}

unsigned int CNewLinkedItemSheet::Add()
{
  CStreamTypeNode* pParent = static_cast<CStreamTypeNode*>(m_tParent);
  CReposNodeFactory* pRepos =
    pParent != nullptr ? dynamic_cast<CReposNodeFactory*>(pParent->GetNodeFactory()) : nullptr;
  VRO::CReposViewProxy* pView = pRepos != nullptr ? pRepos->GetReposView() : nullptr;
  // Each step falls back to a null pointer or an empty reference, so one test of items below
  // covers them all. A valid view also implies a non-null pParent, which makes its use in the next
  // steps sound.
  VRW::TObjectInvokeRef<VRO::CReposView> view =
    pView != nullptr ? pView->GetReposViewOnline() : VRW::TObjectInvokeRef<VRO::CReposView>();
  VRW::TObjectInvokeRef<VRO::CStreamDataEnum> items =
    view.IsOk() ? view->GetStreamDataEnumForID(pParent->GetStreamData().nId, false)
                : VRW::TObjectInvokeRef<VRO::CStreamDataEnum>();
  if (!items.IsOk())
    return 1;
  // The name is trimmed on both sides, so "  1.2 " is sent as "1.2". m_nNewItem receives the new
  // item's id, which GetNewItemID hands out.
  return items->AddLinkedItem(pParent->GetStreamData().nId, m_nKind, m_nServerRefNo,
                              VCM::CString(m_pName->GetValue().Trim().Trim(false).wc_str()), m_nNewItem);
}

} // namespace VWX
} // namespace KOLVEX
