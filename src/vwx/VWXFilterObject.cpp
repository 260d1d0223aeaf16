/*
 * Keeps a node's filter text and marks the node dirty whenever the text is set; once detached from
 * the node, it just stores the text.
 */
#include "VWXFilterObject.h"

#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

CFilterObject::CFilterObject(CPerspectivePtr perspective, CNodePtr node)
  : m_tPerspective(perspective), m_tNode(node), m_nFilterWndID(0)
{
}

CFilterObject::~CFilterObject() {}

void CFilterObject::SetFilterString(const VCM::CString& strFilter)
{
  m_strFilter = strFilter;
  if (m_tNode)
    m_tNode->SetDirty(false);
}

} // namespace VWX
} // namespace KOLVEX
