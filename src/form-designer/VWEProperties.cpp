#include "VWEProperties.h"

namespace KOLVEX {
namespace VWE {

CProperties::CProperties(const CProperties& other)
  : m_apNodes(Duplicates(other.m_apNodes)), m_bAddingSizerItem(other.m_bAddingSizerItem)
{
}

// The duplicates are made before the own nodes go, so a failed copy leaves
// the set as it was; a set assigned to itself keeps its nodes.
CProperties& CProperties::operator=(const CProperties& other)
{
  if (&other != this)
  {
    VCM::CArray<CPropertyNode*> apCopies = Duplicates(other.m_apNodes);
    DeleteNodes(m_apNodes);
    m_apNodes = apCopies;
    m_bAddingSizerItem = other.m_bAddingSizerItem;
  }
  return *this;
}

CProperties::~CProperties()
{
  DeleteNodes(m_apNodes);
}

VCM::CArray<CPropertyNode*> CProperties::Duplicates(const VCM::CArray<CPropertyNode*>& apNodes)
{
  VCM::CArray<CPropertyNode*> apCopies;
  try
  {
    for (int i = 0; i < apNodes.GetCount(); ++i)
      apCopies.Add(new CPropertyNode(*apNodes.GetAt(i)));
  }
  catch (...)
  {
    DeleteNodes(apCopies);
    throw;
  }
  return apCopies;
}

void CProperties::DeleteNodes(VCM::CArray<CPropertyNode*>& apNodes)
{
  for (int i = 0; i < apNodes.GetCount(); ++i)
    delete apNodes.GetAt(i);
  apNodes.RemoveAll(false);
}

CPropertyNode* CProperties::FindNode(const VCM::CString& strName) const
{
  for (int i = 0; i < m_apNodes.GetCount(); ++i)
  {
    if (m_apNodes.GetAt(i)->m_strName == strName)
      return m_apNodes.GetAt(i);
  }
  return nullptr;
}

void CProperties::AddStringProperty(const VCM::CString& strCategory, const VCM::CString& strName,
                                    const VCM::CString& strHelp, const VCM::CString& strValue)
{
  CPropertyNode* pNode = FindNode(strName);
  if (pNode == nullptr)
  {
    CPropertyNode* pNew = new CPropertyNode();
    try
    {
      m_apNodes.Add(pNew);
    }
    catch (...)
    {
      delete pNew;
      throw;
    }
    pNode = pNew;
  }
  pNode->m_strName = strName;
  pNode->m_strCategory = strCategory;
  pNode->m_strHelp = strHelp;
  pNode->m_eType = CPropertyNode::propString;
  pNode->m_strValue = strValue;
}

CPropertyNode* CProperties::GetFirstProperty(int& nCursor) const
{
  nCursor = -1;
  return GetNextProperty(nCursor);
}

CPropertyNode* CProperties::GetNextProperty(int& nCursor) const
{
  ++nCursor;
  if (nCursor < 0 || nCursor >= m_apNodes.GetCount())
    return nullptr;
  return m_apNodes.GetAt(nCursor);
}

} // namespace VWE
} // namespace KOLVEX
