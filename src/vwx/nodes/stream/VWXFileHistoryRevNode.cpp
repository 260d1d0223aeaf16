#include "VWXFileHistoryRevNode.h"

#include "VCMTimestamp.h"
#include "VWXStreamFileHistoryNode.h"
#include "VWXStreamNodeFactory.h"

#include <wx/datetime.h>

namespace KOLVEX {
namespace VWX {

CFileHistoryRevNode::CFileHistoryRevNode(CStreamNodeFactory* pFactory, unsigned int nFileID, const VCM::CFilePath& path,
                                         const VRO::THistoryItem& item)
  : CFileHistoryBaseNode(NODE_TYPE_FILE_HISTORY_REV, pFactory, nFileID, path, item, ImageOfChange(item.nChangeType))
{
}

EImageId CFileHistoryRevNode::ImageOfChange(unsigned int nChangeType)
{
  // The pictures changeset item rows show for the same changes.
  static const int32_t s_anImages[] = {14, 16, 21, 15, 22};
  return static_cast<EImageId>(nChangeType < 5 ? s_anImages[nChangeType] : 13);
}

VCM::CString CFileHistoryRevNode::GetListColTxt(int nColumn)
{
  const VRO::THistoryItem& item = GetRecord();
  switch (nColumn)
  {
  case CStreamFileHistoryNode::N_COL_CHANGESET:
    return item.pszChangeID;
  case CStreamFileHistoryNode::N_COL_REV:
    return VCM::CString(wxString::Format(L"%d", static_cast<int>(item.nRevision)));
  case CStreamFileHistoryNode::N_COL_USER:
    return item.strUser;
  case CStreamFileHistoryNode::N_COL_DATE:
    return VCM::CTimestamp(static_cast<int64_t>(item.nTime)).Format(wxDateTime::Local);
  case CStreamFileHistoryNode::N_COL_PATH:
    if (VCM::CFilePath(item.strPath).GetSegmentCount() > 0)
      return item.strPath;
    return item.nRevision == 1 ? VCM::CString(GetPath().GeneratePath()) : VCM::CString();
  case CStreamFileHistoryNode::N_COL_FILETYPE:
    return item.strMIMEType;
  default:
    return VCM::CString();
  }
}

VCM::CString CFileHistoryRevNode::GetToolTip()
{
  return GetRecord().strDescription;
}

} // namespace VWX
} // namespace KOLVEX
