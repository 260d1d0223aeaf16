/*
 * Fills the list under a deleted folder from the repository and lets the tree walk part of it.
 * DoRefreshEx takes a file enumeration for this stream and path from the online view, turns each
 * record into a node of the stream factory and counts as it goes. GetStatusText reads those two
 * counts later, so they describe the latest refresh. The tree walk runs over the inherited child
 * walk and passes by whatever is not a deleted folder.
 */
#include "VWXStreamDelFolderNode.h"

#include "VROFileEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamDelFileNode.h"
#include "VWXStreamFolderNode.h"
#include "VWXStreamFolderSort.h"
#include "VWXStreamNodeFactory.h"

namespace KOLVEX {
namespace VWX {

namespace {

const EImageId IMG_DELETED_FOLDER = static_cast<EImageId>(22);

VCM::CFilePath ChildPath(const VCM::CFilePath& path, const VCM::CString& strName)
{
  // Add changes its path in place, so the name goes onto a copy: segments a, b and the name c give
  // a, b, c, and the parent's path stays a, b.
  VCM::CFilePath child(path);
  child.Add(strName);
  return child;
}

} // namespace

CStreamDelFolderNode::CStreamDelFolderNode(CStreamNodeFactory* pFactory, const VRO::TDeletedFolder& record,
                                           const VCM::CFilePath& path)
  : CFolderItemNode(NODE_TYPE_STREAM_DEL_FOLDER, pFactory, path, pFactory->GetStream().nID, IMG_DELETED_FOLDER,
                    IMG_DELETED_FOLDER, STYLE_CAN_OPEN),
    m_tFolder(record)
{
}

CStreamDelFolderNode::~CStreamDelFolderNode() = default;

VCM::CString CStreamDelFolderNode::GetStatusText() const
{
  return CStreamFolderNode::CountText(m_nFolders, m_nFiles);
}

int CStreamDelFolderNode::Sort(CNodePtr a, CNodePtr b, char)
{
  // Kinds are compared before names, and the column asked for is ignored: column 0 goes to the
  // base sort.
  if (a.GetType() != b.GetType())
    return CStreamFolderSort::CompareKinds(a.GetType(), b.GetType());
  return CNode::Sort(a, b, 0);
}

bool CStreamDelFolderNode::GetFirstTreeChildItem(CNodePtr& child, unsigned int& nCursor)
{
  CNodePtr next;
  if (!GetFirstChildItem(next, nCursor))
    return false;
  if (next.GetType() == NODE_TYPE_STREAM_DEL_FOLDER)
  {
    child = next;
    return true;
  }
  // The first child was a file, so the search goes on from the same cursor.
  return GetNextTreeChildItem(child, nCursor);
}

bool CStreamDelFolderNode::GetNextTreeChildItem(CNodePtr& child, unsigned int& nCursor)
{
  CNodePtr next;
  while (GetNextChildItem(next, nCursor))
    if (next.GetType() == NODE_TYPE_STREAM_DEL_FOLDER)
    {
      child = next;
      return true;
    }
  return false;
}

bool CStreamDelFolderNode::DoRefreshEx(VCM::CArray<CNodePtr>& aChildren)
{
  // Cleared before the view is tested, so an offline refresh leaves 0 and 0 and not the counts of
  // an earlier listing.
  m_nFolders = 0;
  m_nFiles = 0;
  CReposNodeFactory* pRepos = GetReposFactory();
  VRO::CReposViewProxy* pProxy = pRepos != nullptr ? pRepos->GetReposView() : nullptr;
  VRW::TObjectInvokeRef<VRO::CReposView> view =
    pProxy != nullptr ? pProxy->GetReposViewOnline() : VRW::TObjectInvokeRef<VRO::CReposView>();
  if (!view.IsOk())
  {
    SetOffline(true);
    return true;
  }
  VRW::TObjectInvokeRef<VRO::CFileEnum> files = view->GetStreamFileEnum(GetStreamID(), GetPath(), false, true);
  if (!files.IsOk())
    return true;
  CStreamNodeFactory* pFactory = static_cast<CStreamNodeFactory*>(GetNodeFactory());
  VRO::TDeletedFolder folder;
  // The count goes up in the loop's step, after the record's row was added.
  for (bool bMore = files->GetFirstDeletedFolder(folder); bMore;
       bMore = files->GetNextDeletedFolder(folder), ++m_nFolders)
    aChildren.Add(
      static_cast<CNodePtr>(pFactory->GetStreamDelFolderNode(folder, ChildPath(GetPath(), folder.strName))));
  VRO::TDeletedFile file;
  for (bool bMore = files->GetFirstDeletedFile(file); bMore; bMore = files->GetNextDeletedFile(file), ++m_nFiles)
    aChildren.Add(static_cast<CNodePtr>(pFactory->GetStreamDelFileNode(file, ChildPath(GetPath(), file.strName))));
  files->Release();
  return true;
}

VCM::CString CStreamDelFolderNode::GetNameColTxt()
{
  return m_tFolder.strName;
}

CReposNodeFactory* CStreamDelFolderNode::GetReposFactory() const
{
  const CStreamNodeFactory* pFactory = static_cast<CStreamNodeFactory*>(GetNodeFactory());
  return pFactory != nullptr ? pFactory->GetReposFactory() : nullptr;
}

} // namespace VWX
} // namespace KOLVEX
