/*
 * Holds two arrays of requirements, the object's own and its parent's, and shows one of them,
 * relying on row i of the user list standing for entry i of the array shown. UpdateUserList
 * rebuilds the rows and selects the first, then UpdateTypeList shows the selected entry in the
 * checkboxes and the type list. The Do* operations write edits to the own array at once, so
 * GetPermissions needs no last read of the controls. CreatePermissionControls has to run before
 * the operations, as it makes the controls they use.
 */
#include "VWXIssuePermissionsCtrl.h"

#include "KVXBaseException.h"
#include "VRMConnection.h"
#include "VRMIConnectionProxyBase.h"
#include "VROGroupEnum.h"
#include "VROReposViewProxy.h"
#include "VROUserEnum.h"
#include "VWXIssueTypesCheckListBox.h"
#include "VWXUserGroupList.h"
#include "VWXUserSelectionDlg.h"
#include "VWXWarningBox.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/wupdlock.h>

namespace KOLVEX {
namespace VWX {

namespace {

const wchar_t OFFLINE[] = L"Failed to connect to server.\nUnable to show Issue Permissions";
const wchar_t NO_ROWS[] = L"You must specify issue permissions for one or more users/groups.";
const uint32_t EVERYONE_ID = 0;

VRM::IConnectionProxyBase* ProxyOf(VRO::CReposViewProxy* pReposView)
{
  return pReposView != nullptr ? pReposView->GetProxy() : nullptr;
}

// The connection of the repository view, or none offline.
VRW::TObjectInvokeRef<VRM::CConnection> OnlineConnection(VRO::CReposViewProxy* pReposView)
{
  // A failed connection is turned into an empty reference, the same result as for a missing view
  // or proxy, so callers need a single IsOk test and no handler of their own.
  try
  {
    if (VRM::IConnectionProxyBase* pProxy = ProxyOf(pReposView))
      return pProxy->GetConnectionOnline();
  }
  catch (const EBaseException&)
  {
  }
  return VRW::TObjectInvokeRef<VRM::CConnection>();
}

// The pseudo group every requirement of ID 0 names.
VRO::TGroup EveryoneGroup()
{
  VRO::TGroup group;
  group.nID = EVERYONE_ID;
  group.strName = L"Everyone";
  group.strDescription = L"This group includes all users";
  return group;
}

} // namespace

CIssuePermissionsCtrl::CIssuePermissionsCtrl()
  : m_pParent(nullptr),
    m_pChkMergedIssues(nullptr),
    m_pChkFullyMerged(nullptr),
    m_pChkInherit(nullptr),
    m_pUserList(nullptr),
    m_pTypeList(nullptr),
    m_pBtnAdd(nullptr),
    m_pBtnRemove(nullptr),
    m_pReposView(nullptr),
    m_bNoInherit(true),
    m_bReadOnly(true),
    m_bDirty(false)
{
}

CIssuePermissionsCtrl::~CIssuePermissionsCtrl() = default;

void CIssuePermissionsCtrl::CreatePermissionControls(wxWindow* pParent, wxSizer* pSizer,
                                                     VRO::CReposViewProxy* pReposView, bool bNoInherit,
                                                     const TPermissions& permissions,
                                                     const TPermissions& parentPermissions, bool bReadOnly)
{
  m_pParent = pParent;
  m_pReposView = pReposView;
  m_bNoInherit = bNoInherit;
  m_aPermissions = permissions;
  m_aParentPermissions = parentPermissions;
  m_bReadOnly = bReadOnly;
  // With bNoInherit the checkbox is never made, m_pChkInherit stays null and Inheriting answers
  // false from then on.
  if (!bNoInherit)
  {
    m_pChkInherit = new wxCheckBox(pParent, ID_INHERIT, L"Inherit requirements from parent");
    pSizer->Add(m_pChkInherit, 0, wxBOTTOM, 10);
  }
  wxBoxSizer* pRow = new wxBoxSizer(wxHORIZONTAL);
  m_pUserList = new CUserGroupList(pParent, wxID_ANY);
  pRow->Add(m_pUserList, 1, wxEXPAND);
  wxBoxSizer* pButtons = new wxBoxSizer(wxVERTICAL);
  m_pBtnAdd = new wxButton(pParent, ID_ADD, L"&Add");
  m_pBtnRemove = new wxButton(pParent, ID_REMOVE, L"&Remove");
  pButtons->Add(m_pBtnAdd, 0);
  pButtons->Add(m_pBtnRemove, 0, wxTOP, 7);
  pRow->Add(pButtons, 0, wxLEFT, 10);
  pSizer->Add(pRow, 1, wxEXPAND | wxBOTTOM, 10);
  m_pChkMergedIssues = new wxCheckBox(pParent, ID_MERGED_ISSUES, L"Merged Issues acceptable as equivalent");
  pSizer->Add(m_pChkMergedIssues, 0, wxBOTTOM, 10);
  m_pChkFullyMerged = new wxCheckBox(pParent, ID_FULLY_MERGED, L"Fully merged issues are required");
  pSizer->Add(m_pChkFullyMerged, 0, wxBOTTOM, 10);
  pSizer->Add(new wxStaticText(pParent, wxID_ANY,
                               L"Tick the issue types for which at least one active issue must be\nassociated when "
                               L"submitting a change."),
              0, wxBOTTOM, 10);
  m_pTypeList = new CIssueTypesCheckListBox(pParent, ProxyOf(pReposView));
  pSizer->Add(m_pTypeList, 0, wxEXPAND, 10);
  m_pTypeList->Initialise();
  // An empty own set is read as "inherits", which matches the empty set GetPermissions gives back
  // for a ticked checkbox.
  UpdateUserList(permissions.GetCount() == 0);
}

// The checkbox itself is the only record of the inheriting state; no member has to be kept in step
// with it.
bool CIssuePermissionsCtrl::Inheriting() const
{
  return m_pChkInherit != nullptr && m_pChkInherit->GetValue();
}

// Answers -1 when no row is selected, so callers check the lower bound as well as the array's
// count before indexing.
long CIssuePermissionsCtrl::SelectedRow() const
{
  return m_pUserList != nullptr ? m_pUserList->GetFirstSelected() : -1;
}

void CIssuePermissionsCtrl::UpdateUserList(bool bInherit)
{
  m_pUserList->Reset();
  // SetValue sends no checkbox event, so this does not lead back into DoInheritFromParentCheck. It
  // has to come before UpdateTypeList, which asks Inheriting which array to read.
  if (m_pChkInherit != nullptr)
    m_pChkInherit->SetValue(bInherit);
  // Turning inheritance off with no own entries starts from the parent's: three parent entries
  // become three own ones to edit. Own entries that already exist are kept, so ticking the
  // checkbox and unticking it again loses no edits.
  if (!bInherit && m_aPermissions.GetCount() == 0)
    m_aPermissions = m_aParentPermissions;
  const TPermissions& shown = bInherit ? m_aParentPermissions : m_aPermissions;
  VRW::TObjectInvokeRef<VRM::CConnection> connection = OnlineConnection(m_pReposView);
  if (!connection.IsOk())
  {
    ShowWarningBox(OFFLINE);
  }
  else
  {
    VRO::CUserEnum* pUsers = connection->GetUserEnum();
    VRO::CGroupEnum* pGroups = connection->GetGroupEnum();
    // Hundreds of rows are laid out once, not once a row.
    wxWindowUpdateLocker noUpdates(m_pUserList);
    // Every entry gets a row, even one whose ID is found nowhere, because rows and entries are
    // matched by index. With IDs 0, 7 and 12 and 7 deleted, 12 must still be row 2.
    for (int i = 0; i < shown.GetCount(); ++i)
    {
      const uint32_t nID = shown[i].nUserOrGroupId;
      VRO::TGroup group;
      VRO::TUser user;
      // ID 0 is never looked up. Any other ID is tried as a group first and as a user second,
      // since an entry does not say which of the two it names.
      if (nID == EVERYONE_ID)
        m_pUserList->AddGroup(EveryoneGroup());
      else if (pGroups != nullptr && pGroups->GetByID(nID, group))
        m_pUserList->AddGroup(group);
      else if (pUsers != nullptr && pUsers->GetByID(nID, user))
        m_pUserList->AddUser(user);
      else
      {
        user.nID = nID;
        user.strName = L"[Deleted User]";
        user.strDescription = L"The user has been deleted";
        m_pUserList->AddUser(user);
      }
    }
    if (m_pUserList->GetItemCount() > 0)
    {
      m_pUserList->SetItemState(0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                                wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    }
  }
  // Runs after the first row is selected, so that the controls below the list show that row's
  // entry. Offline there are no rows, and it clears and disables them instead.
  UpdateTypeList();
  UpdateControlsReadOnly();
}

void CIssuePermissionsCtrl::UpdateTypeList()
{
  const long nRow = SelectedRow();
  const bool bInherit = Inheriting();
  const TPermissions& shown = bInherit ? m_aParentPermissions : m_aPermissions;
  // Without a usable row the ticks are cleared as well as disabled, so that those of the row shown
  // before do not linger.
  if (nRow < 0 || nRow >= shown.GetCount())
  {
    m_pChkMergedIssues->Enable(false);
    m_pChkFullyMerged->Enable(false);
    m_pTypeList->Enable(false);
    m_pTypeList->SetCheckedTypes(VCM::CArray<uint32_t>());
    return;
  }
  const VRO::TIssuePermission& rec = shown[static_cast<int>(nRow)];
  m_pChkMergedIssues->SetValue(rec.bMergedIssuesOk);
  m_pChkFullyMerged->SetValue(rec.bFullyMergedRequired);
  m_pTypeList->SetCheckedTypes(rec.anIssueTypeIds);
  // Inherited entries are displayed but locked, as they belong to the parent.
  const bool bEditable = !bInherit && !m_bReadOnly;
  m_pChkMergedIssues->Enable(bEditable);
  m_pChkFullyMerged->Enable(bEditable);
  m_pTypeList->Enable(bEditable);
}

// Reads the type list and both flags back into the selected own entry. While inheriting, the rows
// stand for the parent's entries, so the same index in m_aPermissions would be an unrelated
// requirement; hence the early return.
void CIssuePermissionsCtrl::SaveIssuePermissions()
{
  const long nRow = SelectedRow();
  if (m_bReadOnly || Inheriting() || nRow < 0 || nRow >= m_aPermissions.GetCount())
    return;
  VRO::TIssuePermission& rec = m_aPermissions[static_cast<int>(nRow)];
  m_pTypeList->GetCheckedTypes(rec.anIssueTypeIds);
  rec.bMergedIssuesOk = m_pChkMergedIssues->GetValue();
  rec.bFullyMergedRequired = m_pChkFullyMerged->GetValue();
}

// Leaves the type list alone: UpdateTypeList, which UpdateUserList calls just before this, has
// already set its state.
void CIssuePermissionsCtrl::UpdateControlsReadOnly()
{
  const bool bEditable = !m_bReadOnly && !Inheriting();
  m_pBtnAdd->Enable(bEditable);
  m_pBtnRemove->Enable(bEditable);
  m_pChkMergedIssues->Enable(bEditable && SelectedRow() >= 0);
  m_pChkFullyMerged->Enable(bEditable && SelectedRow() >= 0);
}

bool CIssuePermissionsCtrl::GetPermissions(TPermissions& out) const
{
  if (Inheriting())
    out.RemoveAll(false);
  else
    out = m_aPermissions;
  return true;
}

bool CIssuePermissionsCtrl::CheckPermissions()
{
  // Counts the rows shown, not the entries of m_aPermissions. Inheriting passes without any row,
  // since the parent supplies the requirements.
  if (Inheriting() || m_pUserList->GetItemCount() > 0)
    return true;
  ShowWarningBox(NO_ROWS);
  return false;
}

void CIssuePermissionsCtrl::DoInheritFromParentCheck(bool bChecked)
{
  m_bDirty = true;
  UpdateUserList(bChecked);
}

void CIssuePermissionsCtrl::DoMergedIssuesCheck(bool bChecked)
{
  m_bDirty = true;
  const long nRow = SelectedRow();
  // The bounds check covers a click with no row selected, where nRow is -1 and there is no entry
  // to change.
  if (nRow >= 0 && nRow < m_aPermissions.GetCount())
    m_aPermissions[static_cast<int>(nRow)].bMergedIssuesOk = bChecked;
}

void CIssuePermissionsCtrl::DoFullyIntegratedCheck(bool bChecked)
{
  m_bDirty = true;
  const long nRow = SelectedRow();
  if (nRow >= 0 && nRow < m_aPermissions.GetCount())
    m_aPermissions[static_cast<int>(nRow)].bFullyMergedRequired = bChecked;
}

void CIssuePermissionsCtrl::DoUserSelected()
{
  UpdateTypeList();
}

void CIssuePermissionsCtrl::DoPermissionCheck()
{
  m_bDirty = true;
  SaveIssuePermissions();
}

void CIssuePermissionsCtrl::DoAdd()
{
  VCM::CArray<unsigned int> aListed;
  for (long i = 0; i < m_pUserList->GetItemCount(); ++i)
    aListed.Add(m_pUserList->GetRowID(i));
  // 0 is a valid choice, Everyone, so success is told by the return values of the picker's getters
  // and never by nID being nonzero.
  unsigned int nID = 0;
  bool bUser = false;
  {
    CUserSelectionDlg picker(m_pParent, ProxyOf(m_pReposView), aListed, true, true, false, true, true);
    if (picker.ShowModal() != wxID_OK)
      return;
    m_bDirty = true;
    if (picker.GetSelectedUser(nID))
      bUser = true;
    else if (!picker.GetSelectedGroup(nID))
      return;
  }
  // One entry and one row are added for each pick, which keeps the two counts equal; the lookups
  // that follow affect only how the row is labelled.
  VRO::TIssuePermission rec;
  rec.nUserOrGroupId = nID;
  m_aPermissions.Add(rec);
  VRW::TObjectInvokeRef<VRM::CConnection> connection = OnlineConnection(m_pReposView);
  if (bUser)
  {
    VRO::TUser user;
    VRO::CUserEnum* pUsers = connection.IsOk() ? connection->GetUserEnum() : nullptr;
    // If the user cannot be looked up, the row still carries the ID, which a later DoAdd reads
    // back through GetRowID.
    if (pUsers == nullptr || !pUsers->GetByID(nID, user))
      user.nID = nID;
    m_pUserList->AddUser(user);
    return;
  }
  VRO::TGroup group;
  VRO::CGroupEnum* pGroups = connection.IsOk() ? connection->GetGroupEnum() : nullptr;
  if (nID == EVERYONE_ID)
    group = EveryoneGroup();
  else if (pGroups == nullptr || !pGroups->GetByID(nID, group))
    group.nID = nID;
  m_pUserList->AddGroup(group);
}

void CIssuePermissionsCtrl::DoDelete()
{
  const long nRow = SelectedRow();
  if (nRow < 0 || nRow >= m_aPermissions.GetCount())
    return;
  // The entry and the row of the same index go together. If only one were removed, each later row
  // would show and edit its neighbour's requirement.
  m_aPermissions.RemoveAt(static_cast<int>(nRow), 1);
  m_pUserList->RemoveItem(nRow);
  // Reads the selection afresh after the removal; if no row is selected now, the flags and the
  // type list are cleared and disabled.
  UpdateTypeList();
  m_bDirty = true;
}

bool CIssuePermissionsCtrl::EnableAdd() const
{
  return !m_bReadOnly && !Inheriting();
}

bool CIssuePermissionsCtrl::EnableDelete() const
{
  // Needs exactly one selected row, because DoDelete removes just the first selected one.
  return EnableAdd() && m_pUserList != nullptr && m_pUserList->GetSelectedItemCount() == 1;
}

} // namespace VWX
} // namespace KOLVEX
