/*
 * Creates a stream's node on first request and keeps it until the factory goes, passing connection
 * lookups up to the repository factory.
 */
#include "VWXStreamNodeFactory.h"

#include "VWXReposNodeFactory.h"
#include "VWXStreamNode.h"

namespace KOLVEX {
namespace VWX {

CStreamNodeFactory::CStreamNodeFactory(CReposNodeFactory* pReposFactory, const VRO::TStream& stream)
  : m_pReposFactory(pReposFactory), m_pStreamNode(nullptr), m_tStream(stream)
{
}

CStreamNodeFactory::~CStreamNodeFactory()
{
  delete m_pStreamNode;
  m_pStreamNode = nullptr;
}

void CStreamNodeFactory::RemoveNode(CNode* pNode)
{
  // The stream node is left alone because m_pStreamNode and handles to it stay in use.
  if (pNode == nullptr || pNode == m_pStreamNode)
    return;
  delete pNode;
}

CConnectionNodeFactory* CStreamNodeFactory::GetConnectionFactory()
{
  return m_pReposFactory != nullptr ? m_pReposFactory->GetConnectionFactory() : nullptr;
}

void CStreamNodeFactory::UpdateStream(const VRO::TStream& stream)
{
  // Compared before the record is overwritten; afterwards both sides would be equal and no change
  // would be seen.
  const bool bTextsChanged = stream.strName != m_tStream.strName || stream.strDescription != m_tStream.strDescription;
  m_tStream = stream;
  if (bTextsChanged && m_pStreamNode != nullptr)
    m_pStreamNode->SetDirty(false);
}

CStreamNodePtr CStreamNodeFactory::GetStreamNode()
{
  if (m_pStreamNode == nullptr)
    m_pStreamNode = new CStreamNode(this, m_pReposFactory);
  return CStreamNodePtr(m_pStreamNode);
}

// Only clears the loaded mark on an existing node; one not made yet isn't created for this.
void CStreamNodeFactory::ResetCustomActions()
{
  if (m_pStreamNode != nullptr)
    m_pStreamNode->SetCustomActionsLoaded(false);
  if (m_pReposFactory != nullptr)
    m_pReposFactory->ResetMappingCustomActions();
}

} // namespace VWX
} // namespace KOLVEX
