#include "VWXNavWorkspaceNode.h"

#include "VCMShortPath.h"
#include "VRWWorkspace.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"

namespace KOLVEX {
namespace VWX {

namespace {

const EImageId IMAGE_WORKSPACE = static_cast<EImageId>(5);
// The longest a multipath workspace's name is shown.
const size_t MAX_NAME_LENGTH = 30;

VCM::CString LabelOf(CMappingNodeFactory* pFactory)
{
  if (pFactory == nullptr || !pFactory->GetWorkspace().IsOk())
    return VCM::CString();
  const VRW::CWorkspace& workspace = *pFactory->GetWorkspace().GetObject();
  VCM::CString strLabel = workspace.GetFriendlyName();
  if (!strLabel.IsEmpty())
    return strLabel;
  if (workspace.IsSimpleWorkspace())
    return workspace.GetPathMapLocal(0).GeneratePath();
  return VCM::GetShortPath(workspace.GetName(), MAX_NAME_LENGTH, L'/');
}

} // namespace

CNavWorkspaceNode::CNavWorkspaceNode(CMappingNodeFactory* pFactory)
  : CNode(NODE_TYPE_NAV_WORKSPACE, pFactory, IMAGE_WORKSPACE, IMAGE_WORKSPACE, VCM::CString(L"Workspace"),
          STYLE_CAN_OPEN),
    m_tFolderNode(pFactory != nullptr ? pFactory->GetMappingNode() : CMappingFolderNodePtr()),
    m_nFolderNodeID(static_cast<CMappingFolderNode*>(m_tFolderNode) != nullptr ? m_tFolderNode->GetNodeID() : 0)
{
  if (GetFolder() != nullptr)
    m_strLabel = LabelOf(pFactory);
}

// A folder its factory has deleted since is no folder any more: the node
// then answers as one without. The folder the factory holds is compared as
// a node (by its id, kept from when the handle was made): a folder made
// again after the deletion may stand at the same address, and is another
// node; the handle's own node is never read, it may be gone.
CMappingFolderNode* CNavWorkspaceNode::GetFolder() const
{
  CMappingNodeFactory* pFactory = static_cast<CMappingNodeFactory*>(GetNodeFactory());
  CMappingFolderNode* pHeld = pFactory != nullptr ? pFactory->GetHeldMappingNode() : nullptr;
  if (m_nFolderNodeID == 0 || pHeld == nullptr || pHeld->GetNodeID() != m_nFolderNodeID)
    return nullptr;
  return pHeld;
}

VCM::CString CNavWorkspaceNode::GetListColTxt(int nColumn)
{
  if (nColumn == 0)
    return GetTreeTxt();
  CMappingFolderNode* pFolder = GetFolder();
  if (nColumn == 1 && pFolder != nullptr)
    return pFolder->GetStreamPath();
  return VCM::CString();
}

int CNavWorkspaceNode::Sort(CNodePtr a, CNodePtr b, char nColumn)
{
  CMappingFolderNode* pFolder = GetFolder();
  return pFolder != nullptr ? pFolder->Sort(a, b, nColumn) : -1;
}

// The count is asked for at every call; the label is fixed.
VCM::CString CNavWorkspaceNode::GetTreeTxt() const
{
  CMappingFolderNode* pFolder = GetFolder();
  const int nChanges = pFolder != nullptr ? pFolder->GetChangesCount() : 0;
  if (nChanges > 0)
    return VCM::CString(wxString::Format(L"%s (%d)", static_cast<const wxString&>(m_strLabel), nChanges));
  return m_strLabel;
}

EImageId CNavWorkspaceNode::GetTreeImage(bool bState) const
{
  CMappingFolderNode* pFolder = GetFolder();
  return pFolder != nullptr ? pFolder->GetTreeImage(bState) : IMAGE_WORKSPACE;
}

bool CNavWorkspaceNode::IsBold()
{
  CMappingFolderNode* pFolder = GetFolder();
  return pFolder != nullptr && pFolder->IsBold();
}

bool CNavWorkspaceNode::OnTreeCmd(unsigned int nCommand, CPerspectivePtr perspective)
{
  CMappingFolderNode* pFolder = GetFolder();
  return pFolder != nullptr && pFolder->OnTreeCmd(nCommand, perspective);
}

bool CNavWorkspaceNode::OnTreeUpdateUI(unsigned int nCommand)
{
  CMappingFolderNode* pFolder = GetFolder();
  return pFolder != nullptr && pFolder->OnTreeUpdateUI(nCommand);
}

void CNavWorkspaceNode::PopulateTreeMenu(CCommonMenu& menu)
{
  if (CMappingFolderNode* pFolder = GetFolder())
    pFolder->PopulateTreeMenu(menu);
}

bool CNavWorkspaceNode::OnListMultiCmd(unsigned int nCommand, const VCM::CArray<CNodePtr>& aNodes,
                                       CPerspectivePtr perspective)
{
  CMappingFolderNode* pFolder = GetFolder();
  return pFolder != nullptr && pFolder->OnListMultiCmd(nCommand, aNodes, perspective);
}

bool CNavWorkspaceNode::OnListMultiUpdateUI(unsigned int nCommand, const VCM::CArray<CNodePtr>& aNodes)
{
  CMappingFolderNode* pFolder = GetFolder();
  return pFolder != nullptr && pFolder->OnListMultiUpdateUI(nCommand, aNodes);
}

void CNavWorkspaceNode::PopulateMultiListMenu(CCommonMenu& menu, const VCM::CArray<CNodePtr>& aNodes)
{
  if (CMappingFolderNode* pFolder = GetFolder())
    pFolder->PopulateMultiListMenu(menu, aNodes);
}

} // namespace VWX
} // namespace KOLVEX
