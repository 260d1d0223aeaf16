/*
 * Presents one local changeset as a node whose label, bold state and icon come from its record,
 * while its children and status line come from a population. A population walks the changeset's
 * items, has the mapping factory make a node for each known kind and counts those nodes as it
 * goes. The status line reads these counters, so it tells what was last made and not what the
 * record's item count says. The icon also depends on the user's tasks, which are asked for at
 * construction and whenever a fresher record arrives.
 */
#include "VWXCurrentChangesetNode.h"

#include "VCMBriefDescription.h"
#include "VRMConnectionProxy.h"
#include "VRMIConnectionProxyBase.h"
#include "VROOptionsConfig.h"
#include "VROReposViewProxy.h"
#include "VRWChangeEnum.h"
#include "VRWChangeItemEnum.h"
#include "VRWMyTasksEnum.h"
#include "VRWWorkspace.h"
#include "VWXChangesetItemWalk.h"
#include "VWXCurrentChangesetDelFileItemNode.h"
#include "VWXCurrentChangesetDelFolderItemNode.h"
#include "VWXCurrentChangesetFileItemNode.h"
#include "VWXCurrentChangesetFolderItemNode.h"
#include "VWXImageFactory.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXNodeCallLog.h"
#include "VWXPerspective.h"
#include "VWXReposNodeFactory.h"
#include "VWXWSChangesetDlgNode.h"

#include <cstdint>
#include <string>

namespace KOLVEX {
namespace VWX {

namespace {

// The images cross two states, default or not and task or not. The menu's source repeats the two
// default ones, so a change here is needed there too, or the menu entry and the icon differ.
const EImageId IMG_CHANGESET = static_cast<EImageId>(28);
const EImageId IMG_DEFAULT_CHANGESET = static_cast<EImageId>(144);
const EImageId IMG_TASK_CHANGESET = static_cast<EImageId>(121);
const EImageId IMG_DEFAULT_TASK_CHANGESET = static_cast<EImageId>(123);

// These values are matched against nType of the item records, so they cannot be renumbered here
// alone.
enum TItemKind : uint16_t
{
  KIND_FILE_ADD = 0,
  KIND_FILE_EDIT = 1,
  KIND_FOLDER_ADD = 2,
  KIND_FILE_DELETE = 3,
  KIND_FOLDER_DELETE = 4
};

// Only the ID and the description are filled in; the other fields stay as a newly made TChange has
// them.
VRO::TChange Named(const VCM::CString& strName, const VCM::CString& strDescription)
{
  VRO::TChange change;
  change.pszID = strName;
  change.pszDescription = strDescription;
  return change;
}

VCM::CString Number(uint32_t nValue)
{
  return VCM::CString(std::to_wstring(nValue));
}

// One kind's part of the status line: "<n> <what>", after a comma when
// something comes before it.
void AddCount(VCM::CString& strText, uint32_t nCount, const wchar_t* pszWhat)
{
  // A zero count leaves the text untouched, comma included: 2 folder adds and 1 file edit give "2
  // Folder Adds, 1 File Edit".
  if (nCount == 0)
    return;
  if (!strText.empty())
    strText += VCM::CString(L", ");
  strText += Number(nCount) + VCM::CString(L" ") + VCM::CString(pszWhat);
}

} // namespace

// The display limit and the counters stay 0 until the first population. The icon is worked out
// here, after the base has taken the record it is read from.
CCurrentChangesetNode::CCurrentChangesetNode(CNodeFactory* pFactory, const VRO::TChange& change)
  : CChangeRecordNode(NODE_TYPE_CURRENT_CHANGESET, pFactory, change),
    m_nDisplayLimit(0),
    m_bUseFetchCount(true),
    m_nFileAdds(0),
    m_nFileEdits(0),
    m_nFileDeletes(0),
    m_nFolderAdds(0),
    m_nFolderDeletes(0),
    m_bIsTask(false)
{
  SetListSortCol(0);
  SetMultiSelect(true);
  SetRefreshOnOpen(false);
  UpdateIcon();
  CNodeCallLog::Record(this, "CCurrentChangesetNode");
}

// The name becomes the record's pszID, by which the menu's commands later name the changeset.
CCurrentChangesetNode::CCurrentChangesetNode(CNodeFactory* pFactory, const VCM::CString& strName,
                                             const VCM::CString& strDescription)
  : CCurrentChangesetNode(pFactory, Named(strName, strDescription))
{
}

// Null both without a factory and with one of another kind. ItemNode uses the result untested, so
// it may be called only where a mapping factory is known to exist.
CMappingNodeFactory* CCurrentChangesetNode::GetMappingFactory() const
{
  return dynamic_cast<CMappingNodeFactory*>(GetNodeFactory());
}

void CCurrentChangesetNode::UpdateChange(const VRO::TChange& change)
{
  // The base must take the record first, since the icon is worked out from its default mark and
  // ID.
  CChangeRecordNode::UpdateChange(change);
  UpdateIcon();
  CNodeCallLog::Record(this, "UpdateChange");
}

void CCurrentChangesetNode::UpdateIcon()
{
  // Besides choosing the image, this call renews m_bIsTask, which the menu reads for its own
  // image.
  const bool bTask = LoadIsTask();
  const bool bDefault = GetChange().bIsDefault;
  if (bTask)
    SetListImage(bDefault ? IMG_DEFAULT_TASK_CHANGESET : IMG_TASK_CHANGESET);
  else
    SetListImage(bDefault ? IMG_DEFAULT_CHANGESET : IMG_CHANGESET);
}

// The tasks are the repository's user's: without the repository's
// connection there is no user, and so no task.
bool CCurrentChangesetNode::LoadIsTask()
{
  // Cleared first, so that an early return leaves false and not the answer of an earlier look.
  m_bIsTask = false;
  CMappingNodeFactory* pFactory = GetMappingFactory();
  VRM::CConnectionProxy* pConnection = pFactory != nullptr ? pFactory->GetConnection() : nullptr;
  CReposNodeFactory* pRepos = pFactory != nullptr ? pFactory->GetReposFactory() : nullptr;
  VRO::CReposViewProxy* pView = pRepos != nullptr ? pRepos->GetReposView() : nullptr;
  VRW::CWorkspacePtr workspace = pFactory != nullptr ? pFactory->GetWorkspace() : VRW::CWorkspacePtr();
  if (pConnection == nullptr || pView == nullptr || !workspace.IsOk())
    return false;
  // The list is narrowed to this stream, workspace and changeset; that a first task exists is the
  // whole answer, and its contents are not used.
  VRW::CMyTasksEnum tasks(pConnection->GetConnectionID(), pView->GetReposID());
  tasks.SetDetails(workspace->GetStreamID(), workspace->GetWorkspaceID(), GetChange().nID);
  VDB::TTaskRecord task;
  m_bIsTask = tasks.GetFirst(task);
  return m_bIsTask;
}

// ---- Texts ------------------------------------------------------------------------------------

VCM::CString CCurrentChangesetNode::GetTitle() const
{
  return L"Details of current changes";
}

VCM::CString CCurrentChangesetNode::GetTreeTxt() const
{
  const VRO::TChange& change = GetChange();
  VCM::CString strText;
  // A description wins over the default mark, so "[Default]" appears only on a default changeset
  // that has none.
  if (!change.pszDescription.IsEmpty())
    strText = VCM::GetBriefDescription(change.pszDescription, false);
  else
    strText = change.bIsDefault ? L"[Default]" : L"[No Description]";
  // The count is the record's, so it shows before any child is made: "[Default]" with 3 items
  // reads "[Default] (3)", with none just "[Default]".
  if (change.nItemCount == 0)
    return strText;
  return strText + VCM::CString(L" (") + Number(change.nItemCount) + VCM::CString(L")");
}

VCM::CString CCurrentChangesetNode::GetStatusText() const
{
  VCM::CString strText;
  AddCount(strText, m_nFolderAdds, L"Folder Adds");
  AddCount(strText, m_nFolderDeletes, L"Folder Delete");
  AddCount(strText, m_nFileAdds, L"File Add");
  AddCount(strText, m_nFileEdits, L"File Edit");
  AddCount(strText, m_nFileDeletes, L"File Delete");
  return strText;
}

VCM::CString CCurrentChangesetNode::GetListColTxt(int nColumn)
{
  // This is the changeset's own row in its parent's list. The four headers below belong to its
  // items' list, whose texts come from the item nodes.
  return nColumn == 0 ? GetTreeTxt() : VCM::CString();
}

int CCurrentChangesetNode::GetTreeSortCol() const
{
  return 0;
}

bool CCurrentChangesetNode::IsBold()
{
  return GetChange().nItemCount != 0;
}

int CCurrentChangesetNode::GetListColCount() const
{
  CMappingNodeFactory* pFactory = GetMappingFactory();
  if (pFactory == nullptr || !static_cast<CMappingFolderNode*>(pFactory->GetMappingNode()))
    return CChangeRecordNode::GetListColCount();
  // Matches the headers below and the item nodes' column constants 0 to 3; a new column has to be
  // added in each place.
  return 4;
}

VCM::CString CCurrentChangesetNode::GetListColHeader(int nColumn) const
{
  switch (nColumn)
  {
  case 0:
    return L"Path";
  case 1:
    return L"Revision";
  case 2:
    return L"Rename Path";
  case 3:
    return L"File Type";
  default:
    return VCM::CString();
  }
}

int CCurrentChangesetNode::GetListColWidth(int nColumn) const
{
  return nColumn == 0 ? 300 : 100;
}

IWndDetail* CCurrentChangesetNode::GetDisplayWnd(CPerspectivePtr perspective, IWndDetail* pPrevious,
                                                 unsigned int /*nFlags*/)
{
  if (!perspective)
    return nullptr;
  IWndDetail* pList = perspective->GetListView(pPrevious);
  if (pList != nullptr)
    pList->SetNode(CNodePtr(this));
  return pList;
}

// ---- Items ------------------------------------------------------------------------------------

void CCurrentChangesetNode::SetUseFetchCount(bool bUse)
{
  m_bUseFetchCount = bUse;
  Empty();
}

uint32_t CCurrentChangesetNode::FetchCount() const
{
  // 0 stands for no limit, whether this node's flag is off or the options ask for all changes.
  if (!m_bUseFetchCount)
    return 0;
  const VRO::COptionsConfig options;
  return options.IsFetchAllChanges() ? 0 : options.FetchChangeCount();
}

uint32_t CCurrentChangesetNode::GetNextDisplayLimit() const
{
  return CChangesetItemWalk::DisplayLimit(GetChange(), FetchCount());
}

VRW::TObjectInvokeRef<VRW::CChangeItemEnum> CCurrentChangesetNode::TakeReadItems()
{
  VRW::TObjectInvokeRef<VRW::CChangeItemEnum> items = m_readItems;
  m_readItems = VRW::TObjectInvokeRef<VRW::CChangeItemEnum>();
  return items;
}

void CCurrentChangesetNode::ResetCounters()
{
  m_nFileAdds = m_nFileEdits = m_nFileDeletes = m_nFolderAdds = m_nFolderDeletes = 0;
}

CNodePtr CCurrentChangesetNode::ItemNode(const VRO::TChangeItem& item)
{
  CMappingNodeFactory* pFactory = GetMappingFactory();
  CNodePtr node;
  uint32_t* pCounter = nullptr;
  switch (item.nType)
  {
  case KIND_FILE_ADD:
  // Adds and edits share one node type and are told apart here only by the counter they raise.
  case KIND_FILE_EDIT:
    node = CNodePtr(pFactory->GetCurrentChangesetFileItemNode(item));
    pCounter = item.nType == KIND_FILE_ADD ? &m_nFileAdds : &m_nFileEdits;
    break;
  case KIND_FOLDER_ADD:
    node = CNodePtr(pFactory->GetCurrentChangesetFolderItemNode(item));
    pCounter = &m_nFolderAdds;
    break;
  case KIND_FILE_DELETE:
    node = CNodePtr(pFactory->GetCurrentChangesetDelFileItemNode(item));
    pCounter = &m_nFileDeletes;
    break;
  case KIND_FOLDER_DELETE:
    node = CNodePtr(pFactory->GetCurrentChangesetDelFolderItemNode(item));
    pCounter = &m_nFolderDeletes;
    break;
  default:
    // Leaves before the counter is touched, as none was chosen for an unknown kind.
    return CNodePtr();
  }
  // Counted only when the factory gave a node, so that the status line agrees with the children.
  if (static_cast<CNode*>(node) != nullptr)
    ++*pCounter;
  return node;
}

// Every item the core lists becomes a child, whatever the limit: the limit
// is what the changeset window warns of.
bool CCurrentChangesetNode::DoRefreshEx(VCM::CArray<CNodePtr>& aChildren)
{
  // Nodes already made in slices are taken as they are, with the counters left standing; resetting
  // first would lose their sums.
  if (TakeMade(aChildren))
    return true;
  // Done before the workspace is looked for, so that a population without one also empties the
  // status line.
  ResetCounters();
  CMappingNodeFactory* pFactory = GetMappingFactory();
  CChangesetItemWalk walk(pFactory, GetChange(), FetchCount(), TakeReadItems());
  if (!walk.HasWorkspace())
    return true;
  m_nDisplayLimit = walk.GetDisplayLimit();
  // Named so that it lives until the function returns and spans the whole visit; an unnamed
  // temporary would end on this line.
  const CMappingNodeFactory::CListingBatch batch(pFactory);
  walk.Visit(SIZE_MAX, [&](const VRO::TChangeItem& item) {
    CNodePtr node = ItemNode(item);
    if (static_cast<CNode*>(node) != nullptr)
      aChildren.Add(node);
  });
  return true;
}

} // namespace VWX
} // namespace KOLVEX
