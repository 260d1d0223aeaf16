/*
 * Answers the list, image and tooltip queries for one history row from values copied in when the
 * row is built, so drawing it reads no database. Columns without a case of their own, such as the
 * date, fall through to the base node. Opening the changeset is the exception: it goes back to the
 * workspace with the change key stored in the revision's properties and looks the changeset up
 * afresh.
 */
#include "VWXWSFileHistorySubmittedRevNode.h"

#include "VCMFilePath.h"
#include "VRMIConnectionProxyBase.h"
#include "VROChangeEnum.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspace.h"
#include "VWXIntegChangesetNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXNodeCallLog.h"
#include "VWXPerspective.h"

#include <wx/window.h>

namespace KOLVEX {
namespace VWX {

namespace {

// The numbers must match the N_COL_ values of CWSFileHistoryNode, whose list shows these rows. 3,
// the date there, is left out so that the base class answers it.
enum : int
{
  COL_CHANGESET = 0,
  COL_REV = 1,
  COL_USER = 2,
  COL_PATH = 4,
  COL_FILETYPE = 5
};

} // namespace

CWSFileHistorySubmittedRevNode::CWSFileHistorySubmittedRevNode(CMappingNodeFactory* pFactory,
                                                               const VDB::TFileRevRecord& revision,
                                                               const VCM::CFilePath& path, unsigned int nNumber,
                                                               const VDB::TChangeRecord& change,
                                                               const VRW::CTakenInChanges::TItem& item)
  : CWSFileHistoryBaseRevNode(pFactory, NODE_TYPE_WS_FILE_HISTORY_SUBMITTED_REV, revision, path),
    m_nNumber(nNumber),
    m_tChange(change),
    m_tItem(item)
{
  CNodeCallLog::Record(this, "CWSFileHistorySubmittedRevNode");
}

VCM::CString CWSFileHistorySubmittedRevNode::GetListColTxt(int nColumn)
{
  switch (nColumn)
  {
  case COL_CHANGESET:
    return m_tChange.IDText;
  case COL_REV:
    return m_nNumber == 0 ? VCM::CString() : VCM::CString(wxString::Format(L"%d", static_cast<int>(m_nNumber)));
  case COL_USER:
    return m_tChange.User;
  case COL_PATH:
    // The second path wins whenever it has at least one segment. Without one, only the file's
    // first revision shows a path: revision 1 gives strPath, revision 4 an empty cell.
    if (VCM::CFilePath(static_cast<const wxString&>(m_tItem.strSecondPath)).GetSegmentCount() > 0)
      return m_tItem.strSecondPath;
    return GetRevision().Revision == 1 ? m_tItem.strPath : VCM::CString();
  case COL_FILETYPE:
    return m_tItem.strFileType;
  default:
    return CWSFileHistoryBaseRevNode::GetListColTxt(nColumn);
  }
}

EImageId CWSFileHistorySubmittedRevNode::GetTreeImage(bool /*bState*/) const
{
  // A type 1 change that reinstates shares image 14 with type 0; a plain one gets 16, as does any
  // type not listed.
  switch (m_tItem.nType)
  {
  case 0:
    return static_cast<EImageId>(14);
  case 1:
    return static_cast<EImageId>(m_tItem.bReinstate ? 14 : 16);
  case 2:
    return static_cast<EImageId>(21);
  case 3:
    return static_cast<EImageId>(15);
  case 4:
    return static_cast<EImageId>(22);
  default:
    return static_cast<EImageId>(16);
  }
}

VCM::CString CWSFileHistorySubmittedRevNode::GetToolTip()
{
  return m_tChange.Description;
}

void CWSFileHistorySubmittedRevNode::ShowChangeset(CPerspectivePtr perspective)
{
  VRW::CWorkspacePtr workspace = GetWorkspace();
  CMappingNodeFactory* pFactory = GetMappingFactory();
  if (!workspace.IsOk() || pFactory == nullptr)
    return;
  wxWindow* pWnd = perspective ? perspective->GetWxWnd() : nullptr;
  const TWndLaunchMode nMode = pWnd != nullptr && pWnd->IsTopLevel() ? WND_LAUNCH_NEW_FRAME : WND_LAUNCH_NEW_TAB;
  // The changeset as the workspace keeps it now, not as the row was built:
  // the row's copy may outlive the record.
  uint32_t nChangeKey = 0;
  // The key stays 0 when the revision carries no such property, and the lookup then runs with 0.
  GetRevision().Properties.GetProperty(VRW::CWSDatabase::PROPERTY_CHANGE_KEY, nChangeKey);
  VRW::TObjectInvokeRef<VRO::CChangeEnum> changes = workspace->GetChangeByRef(nChangeKey);
  VRO::TChange change;
  // A list the workspace made, with no server object to let go of.
  const bool bFound = changes.IsOk() && changes->GetFirst(change);
  // Nothing found leaves the node pointer null, which leads to the error message below instead of
  // a window.
  CIntegChangesetNodePtr node = bFound ? pFactory->GetIntegChangesetNode(change) : CIntegChangesetNodePtr();
  if (static_cast<CIntegChangesetNode*>(node) != nullptr && perspective)
  {
    perspective->OpenWindow(CNodePtr(node), nMode, 0);
    return;
  }
  if (VRM::IConnectionProxyBase* pProxy = workspace->GetConnection())
    pProxy->DoDisplayErrorMsg(L"Failed to enumerate changeset");
}

} // namespace VWX
} // namespace KOLVEX
