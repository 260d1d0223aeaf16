#include "VWXFileHistoryBaseNode.h"

#include "VWXStreamFileHistoryNode.h"

#include <wx/colour.h>
#include <wx/gdicmn.h>

namespace KOLVEX {
namespace VWX {

CFileHistoryBaseNode::CFileHistoryBaseNode(TNodeType nType, CNodeFactory* pFactory, unsigned int nFileID,
                                           const VCM::CFilePath& path, const VRO::THistoryItem& item,
                                           EImageId nImage)
  : TRecordNode<VRO::THistoryItem>(nType, pFactory, nImage, item, item.pszChangeID, STYLE_TREE_LEAF), m_nFileID(nFileID),
    m_tPath(path)
{
}

VCM::CString CFileHistoryBaseNode::GetListColTxt(int nColumn)
{
  return nColumn == CStreamFileHistoryNode::N_COL_CHANGESET ? GetRecord().pszChangeID : VCM::CString();
}

bool CFileHistoryBaseNode::GetStreamRowColour(wxColour*& pColour)
{
  static wxColour s_tListBackgroundColour = wxTheColourDatabase->Find(L"LIGHT BLUE");
  pColour = &s_tListBackgroundColour;
  return true;
}

} // namespace VWX
} // namespace KOLVEX
