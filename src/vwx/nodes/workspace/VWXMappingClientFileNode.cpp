/*
 * Tree node for a file that exists on the client but not on the server. Menu state and the rename
 * command both go through OnTreeUpdateUI, which combines what is built with what the workspace
 * allows at the moment. The icon and the add command depend on the ignore rules, whose answer is
 * cached until UpdateFile resets it.
 */
#include "VWXMappingClientFileNode.h"

#include "VRWWSDatabase.h"
#include "VRWWorkspace.h"
#include "VWXItemRename.h"
#include "VWXMappingNodeFactory.h"
#include "VWXNodeCallLog.h"

namespace KOLVEX {
namespace VWX {

namespace {

const EImageId IMG_IGNORED_FILE = static_cast<EImageId>(9);
const EImageId IMG_CLIENT_FILE = static_cast<EImageId>(127);

enum : unsigned int
{
  ID_ADD = 20104,
  ID_RENAME = 20165,
  ID_DELETE = 20166
};

} // namespace

// The ignored image is only the starting value; GetTreeImage chooses by the rules when asked. The
// ignore answer starts as unknown.
CMappingClientFileNode::CMappingClientFileNode(CMappingNodeFactory* pFactory, const VCM::CFilePath& path)
  : CMappingFolderItemNode(NODE_TYPE_MAPPING_CLIENT_FILE, pFactory, path, IMG_IGNORED_FILE, IMG_IGNORED_FILE,
                           STYLE_TREE_LEAF | STYLE_CAN_OPEN),
    m_bIgnoreKnown(false), m_bIgnored(false)
{
  SetExistsOnClient(true);
  m_bOwnTab = true;
  CNodeCallLog::Record(this, "CMappingClientFileNode");
}

CMappingClientFileNode::~CMappingClientFileNode() = default;

int32_t CMappingClientFileNode::GetDisplayWndType()
{
  return 5;
}

EImageId CMappingClientFileNode::GetTreeImage(bool) const
{
  return ShouldBeIgnored() ? IMG_IGNORED_FILE : IMG_CLIENT_FILE;
}

bool CMappingClientFileNode::OnTreeCmd(unsigned int nCommand, CPerspectivePtr perspective)
{
  if (nCommand == ID_RENAME)
  {
    // The state is tested again here, so a rename that is not allowed does nothing, whichever way
    // the command came. It still counts as handled.
    if (OnTreeUpdateUI(nCommand))
      OnRename();
    return true;
  }
  // Add and delete go to the parent folder's selection handling.
  return HandleOpenCommand(nCommand, perspective);
}

bool CMappingClientFileNode::OnTreeActivateItem(CPerspectivePtr perspective)
{
  return OnTreeCmd(ID_OPEN, perspective);
}

// Both tests must pass: for an ignored file ID_ADD is built but not allowed, so the answer is
// false.
bool CMappingClientFileNode::OnTreeUpdateUI(unsigned int nCommand)
{
  return IsActionBuilt(nCommand) && IsCommandAllowed(nCommand);
}

// Opening, the rename on disk, adding and deleting are built; each row is
// enabled here once its action does what its label says.
bool CMappingClientFileNode::IsActionBuilt(unsigned int nCommand)
{
  return IsOpenCommand(nCommand) || nCommand == ID_RENAME || nCommand == ID_ADD || nCommand == ID_DELETE;
}

void CMappingClientFileNode::OnRename()
{
  CItemRename::RenameLocalItem(*this, CItemRename::KIND_FILE);
}

// Opening needs no workspace changes, so it is settled before the switch. A command not listed is
// refused.
bool CMappingClientFileNode::IsCommandAllowed(unsigned int nCommand) const
{
  if (IsOpenCommand(nCommand))
    return true;
  switch (nCommand)
  {
  case ID_ADD:
    // An ignored file cannot be added, though it can still be renamed or deleted.
    return HasWorkspaceChanges() && !ShouldBeIgnored();
  case ID_RENAME:
  case ID_DELETE:
    return HasWorkspaceChanges();
  default:
    return false;
  }
}

VCM::CString CMappingClientFileNode::GetFileDnDSource()
{
  return GetLocalPathText();
}

VCM::CString CMappingClientFileNode::GetNameColTxt()
{
  return GetPath().GetLastItem();
}

bool CMappingClientFileNode::ExistsOnServer() const
{
  return false;
}

void CMappingClientFileNode::UpdateFile(const VCM::CFilePath&)
{
  // Forgetting the cached answer makes the next icon or menu query ask the ignore rules again, so
  // a changed rule shows after an update.
  m_bIgnoreKnown = false;
  SetDirty(false);
  CNodeCallLog::Record(this, "UpdateFile");
}

// The flag and the cached answer go along with the question, so UpdateFile must clear the flag for
// a new answer to be sought.
bool CMappingClientFileNode::ShouldBeIgnored() const
{
  return AskIgnoreRules(false, m_bIgnoreKnown, m_bIgnored);
}

} // namespace VWX
} // namespace KOLVEX
