#include "VWXLinkedFolderComponentNode.h"

#include "VWXImageFactory.h"
#include "VWXStreamNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CLinkedFolderComponentNode::CLinkedFolderComponentNode(CStreamNodeFactory* pFactory, const VCM::CString& strFirst,
                                                       const VCM::CString& strSecond)
  : CNode(NODE_TYPE_LINKED_FOLDER_COMPONENT, pFactory, IMG_APPLICATION, IMG_APPLICATION, strFirst, STYLE_TREE_LEAF),
    m_strFirst(strFirst), m_strSecond(strSecond)
{
}

VCM::CString CLinkedFolderComponentNode::GetKey(const VCM::CString& strText, const unsigned int& nNumber)
{
  VCM::CString strKey;
  strKey.DoFormatUnicode(L"%d-%s", static_cast<int>(nNumber), strText.wc_str());
  return strKey;
}

} // namespace VWX
} // namespace KOLVEX
