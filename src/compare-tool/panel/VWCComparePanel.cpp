/*
 * Runs the compare window: it takes the header texts into the two sides, has them refresh their
 * lists, and hands both lists to a data manager that fills the trees. List fetches go through
 * FetchAndPair, while a change of view re-pairs the lists already held through ProcessTreeData. A
 * selection in the trees then opens or closes the diff pane. The header text fields are the source
 * for the sides, so code that changes a side's header must also update its field before the next
 * fetch.
 */
#include "VWCComparePanel.h"

#include "VROOptionsConfig.h"
#include "VWCCompareTree.h"
#include "VWCCompareTreeHeader.h"
#include "VWCCompareWnd.h"
#include "VWCDataManager.h"
#include "VWCIData.h"
#include "VWCOptions.h"
#include "VWXApplication.h"
#include "VWXDiff.h"
#include "VWXFrameBase.h"
#include "VWXMainFrame.h"

#include <wx/busyinfo.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

namespace KOLVEX {
namespace VWC {

namespace {

const wchar_t SETTINGS_GROUP[] = L"Stream Comparer";
const wchar_t KEY_SHOW_DIFF[] = L"ShowDiff";
const wchar_t KEY_SHOW_FOLDERS[] = L"ShowFolders";
// This bit lives in the compare list options of COptionsConfig, not in the panel's own settings
// group, so OnShowMatchingFiles has to keep the other bits.
const int SHOW_MATCHING_BIT = 1;
const int MIN_PANE = 20;

// The application's wait state for a re-pairing: a busy cursor.
class CWaitState
{
public:
  // The count is raised here and lowered in the destructor, so it is balanced even when pairing
  // throws.
  CWaitState() { wxGetApp().IncrementWaitCount(); }
  ~CWaitState() { wxGetApp().DecrementWaitCount(); }
  CWaitState(const CWaitState&) = delete;
  CWaitState& operator=(const CWaitState&) = delete;
};

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(CComparePanel, wxPanel)
  EVT_BUTTON(CComparePanel::ID_LEFT_HEADER, CComparePanel::ButtonClick)
  EVT_BUTTON(CComparePanel::ID_RIGHT_HEADER, CComparePanel::ButtonClick)
  EVT_MENU(CComparePanel::ID_REFRESH, CComparePanel::OnRefresh)
  EVT_UPDATE_UI(CComparePanel::ID_REFRESH, CComparePanel::OnUpdateCanRefresh)
  EVT_MENU(CComparePanel::ID_OPTIONS, CComparePanel::OnOptions)
  EVT_UPDATE_UI(CComparePanel::ID_OPTIONS, CComparePanel::OnUpdateTrue)
  EVT_MENU(CComparePanel::ID_SHOW_DIFF, CComparePanel::OnShowDiff)
  EVT_MENU(CComparePanel::ID_SHOW_FOLDERS, CComparePanel::OnShowFolders)
  EVT_MENU(CComparePanel::ID_SHOW_MATCHING, CComparePanel::OnShowMatchingFiles)
  EVT_UPDATE_UI(CComparePanel::ID_SHOW_DIFF, CComparePanel::OnUpdateTrue)
  EVT_UPDATE_UI(CComparePanel::ID_SHOW_FOLDERS, CComparePanel::OnUpdateTrue)
  EVT_UPDATE_UI(CComparePanel::ID_SHOW_MATCHING, CComparePanel::OnUpdateTrue)
  EVT_UPDATE_UI(CComparePanel::ID_LEFT_HEADER, CComparePanel::OnUpdateSelection)
  EVT_UPDATE_UI(CComparePanel::ID_RIGHT_HEADER, CComparePanel::OnUpdateSelection)
  EVT_MENU(CCompareTree::ID_SHOW_DIFFERENCES, CComparePanel::OnDiff)
  EVT_MENU(CCompareTree::ID_SHOW_LEFT_FILE, CComparePanel::OnView)
  EVT_MENU(CCompareTree::ID_SHOW_RIGHT_FILE, CComparePanel::OnView)
  EVT_TEXT_ENTER(wxID_ANY, CComparePanel::EnterPressed)
wxEND_EVENT_TABLE()
// clang-format on

CComparePanel::CComparePanel(wxWindow* pParent, VWX::CPerspectivePtr perspective, IData* pLeft, IData* pRight)
  : wxPanel(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE),
    VWX::IWndDetail(perspective, VWX::IWndDetail::WND_TYPE_STREAM_COMPARE, false),
    m_config(VCM::CString(SETTINGS_GROUP), 0, 0), m_perspective(perspective), m_pCompareWnd(nullptr),
    m_pLeftHeader(nullptr), m_pRightHeader(nullptr), m_pLeft(pLeft), m_pRight(pRight), m_pSplitter(nullptr),
    m_pDiff(nullptr), m_bShowDiff(true), m_bShowFolders(true), m_pToolBar(nullptr)
{
  // Both settings are read before the toolbar and the compare window are made, since these take
  // their first state from them.
  m_config.Read(KEY_SHOW_DIFF, &m_bShowDiff, true);
  m_config.Read(KEY_SHOW_FOLDERS, &m_bShowFolders, true);
  BuildToolBar();
  m_pLeftHeader = new CCompareTreeHeader(this, m_pLeft != nullptr && m_pLeft->CanBrowse(),
                                         m_pLeft != nullptr ? m_pLeft->GetHeaderString() : VCM::CString(),
                                         ID_LEFT_HEADER);
  m_pRightHeader = new CCompareTreeHeader(this, m_pRight != nullptr && m_pRight->CanBrowse(),
                                          m_pRight != nullptr ? m_pRight->GetHeaderString() : VCM::CString(),
                                          ID_RIGHT_HEADER);
  wxBoxSizer* pSizer = new wxBoxSizer(wxVERTICAL);
  pSizer->Add(m_pToolBar, 0, wxEXPAND, 0);
  wxBoxSizer* pHeaders = new wxBoxSizer(wxHORIZONTAL);
  pHeaders->Add(m_pLeftHeader, 1, wxEXPAND | wxLEFT, 5);
  pHeaders->Add(m_pRightHeader, 1, wxEXPAND | wxLEFT | wxRIGHT, 5);
  pSizer->Add(pHeaders, 0, wxEXPAND, 0);
  m_pSplitter = new wxSplitterWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_3D, L"splitter");
  pSizer->Add(m_pSplitter, 1, wxEXPAND | wxALL, 5);
  m_pCompareWnd = new CCompareWnd(m_pSplitter, this);
  m_pCompareWnd->SetFlatMode(!m_bShowFolders);
  VWX::CFrameBase* pFrame = Frame();
  m_pDiff = new VWX::CDiff(m_pSplitter, pFrame != nullptr && pFrame->GetToolbarStatus() == VWX::CFrameBase::TOOLBAR_LARGE);
  m_pDiff->Hide();
  // The splitter starts with one pane and the diff hidden; OnItemSelected splits it when a changed
  // file is selected.
  m_pSplitter->Initialize(m_pCompareWnd);
  // A minimum above zero keeps the user from dragging the sash until a pane disappears, which
  // would unsplit the window.
  m_pSplitter->SetMinimumPaneSize(MIN_PANE);
  SetSizer(pSizer);
}

CComparePanel::~CComparePanel()
{
  // The sides go before the child windows, which the base class destroys after this body, so no
  // child may reach for a side while it is being destroyed.
  delete m_pLeft;
  delete m_pRight;
}

VWX::CFrameBase* CComparePanel::Frame() const
{
  return VWX::GetMainFrameBase();
}

void CComparePanel::BuildToolBar()
{
  VWX::CFrameBase* pFrame = Frame();
  const bool bLarge = pFrame != nullptr && pFrame->GetToolbarStatus() == VWX::CFrameBase::TOOLBAR_LARGE;
  m_pToolBar = new wxToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTB_HORIZONTAL | wxTB_FLAT);
  m_pToolBar->SetToolBitmapSize(bLarge ? wxSize(24, 24) : wxSize(16, 16));
  struct TCheck
  {
    int nId;
    int nImage;
    const wchar_t* pszShort;
    const wchar_t* pszLong;
  };
  const TCheck aChecks[] = {
    {ID_SHOW_DIFF, 30, L"Show/Hide the Diff Window",
     L"Toggles whether the diff window is shown when a file difference is selected"},
    {ID_SHOW_FOLDERS, 49, L"Show/Hide the Folders", L"Toggles whether to show the file folders"},
    {ID_SHOW_MATCHING, 65, L"Show/Hide Matching Items",
     L"Toggles whether to display matching items (files & folders which are identical)"},
  };
  if (pFrame != nullptr)
  {
    pFrame->AddTBTool(m_pToolBar, ID_REFRESH, !bLarge, static_cast<VWX::ETBImageId>(40), L"Refresh Trees",
                      L"This activates the compares of the streams");
    m_pToolBar->AddSeparator();
    for (const TCheck& tCheck : aChecks)
    {
      const VWX::ETBImageId nImage = static_cast<VWX::ETBImageId>(tCheck.nImage);
      m_pToolBar->AddCheckTool(
        tCheck.nId, wxEmptyString, bLarge ? pFrame->GetBigToolbarBitmap(nImage) : pFrame->GetToolbarBitmap(nImage),
        bLarge ? pFrame->GetBigToolbarDisabledBitmap(nImage) : pFrame->GetToolbarDisabledBitmap(nImage),
        tCheck.pszShort, tCheck.pszLong);
      m_pToolBar->AddSeparator();
    }
    pFrame->AddTBTool(m_pToolBar, ID_OPTIONS, !bLarge, VWX::TBIMG_OPTIONS, L"Options",
                      L"This launches the options dialog");
  }
  m_pToolBar->Realize();
  m_pToolBar->ToggleTool(ID_SHOW_DIFF, m_bShowDiff);
  m_pToolBar->ToggleTool(ID_SHOW_FOLDERS, m_bShowFolders);
  m_pToolBar->ToggleTool(ID_SHOW_MATCHING, (VRO::COptionsConfig().GetCompareListOptions() & SHOW_MATCHING_BIT) != 0);
}

// ---- fetching and pairing

void CComparePanel::Populate()
{
  FetchAndPair(!VRO::COptionsConfig().GetCompareAutoLoad());
}

void CComparePanel::CopyHeadersToSides()
{
  // Text typed but not confirmed with Enter is taken too; a CStreamData given its present text
  // again stays clean and keeps its list.
  if (m_pLeft != nullptr)
    m_pLeft->SetHeaderString(VCM::CString(m_pLeftHeader->m_headerText->GetValue()));
  if (m_pRight != nullptr)
    m_pRight->SetHeaderString(VCM::CString(m_pRightHeader->m_headerText->GetValue()));
}

void CComparePanel::FetchAndPair(bool bForce)
{
  if (m_pLeft == nullptr || m_pRight == nullptr)
    return;
  CopyHeadersToSides();
  const bool bLeft = m_pLeft->CanRefresh();
  const bool bRight = m_pRight->CanRefresh();
  // With only the left header filled, a forced call returns here and leaves the trees as they are,
  // while an unforced one goes on, refreshes the left side and pairs it with whatever the right
  // list holds.
  if (bForce ? !(bLeft && bRight) : !(bLeft || bRight))
    return;
  if (RefreshSides(bForce))
    ProcessTreeData();
  else
  {
    // The sides may have new headers by now, so the old trees and diff are cleared rather than
    // left under texts they don't belong to.
    HideDiffPane();
    m_pCompareWnd->ResetTrees();
  }
}

// A side whose snapshot cannot be had says so, and nothing is paired: a
// stale or empty list would show as if the streams differed.
bool CComparePanel::RefreshSides(bool)
{
  VCM::CArray<VCM::CString> aFailed;
  {
    // The inner block closes the busy window before the message boxes open.
    wxBusyInfo busy(L"Loading stream differences...", this);
    // Both sides are asked even when the first fails, so two bad headers give two messages in one
    // go. A side that cannot refresh is skipped and does not count as a failure.
    for (IData* pSide : {m_pLeft, m_pRight})
      if (pSide->CanRefresh() && !pSide->OnRefresh())
        aFailed.Add(pSide->GetHeaderString());
  }
  for (int n = 0; n < aFailed.GetCount(); ++n)
    wxGetApp().DisplayMessage(
      VCM::CString(wxString::Format(L"Unable to load the stream snapshot '%s'.", static_cast<const wxString&>(aFailed[n]))),
      wxOK | wxICON_ERROR, this, VCM::CString(), VCM::CString());
  return aFailed.GetCount() == 0;
}

void CComparePanel::ProcessTreeData()
{
  if (m_pLeft == nullptr || m_pRight == nullptr)
    return;
  HideDiffPane();
  m_pCompareWnd->ResetTrees();
  CDataManager manager;
  manager.CreateTrees(m_pLeft->GetData(), m_pRight->GetData(), m_pCompareWnd);
}

// ---- the headers

IData* CComparePanel::SideOf(int nId) const
{
  // Ids other than the two headers give null, which matters for EnterPressed as its event entry
  // accepts any id.
  return nId == ID_LEFT_HEADER ? m_pLeft : nId == ID_RIGHT_HEADER ? m_pRight : nullptr;
}

CCompareTreeHeader* CComparePanel::HeaderOf(int nId) const
{
  return nId == ID_LEFT_HEADER ? m_pLeftHeader : nId == ID_RIGHT_HEADER ? m_pRightHeader : nullptr;
}

void CComparePanel::EnterPressed(wxCommandEvent& event)
{
  IData* pSide = SideOf(event.GetId());
  CCompareTreeHeader* pHeader = HeaderOf(event.GetId());
  if (pSide != nullptr && pHeader != nullptr)
    pSide->SetHeaderString(VCM::CString(pHeader->m_headerText->GetValue()));
}

void CComparePanel::ButtonClick(wxCommandEvent& event)
{
  IData* pSide = SideOf(event.GetId());
  CCompareTreeHeader* pHeader = HeaderOf(event.GetId());
  if (pSide == nullptr || pHeader == nullptr || !pSide->OnBrowse(this))
    return;
  // The field has to take the side's new header before the fetch: FetchAndPair copies the fields
  // back into the sides, and the old text would undo the user's choice.
  pHeader->SetHeader(pSide->GetHeaderString());
  FetchAndPair(!VRO::COptionsConfig().GetCompareAutoLoad());
}

// ---- the tools

void CComparePanel::OnRefresh(wxCommandEvent&)
{
  // Force asks for both sides whatever the auto-load option says. It does not make a side fetch
  // again: OnRefresh decides that, and a clean CStreamData answers without asking the server.
  FetchAndPair(true);
}

void CComparePanel::OnUpdateCanRefresh(wxUpdateUIEvent& event)
{
  // This runs whenever the interface updates, so the tool follows the text as it is typed, without
  // waiting for Enter.
  CopyHeadersToSides();
  event.Enable(m_pLeft != nullptr && m_pRight != nullptr && m_pLeft->CanRefresh() && m_pRight->CanRefresh());
}

void CComparePanel::OnUpdateTrue(wxUpdateUIEvent& event)
{
  event.Enable(true);
}

void CComparePanel::OnOptions(wxCommandEvent&)
{
  COptions sheet(this);
  if (sheet.RunPropertySheet() == wxID_OK)
    FetchAndPair(!VRO::COptionsConfig().GetCompareAutoLoad());
}

void CComparePanel::OnUpdateSelection(wxUpdateUIEvent& event)
{
  IData* pSide = SideOf(event.GetId());
  event.Enable(pSide != nullptr && pSide->CanBrowse());
}

void CComparePanel::OnShowDiff(wxCommandEvent& event)
{
  m_bShowDiff = event.IsChecked();
  m_config.Write(KEY_SHOW_DIFF, m_bShowDiff);
  OnItemSelected(m_pCompareWnd->GetSelectedData());
}

void CComparePanel::OnShowFolders(wxCommandEvent& event)
{
  CWaitState wait;
  m_bShowFolders = event.IsChecked();
  m_config.Write(KEY_SHOW_FOLDERS, m_bShowFolders);
  // Flat mode is set before the pairing because ProcessTreeData fills the trees anew, from the
  // lists in hand and without a fetch.
  m_pCompareWnd->SetFlatMode(!m_bShowFolders);
  ProcessTreeData();
}

void CComparePanel::OnShowMatchingFiles(wxCommandEvent& event)
{
  CWaitState wait;
  VRO::COptionsConfig options;
  const int nOptions = options.GetCompareListOptions();
  // Only this bit changes: options of 6 become 7 when checked, and 7 becomes 6 again when
  // unchecked.
  options.SetCompareListOptions(event.IsChecked() ? nOptions | SHOW_MATCHING_BIT : nOptions & ~SHOW_MATCHING_BIT);
  ProcessTreeData();
}

// ---- the diff pane

void CComparePanel::HideDiffPane()
{
  if (m_pSplitter->IsSplit())
    m_pSplitter->Unsplit(m_pDiff);
}

void CComparePanel::OnItemSelected(CCompareTreeData* pData)
{
  if (m_bShowDiff && pData != nullptr && !pData->m_folder && pData->m_type == CCompareTreeData::typeChanged)
  {
    // An open pane is filled again without a new split, which keeps the sash where the user put
    // it.
    if (!m_pSplitter->IsSplit())
      m_pSplitter->SplitHorizontally(m_pCompareWnd, m_pDiff);
    // The split comes first: PopulateDiffWnd closes the pane itself when the files cannot be
    // shown.
    PopulateDiffWnd();
  }
  else
    HideDiffPane();
}

} // namespace VWC
} // namespace KOLVEX
