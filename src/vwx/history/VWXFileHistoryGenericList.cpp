/*
 * Shows the revisions of a file and fills the dialog's front page for the one selected. A
 * selection event, or the first SetFocus, leads to DoRevSelectChanged, which blanks the pages and
 * then handles the row by its type: submitted revisions are read through the repository view, the
 * workspace's own through its database. For a diff both sides are fetched into temporary files and
 * handed to the dialog. m_astrShown names the pair on show, which is deleted when another replaces
 * it, when the view is cleared or when the list is destroyed.
 */
#include "VWXFileHistoryGenericList.h"

#include "VRMConnectionProxyBase.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROStreamEnum.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspace.h"
#include "VWXApplication.h"
#include "VWXFileHistoryDlg.h"
#include "VWXFileHistoryRevNode.h"
#include "VWXFrameBase.h"
#include "VWXMainFrame.h"
#include "VWXMappingNodeFactory.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamFileHistoryNode.h"
#include "VWXStreamNodeFactory.h"
#include "VWXWSFileHistoryNode.h"
#include "VWXWSFileHistorySubmittedRevNode.h"

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>

namespace KOLVEX {
namespace VWX {

namespace {

const long LIST_STYLE = wxLC_REPORT | wxBORDER_SIMPLE;

// A node reaches its repository through the factory that made it, either a stream's or a
// mapping's. A null node or another kind of factory gives null, so users of m_pReposView have to
// expect that.
VRO::CReposViewProxy* ReposViewOf(CNode* pNode)
{
  CNodeFactory* pOwner = pNode != nullptr ? pNode->GetNodeFactory() : nullptr;
  CReposNodeFactory* pRepos = nullptr;
  if (CStreamNodeFactory* pStream = dynamic_cast<CStreamNodeFactory*>(pOwner))
    pRepos = pStream->GetReposFactory();
  else if (CMappingNodeFactory* pMapping = dynamic_cast<CMappingNodeFactory*>(pOwner))
    pRepos = pMapping->GetReposFactory();
  return pRepos != nullptr ? pRepos->GetReposView() : nullptr;
}

VRW::CWorkspacePtr WorkspaceOf(CNodePtr row)
{
  CMappingNodeFactory* pMapping = dynamic_cast<CMappingNodeFactory*>(row->GetNodeFactory());
  return pMapping != nullptr ? pMapping->GetWorkspace() : VRW::CWorkspacePtr();
}

bool IsOwnRow(TNodeType nType)
{
  return nType == NODE_TYPE_WS_FILE_HISTORY_SUBMITTED_REV || nType == NODE_TYPE_WS_FILE_HISTORY_LOCAL_REV;
}

// Tells rows that stand for a revision from any other rows in the list, which SelectFirstRevision
// passes over.
bool IsRevisionRow(TNodeType nType)
{
  return nType == NODE_TYPE_FILE_HISTORY_REV || nType == NODE_TYPE_WS_FILE_HISTORY_SUBMITTED_REV ||
         nType == NODE_TYPE_WS_FILE_HISTORY_LOCAL_REV;
}

// Empty when there is no application or it reports its error marker, so callers need to test for
// empty alone.
VCM::CString TempDir()
{
  CApplication* pApp = CApplication::GetInstance();
  const VCM::CString strTemp = pApp != nullptr ? pApp->GetTempDirPath() : VCM::CString();
  return strTemp == CApplicationBase::TEMP_DIR_ERROR ? VCM::CString() : strTemp;
}

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(CFileHistoryGenericList, CListView)
  EVT_LIST_ITEM_SELECTED(wxID_ANY, CFileHistoryGenericList::OnRevSelectChanged)
wxEND_EVENT_TABLE()
// clang-format on

CFileHistoryGenericList::CFileHistoryGenericList(wxWindow* pParent, CFileHistoryDlg* pDlg, CNodePtr node)
  : CListView(pParent, pDlg->GetRowsPerspective(), WND_TYPE_LIST_VIEW, wxID_ANY, LIST_STYLE, 0),
    m_pDlg(pDlg),
    m_pReposView(ReposViewOf(node.operator->())),
    m_bFocused(false)
{
  Initialise();
  if (CFrameBase* pFrame = GetMainFrameBase())
    SetImageList(pFrame->GetImageList(), wxIMAGE_LIST_SMALL);
  IWndDetail::SetNode(CNodePtr(node));
}

CFileHistoryGenericList::~CFileHistoryGenericList()
{
  DeleteFiles(m_astrShown);
}

void CFileHistoryGenericList::SetOptions(unsigned int nOptions)
{
  CNodePtr shown = GetNode();
  // The type test is what makes each static_cast valid. A node of any other type has no display
  // options and is left without a refresh.
  if (shown.GetType() == NODE_TYPE_STREAM_FILE_HISTORY)
    static_cast<CStreamFileHistoryNode*>(static_cast<CNode*>(shown))->SetDisplayOptions(nOptions);
  else if (shown.GetType() == NODE_TYPE_WS_FILE_HISTORY)
    static_cast<CWSFileHistoryNode*>(static_cast<CNode*>(shown))->SetDisplayOptions(nOptions);
  else
    return;
  shown->Refresh(0, true, false);
}

void CFileHistoryGenericList::OnRevSelectChanged(wxListEvent& /*event*/)
{
  DoRevSelectChanged();
}

void CFileHistoryGenericList::DoRevSelectChanged()
{
  // Everything is blanked first, so each early return below leaves no text or integrations of the
  // row selected before.
  m_pDlg->SetDescription(VCM::CString());
  m_pDlg->DisableLists();
  VCM::CArray<CNodePtr> aSelected;
  GetSelectedNodes(aSelected);
  if (aSelected.GetCount() != 1)
  {
    ClearDiffs();
    return;
  }
  m_pDlg->EnableLists();
  CNodePtr row = aSelected[0];
  if (IsOwnRow(row.GetType()))
  {
    // A local revision leaves the Description page blank, and both kinds of own row leave the
    // Integrations page empty, as neither has a branch for it here.
    if (m_pDlg->ShowDescription() && row.GetType() == NODE_TYPE_WS_FILE_HISTORY_SUBMITTED_REV)
      m_pDlg->SetDescription(
        static_cast<const CWSFileHistorySubmittedRevNode*>(static_cast<CNode*>(row))->GetChange().Description);
    else if (m_pDlg->ShowDiffs())
      ShowOwnDiffs(row);
    return;
  }
  if (row.GetType() != NODE_TYPE_FILE_HISTORY_REV)
  {
    ClearDiffs();
    return;
  }
  const CFileHistoryRevNode* pRev = static_cast<const CFileHistoryRevNode*>(static_cast<CNode*>(row));
  // At most one of these holds, since one page is in front. The others are filled when the user
  // turns to them, which spares needless fetches.
  if (m_pDlg->ShowDescription())
    m_pDlg->SetDescription(pRev->GetRecord().strDescription);
  else if (m_pDlg->ShowIntegrations())
    ShowIntegrations(row);
  else if (m_pDlg->ShowDiffs())
    ShowDiffs(row);
}

void CFileHistoryGenericList::ShowIntegrations(CNodePtr row)
{
  VRW::TObjectInvokeRef<VRO::CReposView> view =
    m_pReposView != nullptr ? m_pReposView->GetReposViewOnline() : VRW::TObjectInvokeRef<VRO::CReposView>();
  if (!view.IsOk())
  {
    if (m_pReposView != nullptr && m_pReposView->GetProxy() != nullptr)
      m_pReposView->GetProxy()->DoDisplayErrorMsg(L"Failed to connect to server");
    return;
  }
  const VCM::TIntegrations& integrations =
    static_cast<const CFileHistoryRevNode*>(static_cast<CNode*>(row))->GetRecord().tIntegrations;
  // Tested before the streams are enumerated: a revision without integrations leaves an empty list
  // and reports no error.
  if (integrations.aIntegrations.GetCount() == 0)
    return;
  VRO::CStreamEnum* pStreams = view->GetStreamEnum();
  if (pStreams == nullptr)
  {
    m_pReposView->GetProxy()->DoDisplayErrorMsg(L"Failed to enumerate streams");
    return;
  }
  VCM::CArray<VCM::TDisplayIntegration> aDisplay;
  if (!view->GetDisplayableIntegs(integrations, aDisplay))
  {
    m_pReposView->GetProxy()->DoDisplayErrorMsg(L"Failed to get displayable integrations");
    return;
  }
  // EnableLists has already deleted the rows; this sets the insert position back to 0 to match.
  m_pDlg->ResetIntegrations();
  for (int i = 0; i < aDisplay.GetCount(); ++i)
  {
    const VCM::TDisplayIntegration& entry = aDisplay[i];
    const VCM::CString strPath =
      entry.tPath.GetSegmentCount() > 0 ? entry.tPath.GeneratePath() : VCM::CString(L"<unknown>");
    m_pDlg->AddIntegrations(pStreams->GetPathFromID(entry.nStreamID, false), strPath, entry.strText);
  }
}

// Puts one side of a diff into a local file named by strLocal. The row must be a
// CFileHistoryRevNode and, for a revision other than 0, m_pReposView must not be null; ShowDiffs
// sees to both. For revision 0 the type is left untouched.
bool CFileHistoryGenericList::FetchRevision(CNodePtr row, unsigned int nRevision, VCM::CString& strLocal,
                                            VDB::TMIMERecord& type)
{
  const VCM::CString strTemp = TempDir();
  if (strTemp.empty())
    return false;
  if (nRevision == 0)
  {
    // What there was before the file's first revision: nothing.
    const wxString strEmpty = wxFileName::CreateTempFileName(wxString(strTemp) + L"/kvx-");
    // CreateTempFileName creates the file, empty, and returns an empty name on failure, so the
    // name alone tells success.
    strLocal = strEmpty;
    return !strEmpty.empty();
  }
  const CFileHistoryRevNode* pRev = static_cast<const CFileHistoryRevNode*>(static_cast<CNode*>(row));
  VRW::TObjectInvokeRef<VRO::CReposView> view = m_pReposView->GetReposViewOnline();
  return view.IsOk() && view->GetFileRevisionFile(pRev->GetRecord().nStreamID, pRev->GetFileID(), nRevision,
                                                  pRev->GetPath(), strLocal, strTemp, type, false);
}

void CFileHistoryGenericList::ShowDiffs(CNodePtr row)
{
  VRW::TObjectInvokeRef<VRO::CReposView> view =
    m_pReposView != nullptr ? m_pReposView->GetReposViewOnline() : VRW::TObjectInvokeRef<VRO::CReposView>();
  if (!view.IsOk())
  {
    ClearDiffs();
    return;
  }
  const CFileHistoryRevNode* pRev = static_cast<const CFileHistoryRevNode*>(static_cast<CNode*>(row));
  const unsigned int nRevision = pRev->GetRecord().nRevision;
  VCM::CArray<VCM::CString> astrFetched;
  VCM::CString strEarlier;
  VCM::CString strSelected;
  VDB::TMIMERecord typeEarlier;
  VDB::TMIMERecord typeSelected;
  // Revision 5 is compared with 4, and revision 1 with 0, the empty file. The selected side is
  // fetched only if this one succeeded, as a diff needs both.
  const bool bEarlier = FetchRevision(row, nRevision > 1 ? nRevision - 1 : 0, strEarlier, typeEarlier);
  if (bEarlier)
    astrFetched.Add(strEarlier);
  const bool bSelected = bEarlier && FetchRevision(row, nRevision, strSelected, typeSelected);
  if (bSelected)
    astrFetched.Add(strSelected);
  if (!bSelected)
  {
    DeleteFiles(astrFetched);
    ClearDiffs();
    m_pReposView->GetProxy()->DoDisplayErrorMsg(L"Failed to get Revision %d", static_cast<int>(nRevision));
    return;
  }
  // Revision 1's earlier side is empty: it takes the selected one's type.
  if (nRevision <= 1)
    typeEarlier = typeSelected;
  m_pDlg->PopulateDiffs(m_pReposView->GetProxy(), nullptr, strEarlier, nullptr, strSelected, typeEarlier, typeSelected);
  // The diff view has read both: the pair it showed before can go.
  DeleteFiles(m_astrShown);
  // DeleteFiles has emptied the old list; from here the new pair belongs to m_astrShown and must
  // stay out of other clean-ups.
  m_astrShown = astrFetched;
}

// The counterpart of FetchRevision for the workspace's own revisions, made from its database
// without asking the server view. The temporary file comes first: left empty it serves as revision
// 0, otherwise GenerateFileRevision writes into it.
bool CFileHistoryGenericList::FetchOwnRevision(CNodePtr row, unsigned int nRevision, VCM::CString& strLocal,
                                               VDB::TMIMERecord& type)
{
  const VCM::CString strTemp = TempDir();
  VRW::CWorkspacePtr workspace = WorkspaceOf(row);
  if (strTemp.empty() || !workspace.IsOk())
    return false;
  const wxString strFile = wxFileName::CreateTempFileName(wxString(strTemp) + L"/kvx-");
  strLocal = strFile;
  if (strFile.empty() || nRevision == 0)
    return !strFile.empty();
  const CWSFileHistoryBaseRevNode* pRow = static_cast<const CWSFileHistoryBaseRevNode*>(static_cast<CNode*>(row));
  VDB::TFileRevRecord revision = pRow->GetRevision();
  // The row already holds the record of its own revision; the database is asked just for the
  // earlier one, under the same file ID.
  if (revision.Revision != nRevision && !workspace->GetDB()->GetOwnRevision(revision.FileID, nRevision, revision))
    return false;
  VCM::CString strType;
  revision.Properties.GetString(VRW::CWSDatabase::PROPERTY_MIME_TYPE, strType);
  type = workspace->GetDB()->GetMIMERecordFromType(strType);
  return workspace->GenerateFileRevision(revision, pRow->GetPath(), VCM::CFilePath(strFile));
}

void CFileHistoryGenericList::ShowOwnDiffs(CNodePtr row)
{
  const unsigned int nRevision =
    static_cast<const CWSFileHistoryBaseRevNode*>(static_cast<CNode*>(row))->GetRevision().Revision;
  VCM::CArray<VCM::CString> astrFetched;
  VCM::CString strEarlier;
  VCM::CString strSelected;
  VDB::TMIMERecord typeEarlier;
  VDB::TMIMERecord typeSelected;
  const bool bEarlier = FetchOwnRevision(row, nRevision > 1 ? nRevision - 1 : 0, strEarlier, typeEarlier);
  // Tests the name, not the result: the temporary file exists before its content is generated, so
  // a failed fetch can leave one to delete.
  if (!strEarlier.empty())
    astrFetched.Add(strEarlier);
  const bool bSelected = bEarlier && FetchOwnRevision(row, nRevision, strSelected, typeSelected);
  if (!strSelected.empty())
    astrFetched.Add(strSelected);
  if (!bSelected)
  {
    DeleteFiles(astrFetched);
    ClearDiffs();
    return;
  }
  if (nRevision <= 1)
    typeEarlier = typeSelected;
  // The workspace needs no test here: both fetches succeeded, and FetchOwnRevision fails without a
  // valid one.
  VRM::IConnectionProxyBase* pProxy = WorkspaceOf(row)->GetConnection();
  m_pDlg->PopulateDiffs(pProxy, nullptr, strEarlier, nullptr, strSelected, typeEarlier, typeSelected);
  DeleteFiles(m_astrShown);
  m_astrShown = astrFetched;
}

// Blanks the diff view by comparing an empty file with itself. Nothing happens while another page
// is in front, without a repository view or when no temporary file can be made; the pair on show
// then keeps its files.
void CFileHistoryGenericList::ClearDiffs()
{
  if (!m_pDlg->ShowDiffs() || m_pReposView == nullptr)
    return;
  const VCM::CString strTemp = TempDir();
  const wxString strEmpty = strTemp.empty() ? wxString() : wxFileName::CreateTempFileName(wxString(strTemp) + L"/kvx-");
  if (strEmpty.empty())
    return;
  VCM::CArray<VCM::CString> astrEmpty;
  astrEmpty.Add(VCM::CString(strEmpty));
  const VDB::TMIMERecord type;
  m_pDlg->PopulateDiffs(m_pReposView->GetProxy(), nullptr, astrEmpty[0], nullptr, astrEmpty[0], type, type);
  DeleteFiles(astrEmpty);
  DeleteFiles(m_astrShown);
}

// Removes the files, then the folders made for them, and empties the array. With /tmp/k as the
// temporary folder, /tmp/k/a.txt loses just the file, while /tmp/k/r7/a.txt loses r7 too, provided
// it is empty by then, as wxRmdir requires. The slash in the prefix keeps /tmp/kx out. If the
// temporary folder is unknown, no folder is removed.
void CFileHistoryGenericList::DeleteFiles(VCM::CArray<VCM::CString>& astrFiles)
{
  const wxString strTemp = TempDir();
  for (int n = 0; n < astrFiles.GetCount(); ++n)
  {
    const wxFileName file(astrFiles[n]);
    if (file.FileExists())
      ::wxRemoveFile(file.GetFullPath());
    // A fetched copy has a folder of its own under the temporary folder.
    const wxString strFolder = file.GetPath();
    if (!strTemp.empty() && strFolder != strTemp && strFolder.StartsWith(strTemp + L"/"))
      ::wxRmdir(strFolder);
  }
  astrFiles.RemoveAll(true);
}

void CFileHistoryGenericList::SelectFirstRevision()
{
  const long nCount = GetItemCount();
  // A selection already there is kept, so focusing the list does not move the user to another
  // revision.
  if (nCount == 0 || GetSelectedItemCount() > 0)
    return;
  for (long n = 0; n < nCount; ++n)
  {
    if (!IsRevisionRow(GetItemNode(n).GetType()))
      continue;
    SetItemState(n, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    EnsureVisible(n);
    return;
  }
}

void CFileHistoryGenericList::SetFocus()
{
  // Filling is put off until the list first gets the focus; later calls just pass the focus on.
  if (!m_bFocused)
  {
    PopulateIfNecessary(true);
    SelectFirstRevision();
    // Called directly because SelectFirstRevision may change nothing, when the list is empty or
    // already has a selection, and then no event would update the pages.
    DoRevSelectChanged();
    m_bFocused = true;
  }
  CListView::SetFocus();
}

} // namespace VWX
} // namespace KOLVEX
