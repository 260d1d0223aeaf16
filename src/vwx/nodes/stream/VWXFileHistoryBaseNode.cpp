#include "VWXFileHistoryBaseNode.h"

#include "VWXStreamFileHistoryNode.h"

#include <wx/datetime.h>

namespace KOLVEX {
namespace VWX {

CFileHistoryBaseNode::CFileHistoryBaseNode(TNodeType nType, CNodeFactory* pFactory, unsigned int nFileID,
                                           const VCM::CFilePath& path, const VRO::THistoryItem& item)
  : TRecordNode<VRO::THistoryItem>(nType, pFactory, item, item.pszChangeID, STYLE_TREE_LEAF), m_nFileID(nFileID),
    m_tPath(path)
{
}

VCM::CString CFileHistoryBaseNode::GetListColTxt(int nColumn)
{
  const VRO::THistoryItem& item = GetRecord();
  switch (nColumn)
  {
  case CStreamFileHistoryNode::N_COL_CHANGESET:
    return item.pszChangeID;
  case CStreamFileHistoryNode::N_COL_REV:
    return VCM::CString(wxString::Format(L"%u", item.nRevision));
  case CStreamFileHistoryNode::N_COL_USER:
    return item.strUser;
  case CStreamFileHistoryNode::N_COL_DATE:
    return item.nTime == 0 ? VCM::CString()
                           : VCM::CString(wxDateTime(static_cast<time_t>(item.nTime))
                                            .Format(L"%Y-%m-%d %H:%M:%S", wxDateTime::Local));
  case CStreamFileHistoryNode::N_COL_PATH:
    return item.strPath;
  case CStreamFileHistoryNode::N_COL_FILETYPE:
    return item.strMIMEType;
  default:
    return VCM::CString();
  }
}

VCM::CString CFileHistoryBaseNode::GetToolTip()
{
  return GetRecord().strDescription;
}

} // namespace VWX
} // namespace KOLVEX
