/*
 * Keeps a filter's text, menu choice and lifetime. The filter frees itself once its node has given
 * it up, no filter bar holds it and DeleteWhenNotNeeded agrees. The node and the last bar may let
 * go in either order, so both paths end in the same test.
 */
#include "VWXFilterObject.h"

#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

CFilterObject::CFilterObject(CPerspectivePtr perspective, CNodePtr node)
  : m_tPerspective(perspective), m_tNode(node), m_nSelection(0), m_nFilterWndID(0), m_nFilterbars(0),
    m_bGivenUp(false)
{
}

CFilterObject::~CFilterObject() {}

void CFilterObject::SetFilterString(const VCM::CString& strFilter)
{
  m_strFilter = strFilter;
  if (m_tNode)
    m_tNode->SetDirty(false);
}

void CFilterObject::AttachFilterbar()
{
  ++m_nFilterbars;
}

void CFilterObject::DetachFilterbar()
{
  if (m_nFilterbars > 0)
    --m_nFilterbars;
  DeleteIfUnneeded();
}

void CFilterObject::SetSelection(int nEntry, const VCM::CString& strLabel)
{
  m_nSelection = nEntry;
  m_strDisplay.DoFormatUnicode(L"Filter '%s'", strLabel.wc_str());
}

void CFilterObject::DetachFromNode()
{
  m_tNode = CNodePtr();
  m_bGivenUp = true;
  DeleteIfUnneeded();
}

void CFilterObject::RegisterDelete()
{
  m_bGivenUp = true;
  DeleteIfUnneeded();
}

void CFilterObject::DeleteIfUnneeded()
{
  // No member may be touched after this, so callers make it their last step.
  if (m_bGivenUp && m_nFilterbars == 0 && DeleteWhenNotNeeded())
    delete this;
}

} // namespace VWX
} // namespace KOLVEX
