/*
 * Represents a file deleted in the workspace, with commands to open its last content, show its
 * history, and revert or reinstate it. The constructor and UpdateFile store the record and then
 * ask the lock proxy whether the deletion is still a local change. That answer decides whether
 * revert is offered and whether it does anything. Opening and history are handled by this class,
 * while revert and reinstate go to the factory.
 */
#include "VWXMappingDelFileNode.h"

#include "VCMIdentity.h"
#include "VRWLockProxy.h"
#include "VRWWorkspace.h"
#include "VWXMappingFileNodeCommands.h"
#include "VWXMappingNodeFactory.h"
#include "VWXNodeCallLog.h"
#include "VWXWorkspaceCommands.h"

namespace KOLVEX {
namespace VWX {

namespace {

const EImageId IMG_DELETED_FILE = static_cast<EImageId>(15);

using MAPPING_FILE::ID_SHOW_HISTORY;
using WORKSPACE::ID_REINSTATE;
using WORKSPACE::ID_REVERT;

} // namespace

CMappingDelFileNode::CMappingDelFileNode(CMappingNodeFactory* pFactory, const VRO::TDeletedFile& file,
                                         unsigned int nParentFolderID, const VCM::CFilePath& path)
  : CMappingFolderItemNode(NODE_TYPE_MAPPING_DEL_FILE, pFactory, path, IMG_DELETED_FILE, IMG_DELETED_FILE,
                           STYLE_TREE_LEAF | STYLE_CAN_OPEN),
    m_tFile(file), m_nParentFolderID(nParentFolderID), m_bLocalDelete(false)
{
  m_bOwnTab = true;
  // The flag is initialised to false beforehand because this call leaves it untouched when the
  // workspace or its lock proxy is missing.
  SetIsLocalDelete();
  CNodeCallLog::Record(this, "CMappingDelFileNode");
}

CMappingDelFileNode::~CMappingDelFileNode() = default;

int32_t CMappingDelFileNode::GetDisplayWndType()
{
  return 5;
}

bool CMappingDelFileNode::OnTreeCmd(unsigned int nCommand, CPerspectivePtr perspective)
{
  if (nCommand == ID_SHOW_HISTORY)
  {
    OnShowLocalHistory(perspective);
    return true;
  }
  if (nCommand == ID_REVERT || nCommand == ID_REINSTATE)
  {
    // A deletion that was submitted is no change of this workspace: there
    // is nothing to revert, and the command ends here.
    if (nCommand == ID_REVERT && !m_bLocalDelete)
      return true;
    return GetMappingFactory() != nullptr &&
           GetMappingFactory()->OnMappingItemCmd(nCommand, CNodePtr(this), perspective);
  }
  // Whatever is left is tried as an open command, and that result tells whether the command was
  // handled.
  return HandleOpenCommand(nCommand, perspective);
}

bool CMappingDelFileNode::OnTreeActivateItem(CPerspectivePtr perspective)
{
  return OnTreeCmd(ID_OPEN, perspective);
}

bool CMappingDelFileNode::OnTreeUpdateUI(unsigned int nCommand)
{
  return IsActionBuilt(nCommand) && IsCommandAllowed(nCommand);
}

// Opening, history, revert and reinstating are built; each row is enabled
// here once its action does what its label says.
bool CMappingDelFileNode::IsActionBuilt(unsigned int nCommand)
{
  return IsOpenCommand(nCommand) || nCommand == ID_SHOW_HISTORY || nCommand == ID_REVERT || nCommand == ID_REINSTATE;
}

bool CMappingDelFileNode::IsCommandAllowed(unsigned int nCommand) const
{
  if (IsOpenCommand(nCommand))
    return true;
  switch (nCommand)
  {
  case ID_SHOW_HISTORY:
    return true;
  case ID_REVERT:
    return HasWorkspaceChanges() && m_bLocalDelete;
  // Reinstating does not depend on the local flag, so it remains possible after the deletion was
  // submitted.
  case ID_REINSTATE:
    return HasWorkspaceChanges();
  default:
    return false;
  }
}

VCM::CString CMappingDelFileNode::GetNameColTxt()
{
  return m_tFile.strName;
}

void CMappingDelFileNode::UpdateFile(const VRO::TDeletedFile& file)
{
  m_tFile = file;
  // This must follow the assignment, since the lookup uses the ID in the stored record.
  SetIsLocalDelete();
  CNodeCallLog::Record(this, "UpdateFile");
}

void CMappingDelFileNode::SetIsLocalDelete()
{
  const VRW::CWorkspacePtr workspace = GetWorkspace();
  if (!workspace.IsOk())
    return;
  VRW::TObjectInvokeRef<VRW::CLockProxy> locks = workspace->GetLockProxy(nullptr);
  if (!locks.IsOk())
    return;
  unsigned int nChangeID = 0;
  // The file is already known to be deleted, so an open change on it is taken as the local
  // deletion. Only the yes or no is kept; the change number is dropped.
  m_bLocalDelete = locks->IsFileBeingChanged(m_tFile.nID, VCM::CIdentity(), nullptr, &nChangeID, nullptr);
}

} // namespace VWX
} // namespace KOLVEX
