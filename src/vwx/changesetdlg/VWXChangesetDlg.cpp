/*
 * Shows one changeset inside a perspective: two panes on top, one of them the item list, and below
 * them a window for the selected item. What depends on the kind of changeset is left to the
 * CChangesetDlgData object, which the window owns and deletes. Commands with a handler here are
 * checked and passed to that object; the others in the range go through it to the bottom window. A
 * selection runs through OnSingleItemSelected, CreateWindowFromNode and ShowInBottomPane. The
 * chosen view and both sash positions are kept in m_oConfig, and the null window must exist before
 * the first ChangeView.
 */
#include "VWXChangesetDlg.h"

#include "KVXBaseException.h"
#include "VDBDatabaseError.h"
#include "VRMIConnectionProxyBase.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspace.h"
#include "VWXApplication.h"
#include "VWXChangeItemNode.h"
#include "VWXChangesetDlgCommands.h"
#include "VWXChangesetDlgData.h"
#include "VWXChangesetDlgDescriptionCtrl.h"
#include "VWXChangesetDlgTopPane.h"
#include "VWXFilterCtrl.h"
#include "VWXEditor.h"
#include "VWXFrame.h"
#include "VWXListView.h"
#include "VWXPerspective.h"

#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/toolbar.h>
#include <wx/utils.h>
#include <wx/weakref.h>

namespace KOLVEX {
namespace VWX {

namespace {

using namespace ChangesetDlgCommands;

// Lies between CMD_FIRST and CMD_LAST, so its entries in the event table have to stand before the
// range entries.
const int CMD_VIEW_ORIGINAL_CHANGE = 20332;
const int CMD_FIRST = 20000;
const int CMD_LAST = 20393;

const wchar_t KEY_VIEW[] = L"view";
const wchar_t KEY_CONTENTS_SASH[] = L"contents sash pos";
const wchar_t KEY_ITEMS_SASH[] = L"items sash pos";
const long DEFAULT_VIEW = 3;
// Sash positions count from the top edge for the contents and from the left edge for the items.
const long DEFAULT_CONTENTS_SASH = 300;
const long DEFAULT_ITEMS_SASH = 400;
const int MIN_MAIN_PANE = 20;
const int FILTER_MARGIN = 10;
const long MESSAGE_STYLE = wxOK | wxICON_EXCLAMATION;

const wchar_t NO_DESCRIPTION[] = L"You must specify a description";

void ShowMessage(const wchar_t* pszText)
{
  wxGetApp().DisplayMessage(pszText, MESSAGE_STYLE, nullptr, VCM::CString(), VCM::CString());
}

} // namespace

wxIMPLEMENT_ABSTRACT_CLASS(CChangesetDlg, wxPanel);

bool CChangesetDlg::IsBlankDescription(const VCM::CString& strText)
{
  // True when no character lies outside the set, which includes the empty string: " \t\n" is
  // blank, " a" is not. Whitespace beyond these six characters, such as a no-break space, counts
  // as text.
  return strText.find_first_not_of(L" \t\r\n\f\v") == wxString::npos;
}

// The table is searched from the top and a handler that does not skip the event ends the search.
// The single commands therefore come before the two ranges; below them, a range would take 20332
// and its like to OnCommand or OnUpdateUI first. A new command with its own handler belongs above
// the ranges too.
wxBEGIN_EVENT_TABLE(CChangesetDlg, wxPanel)
  EVT_MENU(CMD_SAVE, CChangesetDlg::OnSave)
  EVT_MENU(CMD_SUBMIT, CChangesetDlg::OnSubmit)
  EVT_MENU(CMD_SHELVE, CChangesetDlg::OnShelve)
  EVT_MENU(CMD_ADD_ITEMS, CChangesetDlg::OnAddItems)
  EVT_MENU(CMD_CHECK_CONSISTENCY, CChangesetDlg::OnCheckConsistency)
  EVT_MENU(CMD_VIEW_DETAILS, CChangesetDlg::OnViewDetails)
  EVT_MENU(CMD_VIEW_ITEMS, CChangesetDlg::OnViewItems)
  EVT_MENU(CMD_VIEW_CONTENTS, CChangesetDlg::OnViewContents)
  EVT_MENU(CMD_VIEW_ORIGINAL_CHANGE, CChangesetDlg::OnViewOriginalChange)
  EVT_MENU(CMD_CLOSE, CChangesetDlg::OnClose)
  EVT_MENU(CMD_VIEW_ISSUES, CChangesetDlg::OnViewIssues)
  EVT_UPDATE_UI(CMD_VIEW_ISSUES, CChangesetDlg::OnUpdateViewIssues)
  EVT_UPDATE_UI(CMD_SAVE, CChangesetDlg::OnUpdateSave)
  EVT_UPDATE_UI(CMD_SUBMIT, CChangesetDlg::OnUpdateSubmit)
  EVT_UPDATE_UI(CMD_SHELVE, CChangesetDlg::OnUpdateShelve)
  EVT_UPDATE_UI(CMD_ADD_ITEMS, CChangesetDlg::OnUpdateAddItems)
  EVT_UPDATE_UI(CMD_CHECK_CONSISTENCY, CChangesetDlg::OnUpdateCheckConsistency)
  EVT_UPDATE_UI(CMD_VIEW_DETAILS, CChangesetDlg::OnUpdateTrue)
  EVT_UPDATE_UI(CMD_VIEW_ITEMS, CChangesetDlg::OnUpdateTrue)
  EVT_UPDATE_UI(CMD_VIEW_CONTENTS, CChangesetDlg::OnUpdateTrue)
  EVT_UPDATE_UI(CMD_VIEW_ORIGINAL_CHANGE, CChangesetDlg::OnUpdateViewOriginalChange)
  EVT_MENU_RANGE(CMD_FIRST, CMD_LAST, CChangesetDlg::OnCommand)
  EVT_BUTTON(wxID_ANY, CChangesetDlg::OnCommand)
  EVT_UPDATE_UI_RANGE(CMD_FIRST, CMD_LAST, CChangesetDlg::OnUpdateUI)
  EVT_SIZE(CChangesetDlg::OnSize)
  EVT_CLOSE(CChangesetDlg::OnCloseWindow)
  EVT_IDLE(CChangesetDlg::OnIdle)
wxEND_EVENT_TABLE()

CChangesetDlg::CChangesetDlg(wxWindow*, CPerspectivePtr perspective, CChangesetDlgData* pData)
  : IWndDetail(perspective, WND_TYPE_CHANGESET, false), m_pSplitter(nullptr), m_pBottomWnd(nullptr),
    m_pData(pData), m_eView(static_cast<TView>(0)), m_pTopPane(nullptr), m_pToolbar(nullptr),
    m_pFilterCtrl(nullptr), m_oConfig(L"Changeset", 0, 0), m_bInDataEvent(false), m_bLayoutPending(false)
{
  // Made at the size of the window it goes into: panes split at their
  // stored sashes in a panel of the toolkit's stand-in size would get less
  // than nothing, which GTK warns of.
  wxWindow* pParent = perspective.GetContainingWnd();
  const wxSize tStart = pParent != nullptr ? pParent->GetClientSize() : wxDefaultSize;
  Create(pParent, wxID_ANY, wxDefaultPosition, tStart.x > 0 && tStart.y > 0 ? tStart : wxDefaultSize,
         wxTAB_TRAVERSAL | wxBORDER_NONE, wxPanelNameStr);
  // Stays hidden while the panes are built; ShowDlg shows it.
  Hide();
  // Set before Initialise runs, so the data object already knows its window there.
  m_pData->m_pDlg = this;
  GuardConstruction([this] {
    m_pData->Initialise();
    return true;
  });
  m_strTitle = m_pData->GetTitle();
  m_oConfig.Initialise(this, CDlgConfig::eSizeLarge);
  SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_MENUBAR));

  m_pToolbar = m_pData->CreateToolbar();
  if (m_pToolbar != nullptr)
  {
    // A child of the toolbar but not one of its tools, so the toolbar does not place it. It stays
    // hidden until OnIdle has worked out a position, which the pending flag asks for.
    m_pFilterCtrl = new CFilterCtrl(m_pToolbar, perspective);
    m_pFilterCtrl->SetSize(m_pFilterCtrl->GetBestSize());
    m_pFilterCtrl->Hide();
    m_bLayoutPending = true;
  }

  m_pSplitter = new wxSplitterWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                     wxSP_3D | wxSP_LIVE_UPDATE | wxCLIP_CHILDREN | wxTAB_TRAVERSAL, L"splitter");
  m_pSplitter->SetSize(GetPosition().x, GetPosition().y, GetSize().x, GetSize().y);
  m_pSplitter->SetMinimumPaneSize(MIN_MAIN_PANE);
  m_pTopPane = new CChangesetDlgTopPane(this, m_pSplitter, m_pData->EnableChecks());
  // ChangeView below shows or hides the null window without a test for null, and ShowInBottomPane
  // compares with m_pBottomWnd, so both have to be set by now.
  SetBottomPaneWnd(m_pData->ConstructNullWnd());
  // Both splitters start with a single pane; ChangeView splits them as the stored view needs.
  m_pSplitter->Initialize(m_pTopPane);
  m_pTopPane->Initialize(m_pTopPane->GetLHS());

  wxBoxSizer* pSizer = new wxBoxSizer(wxVERTICAL);
  if (m_pToolbar != nullptr)
    pSizer->Add(m_pToolbar, 0, wxEXPAND | wxBOTTOM, 5);
  pSizer->Add(m_pSplitter, 1, wxEXPAND, 0);
  SetSizer(pSizer);

  // Needs the configuration, both splitters and the null window set up above. The number read may
  // be any value, as ChangeView turns one it does not know into the contents view.
  ChangeView(static_cast<TView>(m_oConfig.Read(KEY_VIEW, DEFAULT_VIEW)));
  m_pTopPane->Initialise();
  if (m_pData->SetFocusDescription())
  {
    if (CChangesetDlgDescriptionCtrl* pCtrl = m_pTopPane->GetDescriptionCtrl())
      pCtrl->SetFocus();
  }
  // Comes after the top pane's Initialise, because the filter can only take a node the items view
  // already has.
  OnItemsShown();
  SetSizeHints(200, 200);
}

// Points the filter at the node the items view shows. Nothing happens without an items view,
// without a toolbar (and so without a filter), or while the view has no node.
void CChangesetDlg::OnItemsShown()
{
  CListView* pItems = m_pTopPane->GetItemsView();
  if (pItems != nullptr && m_pFilterCtrl != nullptr && static_cast<CNode*>(pItems->GetNode()) != nullptr)
    m_pFilterCtrl->SetCurrentNode(pItems->GetNode());
}

CChangesetDlg::~CChangesetDlg()
{
  // The node and the top pane let go before the data object is finalised and deleted. The child
  // windows themselves outlive this body, as the base class destroys them later, when m_pData is
  // already gone.
  m_oSelectedNode = CNodePtr();
  if (m_pTopPane != nullptr)
    m_pTopPane->PrepareForDestroy();
  m_pData->Finalise();
  delete m_pData;
  m_pData = nullptr;
}

// Builds the title from the action's prefix. A new changeset has no name to show; a shelved one
// with nID 42 gives "<prefix> changeset 'shelveset/42'"; others are looked up in the workspace
// database. With no workspace or no database the prefix stands alone.
VCM::CString CChangesetDlg::GetChangesetDlgTitle(TChangesetDlgAction nAction, const VRO::TChange& change,
                                                 VRW::CWorkspacePtr workspace)
{
  const VCM::CString strPrefix = CChangesetDlgData::GetActionPrefix(nAction);
  VCM::CString strTitle;
  if (CChangesetDlgData::IsNewChangesetAction(nAction))
    strTitle.DoFormatUnicode(L"%s changeset", strPrefix.wc_str());
  else if (nAction == CHANGESET_DLG_VIEW_SHELVED)
    strTitle.DoFormatUnicode(L"%s changeset 'shelveset/%d'", strPrefix.wc_str(), static_cast<int>(change.nID));
  else if (workspace.IsOk() && workspace.GetDB() != nullptr)
  {
    // A changeset the local table does not hold (a pending one) is named
    // by its own ID.
    const VCM::CString strName = workspace.GetDB()->GetChangeIDDisplayName(change.pszID);
    strTitle.DoFormatUnicode(L"%s changeset '%s'", strPrefix.wc_str(),
                             (strName.IsEmpty() ? change.pszID.ToString() : strName).wc_str());
  }
  else
    strTitle = strPrefix;
  return strTitle;
}

void CChangesetDlg::ReportConstructionFault(const EBaseException& e)
{
  VRM::IConnectionProxyBase* pProxy = m_pData != nullptr ? m_pData->GetConnectionProxy() : nullptr;
  // The text goes in as an argument, not as the format, so a percent sign in it is printed as it
  // is.
  if (pProxy != nullptr)
    pProxy->DoDisplayErrorMsg(L"%s", e.GetErrorMessage().wc_str());
}

void CChangesetDlg::SetSaveFunctor(CChangesetDlgFunctor* pFunctor)
{
  m_pData->SetSaveFunctor(pFunctor);
}

bool CChangesetDlg::GetDescription(VCM::CString& strOut)
{
  return m_pTopPane != nullptr && m_pTopPane->GetDescription(strOut);
}

bool CChangesetDlg::IsDescriptionDirty() const
{
  return m_pTopPane != nullptr && m_pTopPane->IsDescriptionDirty();
}

void CChangesetDlg::SetDescriptionDirty(bool bDirty)
{
  if (m_pTopPane != nullptr)
    m_pTopPane->SetDescriptionDirty(bDirty);
}

// A refused save keeps the edited mark, so the next close asks again.
bool CChangesetDlg::SaveDescription()
{
  VCM::CString strDescription;
  if (!GetDescription(strDescription) || IsBlankDescription(strDescription))
  {
    ShowMessage(L"Unable to update change. Failed to get new desctiption text.");
    return false;
  }
  try
  {
    const bool bSaved = m_pData->SaveDescription(strDescription);
    // The mark is cleared only after the data object reported success.
    if (bSaved)
      SetDescriptionDirty(false);
    return bSaved;
  }
  catch (const VDB::EDatabaseError& e)
  {
    if (VRM::IConnectionProxyBase* pProxy = GetConnectionProxy())
      pProxy->DoDisplayErrorMsg(L"Handled exception whilst saving (%s)", e.GetErrorMessage().wc_str());
  }
  return false;
}

// Decides whether the window may close. The data object can refuse only when bCanVeto is set, but
// an edited description is asked about in both cases. Yes returns the outcome of the save, so a
// failed save gives false; No clears the mark, so a later call for the same close does not ask
// again.
bool CChangesetDlg::DoClose(bool bCanVeto)
{
  if (bCanVeto && m_pData->VetoClose())
    return false;
  if (!IsDescriptionDirty())
    return true;
  const int nAnswer = wxGetApp().DisplayMessage(L"Do you want to save the description?", wxYES_NO | wxICON_QUESTION,
                                                nullptr, L"Close Changeset Dialog",
                                                L"MsgChangesetDlgCloseSaveDescription");
  if (nAnswer == wxID_YES)
    return SaveDescription();
  SetDescriptionDirty(false);
  return true;
}

bool CChangesetDlg::CanSave()
{
  return m_pData->CanSave();
}

// Submit and Shelve send the checked items: none while they are being
// read.
bool CChangesetDlg::CanSubmit()
{
  return m_pData->CanSubmit() && !IsListingItems();
}

bool CChangesetDlg::CanShelve()
{
  return m_pData->CanShelve() && !IsListingItems();
}

bool CChangesetDlg::IsListingItems() const
{
  return m_pTopPane != nullptr && m_pTopPane->IsListingItems();
}

bool CChangesetDlg::CanAddItems()
{
  return m_pData->CanAddItems();
}

bool CChangesetDlg::CanCheckConsistency()
{
  return m_pData->CanCheckConsistency();
}

bool CChangesetDlg::CanEditDescription()
{
  return m_pData->CanEditDescription();
}

void CChangesetDlg::ResolveItem(const VRO::TChangeItem& item)
{
  m_pData->ResolveItem(item);
}

// Reports 0 for every item and leaves the caller's flag untouched.
int CChangesetDlg::GetItemConflictType(const VRO::TChangeItem&, bool&) const
{
  return 0;
}

void CChangesetDlg::ViewOriginalChange()
{
  // Acts on a pending item alone. The menu command does not come through here:
  // OnViewOriginalChange passes it straight to the data object.
  if (m_oSelectedNode.GetType() != NODE_TYPE_PENDING_CHANGESET_ITEM)
    return;
  const VRO::TChangeItem* pItem = CChangeItemNode::FindChangeItem(m_oSelectedNode);
  if (pItem != nullptr)
    m_pData->ViewOriginalChange(*pItem);
}

// Returns null for a node that is not a changeset item, and the caller then shows the null window.
wxWindow* CChangesetDlg::CreateWindowFromNode(CNodePtr node)
{
  switch (node.GetType())
  {
    case NODE_TYPE_CHANGESET_ITEM:
    case NODE_TYPE_CURRENT_CHANGESET_FILE_ITEM:
    case NODE_TYPE_CURRENT_CHANGESET_DEL_FILE_ITEM:
    case NODE_TYPE_CURRENT_CHANGESET_FOLDER_ITEM:
    case NODE_TYPE_CURRENT_CHANGESET_DEL_FOLDER_ITEM:
    case NODE_TYPE_INTEG_CHANGESET_ITEM:
    case NODE_TYPE_PENDING_CHANGESET_ITEM:
    case NODE_TYPE_REVIEW_CHANGESET_ITEM:
    case NODE_TYPE_SHELVE_CHANGESET_ITEM:
    case NODE_TYPE_CLOBBER_CHANGESET_ITEM: break;
    default: return nullptr;
  }
  // This cast is not checked at run time. The case list above is what makes it valid, so a type
  // added there must belong to nodes of class CChangeItemNode.
  const CChangeItemNode* pItem = static_cast<const CChangeItemNode*>(static_cast<CNode*>(node));
  return pItem != nullptr ? m_pData->CreateWindowFromChangeItem(pItem->GetChangeItem()) : nullptr;
}

// Records which window is at the bottom and rebuilds the accelerators for it; it neither shows nor
// moves anything. Null stands for the null window.
void CChangesetDlg::SetBottomPaneWnd(wxWindow* pWnd)
{
  if (pWnd == nullptr)
    pWnd = m_pData->GetNullWnd();
  m_pBottomWnd = pWnd;
  VCM::CArray<wxAcceleratorEntry> aEntries;
  // On false, whatever was put into the array is discarded.
  if (!m_pData->GetBottomAccEntries(pWnd, aEntries))
    aEntries = VCM::CArray<wxAcceleratorEntry>();
  std::vector<wxAcceleratorEntry> aTable;
  for (int i = 0; i < aEntries.GetCount(); ++i)
    aTable.push_back(aEntries[i]);
  // A new table replaces the old one whole, so the window's own two keys are added each time: 3
  // entries from the data object make a table of 5. They come last, after the bottom window's
  // entries.
  aTable.emplace_back(wxACCEL_CTRL, static_cast<int>('S'), CMD_SAVE);
  aTable.emplace_back(wxACCEL_CTRL, static_cast<int>('B'), CMD_SUBMIT);
  SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(aTable.size()), aTable.data()));
  m_aAccelEntries = aTable;
}

// Puts the window where the bottom window was; only the caller's
// bookkeeping follows.
void CChangesetDlg::ShowInBottomPane(wxWindow* pWnd)
{
  // The new window must not be null when it differs from the current one, as it is used untested;
  // OnSingleItemSelected puts the null window in for that reason. If it is the same window, only
  // the accelerators are rebuilt.
  if (pWnd != m_pBottomWnd && m_pBottomWnd != nullptr)
  {
    m_pBottomWnd->Hide();
    pWnd->Show();
    pWnd->Enable();
    // Replaces the pane only if the splitter really holds the recorded bottom window. In a view
    // without a bottom pane there is nothing to replace.
    if (m_pSplitter->IsSplit() && m_pSplitter->GetWindow2() == m_pBottomWnd)
      m_pSplitter->ReplaceWindow(m_pBottomWnd, pWnd);
  }
  SetBottomPaneWnd(pWnd);
}

// An item's window may ask the server for the file, and the wait turns
// the event loop: the window closed meanwhile is gone when the call ends.
void CChangesetDlg::OnSingleItemSelected(CNodePtr node, bool bForce)
{
  // bForce is for ChangeTopPane, which shows the same node again after a change of view; without
  // it the equal node would end the call here.
  if (m_pData == nullptr || (!bForce && node == m_oSelectedNode))
    return;
  m_oSelectedNode = node;
  wxWeakRef<CChangesetDlg> tSelf(this);
  {
    // Keeps the user from acting on other windows during the wait. The block ends the disabling
    // before the repaint below.
    wxWindowDisabler tDisabler;
    // In the other views the node is just remembered, and ChangeTopPane shows it once the contents
    // view is chosen.
    if (m_eView == eViewContents)
    {
      wxWindow* pWnd = CreateWindowFromNode(node);
      // Tested before any member is used again, since the members went with the window.
      if (!tSelf)
        return;
      ShowInBottomPane(pWnd != nullptr ? pWnd : m_pData->GetNullWnd());
    }
  }
  wxPanel::Refresh();
}

// Empties the bottom pane and forgets the node. As no node is remembered, selecting the same item
// afterwards counts as a change and shows it again.
void CChangesetDlg::OnItemsSelected()
{
  if (m_pData == nullptr)
    return;
  {
    wxWindowDisabler tDisabler;
    m_oSelectedNode = CNodePtr();
    if (m_pBottomWnd != m_pData->GetNullWnd())
      ShowInBottomPane(m_pData->GetNullWnd());
  }
  wxPanel::Refresh();
}

// Opens or closes the lower half. A new split starts with the null window, which ChangeTopPane may
// then swap for the selected item's window; a splitter that is already split is left alone.
void CChangesetDlg::ChangeBottomPane(TView nView)
{
  wxWindow* pNull = m_pData->GetNullWnd();
  if (nView != eViewDetails && nView != eViewItems)
  {
    if (!m_pSplitter->IsSplit())
    {
      pNull->Show();
      m_pSplitter->SplitHorizontally(m_pTopPane, pNull,
                                     static_cast<int>(m_oConfig.Read(KEY_CONTENTS_SASH, DEFAULT_CONTENTS_SASH)));
    }
    return;
  }
  if (m_pSplitter->IsSplit())
  {
    // Read before Unsplit, because an unsplit splitter has no sash position to store.
    m_oConfig.Write(KEY_CONTENTS_SASH, static_cast<long>(m_pSplitter->GetSashPosition()));
    m_pSplitter->Unsplit(m_pBottomWnd);
  }
  pNull->Hide();
}

// True when the selected item was shown again.
bool CChangesetDlg::ChangeTopPane(TView nView)
{
  wxWindow* pItems = m_pTopPane->GetRHS();
  if (nView != eViewDetails)
  {
    if (!m_pTopPane->IsSplit() && pItems != nullptr)
    {
      pItems->Show();
      m_pTopPane->SplitVertically(m_pTopPane->GetLHS(), pItems,
                                  static_cast<int>(m_oConfig.Read(KEY_ITEMS_SASH, DEFAULT_ITEMS_SASH)));
    }
    // Set before the selection is repeated, because OnSingleItemSelected creates the item's window
    // only if m_eView is the contents view.
    m_eView = nView;
    if (nView == eViewContents && static_cast<CNode*>(m_oSelectedNode) != nullptr)
    {
      OnSingleItemSelected(m_oSelectedNode, true);
      return true;
    }
    return false;
  }
  if (m_pTopPane->IsSplit())
  {
    m_oConfig.Write(KEY_ITEMS_SASH, static_cast<long>(m_pTopPane->GetSashPosition()));
    m_pTopPane->Unsplit(pItems);
  }
  else if (pItems != nullptr)
    pItems->Hide();
  m_eView = eViewDetails;
  return false;
}

// Switches between three layouts: details shows the left top pane, items both top panes, and
// contents adds the bottom pane. A number outside these counts as contents. A call for the current
// view does nothing.
void CChangesetDlg::ChangeView(TView nView)
{
  if (nView == m_eView)
    return;
  if (nView != eViewDetails && nView != eViewItems && nView != eViewContents)
    nView = eViewContents;
  if (m_pToolbar != nullptr)
  {
    // Set for all three tools, so the toolbar is right even if the change did not come from a
    // click on it.
    m_pToolbar->ToggleTool(CMD_VIEW_DETAILS, nView == eViewDetails);
    m_pToolbar->ToggleTool(CMD_VIEW_ITEMS, nView == eViewItems);
    m_pToolbar->ToggleTool(CMD_VIEW_CONTENTS, nView == eViewContents);
  }
  ChangeBottomPane(nView);
  // When no item was shown again, the null window is recorded as the bottom one. The next split
  // starts with that same window, and only if the two agree can ShowInBottomPane replace it.
  if (!ChangeTopPane(nView))
    SetBottomPaneWnd(m_pData->GetNullWnd());
  // Stores the view really taken, so an unknown number is gone from the configuration after one
  // run.
  m_oConfig.Write(KEY_VIEW, static_cast<long>(m_eView));
}

void CChangesetDlg::InitialiseFocus()
{
  if (m_pTopPane != nullptr)
    m_pTopPane->InitialiseFocus();
  if (m_pSplitter == nullptr)
    return;
  // The default 0 means no position was stored, and the sash stays where it is.
  const long nSash = m_oConfig.Read(KEY_CONTENTS_SASH, 0L);
  if (nSash > 0 && m_pSplitter->IsSplit())
    m_pSplitter->SetSashPosition(static_cast<int>(nSash));
}

// Stores the sashes of the splitters now split. A closed one was already stored when it was
// unsplit.
void CChangesetDlg::SaveWindowPositions()
{
  if (m_pSplitter != nullptr && m_pSplitter->IsSplit())
    m_oConfig.Write(KEY_CONTENTS_SASH, static_cast<long>(m_pSplitter->GetSashPosition()));
  if (m_pTopPane != nullptr && m_pTopPane->IsSplit())
    m_oConfig.Write(KEY_ITEMS_SASH, static_cast<long>(m_pTopPane->GetSashPosition()));
}

bool CChangesetDlg::PerspectiveClose()
{
  CPerspectivePtr perspective = GetOwnerPerspective();
  // Without an owning perspective there is nothing to close, and the answer is false.
  return perspective ? perspective->CloseWindow(this) : false;
}

VRM::IConnectionProxyBase* CChangesetDlg::GetConnectionProxy() const
{
  return m_pData->GetConnectionProxy();
}

void CChangesetDlg::ShowDlg()
{
  if (CFrame* pFrame = wxGetApp().GetFrame())
    pFrame->RunNonModalDialog(this);
  Show();
}

void CChangesetDlg::SetDescription(const wchar_t* pszText)
{
  if (m_pTopPane != nullptr)
    m_pTopPane->SetDescriptionText(pszText != nullptr ? pszText : L"");
}

void CChangesetDlg::OnNavigateAway(bool bFlag)
{
  // Leaving cannot be refused, so no veto is asked for and the result is ignored; the question
  // about an edited description still comes.
  DoClose(false);
  IWndDetail::OnNavigateAway(bFlag);
}

void CChangesetDlg::Populate()
{
  InitialiseFocus();
}

// ---- Events ---------------------------------------------------------------------------------

void CChangesetDlg::OnSave(wxCommandEvent&)
{
  if (!CanSave())
    return;
  VCM::CString strDescription;
  if (!GetDescription(strDescription) || IsBlankDescription(strDescription))
  {
    ShowMessage(NO_DESCRIPTION);
    return;
  }
  // The text goes to the data object's Save and not through SaveDescription, so the edited mark is
  // not changed here.
  m_pData->Save(strDescription);
}

// The editor below may hold unsaved edits of an added file, while Submit
// and Shelve send what is on disk: it offers the save first, and a save
// that fails stops the command. The diff window is read-only.
bool CChangesetDlg::SaveBottomEditor()
{
  CEditor* pEditor = dynamic_cast<CEditor*>(m_pBottomWnd);
  // A bottom window that is no editor has nothing to save, and the command goes on.
  return pEditor == nullptr || pEditor->OnPreSubmit();
}

// A blank description is not saved first: the submit itself says that
// one is needed.
void CChangesetDlg::OnSubmit(wxCommandEvent&)
{
  // Checked here as well as in the update handler, since Ctrl+B sends the same command. The editor
  // is only asked once the submit is allowed.
  if (!CanSubmit() || !SaveBottomEditor())
    return;
  VCM::CString strDescription;
  if (IsDescriptionDirty() && GetDescription(strDescription) && !IsBlankDescription(strDescription))
    SaveDescription();
  m_pData->Submit();
}

void CChangesetDlg::OnShelve(wxCommandEvent&)
{
  if (IsListingItems())
    return;
  VCM::CString strDescription;
  // Unlike Submit, a blank text ends the command here, before the editor offers its save.
  if (!GetDescription(strDescription) || IsBlankDescription(strDescription))
  {
    ShowMessage(NO_DESCRIPTION);
    return;
  }
  if (!SaveBottomEditor())
    return;
  if (IsDescriptionDirty())
    SaveDescription();
  RunReported([this, strDescription] { m_pData->Shelve(strDescription); });
}

void CChangesetDlg::OnAddItems(wxCommandEvent&)
{
  if (CanAddItems())
    RunReported([this] { m_pData->AddItems(); });
}

void CChangesetDlg::OnCheckConsistency(wxCommandEvent&)
{
  if (CanCheckConsistency())
    RunReported([this] { m_pData->CheckConsistency(); });
}

// A core fault ends the operation with its text through the connection's
// error display; the change proxy it held goes uncommitted with the stack,
// and the window stays open.
void CChangesetDlg::RunReported(const std::function<void()>& fnOperation)
{
  try
  {
    fnOperation();
  }
  catch (const EBaseException& e)
  {
    // Without a connection to show the error, the application's message box does.
    if (VRM::IConnectionProxyBase* pProxy = m_pData->GetConnectionProxy())
      pProxy->DoDisplayErrorMsg(L"%s", e.GetErrorMessage().wc_str());
    else
      ShowMessage(e.GetErrorMessage().wc_str());
  }
}

void CChangesetDlg::OnViewDetails(wxCommandEvent&)
{
  ChangeView(eViewDetails);
}

void CChangesetDlg::OnViewItems(wxCommandEvent&)
{
  ChangeView(eViewItems);
}

void CChangesetDlg::OnViewContents(wxCommandEvent&)
{
  ChangeView(eViewContents);
}

void CChangesetDlg::OnViewOriginalChange(wxCommandEvent&)
{
  m_pData->OnViewOriginalChange();
}

// Escape in the empty window: the close event asks as the close box does,
// and a close it allowed takes the window out of its perspective once the
// key's event has left it.
void CChangesetDlg::OnClose(wxCommandEvent&)
{
  if (Close(false))
    CallAfter([this] { PerspectiveClose(); });
}

void CChangesetDlg::OnViewIssues(wxCommandEvent&)
{
  m_pData->ViewIssues();
}

void CChangesetDlg::OnUpdateTrue(wxUpdateUIEvent& event)
{
  event.Enable(true);
}

// The tool shows that the repository tracks issues; only the windows
// whose data has issues to show enable it.
void CChangesetDlg::OnUpdateViewIssues(wxUpdateUIEvent& event)
{
  event.Enable(m_pData->CanViewIssues());
}

void CChangesetDlg::OnUpdateSave(wxUpdateUIEvent& event)
{
  event.Enable(CanSave());
}

void CChangesetDlg::OnUpdateSubmit(wxUpdateUIEvent& event)
{
  event.Enable(CanSubmit());
}

void CChangesetDlg::OnUpdateShelve(wxUpdateUIEvent& event)
{
  event.Enable(CanShelve());
}

void CChangesetDlg::OnUpdateAddItems(wxUpdateUIEvent& event)
{
  event.Enable(CanAddItems());
}

void CChangesetDlg::OnUpdateCheckConsistency(wxUpdateUIEvent& event)
{
  event.Enable(CanCheckConsistency());
}

void CChangesetDlg::OnUpdateViewOriginalChange(wxUpdateUIEvent& event)
{
  event.Enable(static_cast<CNode*>(m_oSelectedNode) != nullptr);
}

void CChangesetDlg::OnCommand(wxCommandEvent& event)
{
  // An event the bottom window does not handle can travel up through its parents and arrive here
  // again. The flag ends that second round, which would otherwise send it down without end.
  if (m_pBottomWnd == nullptr || m_bInDataEvent)
    return;
  m_bInDataEvent = true;
  m_pData->ProcessEvent(m_pBottomWnd, event);
  m_bInDataEvent = false;
}

void CChangesetDlg::OnUpdateUI(wxUpdateUIEvent& event)
{
  // The same guard as in OnCommand, but a returning event is also disabled: nobody below has
  // answered for that command.
  if (m_pBottomWnd == nullptr || m_bInDataEvent)
  {
    event.Enable(false);
    return;
  }
  m_bInDataEvent = true;
  const bool bHandled = m_pData->ProcessEvent(m_pBottomWnd, event);
  m_bInDataEvent = false;
  if (!bHandled)
    event.Enable(false);
}

void CChangesetDlg::OnSize(wxSizeEvent& event)
{
  // The filter is not moved here, because the toolbar may not have its new width yet; the next
  // idle event does it. Skip lets the normal size handling lay out the sizer.
  m_bLayoutPending = true;
  event.Skip();
}

void CChangesetDlg::OnCloseWindow(wxCloseEvent& event)
{
  // The window is not destroyed here, only asked and its positions stored while both splitters
  // exist. Taking it out of the perspective is up to the caller.
  if (DoClose(event.CanVeto()))
  {
    wxGetApp().EnableWindowsAfterYield(true);
    SaveWindowPositions();
  }
  else if (event.CanVeto())
    event.Veto();
}

// Puts the filter at the right end of the toolbar once after each size change, if it fits beside
// the tools.
void CChangesetDlg::OnIdle(wxIdleEvent& event)
{
  event.Skip();
  if (!m_bLayoutPending || m_pFilterCtrl == nullptr || m_pToolbar == nullptr)
    return;
  m_bLayoutPending = false;
  const wxSize tBar = m_pFilterCtrl->GetSize();
  // With a toolbar of 600 by 30 and a filter of 150 by 22, x is 600 - 150 - 10 = 440 and y is 8,
  // halved to 4. A filter taller than the bar starts at 0.
  const int x = m_pToolbar->GetSize().x - tBar.x - FILTER_MARGIN;
  int y = m_pToolbar->GetSize().y - tBar.y;
  if (y < 0)
    y = 0;
  else if (y > 1)
    y /= 2;
  const int nTools = static_cast<int>(m_pToolbar->GetToolsCount());
  // An estimate that gives every tool the same width. With 12 tools of 16 plus a margin of 4 it is
  // 240: x = 440 leaves room, while a bar 380 wide gives x = 220 and hides the filter.
  const int nToolsWidth = (m_pToolbar->GetToolBitmapSize().x + m_pToolbar->GetToolMargins().x) * nTools;
  if (x > nToolsWidth)
  {
    m_pFilterCtrl->Move(x, y);
    m_pFilterCtrl->Show();
  }
  else
    m_pFilterCtrl->Hide();
}

} // namespace VWX
} // namespace KOLVEX
