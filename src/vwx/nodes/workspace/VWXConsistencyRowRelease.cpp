#include "VWXConsistencyRowRelease.h"

#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

CConsistencyRowRelease::~CConsistencyRowRelease()
{
  for (int i = 0; i < m_aRows.GetCount(); ++i)
    delete m_aRows[i];
}

void CConsistencyRowRelease::Retire(CNode* pRow)
{
  if (pRow != nullptr)
    m_aRows.Add(pRow);
}

void CConsistencyRowRelease::ReleaseWith(CNode& parent)
{
  // Unlinked first, so that the parent's own deletion queues none of them
  // a second time.
  parent.RemoveChildren();
  VCM::CArray<CNode*> aRows(m_aRows);
  m_aRows.RemoveAll(true);
  for (int i = 0; i < aRows.GetCount(); ++i)
    aRows[i]->Delete();
}

} // namespace VWX
} // namespace KOLVEX
