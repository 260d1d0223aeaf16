/*
 * Keeps an ordered list of applications for one file type and shows it in a list control, where
 * row n stands for m_aApps[n] and the first entry is the default. The buttons change the array,
 * set m_bModified and rebuild the rows from it. Nothing is written to the configuration here: the
 * sheet reads m_aApps and m_bModified when it stores. The array is loaded while the controls are
 * created.
 */
#include "VWXMIMEAppsPropSheetAppPgBase.h"

#include "VROMIMEAppConfig.h"
#include "VWXApplication.h"
#include "VWXImageFactory.h"
#include "VWXKitHost.h"
#include "VWXMIMEAppPropSheet.h"
#include "VWXMIMEAppsPropSheet.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace KOLVEX {
namespace VWX {

namespace {

const wxSize LIST_SIZE(300, 170);
const int NAME_WIDTH = 100;
const int PATH_WIDTH = 300;
const int GAP = 10;
const int BUTTONS_GAP = 20;
const wchar_t DELETE_QUESTION[] = L"Are you sure you want to delete this application association?";
const wchar_t DELETE_TITLE[] = L"Delete Application Association";
const wchar_t DELETE_NAME[] = L"FileTypeAppAssociationDelete";

// Such entries show no path, cannot be opened or deleted with the buttons, and open read-only on a
// double click.
bool IsBuiltIn(const VRO::TMIMEApp& app)
{
  return app.IsKolvex() || app.IsDefaultApp();
}

// Without an image factory the button gets an empty bitmap instead of failing.
wxBitmap ButtonBitmap(EBtnImageId nId)
{
  CImageFactory* pImages = CKitHost::GetImageFactory();
  return pImages != nullptr ? pImages->GetButtonBitmap(nId) : wxBitmap();
}

} // namespace

// The arrows share their identifiers with the sheet's own navigation
// buttons: handled here, the sheet never sees them.
wxBEGIN_EVENT_TABLE(CMIMEAppsPropSheetAppPgBase, CPropertySheetPageBase)
  EVT_BUTTON(wxID_NEW, CMIMEAppsPropSheetAppPgBase::OnNew)
  EVT_BUTTON(wxID_OPEN, CMIMEAppsPropSheetAppPgBase::OnPropertiesBtn)
  EVT_BUTTON(wxID_CLEAR, CMIMEAppsPropSheetAppPgBase::OnDelete)
  EVT_BUTTON(wxID_FORWARD, CMIMEAppsPropSheetAppPgBase::OnUp)
  EVT_BUTTON(wxID_BACKWARD, CMIMEAppsPropSheetAppPgBase::OnDown)
  EVT_LIST_ITEM_ACTIVATED(wxID_ANY, CMIMEAppsPropSheetAppPgBase::OnPropertiesLst)
  EVT_UPDATE_UI(wxID_OPEN, CMIMEAppsPropSheetAppPgBase::OnUpdateProperties)
  EVT_UPDATE_UI(wxID_CLEAR, CMIMEAppsPropSheetAppPgBase::OnUpdateDelete)
wxEND_EVENT_TABLE()

CMIMEAppsPropSheetAppPgBase::CMIMEAppsPropSheetAppPgBase(CMIMEAppsPropSheet* pSheet, const VCM::CString& strHeading,
                                                         const VCM::CString& strDefaultParams)
  : CPropertySheetPageBase(pSheet), m_bModified(false), m_pSheet(pSheet), m_strHeading(strHeading),
    m_strDefaultParams(strDefaultParams), m_pList(nullptr)
{
}

void CMIMEAppsPropSheetAppPgBase::OnCreateControls(wxSizer* pSizer)
{
  pSizer->Add(new wxStaticText(this, wxID_ANY, wxString(m_strHeading)));
  auto* pRow = new wxBoxSizer(wxHORIZONTAL);
  m_pList = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, LIST_SIZE,
                           wxLC_REPORT | wxLC_SINGLE_SEL | wxBORDER_SUNKEN);
  m_pList->AppendColumn(L"Name", wxLIST_FORMAT_LEFT, NAME_WIDTH);
  m_pList->AppendColumn(L"Path", wxLIST_FORMAT_LEFT, PATH_WIDTH);
  pRow->Add(m_pList, 1, wxEXPAND);
  auto* pButtons = new wxBoxSizer(wxVERTICAL);
  pButtons->Add(new wxButton(this, wxID_NEW, L"&New..."), 0, wxEXPAND);
  pButtons->Add(new wxButton(this, wxID_OPEN, L"&Properties..."), 0, wxEXPAND | wxTOP, GAP);
  pButtons->Add(new wxButton(this, wxID_CLEAR, L"&Delete"), 0, wxEXPAND | wxTOP, GAP);
  pButtons->Add(new wxBitmapButton(this, wxID_FORWARD, ButtonBitmap(BTNIMG_UP)), 0, wxALIGN_CENTER | wxTOP, GAP);
  pButtons->Add(new wxBitmapButton(this, wxID_BACKWARD, ButtonBitmap(BTNIMG_DOWN)), 0, wxALIGN_CENTER | wxTOP, GAP);
  pRow->Add(pButtons, 0, wxLEFT, BUTTONS_GAP);
  pSizer->Add(pRow, 1, wxEXPAND | wxTOP, GAP);
  // The entries must be loaded before the rows are built from them.
  InitialiseApps();
  PopulateList();
}

// The member pointer picks which of the type's lists to read. GetNextMIMEApp takes no key, so it
// relies on pFirst having been called on the same config just before. Entries are appended to what
// m_aApps already holds, so loading the same list twice would show it twice.
void CMIMEAppsPropSheetAppPgBase::LoadApps(VRO::CMIMEAppConfig& config,
                                           bool (VRO::CMIMEAppConfig::*pFirst)(const VRO::TMIMEAppFilter&,
                                                                               VRO::TMIMEApp&))
{
  VRO::TMIMEApp app;
  for (bool bMore = (config.*pFirst)(m_pSheet->GetInitialFilter(), app); bMore; bMore = config.GetNextMIMEApp(app))
    m_aApps.Add(app);
}

void CMIMEAppsPropSheetAppPgBase::PopulateList()
{
  // The selected name is taken before the rows are deleted, because the selection goes with them.
  // It is then looked for among the new rows; if no entry carries it any more, as after a delete
  // or a rename, nothing is selected.
  const long nSelected = GetSelectedRow();
  const VCM::CString strSelected = nSelected >= 0 ? VCM::CString(m_pList->GetItemText(nSelected)) : VCM::CString();
  m_pList->DeleteAllItems();
  for (int i = 0; i < m_aApps.GetCount(); ++i)
  {
    const VRO::TMIMEApp& app = m_aApps[i];
    const long nRow = m_pList->InsertItem(i, wxString(app.strName));
    m_pList->SetItem(nRow, 1, IsBuiltIn(app) ? wxString() : wxString(app.strPath));
    if (nSelected >= 0 && app.strName == strSelected)
      m_pList->SetItemState(nRow, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                            wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  }
}

long CMIMEAppsPropSheetAppPgBase::GetSelectedRow() const
{
  // The list does not exist until OnCreateControls has run; until then the answer is the same as
  // for no selection.
  return m_pList == nullptr ? -1 : m_pList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}

bool CMIMEAppsPropSheetAppPgBase::IsEditableSelection() const
{
  const long nRow = GetSelectedRow();
  // The row is checked against the array as well, since it is used as an index into it.
  return nRow >= 0 && nRow < m_aApps.GetCount() && !IsBuiltIn(m_aApps[static_cast<int>(nRow)]);
}

void CMIMEAppsPropSheetAppPgBase::OnUpdateProperties(wxUpdateUIEvent& event)
{
  event.Enable(m_pList != nullptr && m_pList->GetSelectedItemCount() == 1 && IsEditableSelection());
}

void CMIMEAppsPropSheetAppPgBase::OnUpdateDelete(wxUpdateUIEvent& event)
{
  event.Enable(IsEditableSelection());
}

// Common end of adding, editing and deleting. The flag is what makes the sheet store this list for
// an existing file type.
void CMIMEAppsPropSheetAppPgBase::Changed()
{
  m_bModified = true;
  PopulateList();
}

void CMIMEAppsPropSheetAppPgBase::OnNew(wxCommandEvent& /*event*/)
{
  VRO::TMIMEApp app;
  // A new entry starts with the parameters the derived page gave as its default.
  app.strParams = m_strDefaultParams;
  CMIMEAppPropSheet tSheet(this, app, false, false, false);
  if (tSheet.RunPropertySheet() != wxID_OK)
    return;
  // Position alone records the default. With A and B listed, a new C becomes C, A, B when ticked
  // as default and A, B, C otherwise.
  if (tSheet.m_bDefault)
    m_aApps.InsertAt(0, tSheet.m_app);
  else
    m_aApps.Add(tSheet.m_app);
  Changed();
}

void CMIMEAppsPropSheetAppPgBase::EditApp(long nRow)
{
  if (nRow < 0 || nRow >= m_aApps.GetCount())
    return;
  const int i = static_cast<int>(nRow);
  // The sheet works on its own copy, so cancelling leaves the entry untouched. The default box
  // starts ticked for row 0 only.
  CMIMEAppPropSheet tSheet(this, m_aApps[i], IsBuiltIn(m_aApps[i]), i == 0, false);
  if (tSheet.RunPropertySheet() != wxID_OK)
    return;
  // An entry that is already first, or is not made the default, is replaced where it stands. In A,
  // B, C, ticking the default for C removes index 2 and inserts at 0, giving C, A, B.
  if (i == 0 || !tSheet.m_bDefault)
    m_aApps[i] = tSheet.m_app;
  else
  {
    m_aApps.RemoveAt(i, 1);
    m_aApps.InsertAt(0, tSheet.m_app);
  }
  Changed();
}

void CMIMEAppsPropSheetAppPgBase::OnPropertiesBtn(wxCommandEvent& /*event*/)
{
  EditApp(GetSelectedRow());
}

void CMIMEAppsPropSheetAppPgBase::OnPropertiesLst(wxListEvent& /*event*/)
{
  // A double click does not depend on the state of the Properties button, so a built-in entry can
  // be opened this way to make it the default.
  EditApp(GetSelectedRow());
}

void CMIMEAppsPropSheetAppPgBase::OnDelete(wxCommandEvent& /*event*/)
{
  const long nRow = GetSelectedRow();
  if (nRow < 0 || nRow >= m_aApps.GetCount())
    return;
  CApplication* pApp = CApplication::GetInstance();
  // The entry is removed only on a confirmed OK; without an application object to ask, it is kept.
  if (pApp == nullptr ||
      pApp->DisplayMessage(DELETE_QUESTION, wxOK | wxCANCEL | wxICON_QUESTION, this, DELETE_TITLE, DELETE_NAME) !=
        wxID_OK)
    return;
  m_aApps.RemoveAt(static_cast<int>(nRow), 1);
  Changed();
}

// Both rows must lie within the array, which OnUp and OnDown check beforehand. They pass
// neighbouring rows, so a swap is enough: moving row 2 of A, B, C up gives A, C, B with row 1
// selected. A move into row 0 makes that entry the default.
void CMIMEAppsPropSheetAppPgBase::Move(long nRow, long nTo)
{
  const int i = static_cast<int>(nRow);
  const int j = static_cast<int>(nTo);
  const VRO::TMIMEApp tMoved = m_aApps[i];
  m_aApps[i] = m_aApps[j];
  m_aApps[j] = tMoved;
  m_bModified = true;
  // Selected by its new place: a name may be listed twice.
  PopulateList();
  // Clears whatever PopulateList selected again by name, so that only the target row ends up
  // selected.
  for (long n = 0; n < m_pList->GetItemCount(); ++n)
    m_pList->SetItemState(n, 0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  m_pList->SetItemState(nTo, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                        wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
}

void CMIMEAppsPropSheetAppPgBase::OnUp(wxCommandEvent& /*event*/)
{
  const long nRow = GetSelectedRow();
  // Row 0 has nowhere to go, and the same test excludes -1 for no selection.
  if (nRow > 0 && nRow < m_aApps.GetCount())
    Move(nRow, nRow - 1);
}

void CMIMEAppsPropSheetAppPgBase::OnDown(wxCommandEvent& /*event*/)
{
  const long nRow = GetSelectedRow();
  // The row below must exist: of three entries, rows 0 and 1 can move down and row 2 cannot.
  if (nRow >= 0 && nRow + 1 < m_aApps.GetCount())
    Move(nRow, nRow + 1);
}

} // namespace VWX
} // namespace KOLVEX
