/*
 * Shows a local folder outside source control, with its children read from the disk at each
 * refresh. A command is enabled only when its action is built and the folder's state allows it.
 * Rename is run from here, while adding, deleting and commands on several selected items go to the
 * factory. The ignore answer is cached until UpdateFolder drops it, and it decides both the icon
 * and whether adding is allowed.
 */
#include "VWXMappingClientFolderNode.h"

#include "VRMConnectionProxy.h"
#include "VRWWorkspace.h"
#include "VWXItemRename.h"
#include "VWXLocalDirListing.h"
#include "VWXMappingClientFileNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXNodeCallLog.h"

namespace KOLVEX {
namespace VWX {

namespace {

const EImageId IMG_IGNORED_OPEN = static_cast<EImageId>(23);
const EImageId IMG_IGNORED = static_cast<EImageId>(24);
const EImageId IMG_CLIENT_OPEN = static_cast<EImageId>(25);
const EImageId IMG_CLIENT = static_cast<EImageId>(26);

enum : unsigned int
{
  ID_ADD = 20104,
  ID_RENAME = 20165,
  ID_DELETE = 20166,
  ID_EXCLUDE = 20195
};

} // namespace

// The base class gets the ignored pair of images, but GetTreeImage chooses by the ignore rules
// each time it is asked. The cache starts as unknown, so the first question goes to the rules.
CMappingClientFolderNode::CMappingClientFolderNode(CMappingNodeFactory* pFactory, const VCM::CFilePath& path)
  : CMappingFolderItemNode(NODE_TYPE_MAPPING_CLIENT_FOLDER, pFactory, path, IMG_IGNORED_OPEN, IMG_IGNORED,
                           STYLE_CAN_OPEN),
    m_bIgnoreKnown(false), m_bIgnored(false)
{
  SetMultiSelect(true);
  SetExistsOnClient(true);
  CNodeCallLog::Record(this, "CMappingClientFolderNode");
}

CMappingClientFolderNode::~CMappingClientFolderNode() = default;

EImageId CMappingClientFolderNode::GetTreeImage(bool bSelected) const
{
  if (ShouldBeIgnored())
    return bSelected ? IMG_IGNORED_OPEN : IMG_IGNORED;
  return bSelected ? IMG_CLIENT_OPEN : IMG_CLIENT;
}

// The first and next calls share one helper and differ only in the flag that starts the walk anew.
// Only children of this node's own type come back, so files from the refresh stay out of the tree.
bool CMappingClientFolderNode::GetFirstTreeChildItem(CNodePtr& child, unsigned int& nCursor)
{
  return NextChildOfOwnType(true, child, nCursor);
}

bool CMappingClientFolderNode::GetNextTreeChildItem(CNodePtr& child, unsigned int& nCursor)
{
  return NextChildOfOwnType(false, child, nCursor);
}

bool CMappingClientFolderNode::DoRefreshEx(VCM::CArray<CNodePtr>& aChildren)
{
  CMappingNodeFactory* pFactory = GetMappingFactory();
  const VCM::CString strLocal = GetLocalPathText();
  CLocalDirListing listing;
  // No factory, no local path or an unreadable directory leaves the list empty, and the refresh
  // still counts as complete.
  if (pFactory == nullptr || strLocal.empty() || !listing.Read(strLocal))
    return true;
  // The batch has a name so that it lives until the method returns; an unnamed temporary would end
  // on this line, before the first child is made.
  const CMappingNodeFactory::CListingBatch batch(pFactory);
  // Folders first, then files, each in the directory's order.
  for (bool bFolders : {true, false})
  {
    // The entries are walked twice to group them without sorting. With b.txt, a directory link
    // docs and a directory src, the first pass adds docs as a file node and src as a folder node,
    // and the second adds b.txt.
    for (const CLocalDirListing::TEntry& entry : listing.GetEntries())
    {
      if (entry.bDirectory != bFolders)
        continue;
      const VCM::CFilePath childPath = ChildPathOf(entry.strName);
      if (entry.bDirectory && !entry.bLink)
        aChildren.Add(CNodePtr(pFactory->GetMappingClientFolderNode(childPath)));
      else
        aChildren.Add(CNodePtr(pFactory->GetMappingClientFileNode(childPath)));
    }
  }
  return true;
}

bool CMappingClientFolderNode::OnTreeCmd(unsigned int nCommand, CPerspectivePtr perspective)
{
  if (nCommand == ID_RENAME)
  {
    // The enabled state is tested again before renaming. The command counts as handled even when
    // the test fails.
    if (OnTreeUpdateUI(nCommand))
      OnRename();
    return true;
  }
  // Adding and deleting the folder are the factory's operations on a
  // selection of it alone; excluding comes with its own work.
  if (nCommand != ID_ADD && nCommand != ID_DELETE)
    return false;
  return GetMappingFactory() != nullptr &&
         GetMappingFactory()->OnMappingItemCmd(nCommand, CNodePtr(this), perspective);
}

bool CMappingClientFolderNode::OnTreeUpdateUI(unsigned int nCommand)
{
  // Both tests are needed: excluding can be allowed by the folder and still stay disabled because
  // its action is not built.
  return IsActionBuilt(nCommand) && IsCommandAllowed(nCommand);
}

// The rename on disk and deleting are built; adding and excluding come
// with their own work.
bool CMappingClientFolderNode::IsActionBuilt(unsigned int nCommand)
{
  return nCommand == ID_RENAME || nCommand == ID_ADD || nCommand == ID_DELETE;
}

void CMappingClientFolderNode::OnRename()
{
  CItemRename::RenameLocalItem(*this, CItemRename::KIND_FOLDER);
}

bool CMappingClientFolderNode::IsCommandAllowed(unsigned int nCommand) const
{
  switch (nCommand)
  {
  case ID_ADD:
    // A folder covered by the ignore rules cannot be added, though it can still be renamed or
    // deleted.
    return HasWorkspaceChanges() && !ShouldBeIgnored();
  case ID_RENAME:
  case ID_DELETE:
    return HasWorkspaceChanges();
  case ID_EXCLUDE:
    return CanExclude() && !ShouldBeIgnored();
  default:
    return false;
  }
}

// A missing factory or connection gives false, the same answer as a server that is too old.
bool CMappingClientFolderNode::CanExclude() const
{
  CMappingNodeFactory* pFactory = GetMappingFactory();
  VRM::CConnectionProxy* pConnection = pFactory != nullptr ? pFactory->GetConnection() : nullptr;
  return pConnection != nullptr && pConnection->IsServerVersionAtLeast(2009, 2, 3, true);
}

bool CMappingClientFolderNode::OnListMultiCmd(unsigned int nCommand, const VCM::CArray<CNodePtr>& aNodes,
                                              CPerspectivePtr perspective)
{
  CMappingNodeFactory* pFactory = GetMappingFactory();
  // The factory is asked first; the base class sees only what the factory declines.
  if (pFactory != nullptr && pFactory->OnMappingItemMultiCmd(nCommand, aNodes, perspective))
    return true;
  return CMappingFolderItemNode::OnListMultiCmd(nCommand, aNodes, perspective);
}

bool CMappingClientFolderNode::OnListMultiUpdateUI(unsigned int nCommand, const VCM::CArray<CNodePtr>& aNodes)
{
  CMappingNodeFactory* pFactory = GetMappingFactory();
  return pFactory != nullptr && pFactory->OnMappingItemMultiUpdateUI(nCommand, aNodes);
}

void CMappingClientFolderNode::PopulateMultiListMenu(CCommonMenu& menu, const VCM::CArray<CNodePtr>&)
{
  PopulateTreeMenu(menu);
}

VCM::CString CMappingClientFolderNode::GetNameColTxt()
{
  return GetPath().GetLastItem();
}

bool CMappingClientFolderNode::ExistsOnServer() const
{
  return false;
}

void CMappingClientFolderNode::UpdateFolder(const VCM::CFilePath&)
{
  // Clearing this flag is enough: the next ShouldBeIgnored call asks the rules again.
  m_bIgnoreKnown = false;
  SetDirty(false);
  CNodeCallLog::Record(this, "UpdateFolder");
}

bool CMappingClientFolderNode::ShouldBeIgnored() const
{
  return AskIgnoreRules(true, m_bIgnoreKnown, m_bIgnored);
}

} // namespace VWX
} // namespace KOLVEX
