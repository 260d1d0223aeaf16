/*
 * Builds five boxes, each with a choice between fetching everything and fetching a limited number,
 * from one table and one array that share the TKind index. OnCreateControls copies the stored
 * options into m_aFetch, and validators carry the values between that array and the controls. A
 * click on a radio button brings the array up to date and then enables or disables the count
 * fields. OnOk works from the array, checks all the counts first and only then stores them.
 */
#include "VWXOptionsPropSheetFetchCountPg.h"

#include "VROOptionsConfig.h"
#include "VWXApplication.h"
#include "VWXFrame.h"
#include "VWXHelpDefsHelper.h"
#include "VWXOptionsAwaitingReaders.h"

#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>
#include <wx/valtext.h>

#include <cerrno>
#include <cstdlib>

namespace KOLVEX {
namespace VWX {

namespace {

const int HELP_CHAPTER = 4;
const int HELP_SECTION = 4;
const int COUNT_WIDTH = 40;
// Five characters are just enough for the largest count, 99999.
const int COUNT_LENGTH = 5;
const long MAX_COUNT = 99999;
const wchar_t* const PSZ_INTRO =
  L"You can limit the number of items displayed by changing the fetch counts below.\nThis will increase "
  L"performance when there are many items, especially when the\nitems are being retrieved from the server on a "
  L"slow connection.";
const wchar_t* const PSZ_COUNT_RANGE = L"The fetch counts must be between 0 and 99999";

// The texts of one kind's box; pszName is the suffix of its control names, not a visible text.
struct TKindText
{
  const wchar_t* pszBox;
  const wchar_t* pszAll;
  const wchar_t* pszSome;
  const wchar_t* pszName;
};

// The rows must stand in TKind's order, because the same index picks the row here and the entry in
// m_aFetch.
const TKindText KINDS[COptionsPropSheetFetchCountPg::KIND_COUNT] = {
  {L"Submitted Changesets", L"Fetch All Changesets", L"Fetch Last", L"Changesets"},
  {L"Issues", L"Fetch All Issues", L"Fetch First", L"Issues"},
  {L"Event Log", L"Fetch All Events", L"Fetch Last", L"Events"},
  {L"Changeset Content", L"Fetch All Changes", L"Fetch Only", L"Changes"},
  {L"File Sync Msgs", L"Show all messages", L"Show only", L"Messages"},
};

} // namespace

COptionsPropSheetFetchCountPg::COptionsPropSheetFetchCountPg(CPropertySheetBase* pSheet)
  : CPropertySheetPageBase(pSheet)
{
  // The null field pointer lets EnableCountFields pass over a kind whose controls are not built
  // yet.
  for (TFetch& tFetch : m_aFetch)
  {
    tFetch.bAll = true;
    tFetch.bSome = false;
    tFetch.pCount = nullptr;
  }
}

void COptionsPropSheetFetchCountPg::OnCreateControls(wxSizer* pSizer)
{
  const VRO::COptionsConfig options;
  // Both arrays are filled by position and must keep TKind's order, or a box would show another
  // kind's settings.
  const bool abAll[KIND_COUNT] = {options.IsFetchAllChangesets(), options.IsFetchAllIssues(),
                                  options.IsFetchAllEvents(), options.IsFetchAllChanges(),
                                  options.IsFetchAllMessages()};
  const uint32_t anCount[KIND_COUNT] = {options.FetchChangesetCount(), options.FetchIssueCount(),
                                        options.FetchEventCount(), options.FetchChangeCount(),
                                        options.FetchMessageCount()};
  for (int n = 0; n < KIND_COUNT; ++n)
  {
    // The two flags are opposites, one for each radio button. With "all" off and a stored count of
    // 200, bAll is false, bSome is true and strCount is "200".
    m_aFetch[n].bAll = abAll[n];
    m_aFetch[n].bSome = !abAll[n];
    m_aFetch[n].strCount = wxString::Format(L"%d", static_cast<int>(anCount[n]));
  }
  // The controls sit in the scrolled window, not on the page itself.
  SetExtraStyle(GetExtraStyle() | wxWS_EX_VALIDATE_RECURSIVELY);
  wxScrolledWindow* pScrolled =
    new wxScrolledWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxHSCROLL | wxVSCROLL);
  // Without a scroll rate the window would not scroll at all; here one step is one pixel.
  pScrolled->SetScrollRate(1, 1);
  pSizer->Add(pScrolled, 1, wxEXPAND);
  wxBoxSizer* pColumn = new wxBoxSizer(wxVERTICAL);
  pScrolled->SetSizer(pColumn);
  pColumn->Add(new wxStaticText(pScrolled, wxID_ANY, PSZ_INTRO), 0);
  // Three columns, so the five boxes fill one row of three and one of two.
  wxFlexGridSizer* pGrid = new wxFlexGridSizer(3, 5, 10);
  for (int n = 0; n < KIND_COUNT; ++n)
    pGrid->Add(
      CreateFetchCtrls(pScrolled, KINDS[n].pszBox, KINDS[n].pszAll, KINDS[n].pszSome, KINDS[n].pszName, m_aFetch[n]), 0,
      wxEXPAND);
  pColumn->Add(pGrid, 1, wxTOP, 20);
  // This reads the flags in m_aFetch, not the radio buttons, so it works before the validators
  // have filled the controls.
  EnableCountFields();
  Bind(wxEVT_RADIOBUTTON, &COptionsPropSheetFetchCountPg::EnableControls, this);
}

wxStaticBoxSizer* COptionsPropSheetFetchCountPg::CreateFetchCtrls(wxWindow* pParent, const wchar_t* pszBox,
                                                                  const wchar_t* pszAll, const wchar_t* pszSome,
                                                                  const wchar_t* pszName, TFetch& tFetch)
{
  const wxString strName(pszName);
  wxStaticBoxSizer* pBox = new wxStaticBoxSizer(wxVERTICAL, pParent, pszBox != nullptr ? pszBox : L"");
  // wxRB_GROUP starts a new group and the second button, without it, joins in, so each box has its
  // own exclusive pair. The validators keep pointers into tFetch, which must therefore outlive the
  // controls.
  wxRadioButton* pAll =
    new wxRadioButton(pParent, wxID_ANY, pszAll != nullptr ? pszAll : L"", wxDefaultPosition, wxDefaultSize, wxRB_GROUP,
                      wxGenericValidator(&tFetch.bAll), L"rdoFetchAll" + strName);
  pBox->Add(pAll, 0, wxTOP, 5);
  wxBoxSizer* pRow = new wxBoxSizer(wxHORIZONTAL);
  wxRadioButton* pSome =
    new wxRadioButton(pParent, wxID_ANY, pszSome != nullptr ? pszSome : L"", wxDefaultPosition, wxDefaultSize, 0,
                      wxGenericValidator(&tFetch.bSome), L"rdoFetchSome" + strName);
  pRow->Add(pSome, 0, wxALIGN_CENTER_VERTICAL);
  // The validator filters characters only; the range is left to ParseCount.
  tFetch.pCount = new wxTextCtrl(pParent, wxID_ANY, wxString(), wxDefaultPosition, wxSize(COUNT_WIDTH, -1), 0,
                                 wxTextValidator(wxFILTER_NUMERIC, &tFetch.strCount), L"edtFetch" + strName);
  tFetch.pCount->SetMaxLength(COUNT_LENGTH);
  pRow->Add(tFetch.pCount, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 10);
  pBox->Add(pRow, 0, wxTOP, 10);
  // The names must match those given to the radio buttons above.
  COptionsAwaitingReaders::Enable(this, L"rdoFetchAll" + strName);
  COptionsAwaitingReaders::Enable(this, L"rdoFetchSome" + strName);
  return pBox;
}

void COptionsPropSheetFetchCountPg::EnableControls(wxCommandEvent&)
{
  // The flags must be fetched before the fields are enabled, or they would still show the state
  // before the click.
  TransferDataFromWindow();
  EnableCountFields();
}

void COptionsPropSheetFetchCountPg::EnableCountFields()
{
  // A field is open only while its "some" button is chosen and its name is not awaiting a reader.
  for (TFetch& tFetch : m_aFetch)
    if (tFetch.pCount != nullptr)
      tFetch.pCount->Enable(tFetch.bSome && !COptionsAwaitingReaders::IsAwaiting(tFetch.pCount->GetName()));
}

bool COptionsPropSheetFetchCountPg::ParseCount(const wxString& strText, unsigned int& nCount)
{
  const std::wstring strWide = strText.ToStdWstring();
  // wcstoll sets errno only on failure, so a leftover ERANGE would have a good number refused.
  errno = 0;
  // The end of the number is not examined: "12abc" gives 12 and an empty text 0, while "-1" and
  // "100000" are refused and leave nCount untouched.
  const long long nValue = std::wcstoll(strWide.c_str(), nullptr, 10);
  if (errno == ERANGE || nValue < 0 || nValue > MAX_COUNT)
    return false;
  nCount = static_cast<unsigned int>(nValue);
  return true;
}

bool COptionsPropSheetFetchCountPg::OnOk()
{
  // All counts are parsed before anything is stored, so one bad field leaves every option as it
  // was. A count is checked even when its kind is set to fetch all.
  unsigned int anCount[KIND_COUNT] = {};
  for (int n = 0; n < KIND_COUNT; ++n)
    if (!ParseCount(m_aFetch[n].strCount, anCount[n]))
    {
      wxGetApp().DisplayMessage(PSZ_COUNT_RANGE, wxOK | wxICON_EXCLAMATION, nullptr, VCM::CString(), VCM::CString());
      return false;
    }
  VRO::COptionsConfig options;
  options.SetFetchAllChangesets(m_aFetch[KIND_CHANGESETS].bAll);
  options.SetFetchAllIssues(m_aFetch[KIND_ISSUES].bAll);
  options.SetFetchAllEvents(m_aFetch[KIND_EVENTS].bAll);
  options.SetFetchAllMessages(m_aFetch[KIND_MESSAGES].bAll);
  options.SetFetchAllChanges(m_aFetch[KIND_CHANGES].bAll);
  options.SetFetchChangesetCount(anCount[KIND_CHANGESETS]);
  options.SetFetchIssueCount(anCount[KIND_ISSUES]);
  options.SetFetchEventCount(anCount[KIND_EVENTS]);
  options.SetFetchMessageCount(anCount[KIND_MESSAGES]);
  options.SetFetchChangeCount(anCount[KIND_CHANGES]);
  // The lists the counts cut are drawn again.
  if (CFrame* pFrame = wxGetApp().GetFrame())
    pFrame->Refresh(true);
  return true;
}

bool COptionsPropSheetFetchCountPg::GetHelpLocation(VCM::CString& strLocation)
{
  strLocation =
    CHelpDefsHelper::GetRealHelpFilePath(CHelpDefsHelper::USER_GUIDE, HELP_CHAPTER, HELP_SECTION, VCM::CString());
  return true;
}

} // namespace VWX
} // namespace KOLVEX
