// Dropping a merge's pending changeset: asked first, then done through the
// workspace's change proxy, with what happened on the main frame.

#include "VWXPendingChangesetNode.h"

#include "KVXBaseException.h"
#include "VRWChangeProxy.h"
#include "VRWWorkspace.h"
#include "VWXApplication.h"
#include "VWXFrame.h"
#include "VWXMappingNodeFactory.h"
#include "VWXRememberNoBox.h"

#include <wx/defs.h>
#include <wx/string.h>

namespace KOLVEX {
namespace VWX {

namespace {

// The format must hold exactly one %s, since the ID is the only argument passed. The cast hands
// wxString::Format the wxString part of the VCM::CString.
wxString WithID(const wchar_t* pszFormat, const VCM::CString& strID)
{
  return wxString::Format(pszFormat, static_cast<const wxString&>(strID));
}

} // namespace

// The box keeps only a No: a remembered Yes would drop later pending
// merges unasked.
void CPendingChangesetNode::OnDelete()
{
  // Taken before the delete, so both result messages can still name the change whatever has become
  // of the record.
  const VCM::CString strID = m_tChange.pszID;
  CRememberNoBox box(nullptr, L"Delete Pending Changeset",
                     WithID(L"Are you sure you want to delete pending change '%s'?", strID),
                     wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION, L"MsgPendingChangesetDelete");
  if (box.ShowModal() != wxID_YES)
    return;
  // RefreshParents still runs on this object after the delete, so a node pointer to it is held
  // until the method returns.
  const CNodePtr self(this);
  const bool bDeleted = DeletePendingChangeset();
  CFrame* pFrame = CFrame::GetMainFrame();
  if (!bDeleted)
  {
    // With no change proxy or on a caught exception, DeletePendingChangeset has already displayed
    // an error, and this warning follows it. A refused delete or commit is told by this warning
    // alone.
    if (pFrame != nullptr)
      pFrame->DisplayWarningMsg(WithID(L"Failed to delete pending change '%s'", strID));
    return;
  }
  if (pFrame != nullptr)
    pFrame->DisplayInfoMsg(WithID(L"Deleted pending change '%s'", strID));
  RefreshParents(0, true, true);
}

bool CPendingChangesetNode::DeletePendingChangeset()
{
  const VCM::CString strID = m_tChange.pszID;
  CFrame* pFrame = CFrame::GetMainFrame();
  try
  {
    // A null factory stays null through the cast and then yields an empty workspace pointer.
    CMappingNodeFactory* pFactory = static_cast<CMappingNodeFactory*>(GetNodeFactory());
    VRW::CWorkspacePtr workspace = pFactory != nullptr ? pFactory->GetWorkspace() : VRW::CWorkspacePtr();
    VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy =
      workspace.IsOk() ? workspace->GetChangeProxy(nullptr, true) : VRW::TObjectInvokeRef<VRW::CChangeProxy>();
    // One test covers a missing factory, a missing workspace and a proxy that could not be had.
    if (!proxy.IsOk())
    {
      if (pFrame != nullptr)
        pFrame->DisplayErrorMsg(
          WithID(L"Failed to delete pending changeset '%s'. Unable to get change proxy for edit.", strID), false);
      return false;
    }
    // Zero means the delete was taken. Any other answer leaves before Commit, so nothing is
    // committed for it.
    if (proxy->DeletePendingChangeset(m_tChange.nID) != 0)
      return false;
    // Commit's answer is inverted: true from it counts as a failure here, so the method reports
    // success only on false.
    return !proxy->Commit(false);
  }
  catch (const EBaseException& e)
  {
    if (pFrame != nullptr)
      pFrame->DisplayErrorMsg(wxString::Format(L"Unhandled exception while deleting pending changeset '%s' - %s",
                                               static_cast<const wxString&>(strID),
                                               static_cast<const wxString&>(e.GetErrorMessage())),
                              false);
    return false;
  }
}

} // namespace VWX
} // namespace KOLVEX
