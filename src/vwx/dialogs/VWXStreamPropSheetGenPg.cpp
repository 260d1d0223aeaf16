/*
 * Fills three labels, a description edit and a lock-user list from the sheet's stream record and,
 * when it can be reached, the server. The constructor copies the description; OnCreateControls
 * then reads the paths and fills the list, and both steps survive a lost connection by falling
 * back to what the record holds. Nothing is written here: the results are read back through
 * GetDescription and GetLockUserID.
 */
#include "VWXStreamPropSheetGenPg.h"

#include "KVXBaseException.h"
#include "VRMConnection.h"
#include "VRMIConnectionProxyBase.h"
#include "VROChangeEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROStreamEnum.h"
#include "VROUserEnum.h"
#include "VWXChoiceFill.h"
#include "VWXStreamPropSheet.h"

#include <wx/choice.h>
#include <wx/stattext.h>
#include <wx/valgen.h>

#include <cstdint>

namespace KOLVEX {
namespace VWX {

namespace {

const wchar_t RESOURCE[] = L"StreamGenPg";

// The user number is stored in the entry's client-data pointer itself, so no memory is allocated
// or freed for it; GetLockUserID casts it back the same way.
void* EntryNumber(unsigned int nID) { return reinterpret_cast<void*>(static_cast<uintptr_t>(nID)); }

void SetLabelOf(wxWindow* pPage, const wchar_t* pszName, const wxString& strText)
{
  if (wxStaticText* pLabel = wxDynamicCast(pPage->FindWindow(pszName), wxStaticText))
    pLabel->SetLabel(strText);
}

} // namespace

CStreamPropSheetGenPg::CStreamPropSheetGenPg(CStreamPropSheet* pSheet)
  : CPropertySheetPageBase(pSheet, RESOURCE), m_pSheet(pSheet), m_strDescription(pSheet->GetStream().strDescription),
    m_pLockUser(nullptr)
{
}

// Fills the strings in stages, so an exception can leave some set and others not; OnCreateControls
// therefore resets all three when it catches one.
void CStreamPropSheetGenPg::ReadPaths(wxString& strPath, wxString& strParent, wxString& strCreation) const
{
  const VRO::TStream& stream = m_pSheet->GetStream();
  strPath = stream.strName;
  VRO::CReposViewProxy* pRepos = m_pSheet->GetReposProxy();
  VRW::TObjectInvokeRef<VRO::CReposView> view =
    pRepos != nullptr ? pRepos->GetReposViewOnline() : VRW::TObjectInvokeRef<VRO::CReposView>();
  VRO::CStreamEnum* pStreams = view.IsOk() ? view->GetStreamEnum() : nullptr;
  if (pStreams == nullptr)
    return;
  strPath = pStreams->GetPathFromID(stream.nID, false);
  // A stream without ancestors leaves the parent and creation texts empty.
  if (stream.aAncestorIDs.GetCount() == 0)
    return;
  strParent = pStreams->GetPathFromID(stream.aAncestorIDs[0], false);
  VRW::TObjectInvokeRef<VRO::CChangeEnum> changes = view->EnumSubmittedChange(stream.nLastParentRefNo, 0, L"");
  VRO::TChange change;
  if (changes.IsOk() && changes->GetFirst(change))
    strCreation = change.pszID;
}

void CStreamPropSheetGenPg::OnCreateControls()
{
  wxString strPath;
  wxString strParent;
  wxString strCreation;
  try
  {
    ReadPaths(strPath, strParent, strCreation);
  }
  catch (const EBaseException&)
  {
    // Built as offline: the bare name.
    strPath = m_pSheet->GetStream().strName;
    strParent.clear();
    strCreation.clear();
  }
  SetLabelOf(this, L"lblName", strPath);
  SetLabelOf(this, L"lblParentStreamName", strParent);
  SetLabelOf(this, L"lblCreationChangeset", strCreation);
  // The validator keeps a pointer to m_strDescription, so an edit reaches the member only when the
  // window's data is transferred, not at each keystroke.
  if (wxWindow* pDescription = FindWindow(L"edtDescription"))
    pDescription->SetValidator(wxGenericValidator(&m_strDescription));
  m_pLockUser = wxDynamicCast(FindWindow(L"cmbLockUser"), wxChoice);
  if (m_pLockUser != nullptr)
    FillLockUsers();
}

void CStreamPropSheetGenPg::FillLockUsers()
{
  const unsigned int nHolder = m_pSheet->GetStream().nLockUserID;
  // Gathered first and appended at once, with the drop-down's menu made
  // once from all of them: thousands of users then cost what the list
  // itself does.
  wxArrayString aNames;
  std::vector<void*> aNumbers;
  aNames.Add(wxString());
  aNumbers.push_back(EntryNumber(0));
  // wxNOT_FOUND marks a holder still to be found; it also survives when the loop below is cut
  // short by an exception.
  int nSelected = nHolder == 0 ? 0 : wxNOT_FOUND;
  try
  {
    VRO::CReposViewProxy* pRepos = m_pSheet->GetReposProxy();
    VRM::IConnectionProxyBase* pProxy = pRepos != nullptr ? pRepos->GetProxy() : nullptr;
    VRW::TObjectInvokeRef<VRM::CConnection> connection =
      pProxy != nullptr ? pProxy->GetConnectionOnline() : VRW::TObjectInvokeRef<VRM::CConnection>();
    VRO::CUserEnum* pUsers = connection.IsOk() ? connection->GetUserEnum() : nullptr;
    VRO::TUser user;
    unsigned int nPosition = 0;
    for (bool b = pUsers != nullptr && pUsers->GetFirst(user, nPosition); b; b = pUsers->GetNext(user, nPosition))
    {
      // Taken before the name is added, the count is the index the name is about to get: the first
      // user read gets 1, as the empty entry holds 0.
      if (user.nID == nHolder && nHolder != 0)
        nSelected = static_cast<int>(aNames.GetCount());
      aNames.Add(user.strName);
      aNumbers.push_back(EntryNumber(user.nID));
    }
  }
  catch (const EBaseException&)
  {
    // The users stay those read before the line went.
  }
  // With holder 42 and three other users read, entries 0 to 3 exist, and "42" becomes entry 4
  // carrying the number 42.
  if (nSelected == wxNOT_FOUND)
  {
    // A holder the list does not know keeps the lock: an entry of its own.
    nSelected = static_cast<int>(aNames.GetCount());
    aNames.Add(wxString::Format(L"%u", nHolder));
    aNumbers.push_back(EntryNumber(nHolder));
  }
  CChoiceFill(*m_pLockUser).Append(aNames, aNumbers.data());
  m_pLockUser->SetSelection(nSelected);
}

unsigned int CStreamPropSheetGenPg::GetLockUserID() const
{
  if (m_pLockUser == nullptr || m_pLockUser->GetSelection() < 0)
    return 0;
  return static_cast<unsigned int>(reinterpret_cast<uintptr_t>(m_pLockUser->GetClientData(m_pLockUser->GetSelection())));
}

} // namespace VWX
} // namespace KOLVEX
