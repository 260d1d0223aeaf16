/*
 * Carries out the commands on one of a workspace file's own revisions, such as comparing, viewing,
 * saving, reverting and rolling back. OnTreeUpdateUI decides whether a menu id is enabled and
 * OnTreeCmd hands it to a virtual method, so a derived row can replace a single command. The
 * command methods defined here fetch the workspace anew through the node factory and do nothing
 * without one. Revert and Undo work in a fixed order of edit, commit and refresh; the first edit,
 * commit or write that fails is reported and ends the command.
 */
#include "VWXWSFileHistoryBaseRevNode.h"

#include "VCMTimestamp.h"
#include "VRWChangeEnum.h"
#include "VRWChangeProxy.h"
#include "VRWCheckinParams.h"
#include "VRWLockProxy.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspace.h"
#include "VWXApplication.h"
#include "VWXCommonMenu.h"
#include "VWXFileHistoryRevNode.h"
#include "VWXFloatingFrame.h"
#include "VWXFrameBase.h"
#include "VWXMainFrame.h"
#include "VWXMappingNodeFactory.h"
#include "VWXPendingChangesetNode.h"
#include "VWXPerspective.h"
#include "VWXSavePathAsker.h"
#include "VWXStreamFileRules.h"

#include <utility>
#include <wx/datetime.h>
#include <wx/filedlg.h>
#include <wx/menu.h>

namespace KOLVEX {
namespace VWX {

namespace {

// PopulateTreeMenu, OnTreeUpdateUI and OnTreeCmd share these ids. A command left out of
// OnTreeUpdateUI falls to its default there and is refused.
enum : unsigned int
{
  ID_SAVE_FILE_AS = 20105,
  ID_OPEN = 20126,
  ID_OPEN_WITH = 20129,
  ID_OPEN_DEFAULT_EDITOR = 20130,
  ID_REVERT_TO = 20169,
  ID_ROLLBACK = 20172,
  ID_COMPARE_LOCAL = 20181,
  ID_COMPARE_LOCAL_USING = 20182,
  ID_COMPARE_PREVIOUS = 20187,
  ID_COMPARE_PREVIOUS_USING = 20188,
  ID_ADVANCED = 20210,
  ID_SHOW_CHANGESET = 20268
};

// These positions have to keep step with the headers in CWSFileHistoryNode::GetListColHeader,
// where 0 is Changeset and 5 is File Type.
enum : int
{
  COL_CHANGESET = 0,
  COL_REV = 1,
  COL_USER = 2,
  COL_DATE = 3,
  COL_PATH = 4,
  COL_FILETYPE = 5
};

const unsigned int EDIT_ASK_SERVER_FIRST = 8;

// Without a main frame the message is dropped, so a caller cannot count on the user having seen
// it.
void ShowError(const wxString& strText)
{
  if (CFrameBase* pFrame = GetMainFrameBase())
    pFrame->DisplayErrorMsg(strText, false);
}

} // namespace

CWSFileHistoryBaseRevNode::CWSFileHistoryBaseRevNode(CMappingNodeFactory* pFactory, TNodeType nType,
                                                     const VDB::TFileRevRecord& revision, const VCM::CFilePath& path)
  : CNode(nType, pFactory, static_cast<EImageId>(19), static_cast<EImageId>(20), VCM::CString(), STYLE_TREE_LEAF),
    m_tRevision(revision),
    m_tPath(path)
{
}

// Leaves the caller's record without its properties; the other fields are copied.
CWSFileHistoryBaseRevNode::CWSFileHistoryBaseRevNode(CMappingNodeFactory* pFactory, TNodeType nType,
                                                     VDB::TFileRevRecord&& revision, const VCM::CFilePath& path)
  : CNode(nType, pFactory, static_cast<EImageId>(19), static_cast<EImageId>(20), VCM::CString(), STYLE_TREE_LEAF),
    m_tPath(path)
{
  // The record's copy would copy each property's bytes.
  VCM::CProperties properties;
  // The swap has to come before the assignment: the record is then copied with an empty property
  // list, and the properties are moved in afterwards.
  std::swap(properties, revision.Properties);
  m_tRevision = revision;
  m_tRevision.Properties = std::move(properties);
}

// Null when there is no factory or when it is of another kind, so callers test the result.
CMappingNodeFactory* CWSFileHistoryBaseRevNode::GetMappingFactory() const
{
  return dynamic_cast<CMappingNodeFactory*>(GetNodeFactory());
}

// Gives an empty pointer when the factory is missing; callers check IsOk before they use it.
VRW::CWorkspacePtr CWSFileHistoryBaseRevNode::GetWorkspace() const
{
  CMappingNodeFactory* pFactory = GetMappingFactory();
  return pFactory != nullptr ? pFactory->GetWorkspace() : VRW::CWorkspacePtr();
}

VCM::CString CWSFileHistoryBaseRevNode::GetListColTxt(int nColumn)
{
  switch (nColumn)
  {
  case COL_CHANGESET:
    return VCM::CString(L"Local");
  case COL_DATE:
    return VCM::CTimestamp(static_cast<int64_t>(m_tRevision.Time)).Format(wxDateTime::Local);
  case COL_PATH:
    return m_tRevision.Revision == 1 ? VCM::CString(m_tPath.GeneratePath()) : VCM::CString();
  case COL_FILETYPE:
  {
    VCM::CString strType;
    m_tRevision.Properties.GetString(VRW::CWSDatabase::PROPERTY_MIME_TYPE, strType);
    return strType;
  }
  // Rev and User have no case above, so both come out empty unless a derived row fills them.
  default:
    return VCM::CString();
  }
}

// Revision 1 gets image 14 and any other number, 0 included, gets 16. View passes the result on
// too, so an override changes the image used there as well.
EImageId CWSFileHistoryBaseRevNode::GetTreeImage(bool /*bState*/) const
{
  return static_cast<EImageId>(m_tRevision.Revision == 1 ? 14 : 16);
}

void CWSFileHistoryBaseRevNode::PopulateTreeMenu(CCommonMenu& menu)
{
  menu.AppendBitmap(ID_COMPARE_PREVIOUS, L"&Compare with Previous Revision",
                    L"Diff this revision with the previous revision", static_cast<ETBImageId>(72));
  menu.AppendBitmap(ID_COMPARE_LOCAL, L"&Compare with Local File",
                    L"Diff this revision with the local copy in the workspae", static_cast<ETBImageId>(72));
  menu.AppendSeparator();
  menu.AppendBitmap(ID_SHOW_CHANGESET, L"Show Chan&geset", L"View the changeset in which this revision was created",
                    static_cast<ETBImageId>(38));
  menu.AppendSeparator();
  menu.AppendBitmap(ID_REVERT_TO, L"Re&vert Back to Revision", L"Checkout the file and copy the selected revision",
                    static_cast<ETBImageId>(18));
  menu.AppendBitmap(ID_ROLLBACK, L"&Rollback Revision", L"Checkout the file and undo the selected revision",
                    static_cast<ETBImageId>(29));
  menu.AppendSeparator();
  menu.AppendBitmap(ID_SAVE_FILE_AS, L"Sa&ve File As", L"Save the selected revision to a file",
                    static_cast<ETBImageId>(19));
  menu.AppendSeparator();
  // The submenu is filled first and then hung on its item. The item owns the submenu and the menu
  // owns the item, so nothing is deleted here.
  wxMenu* pAdvanced = CFileHistoryRevNode::MakeAdvancedMenu();
  menu.AppendBitmap(pAdvanced, ID_COMPARE_PREVIOUS_USING, L"Compare with Previous Revision Using",
                    L"Diff with the previous revision using a selected diff application", static_cast<ETBImageId>(72));
  menu.AppendBitmap(pAdvanced, ID_COMPARE_LOCAL_USING, L"Compare with Local File Using",
                    L"Diff with the local revision using a selected diff application", static_cast<ETBImageId>(72));
  menu.Append(new wxMenuItem(&menu, ID_ADVANCED, L"Advanced", wxEmptyString, wxITEM_NORMAL, pAdvanced));
  menu.AppendSeparator();
}

bool CWSFileHistoryBaseRevNode::OnTreeUpdateUI(unsigned int nCommand)
{
  switch (nCommand)
  {
  case ID_COMPARE_PREVIOUS:
  case ID_COMPARE_PREVIOUS_USING:
    // Revision 1 has nothing before it to compare with. Compare keeps the same limit itself, for
    // calls that do not come from the menu.
    return m_tRevision.Revision >= 2;
  case ID_SAVE_FILE_AS:
  case ID_OPEN:
  case ID_OPEN_WITH:
  case ID_OPEN_DEFAULT_EDITOR:
  case ID_REVERT_TO:
  case ID_ROLLBACK:
  case ID_COMPARE_LOCAL:
  case ID_COMPARE_LOCAL_USING:
  // The Advanced item runs no command of its own, but it has to stay enabled for its submenu to be
  // reached.
  case ID_ADVANCED:
    return true;
  case ID_SHOW_CHANGESET:
    return CanShowChangeset();
  default:
    return false;
  }
}

// True says that the id was recognised, not that the command worked: a cancelled save or a failed
// revert returns true as well.
bool CWSFileHistoryBaseRevNode::OnTreeCmd(unsigned int nCommand, CPerspectivePtr perspective)
{
  switch (nCommand)
  {
  case ID_OPEN:
  case ID_OPEN_DEFAULT_EDITOR:
    View(perspective, true);
    return true;
  case ID_OPEN_WITH:
    View(perspective, false);
    return true;
  case ID_COMPARE_PREVIOUS:
  case ID_COMPARE_PREVIOUS_USING:
    Compare(perspective, nCommand == ID_COMPARE_PREVIOUS);
    return true;
  case ID_COMPARE_LOCAL:
  case ID_COMPARE_LOCAL_USING:
    CompareWithLocal(perspective, nCommand == ID_COMPARE_LOCAL);
    return true;
  case ID_SAVE_FILE_AS:
    Save(perspective);
    return true;
  case ID_REVERT_TO:
    Revert(perspective);
    return true;
  case ID_ROLLBACK:
    Undo(perspective);
    return true;
  case ID_SHOW_CHANGESET:
    // The menu's test is repeated, so a command that arrives by another way cannot reach
    // ShowChangeset on a row without a changeset.
    if (CanShowChangeset())
      ShowChangeset(perspective);
    return true;
  default:
    return false;
  }
}

// Goes through OnTreeCmd, so activation and the menu share one path and the same overrides.
// Activating revision 4 compares 3 with 4; activating revision 1 opens it.
bool CWSFileHistoryBaseRevNode::OnTreeActivateItem(CPerspectivePtr perspective)
{
  return OnTreeCmd(m_tRevision.Revision <= 1 ? ID_OPEN : ID_COMPARE_PREVIOUS, perspective);
}

// The application is needed for its temporary directory, so without one nothing is shown.
void CWSFileHistoryBaseRevNode::View(CPerspectivePtr perspective, bool bDefaultEditor)
{
  VRW::CWorkspacePtr workspace = GetWorkspace();
  CApplication* pApp = CApplication::GetInstance();
  if (workspace.IsOk() && pApp != nullptr)
    workspace->ViewFileRevInEditor(perspective, m_tRevision, m_tPath, bDefaultEditor, pApp->GetTempDirPath(),
                                   static_cast<int32_t>(GetTreeImage(false)));
}

void CWSFileHistoryBaseRevNode::Compare(CPerspectivePtr /*perspective*/, bool bDefaultDiff)
{
  VRW::CWorkspacePtr workspace = GetWorkspace();
  // Keeps Revision - 1 at 1 or more. For revision 5 the frame gets 4 against 5, both under the
  // same stream key.
  if (!workspace.IsOk() || m_tRevision.Revision <= 1)
    return;
  // The lambda refers to locals of this call, so it may run only until ShowInNewFrame returns.
  CFloatingFrame::ShowInNewFrame([&](CFloatingFrame& frame) {
    workspace->DiffFileRevs(&frame, CPerspectivePtr(&frame), m_tRevision.FileID, m_tRevision.StreamKey,
                            m_tRevision.Revision - 1, m_tRevision.StreamKey, m_tRevision.Revision, m_tPath, workspace,
                            bDefaultDiff);
  });
}

// Sets no lower limit on the revision, since the other side is the local file and not a
// predecessor.
void CWSFileHistoryBaseRevNode::CompareWithLocal(CPerspectivePtr /*perspective*/, bool bDefaultDiff)
{
  VRW::CWorkspacePtr workspace = GetWorkspace();
  if (!workspace.IsOk())
    return;
  CFloatingFrame::ShowInNewFrame([&](CFloatingFrame& frame) {
    workspace->DiffFileRevWithLocal(&frame, CPerspectivePtr(&frame), static_cast<int>(m_tRevision.StreamKey),
                                    m_tRevision.FileID, m_tPath, m_tRevision.Revision, workspace, bDefaultDiff);
  });
}

void CWSFileHistoryBaseRevNode::Save(CPerspectivePtr perspective)
{
  VRW::CWorkspacePtr workspace = GetWorkspace();
  if (!workspace.IsOk())
    return;
  const VCM::CString strName = m_tPath.GetLastItem();
  // The dialog belongs to the perspective's window when there is one, otherwise to the main frame.
  wxWindow* pParent = perspective.operator->() != nullptr ? perspective->GetWxWnd() : GetMainFrameWindow();
  // The overwrite prompt makes the dialog itself ask about an existing file, so no check follows
  // here. The change-directory flag moves the process's working directory to the chosen folder.
  CFileAsk dialog(pParent, L"Save File As", wxEmptyString, wxString(strName),
                  wxString(CStreamFileRules::SaveFilter(strName)), wxFD_SAVE | wxFD_OVERWRITE_PROMPT | wxFD_CHANGE_DIR);
  wxString strChosen;
  // A cancelled dialog and an empty name both end the command without a message.
  if (!CSavePathAsker::Ask(dialog, strChosen) || strChosen.empty())
    return;
  if (!workspace->GenerateFileRevision(m_tRevision, m_tPath, VCM::CFilePath(strChosen)))
    ShowError(
      wxString::Format(L"Failed to save revision %d to '%s'", static_cast<int>(m_tRevision.Revision), strChosen));
}

// Gets the file checked out and that change committed before its contents are touched. Nothing is
// undone on failure: an error in the final write leaves the check-out or check-in in place.
void CWSFileHistoryBaseRevNode::Revert(CPerspectivePtr /*perspective*/)
{
  VRW::CWorkspacePtr workspace = GetWorkspace();
  if (!workspace.IsOk())
    return;
  VCM::CFilePath path = m_tPath;
  VRW::TObjectInvokeRef<VRW::CLockProxy> locks = workspace->GetLockProxy(nullptr);
  VRW::TObjectInvokeRef<VRW::CChangeProxy> changes = workspace->GetChangeProxy(nullptr, true);
  if (!changes.IsOk())
    return;
  // A file already checked out may hold local edits; checking it in first keeps them as a revision
  // before they are overwritten. Without a lock proxy the file counts as not checked out and takes
  // the EditFile branch.
  if (locks.IsOk() && locks->IsFileCheckedOut(m_tRevision.FileID))
  {
    VRW::CCheckinParams params;
    params.KeepCheckedOut(true);
    if (changes->CheckinFile(path, params) != 0)
      return ShowError(L"Failed to revert back to revision because the file checkin failed");
  }
  else if (changes->EditFile(path, EDIT_ASK_SERVER_FIRST, nullptr, VCM::CString(), false) != 0)
    return ShowError(L"Failed to revert back to revision because the file checkout failed");
  // True means failure here, while the calls above report it by a value other than 0.
  if (changes->Commit(false))
    return ShowError(L"Failed to revert back to revision because the file checkout commit failed");
  if (CMappingNodeFactory* pFactory = GetMappingFactory())
    pFactory->Refresh(true);
  // The workspace path is turned into the place on disk, which is where the revision's contents
  // are written.
  const VCM::CFilePath local = workspace->MakeExternalPath(path);
  if (!workspace->GenerateFileRevision(m_tRevision, path, local))
    return ShowError(L"Failed to revert back to revision because the file revision data could not be written");
  // The check-in made a revision of its own: the history lists it.
  RefreshAfterChange();
  if (CFrameBase* pFrame = GetMainFrameBase())
    pFrame->DisplayNtfMsg(wxString::Format(L"The file '%s' has been reverted back to revision '%d'",
                                           static_cast<const wxString&>(local.GeneratePath(L'/', true)),
                                           static_cast<int>(m_tRevision.Revision)));
}

void CWSFileHistoryBaseRevNode::RefreshAfterChange()
{
  if (CMappingNodeFactory* pFactory = GetMappingFactory())
    pFactory->Refresh(true);
  // Held in an array of its own, so a history that rebuilds its rows while refreshing does not
  // disturb the loop.
  const VCM::CArray<CNodePtr> aHistories = GetParents();
  for (int n = 0; n < aHistories.GetCount(); ++n)
    aHistories[n]->Refresh(0, true, true);
}

// Rolls back and commits first, refreshes next, and last looks whether the result still needs
// integrating.
void CWSFileHistoryBaseRevNode::Undo(CPerspectivePtr perspective)
{
  VRW::CWorkspacePtr workspace = GetWorkspace();
  if (!workspace.IsOk())
    return;
  const int nRevision = static_cast<int>(m_tRevision.Revision);
  VRW::TObjectInvokeRef<VRW::CChangeProxy> changes = workspace->GetChangeProxy(nullptr, true);
  VCM::CFilePath path = m_tPath;
  // A missing change proxy and a failed rollback give the same message. The proxy is tested first,
  // so no call is made on an empty one.
  if (!changes.IsOk() || changes->RollbackFileRevision(m_tRevision.FileID, path, m_tRevision.Revision) != 0)
    return ShowError(wxString::Format(L"Failed to roll back revision %d because the rollback failed", nRevision));
  if (changes->Commit(false))
    return ShowError(wxString::Format(L"Failed to roll back revision %d because the commit failed", nRevision));
  if (wxWindow* pFrame = GetMainFrameWindow())
    pFrame->Refresh();
  RefreshAfterChange();
  // Asked for after the commit, so that the list reflects the rollback.
  VRW::TObjectInvokeRef<VRW::CChangeEnum> pending = workspace->GetPendingChanges();
  bool bNeedsIntegration = false;
  CMappingNodeFactory* pFactory = GetMappingFactory();
  // Each test guards the next one. Only the first pending change is looked at, and its window
  // opens when the property is present and true.
  if (pFactory != nullptr && pending.IsOk() && pending->GetFirst() &&
      pending->GetProperties().GetProperty(VRW::CChangeEnum::PROPERTY_NEEDS_INTEGRATION, bNeedsIntegration) &&
      bNeedsIntegration)
    perspective->OpenWindow(CNodePtr(pFactory->GetPendingChangesetNode(pending->GetChange(), nullptr, true)),
                            WND_LAUNCH_DEFAULT, 0);
}

} // namespace VWX
} // namespace KOLVEX
