/*
 * Lays out a dialog with an optional text, a report list and OK and Cancel buttons, and ties the
 * OK button to the list's selection. The constructor adds neither columns nor rows; a derived
 * class does so through GetList, columns first, and can read the choice with FirstSelectedRow.
 */
#include "VWXListPickerDlg.h"

#include "VWXFrameBase.h"
#include "VWXMainFrame.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace KOLVEX {
namespace VWX {

namespace {

const int BORDER = 7;

} // namespace

CListPickerDlg::CListPickerDlg(wxWindow* pParent, const VCM::CString& strTitle, const wchar_t* pszText,
                               const wxSize& tListSize, bool bSingleSelection)
  : CDialog(pParent, wxID_ANY, strTitle, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
    m_pList(nullptr),
    m_pOK(nullptr)
{
  wxBoxSizer* pSizer = new wxBoxSizer(wxVERTICAL);
  if (pszText != nullptr)
    pSizer->Add(new wxStaticText(this, wxID_ANY, pszText), 0, wxLEFT | wxRIGHT | wxTOP, BORDER);
  m_pList = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, tListSize,
                           wxLC_REPORT | (bSingleSelection ? wxLC_SINGLE_SEL : 0));
  // SetImageList leaves the ownership of the images with the frame; AssignImageList would make the
  // list delete them.
  if (CFrameBase* pFrame = GetMainFrameBase())
    m_pList->SetImageList(pFrame->GetImageList(), wxIMAGE_LIST_SMALL);
  pSizer->Add(m_pList, 1, wxEXPAND | wxALL, BORDER);
  wxStdDialogButtonSizer* pButtons = new wxStdDialogButtonSizer();
  m_pOK = new wxButton(this, wxID_OK, L"OK");
  pButtons->AddButton(m_pOK);
  pButtons->AddButton(new wxButton(this, wxID_CANCEL, L"Cancel"));
  pButtons->Realize();
  pSizer->Add(pButtons, 0, wxEXPAND | wxALL, BORDER);
  SetSizerAndFit(pSizer);
  m_pOK->Enable(false);
  // The selection is counted afresh on either event, because in a multiple selection list
  // deselecting one of three rows leaves two and OK must stay enabled.
  auto fnUpdate = [this](wxListEvent&) { m_pOK->Enable(m_pList->GetSelectedItemCount() > 0); };
  m_pList->Bind(wxEVT_LIST_ITEM_SELECTED, fnUpdate);
  m_pList->Bind(wxEVT_LIST_ITEM_DESELECTED, fnUpdate);
  m_pList->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { EndModal(wxID_OK); });
}

long CListPickerDlg::FirstSelectedRow() const
{
  // The search starts after the given index, so -1 includes row 0.
  return m_pList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}

} // namespace VWX
} // namespace KOLVEX
