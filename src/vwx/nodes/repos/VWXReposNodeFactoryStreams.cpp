/*
 * Opens the dialogs, the property sheet and the hierarchy window that belong to work on streams.
 * The dialogs live on the stack for one call, and what they need of the repository comes from the
 * factory's current view. Moving and confirming a deletion return whether the user chose OK; the
 * other methods return nothing.
 */
#include "VWXReposNodeFactory.h"

#include "VWXConnectionNodeFactory.h"
#include "VWXDeleteStreamDlg.h"
#include "VROReposViewProxy.h"
#include "VWXMainFrame.h"
#include "VWXMoveStreamDlg.h"
#include "VWXPerspective.h"
#include "VWXSelectCustomActionDlg.h"
#include "VWXStreamHierarchyNode.h"
#include "VWXWorkspacePropSheet.h"

#include <wx/defs.h>

namespace KOLVEX {
namespace VWX {

bool CReposNodeFactory::MoveStream(const VRO::TStream& stream)
{
  CMoveStreamDlg tDlg(GetMainFrameWindow(), GetReposView(), stream);
  return tDlg.ShowModal() == wxID_OK;
}

void CReposNodeFactory::ShowStreamHierarchy(CPerspectivePtr perspective)
{
  if (perspective)
    perspective->OpenWindow(static_cast<CNodePtr>(GetStreamHierarchyNode()), WND_LAUNCH_DEFAULT, 0);
}

// Only asks, knowing no more than the stream's name; acting on the answer is up to the caller.
bool CReposNodeFactory::ConfirmStreamDelete(const VCM::CString& strStreamName)
{
  CDeleteStreamDlg tDlg(GetMainFrameWindow(), strStreamName);
  return tDlg.ShowModal() == wxID_OK;
}

void CReposNodeFactory::CreateWorkspaceForStream(wxWindow* pParent, unsigned int nStreamID)
{
  // The empty path means that no folder is given to the sheet in advance.
  CWorkspacePropSheet tSheet(pParent, this, nStreamID, VCM::CFilePath());
  tSheet.RunPropertySheet();
}

void CReposNodeFactory::LaunchStreamCustomActions(const VCM::CArray<VRO::TCustomAction>& aActions,
                                                  unsigned int nStreamID)
{
  CConnectionNodeFactory* pServer = GetConnectionFactory();
  VRM::CConnectionProxy* pConnection = pServer != nullptr ? pServer->GetConnection() : nullptr;
  VRO::CReposViewProxy* pView = GetReposView();
  // Without a connection, a view or any action there is nothing to choose from, and no dialog
  // appears.
  if (pConnection == nullptr || pView == nullptr || aActions.GetCount() == 0)
    return;
  CSelectCustomActionDlg tDlg(GetMainFrameWindow(), pConnection, aActions, pView->GetReposID(), nStreamID, 0);
  tDlg.ShowModal();
}

} // namespace VWX
} // namespace KOLVEX
