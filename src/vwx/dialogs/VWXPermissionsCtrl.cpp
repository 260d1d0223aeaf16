/*
 * Edits a permission list held as two parallel arrays, IDs and rights masks, in which one index
 * names one row. CreatePermissionControls copies the caller's arrays, builds the controls and
 * calls FillList, which shows the own or the parent's rows and passes the selected one to
 * ShowRights. The Do methods that edit change the own rows or the inherit flag, never the parent's
 * rows, and set m_bChanged. CheckPermissions judges the result and GetPermissions hands it out
 * without checking, so a caller that saves has to ask CheckPermissions first.
 */
#include "VWXPermissionsCtrl.h"

#include "KVXBaseException.h"
#include "VRMConnection.h"
#include "VRMConnectionProxy.h"
#include "VROGroupEnum.h"
#include "VROUserEnum.h"
#include "VWXWarningBox.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/choicdlg.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace KOLVEX {
namespace VWX {

namespace {

// Leaves both arrays equally long, which the rest of the class relies on when it uses one index
// for both. IDs {5, 7} with rights {3} become {5, 7} and {3, 0}.
void CopyPairs(const VCM::CArray<unsigned int>* pIDs, const VCM::CArray<unsigned int>* pRights,
               VCM::CArray<unsigned int>& aIDs, VCM::CArray<unsigned int>& aRights)
{
  aIDs.RemoveAll(false);
  aRights.RemoveAll(false);
  if (pIDs == nullptr)
    return;
  // A right without its ID, or the reverse, is dropped.
  for (int i = 0; i < pIDs->GetCount(); ++i)
  {
    aIDs.Add((*pIDs)[i]);
    aRights.Add(pRights != nullptr && i < pRights->GetCount() ? (*pRights)[i] : 0u);
  }
}

} // namespace

CPermissionsCtrl::CPermissionsCtrl()
  : m_pPage(nullptr), m_pSizer(nullptr), m_pConnection(nullptr), m_nType(VDB::ptFile), m_bReadOnly(false),
    m_bChanged(false), m_pInherit(nullptr), m_pList(nullptr), m_pAdd(nullptr), m_pRemove(nullptr),
    m_pRights(nullptr), m_bInherited(false)
{
}

CPermissionsCtrl::~CPermissionsCtrl() = default;

namespace {

bool Offered(const VDB::TPermissionDtls& row, VDB::TPermissionType nType) { return (row.nTypes & nType) != 0; }

// Shares the mask with the rights but grants nothing, so it is masked out before rights are judged
// and kept when they are rebuilt.
const unsigned int GROUP_BIT = VDB::permGroup;

} // namespace

VCM::CArray<VCM::CString> CPermissionsCtrl::RightNames(VDB::TPermissionType nType)
{
  VCM::CArray<VCM::CString> aNames;
  for (const VDB::TPermissionDtls* pRow = VDB::s_atPermissionDtls; pRow->tPermission != VDB::permEndOfTable; ++pRow)
    if (Offered(*pRow, nType))
      aNames.Add(pRow->pszText);
  return aNames;
}

// Walks the table with the same test and order as RightNames. Box i is therefore the right
// aBits[i]; filtering or sorting just one of the two would tie boxes to the wrong rights.
VCM::CArray<unsigned int> CPermissionsCtrl::RightBits(VDB::TPermissionType nType)
{
  VCM::CArray<unsigned int> aBits;
  for (const VDB::TPermissionDtls* pRow = VDB::s_atPermissionDtls; pRow->tPermission != VDB::permEndOfTable; ++pRow)
    if (Offered(*pRow, nType))
      aBits.Add(pRow->tPermission);
  return aBits;
}

unsigned int CPermissionsCtrl::DefaultRights(VDB::TPermissionType nType)
{
  unsigned int nRights = 0;
  for (const VDB::TPermissionDtls* pRow = VDB::s_atPermissionDtls; pRow->tPermission != VDB::permEndOfTable; ++pRow)
    if (Offered(*pRow, nType) && pRow->bDefault)
      nRights |= pRow->tPermission;
  return nRights;
}

void CPermissionsCtrl::CreatePermissionControls(wxWindow* pPage, wxSizer* pSizer, VRM::CConnectionProxy* pConnection,
                                                bool bNoInherit, VDB::TPermissionType nType,
                                                const VCM::CArray<unsigned int>* pIDs,
                                                const VCM::CArray<unsigned int>* pRights,
                                                const VCM::CArray<unsigned int>* pParentIDs,
                                                const VCM::CArray<unsigned int>* pParentRights, bool bReadOnly)
{
  // The pointers are kept, and the page and connection are used again after this call when names
  // are looked up or Add opens its dialog, so both must outlive the editing. The ID and rights
  // arrays are copied and may go.
  m_pPage = pPage;
  m_pSizer = pSizer;
  m_pConnection = pConnection;
  m_nType = nType;
  m_bReadOnly = bReadOnly;
  CopyPairs(pIDs, pRights, m_aIDs, m_aRights);
  CopyPairs(pParentIDs, pParentRights, m_aParentIDs, m_aParentRights);
  // With bNoInherit an empty own list stays an own list, which CheckRows then refuses; otherwise
  // empty means inherited.
  m_bInherited = !bNoInherit && m_aIDs.GetCount() == 0;
  if (!bNoInherit)
  {
    m_pInherit = new wxCheckBox(pPage, ID_INHERIT, L"Inherit permissions from parent");
    m_pInherit->SetValue(m_bInherited);
    m_pInherit->Enable(!bReadOnly);
    pSizer->Add(m_pInherit, 0, wxBOTTOM, 10);
  }
  pSizer->Add(new wxStaticText(pPage, wxID_ANY, L"Users and groups:"), 0, wxBOTTOM, 5);
  m_pList = new wxListCtrl(pPage, wxID_ANY, wxDefaultPosition, wxSize(-1, 150),
                           wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_NO_HEADER);
  m_pList->InsertColumn(0, L"Name", wxLIST_FORMAT_LEFT, 300);
  pSizer->Add(m_pList, 1, wxEXPAND | wxBOTTOM, 5);
  wxBoxSizer* pButtons = new wxBoxSizer(wxHORIZONTAL);
  m_pAdd = new wxButton(pPage, ID_ADD, L"&Add");
  m_pRemove = new wxButton(pPage, ID_REMOVE, L"&Remove");
  pButtons->Add(m_pAdd, 0, wxRIGHT, 10);
  pButtons->Add(m_pRemove, 0);
  pSizer->Add(pButtons, 0, wxALIGN_RIGHT | wxBOTTOM, 10);
  pSizer->Add(new wxStaticText(pPage, wxID_ANY, L"Rights of the selected user or group:"), 0, wxBOTTOM, 5);
  const VCM::CArray<VCM::CString> aNames = RightNames(nType);
  wxArrayString aChoices;
  for (int i = 0; i < aNames.GetCount(); ++i)
    aChoices.Add(aNames[i]);
  m_pRights = new wxCheckListBox(pPage, wxID_ANY, wxDefaultPosition, wxDefaultSize, aChoices);
  pSizer->Add(m_pRights, 0, wxEXPAND);
  m_bChanged = false;
  // Comes last because ShowRights, called from there, returns at once while m_pRights is still
  // null and would leave the boxes unfilled.
  FillList();
}

bool CPermissionsCtrl::IsInherited() const { return m_bInherited; }

int CPermissionsCtrl::SelectedRow() const
{
  if (m_pList == nullptr)
    return -1;
  return static_cast<int>(m_pList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
}

void CPermissionsCtrl::FillList()
{
  if (m_pList == nullptr)
    return;
  m_pList->DeleteAllItems();
  // IDs and rights must come from the same pair of arrays, or row i would show one principal with
  // the rights of another.
  const VCM::CArray<unsigned int>& aIDs = IsInherited() ? m_aParentIDs : m_aIDs;
  const VCM::CArray<unsigned int>& aRights = IsInherited() ? m_aParentRights : m_aRights;
  for (int i = 0; i < aIDs.GetCount(); ++i)
    m_pList->InsertItem(i, PrincipalName(aIDs[i], (aRights[i] & GROUP_BIT) != 0));
  // Read-only does not disable the list: the user can still select rows to see their rights, and
  // ShowRights locks the boxes instead.
  m_pList->Enable(!IsInherited());
  if (aIDs.GetCount() > 0)
    m_pList->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  // Called directly as well, because an empty list sends no selection event and the boxes would
  // keep the ticks of the row shown before.
  ShowRights(SelectedRow());
}

void CPermissionsCtrl::ShowRights(int nRow)
{
  if (m_pRights == nullptr)
    return;
  const VCM::CArray<unsigned int>& aRights = IsInherited() ? m_aParentRights : m_aRights;
  const VCM::CArray<unsigned int> aBits = RightBits(m_nType);
  // Row -1, meaning no selection, clears and disables all boxes.
  const bool bRow = nRow >= 0 && nRow < aRights.GetCount();
  // Check sends no wxEVT_CHECKLISTBOX event, so filling the boxes does not run DoPermissionCheck
  // or mark the list as changed.
  for (int i = 0; i < aBits.GetCount(); ++i)
    m_pRights->Check(i, bRow && (aRights[nRow] & aBits[i]) != 0);
  m_pRights->Enable(bRow && !IsInherited() && !m_bReadOnly);
}

void CPermissionsCtrl::ForEachPrincipal(
  const std::function<bool(unsigned int, bool, const VCM::CString&)>& fnSee) const
{
  // Comes before the connection is touched, so Everyone can be named and offered even without one.
  if (!fnSee(0, true, L"Everyone"))
    return;
  try
  {
    VRW::TObjectInvokeRef<VRM::CConnection> connection =
      m_pConnection != nullptr ? m_pConnection->GetRawConnection() : VRW::TObjectInvokeRef<VRM::CConnection>();
    // Without a usable connection the walk ends quietly after Everyone; callers get no sign that
    // users and groups were left out.
    if (!connection.IsOk())
      return;
    if (VRO::CUserEnum* pUsers = connection->GetUserEnum())
    {
      VRO::TUser user;
      unsigned int nPosition = 0;
      for (bool b = pUsers->GetFirst(user, nPosition); b; b = pUsers->GetNext(user, nPosition))
        if (!fnSee(user.nID, false, user.strName))
          return;
    }
    if (VRO::CGroupEnum* pGroups = connection->GetGroupEnum())
    {
      VRO::TGroup group;
      unsigned int nPosition = 0;
      for (bool b = pGroups->GetFirst(group, nPosition); b; b = pGroups->GetNext(group, nPosition))
        if (!fnSee(group.nID, true, VCM::CString(L"Group ") + group.strName))
          return;
    }
  }
  catch (const EBaseException&)
  {
    // A line that went while the lists were read: the principals read so
    // far are all there are.
  }
}

VCM::CString CPermissionsCtrl::PrincipalName(unsigned int nID, bool bGroup) const
{
  // Everyone is a group of its own, whatever the row's flag says.
  if (nID == 0)
    return L"Everyone";
  VCM::CString strName;
  // ID and kind must both match, since user 5 and group 5 are different principals. The walk stops
  // at the first match that has a name. FillList runs such a walk for each row it shows.
  ForEachPrincipal([&](unsigned int nOne, bool bOneGroup, const VCM::CString& strOne) {
    if (nOne == nID && bOneGroup == bGroup)
      strName = strOne;
    return strName.empty();
  });
  // Also reached when the walk ended early, for example without a connection, so the label says
  // only that no name was found.
  if (strName.empty())
    strName = bGroup ? L"[Deleted Group]" : L"[Deleted User]";
  return strName;
}

bool CPermissionsCtrl::GetPermissions(VCM::CArray<unsigned int>& aIDs, VCM::CArray<unsigned int>& aRights) const
{
  aIDs.RemoveAll(false);
  aRights.RemoveAll(false);
  // Own rows kept in memory while inheriting are not handed out. The empty arrays read as
  // "inherits" when they are passed to CreatePermissionControls again.
  if (IsInherited())
    return true;
  for (int i = 0; i < m_aIDs.GetCount(); ++i)
  {
    aIDs.Add(m_aIDs[i]);
    aRights.Add(m_aRights[i]);
  }
  return true;
}

VCM::CString CPermissionsCtrl::CheckRows(bool bInherited, const VCM::CArray<unsigned int>& aRights)
{
  if (bInherited)
    return VCM::CString();
  if (aRights.GetCount() == 0)
    return L"You must specify permissions for one or more users/groups.";
  // Every row is checked for Read before any is found to hold Permissions:
  // a row that could change but not read would be saved otherwise.
  bool bPermissions = false;
  for (int i = 0; i < aRights.GetCount(); ++i)
  {
    // Without the group flag a group row with no rights counts as 0 and passes the Read test, just
    // like a user row with none.
    const unsigned int nRights = aRights[i] & ~GROUP_BIT;
    if (nRights != 0 && (nRights & VDB::permRead) == 0)
      return L"You must include the 'read' permission rights when including any other rights.";
    bPermissions = bPermissions || (nRights & VDB::permPermissions) != 0;
  }
  // Asked after the loop, since one row with Permissions is enough and it may be the last.
  if (!bPermissions)
    return L"One or more users/groups must have permission rights.";
  return VCM::CString();
}

bool CPermissionsCtrl::CheckPermissions()
{
  const VCM::CString strWhy = CheckRows(IsInherited(), m_aRights);
  if (strWhy.empty())
    return true;
  ShowWarningBox(strWhy);
  return false;
}

bool CPermissionsCtrl::EnableAdd() const { return m_pList != nullptr && !m_bReadOnly && !IsInherited(); }

// EnableAdd has to be asked first: it proves that m_pList is not null before the list is used.
bool CPermissionsCtrl::EnableDelete() const { return EnableAdd() && m_pList->GetSelectedItemCount() == 1; }

bool CPermissionsCtrl::ChoosePrincipal(unsigned int& nID, bool& bGroup)
{
  wxArrayString aNames;
  VCM::CArray<unsigned int> aOffered;
  VCM::CArray<unsigned int> aOfferedGroup;
  // Collects the principals that have no row yet; the answer is true throughout so that the whole
  // list is seen. ID 0 counts as listed whatever its group flag, in line with PrincipalName.
  ForEachPrincipal([&](unsigned int nOne, bool bOneGroup, const VCM::CString& strOne) {
    bool bListed = false;
    for (int j = 0; j < m_aIDs.GetCount() && !bListed; ++j)
      bListed = m_aIDs[j] == nOne && (nOne == 0 || ((m_aRights[j] & GROUP_BIT) != 0) == bOneGroup);
    if (!bListed)
    {
      aOffered.Add(nOne);
      aOfferedGroup.Add(bOneGroup ? 1u : 0u);
      aNames.Add(strOne);
    }
    return true;
  });
  if (aOffered.GetCount() == 0)
    return false;
  wxSingleChoiceDialog dialog(m_pPage, L"Choose the user or group to add:", L"Add User or Group", aNames);
  if (dialog.ShowModal() != wxID_OK || dialog.GetSelection() < 0)
    return false;
  // The three arrays grew together, so the dialog's selection indexes the IDs and kinds just as it
  // does the names.
  nID = aOffered[dialog.GetSelection()];
  bGroup = aOfferedGroup[dialog.GetSelection()] != 0;
  return true;
}

void CPermissionsCtrl::AddRow(unsigned int nID, unsigned int nRights)
{
  m_aIDs.Add(nID);
  m_aRights.Add(nRights);
  m_bChanged = true;
  FillList();
  // FillList has selected row 0, so the selection is moved to the new row: with two rows before,
  // that is index 2.
  m_pList->SetItemState(m_aIDs.GetCount() - 1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  ShowRights(m_aIDs.GetCount() - 1);
}

void CPermissionsCtrl::DoAdd()
{
  unsigned int nID = 0;
  bool bGroup = false;
  if (EnableAdd() && ChoosePrincipal(nID, bGroup))
    AddRow(nID, DefaultRights(m_nType) | (bGroup ? GROUP_BIT : 0u));
}

void CPermissionsCtrl::DoDelete()
{
  const int nRow = SelectedRow();
  // The row indexes the own arrays, which is right only while they are the ones shown;
  // EnableDelete rules out the inherited view.
  if (!EnableDelete() || nRow < 0 || nRow >= m_aIDs.GetCount())
    return;
  m_aIDs.RemoveAt(nRow, 1);
  m_aRights.RemoveAt(nRow, 1);
  m_bChanged = true;
  FillList();
}

void CPermissionsCtrl::DoUserSelected() { ShowRights(SelectedRow()); }

void CPermissionsCtrl::DoPermissionCheck()
{
  const int nRow = SelectedRow();
  if (m_pRights == nullptr || IsInherited() || m_bReadOnly || nRow < 0 || nRow >= m_aRights.GetCount())
    return;
  const VCM::CArray<unsigned int> aBits = RightBits(m_nType);
  // The group flag stays; a right the kind does not offer goes.
  unsigned int nRights = m_aRights[nRow] & GROUP_BIT;
  // The mask is rebuilt from all boxes and not toggled for the one clicked, so the result does not
  // depend on which box sent the event.
  for (int i = 0; i < aBits.GetCount(); ++i)
    if (m_pRights->IsChecked(i))
      nRights |= aBits[i];
  m_aRights[nRow] = nRights;
  m_bChanged = true;
}

void CPermissionsCtrl::DoInheritFromParentCheck(bool bInherit)
{
  // Setting the state it already has must not count as a change, or IsChanged would report an edit
  // nobody made.
  if (m_bReadOnly || bInherit == m_bInherited)
    return;
  // Switching inheritance on leaves the own rows in place. Switching it off again brings them
  // back, and the parent's rows are copied only if there were none.
  m_bInherited = bInherit;
  // Own permissions start as a copy of those inherited, for the user to
  // change.
  if (!bInherit && m_aIDs.GetCount() == 0)
  {
    for (int i = 0; i < m_aParentIDs.GetCount(); ++i)
    {
      m_aIDs.Add(m_aParentIDs[i]);
      m_aRights.Add(m_aParentRights[i]);
    }
  }
  if (m_pInherit != nullptr)
    m_pInherit->SetValue(bInherit);
  m_bChanged = true;
  FillList();
}

} // namespace VWX
} // namespace KOLVEX
