/*
 * Supplies the two comparisons that CStreamFolderNode::Sort chooses between: different kinds go by
 * their place in a table, two files by one field of their records. Neither keeps any state.
 */
#include "VWXStreamFolderSort.h"

#include "VWXFolderItemNode.h"

namespace KOLVEX {
namespace VWX {

namespace {

const TNodeType KIND_ORDER[] = {NODE_TYPE_ARCHIVED_CHANGESETS, NODE_TYPE_SERVER_CURRENT_CHANGESETS,
                                NODE_TYPE_SHELVE_CHANGESETS,   NODE_TYPE_REVIEW_CHANGESETS,
                                NODE_TYPE_STREAM_FOLDER,       NODE_TYPE_STREAM_DEL_FOLDER,
                                NODE_TYPE_STREAM_FILE,         NODE_TYPE_STREAM_DEL_FILE};

template <class T>
int Compare(const T& a, const T& b)
{
  if (a < b)
    return -1;
  return b < a ? 1 : 0;
}

int CompareNoCase(const VCM::CString& a, const VCM::CString& b)
{
  const int n = a.CmpNoCase(b);
  // CmpNoCase promises only a sign, so its result is compared with 0 to bring it down to -1, 0 or
  // 1.
  return Compare(n, 0);
}

} // namespace

int CStreamFolderSort::CompareKinds(TNodeType nFirst, TNodeType nSecond)
{
  // The first entry that matches either side decides, so the two kinds must differ, as the caller
  // has checked. A kind outside the table comes after each kind in it.
  for (TNodeType nKind : KIND_ORDER)
  {
    if (nFirst == nKind)
      return -1;
    if (nSecond == nKind)
      return 1;
  }
  return 0;
}

int CStreamFolderSort::CompareFiles(const VRO::TFile& first, const VRO::TFile& second, char nColumn)
{
  switch (nColumn)
  {
  case CFolderItemNode::N_NAME_COL:
  case CFolderItemNode::N_SIZE_COL: return CompareNoCase(first.strName, second.strName);
  case CFolderItemNode::N_REVN_COL: return Compare(first.nRevision, second.nRevision);
  case CFolderItemNode::N_DATE_COL: return Compare(first.tModTime.GetUTC(), second.tModTime.GetUTC());
  case CFolderItemNode::N_LOCKED_COL: return CompareNoCase(first.strLockedBy, second.strLockedBy);
  case CFolderItemNode::N_MIME_COL: return CompareNoCase(first.strMIMEType, second.strMIMEType);
  default: return 0;
  }
}

} // namespace VWX
} // namespace KOLVEX
