/*
 * Holds the shared part of a changeset window's behaviour and leaves the rest to virtual methods
 * of a derived variant. Initialise sets up the temporary directory before the variant starts. The
 * toolbar is then built from the variant's Can... answers, and a selected item is turned into a
 * diff or editor pane, or the blank pane. The action, the changeset record and the lazily made
 * panes are the state these methods share. Window-making methods need m_pDlg to be set first,
 * while lookups through factory, connection and view treat a null at any step as "not available".
 */
#include "VWXChangesetDlgData.h"

#include "KVXBaseException.h"
#include "VRMConnectionProxy.h"
#include "VRMIConnectionProxyBase.h"
#include "VROIssueHistoryEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VWXApplication.h"
#include "VWXChangeItemNode.h"
#include "VWXChangesetDlg.h"
#include "VWXChangesetDlgCommands.h"
#include "VWXChangesetDlgFunctor.h"
#include "VWXChangesetDlgToolWord.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXDiff.h"
#include "VWXEditor.h"
#include "VWXFrame.h"
#include "VWXImageFactory.h"
#include "VWXReposNodeFactory.h"

#include <memory>

#include <wx/log.h>
#include <wx/splitter.h>
#include <wx/toolbar.h>

namespace KOLVEX {
namespace VWX {

namespace {

// The bit of GetReposFlags that HasIssueTracking tests; flags of 0x3 have it set, flags of 0x1 do
// not.
const unsigned int REPOS_FLAG_ISSUES = 0x2;
using namespace ChangesetDlgCommands;


// Indexed directly by the action's value, so the order must follow the enumeration: 2 gives
// "Submit", 8 gives "Shelve and revert". A new action needs its entry here and a new upper bound
// in GetActionPrefix.
const wchar_t* const ACTION_PREFIXES[] = {L"View",   L"Amend", L"Submit", L"Resolve",          L"View",
                                          L"Review", L"View",  L"Shelve", L"Shelve and revert"};

// Lets callers pass image numbers as plain integers. The cast checks no range, so the number must
// be one the image enumeration knows.
ETBImageId Image(int nImage)
{
  return static_cast<ETBImageId>(nImage);
}

// Null when there is no application object, so each caller tests the result and does without
// toolbar images or state.
CFrame* Frame()
{
  return wxTheApp != nullptr ? wxGetApp().GetFrame() : nullptr;
}

// Adds nothing without a main frame, since the frame is what builds the tool. A null pszLabel
// gives a tool without a word beside it.
void AddTool(wxToolBar* pToolbar, int nCommand, int nImage, const wchar_t* pszTip, const wchar_t* pszHelp,
             const wchar_t* pszLabel)
{
  CFrame* pFrame = Frame();
  if (pFrame == nullptr)
    return;
  // Read before AddTBTool, because afterwards the tool may be found whether or not it was there
  // before. A repeated call for the same command thus adds no second label.
  const bool bExisting = pToolbar->FindById(nCommand) != nullptr;
  pFrame->AddTBTool(pToolbar, nCommand, pFrame->GetToolbarStatus() == 0, Image(nImage), pszTip, pszHelp);
  if (pszLabel != nullptr && !bExisting)
    pToolbar->AddControl(new CChangesetDlgToolWord(pToolbar, nCommand, pszLabel), L"");
}

// The view tools show which view is chosen: they are check tools.
void AddViewTool(wxToolBar* pToolbar, int nCommand, int nImage, const wchar_t* pszTip, const wchar_t* pszHelp)
{
  // The bitmaps come from the frame, so there is no tool without one; a command already on the bar
  // is left as it is.
  CFrame* pFrame = Frame();
  if (pFrame == nullptr || pToolbar->FindById(nCommand) != nullptr)
    return;
  // Status 0 selects the small images and everything else the big ones, matching the 16 and 24
  // pixel sizes that CreateToolbar sets.
  const bool bSmall = pFrame->GetToolbarStatus() == 0;
  const wxBitmap tNormal = bSmall ? pFrame->GetToolbarBitmap(Image(nImage)) : pFrame->GetBigToolbarBitmap(Image(nImage));
  const wxBitmap tDisabled =
    bSmall ? pFrame->GetToolbarDisabledBitmap(Image(nImage)) : pFrame->GetBigToolbarDisabledBitmap(Image(nImage));
  pToolbar->AddCheckTool(nCommand, wxEmptyString, tNormal, tDisabled, pszTip, pszHelp);
}

} // namespace

// The range test guards the table lookup: 8 still yields a text, while -1 or 9 yields an empty
// string.
VCM::CString CChangesetDlgData::GetActionPrefix(TChangesetDlgAction nAction)
{
  if (nAction < 0 || nAction > CHANGESET_DLG_SHELVE_AND_REVERT)
    return VCM::CString();
  return ACTION_PREFIXES[nAction];
}

bool CChangesetDlgData::IsNewChangesetAction(TChangesetDlgAction nAction)
{
  return nAction == CHANGESET_DLG_SUBMIT || nAction == CHANGESET_DLG_SHELVE ||
         nAction == CHANGESET_DLG_SHELVE_AND_REVERT;
}

// Amending changes an existing changeset, so it is not a new-changeset action, yet it needs a
// description just as those do.
bool CChangesetDlgData::NeedsDescription(TChangesetDlgAction nAction)
{
  return nAction == CHANGESET_DLG_AMEND || IsNewChangesetAction(nAction);
}

// The pane pointers start null and are filled on demand; m_pDlg stays null until the window sets
// it, which is why several methods test it.
CChangesetDlgData::CChangesetDlgData(const TChangesetDlgAction& nAction, const VRO::TChange& change)
  : m_pDlg(nullptr), m_eAction(nAction), m_tChange(change), m_pSaveFunctor(nullptr), m_pEditor(nullptr),
    m_pDiff(nullptr), m_pNullWnd(nullptr)
{
}

// The functor is owned here. It is deleted without running unless RunSaveFunctorOnceGone was
// called and there is an application to post it to.
CChangesetDlgData::~CChangesetDlgData()
{
  if (!m_bSaveFunctorDue || m_pSaveFunctor == nullptr || wxTheApp == nullptr)
  {
    delete m_pSaveFunctor;
    return;
  }
  // Posted to the application, which outlives this window: the window's
  // frame is going, and what it was sent goes with it.
  std::shared_ptr<CChangesetDlgFunctor> pFunctor(m_pSaveFunctor);
  // The lambda holds the functor through a shared pointer and does not capture this, because the
  // object is gone when it runs. The functor is deleted with the last copy of the lambda.
  wxTheApp->CallAfter([pFunctor] {
    try
    {
      pFunctor->Implement();
    }
    catch (const EBaseException& e)
    {
      // Caught here because no caller is left to handle it. The message goes through "%s" so that
      // a percent sign in it is not read as a format.
      wxLogError(L"%s", e.GetErrorMessage().wc_str());
    }
  });
}

void CChangesetDlgData::Initialise()
{
  // Without an application the parent path is empty. DoInitialise runs even when no directory name
  // could be generated, so a variant can't take the directory for granted.
  const VCM::CString strParent = wxTheApp != nullptr ? wxGetApp().GetTempDirPath() : VCM::CString();
  if (m_oTempDir.GenerateTempDir(strParent, L"Changeset"))
    m_oTempDir.EnsureExists(false, 0777);
  DoInitialise();
}

void CChangesetDlgData::Finalise()
{
  // The directory is removed before the variant's own end, so DoFinalise must not rely on files in
  // it.
  m_oTempDir.RemoveDir();
  DoFinalise();
}

void CChangesetDlgData::SetSaveFunctor(CChangesetDlgFunctor* pFunctor)
{
  // Setting the functor already held must do nothing; otherwise the delete below would leave a
  // dangling pointer as the new functor.
  if (pFunctor == m_pSaveFunctor)
    return;
  delete m_pSaveFunctor;
  m_pSaveFunctor = pFunctor;
}

// On false strOut is left untouched. With an empty description, a submit answers false, while a
// view answers true and hands out the empty text.
bool CChangesetDlgData::GetDescription(VCM::CString& strOut)
{
  if (NeedsDescription(m_eAction) && m_tChange.pszDescription.IsEmpty())
    return false;
  strOut = m_tChange.pszDescription;
  return true;
}

bool CChangesetDlgData::IsLargeToolbar() const
{
  CFrame* pFrame = Frame();
  return pFrame != nullptr && pFrame->GetToolbarStatus() == 1;
}

// Made at most once and then reused. The splitter is its parent, so wxWidgets destroys it with the
// window and it is not deleted here.
void CChangesetDlgData::EnsureDiffWndExists()
{
  if (m_pDiff != nullptr || m_pDlg == nullptr)
    return;
  m_pDiff = new CDiff(m_pDlg->m_pSplitter, IsLargeToolbar());
  // The pane has no caption of its own to say which item it compares.
  m_pDiff->ShowTitle(true);
  // Takes the size of the pane now at the bottom, then stays hidden until it is put in that pane's
  // place.
  if (m_pDlg->m_pBottomWnd != nullptr)
    m_pDiff->SetSize(m_pDlg->m_pBottomWnd->GetSize());
  m_pDiff->Hide();
}

void CChangesetDlgData::EnsureEditorExists()
{
  if (m_pEditor != nullptr || m_pDlg == nullptr)
    return;
  m_pEditor = new CEditor(m_pDlg->m_pSplitter, m_pDlg->GetOwnerPerspective(), wxTAB_TRAVERSAL | wxBORDER_NONE,
                          IsLargeToolbar());
}

// Needs m_pDlg. Each call makes a new window and replaces the remembered one, which
// CreateWindowFromChangeItem returns when it has nothing to show.
wxWindow* CChangesetDlgData::ConstructNullWnd()
{
  m_pNullWnd = new wxWindow(m_pDlg->m_pSplitter, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE,
                            wxPanelNameStr);
  // The accelerator sends CMD_CLOSE as a command event, which travels up from this pane to its
  // parent windows.
  wxAcceleratorEntry tEscape(wxACCEL_NORMAL, WXK_ESCAPE, CMD_CLOSE);
  m_pNullWnd->SetAcceleratorTable(wxAcceleratorTable(1, &tEscape));
  m_pNullWnd->SetBackgroundColour(*wxWHITE);
  m_pNullWnd->SetMinSize(wxSize(0, 0));
  return m_pNullWnd;
}

bool CChangesetDlgData::HasIssueTracking() const
{
  CReposNodeFactory* pFactory = GetReposFactory();
  VRO::CReposViewProxy* pView = pFactory != nullptr ? pFactory->GetReposView() : nullptr;
  return pView != nullptr && (pView->GetReposFlags() & REPOS_FLAG_ISSUES) != 0;
}

CChangesetLinkedTasksNodePtr CChangesetDlgData::LinkedTasksNodeFor(uint32_t nNumber) const
{
  CReposNodeFactory* pFactory = GetReposFactory();
  CConnectionNodeFactory* pConnections = pFactory != nullptr ? pFactory->GetConnectionFactory() : nullptr;
  VRM::IConnectionProxyBase* pConnection = pConnections != nullptr ? pConnections->GetConnection() : nullptr;
  // A connection can be found only through the factory, so once this test is passed pFactory is
  // known to be set for the call below.
  if (nNumber == 0 || pConnection == nullptr || !pConnection->IsServerVersionAtLeast(2009, 2, true))
    return CChangesetLinkedTasksNodePtr();
  return pFactory->GetChangesetLinkedTasksNode(nNumber);
}

bool CChangesetDlgData::GetIssueHistories(VCM::CArray<VRO::TIssueHistory>& aOut) const
{
  if ((m_eAction == CHANGESET_DLG_VIEW || m_eAction == CHANGESET_DLG_RESOLVE) && m_tChange.nServerRefNo != 0)
    AppendIssueHistories(
      aOut,
      [](VRO::CIssueHistoryEnum& history, uint32_t nNumber, VRO::TIssueHistory& entry) {
        // Captures nothing, so that it converts to the plain function pointer AppendIssueHistories
        // takes. Another variant can pass a different starting query and share the loop.
        return history.GetFirstChangeIssue(nNumber, entry);
      },
      m_tChange.nServerRefNo);
  return aOut.GetCount() != 0;
}

void CChangesetDlgData::AppendIssueHistories(VCM::CArray<VRO::TIssueHistory>& aOut,
                                             bool (*fnFirst)(VRO::CIssueHistoryEnum&, uint32_t, VRO::TIssueHistory&),
                                             uint32_t nNumber) const
{
  if (!HasIssueTracking())
    return;
  // HasIssueTracking has already found the factory and its view, so neither is tested again here.
  VRW::TObjectInvokeRef<VRO::CReposView> view = GetReposFactory()->GetReposView()->GetReposViewOnline();
  // An offline view gives an empty reference, so the one IsOk test below covers both a missing
  // view and a missing history.
  VRW::TObjectInvokeRef<VRO::CIssueHistoryEnum> history =
    view.IsOk() ? view->GetIssueHistoryEnum() : VRW::TObjectInvokeRef<VRO::CIssueHistoryEnum>();
  if (!history.IsOk())
    return;
  VRO::TIssueHistory entry;
  // The same entry is refilled at each step, first by fnFirst and then by GetNext; if fnFirst
  // finds nothing, aOut stays unchanged.
  for (bool bMore = fnFirst(*history.GetObject(), nNumber, entry); bMore; bMore = history->GetNext(entry))
    aOut.Add(entry);
  history->Release();
}

void CChangesetDlgData::AddToolbarTool(wxToolBar* pToolbar, int nCommand, int nImage, const wchar_t* pszTip,
                                       const wchar_t* pszHelp, const wchar_t* pszLabel)
{
  AddTool(pToolbar, nCommand, nImage, pszTip, pszHelp, pszLabel);
}

void CChangesetDlgData::AddSaveTBButton(wxToolBar* pToolbar)
{
  AddTool(pToolbar, CMD_SAVE, 19, L"Save (Ctrl+S)", L"Save the changeset details", L"Save");
}

wxToolBar* CChangesetDlgData::CreateToolbar()
{
  CFrame* pFrame = Frame();
  const int nState = pFrame != nullptr ? pFrame->GetToolbarStatus() : 0;
  wxToolBar* pToolbar =
    new wxToolBar(m_pDlg, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTB_HORIZONTAL | wxTB_FLAT | wxBORDER_NONE);
  pToolbar->SetToolBitmapSize(nState != 0 ? wxSize(24, 24) : wxSize(16, 16));
  // Asks HasSaveTool and not CanSave, since a variant may want the tool present while saving is
  // not possible at the moment.
  if (HasSaveTool())
  {
    AddSaveTBButton(pToolbar);
    pToolbar->AddSeparator();
  }
  // When the variant has put up its own tools, the whole block is skipped, but the view and issue
  // tools below are still added.
  if (!AddReviewTools(pToolbar, nState))
  {
    if (CanSubmit())
    {
      AddTool(pToolbar, CMD_SUBMIT, 27, L"Submit (Ctrl+B)", L"Submit the changes to the server", L"Submit");
      pToolbar->AddSeparator();
    }
    if (CanShelve())
    {
      AddTool(pToolbar, CMD_SHELVE, 60, L"Shelve (Ctrl+H)", L"Shelve the changes to the server", L"Shelve");
      pToolbar->AddSeparator();
    }
    if (CanAddItems())
    {
      AddTool(pToolbar, CMD_ADD_ITEMS, 53, L"Add items", L"Move items from another changeset to this changeset",
              nullptr);
      pToolbar->AddSeparator();
    }
    if (CanCheckConsistency())
    {
      AddTool(pToolbar, CMD_CHECK_CONSISTENCY, 48, L"Check Consistency", L"Check for edited/missing files", nullptr);
      pToolbar->AddSeparator();
    }
  }
  AddViewTool(pToolbar, CMD_VIEW_DETAILS, 31, L"Details View", L"Changeset Details View");
  AddViewTool(pToolbar, CMD_VIEW_ITEMS, 32, L"Items View", L"Changeset Items View");
  AddViewTool(pToolbar, CMD_VIEW_CONTENTS, 30, L"Contents View", L"Changeset Contents View");
  if (HasIssueTracking())
  {
    pToolbar->AddSeparator();
    AddTool(pToolbar, CMD_VIEW_ISSUES, 42, L"View Issues", L"View and Edit Issues", nullptr);
  }
  // wxToolBar lays out its tools in Realize, so it comes after the last tool is added.
  pToolbar->Realize();
  return pToolbar;
}

bool CChangesetDlgData::GetMergedFromIntegrations(VDB::CChangeIntegrations& out)
{
  // out is filled before the test, so it may hold integrations even when the answer is false;
  // callers must go by the result.
  out = m_tChange.oMergedFrom;
  return !out.IsEmpty() && !m_tChange.bDirtyChangeIntegs;
}

bool CChangesetDlgData::GetMergedToIntegrations(VDB::CChangeIntegrations& out)
{
  CReposNodeFactory* pFactory = m_eAction == CHANGESET_DLG_VIEW ? GetReposFactory() : nullptr;
  if (pFactory == nullptr)
    return false;
  CConnectionNodeFactory* pConnections = pFactory->GetConnectionFactory();
  VRM::IConnectionProxyBase* pConnection = pConnections != nullptr ? pConnections->GetConnection() : nullptr;
  // A connection that is neither up nor set to connect by itself ends here, before the online view
  // is asked for.
  if (pConnection == nullptr || !(pConnection->IsConnected() || pConnection->ShouldAutoConnect()))
    return false;
  VRO::CReposViewProxy* pView = pFactory->GetReposView();
  VRW::TObjectInvokeRef<VRO::CReposView> view =
    pView != nullptr ? pView->GetReposViewOnline() : VRW::TObjectInvokeRef<VRO::CReposView>();
  if (!view.IsOk())
    return false;
  // A true result counts as failure here, so the answer is false whatever out holds by then.
  if (view->GetChangeLinkIntegs(m_tChange.nServerRefNo, out))
    return false;
  return !out.IsEmpty();
}

// A new changeset has a fixed title, such as "Shelve and revert changeset" for action 8. For the
// others FormatTitle receives the verb, such as "View", and completes it in place.
VCM::CString CChangesetDlgData::GetTitle() const
{
  VCM::CString strTitle = GetActionPrefix(m_eAction);
  if (IsNewChangesetAction(m_eAction))
  {
    VCM::CString strNew;
    strNew.DoFormatUnicode(L"%s changeset", strTitle.wc_str());
    return strNew;
  }
  FormatTitle(strTitle);
  return strTitle;
}

// Falls back to the blank pane whenever no item window can be made, and turns an EBaseException
// into a message so that selecting a bad item doesn't break the window. Other exception types pass
// through.
wxWindow* CChangesetDlgData::CreateWindowFromChangeItem(const VRO::TChangeItem& item)
{
  try
  {
    unsigned short nOptions = 0;
    if (!GetFileOptions(nOptions))
      return m_pNullWnd;
    switch (item.nType)
    {
      case VRO::TChangeItem::TYPE_ADD: return CreateWindowFromAddChangeItem(item, nOptions);
      case VRO::TChangeItem::TYPE_EDIT: return CreateWindowFromEditChangeItem(item, nOptions);
      case VRO::TChangeItem::TYPE_DELETE: return CreateWindowFromDeleteChangeItem(item, nOptions);
      case VRO::TChangeItem::TYPE_ADD_FOLDER:
      // Folder items have no file contents to show, so they get the blank pane without a message;
      // an unknown type breaks out to the error below.
      case VRO::TChangeItem::TYPE_DELETE_FOLDER: return m_pNullWnd;
      default: break;
    }
    if (VRM::IConnectionProxyBase* pProxy = GetConnectionProxy())
      pProxy->DoDisplayErrorMsg(L"Unsupported change item type %d", static_cast<int>(item.nType));
  }
  catch (const EBaseException& e)
  {
    if (VRM::IConnectionProxyBase* pProxy = GetConnectionProxy())
      pProxy->DoDisplayErrorMsg(L"Failed to display change item - %s", e.GetErrorMessage().wc_str());
  }
  return m_pNullWnd;
}

void CChangesetDlgData::Save(const VCM::CString& strDescription)
{
  // An unedited description is not stored again. After a failed store the edited mark remains, so
  // the next Save tries once more.
  if (m_pDlg == nullptr || !m_pDlg->IsDescriptionDirty())
    return;
  if (SaveDescription(strDescription))
    m_pDlg->SetDescriptionDirty(false);
}

bool CChangesetDlgData::ProcessEvent(wxWindow* pBottomWnd, wxEvent& event)
{
  // Must come first: the editor and diff pointers are null until made, and a null pBottomWnd would
  // otherwise match them and be dereferenced.
  if (pBottomWnd == nullptr)
    return false;
  if (pBottomWnd == m_pEditor || pBottomWnd == m_pDiff)
    return pBottomWnd->GetEventHandler()->ProcessEvent(event);
  return false;
}

bool CChangesetDlgData::GetBottomAccEntries(wxWindow* pBottomWnd, VCM::CArray<wxAcceleratorEntry>& aEntries)
{
  // Only the diff pane supplies accelerators here; for the editor or the blank pane aEntries is
  // left untouched.
  if (pBottomWnd == nullptr || pBottomWnd != m_pDiff)
    return false;
  aEntries = m_pDiff->GetAcceleratorEntries();
  return true;
}

VCM::CString CChangesetDlgData::GetDisplayClient() const
{
  return m_tChange.pszClientName;
}

VCM::CString CChangesetDlgData::GetDisplayDate() const
{
  return m_tChange.oTimestamp.Format(wxDateTime::Local);
}

VCM::CString CChangesetDlgData::GetDisplayStatus() const
{
  // Only the view action reads as "submitted"; every other action, amending included, reads as
  // "new" unless a variant overrides this.
  return m_eAction == CHANGESET_DLG_VIEW ? L"submitted" : L"new";
}

CNodePtr CChangesetDlgData::ValidateChildNode(CNodePtr& node) const
{
  // The action is judged before the node: for these four no child qualifies, whatever its type.
  switch (m_eAction)
  {
    case CHANGESET_DLG_RESOLVE:
    case CHANGESET_DLG_VIEW_SUBMITTED:
    case CHANGESET_DLG_REVIEW:
    case CHANGESET_DLG_VIEW_SHELVED: return CNodePtr();
    default: break;
  }
  switch (node.GetType())
  {
    case NODE_TYPE_CURRENT_CHANGESET_FILE_ITEM:
    case NODE_TYPE_CURRENT_CHANGESET_DEL_FILE_ITEM: return node;
    case NODE_TYPE_CHANGESET_ITEM:
    case NODE_TYPE_INTEG_CHANGESET_ITEM:
    {
      // The downcast relies on the two node types of this case being change item nodes. Folder
      // items are turned away, as they have no file to open.
      const CChangeItemNode* pItem = static_cast<const CChangeItemNode*>(static_cast<CNode*>(node));
      return pItem != nullptr && pItem->GetChangeItem().IsFileType() ? node : CNodePtr();
    }
    default: return CNodePtr();
  }
}

// Names the sides by position only; a variant can override this where left and right have a
// clearer meaning.
void CChangesetDlgData::GetMenuAcceptTexts(VCM::CString& strLeft, VCM::CString& strRight)
{
  strLeft = L"Accept Left File";
  strRight = L"Accept Right File";
}

} // namespace VWX
} // namespace KOLVEX
