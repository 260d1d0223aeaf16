/*
 * Holds a control's properties as a list of heap nodes, unique by name, which the set owns and
 * deletes. The typed adders all get their node from PrepareNode, which creates it or reuses the
 * one of the same name. A control takes its values back by name, and marking makes each lookup
 * succeed at most once until the marks are reset. Readers walk the list with a cursor, after a
 * sort if they want the categories grouped. Copying duplicates the nodes, while moving exchanges
 * them.
 */
#include "VWEProperties.h"

#include <wx/colour.h>

#include <algorithm>
#include <cwchar>
#include <utility>
#include <vector>

namespace KOLVEX {
namespace VWE {

// The operands are swapped, so categories run in descending order: "Options" comes before
// "NotebookPage", and that before "Label".
int ComparePropertyNodes(CPropertyNode* const* ppA, CPropertyNode* const* ppB)
{
  return (*ppB)->m_strCategory.compare((*ppA)->m_strCategory);
}

CProperties::CProperties(const CProperties& other)
  : m_apNodes(Duplicates(other.m_apNodes)), m_bAddingSizerItem(other.m_bAddingSizerItem),
    m_bSortRequired(other.m_bSortRequired), m_eKeep(other.m_eKeep)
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
    // Only pointers are copied here: the duplicates now belong to this set, and the local array
    // goes without deleting them.
    m_apNodes = apCopies;
    m_bAddingSizerItem = other.m_bAddingSizerItem;
    m_bSortRequired = other.m_bSortRequired;
    m_eKeep = other.m_eKeep;
  }
  return *this;
}

CProperties::CProperties(CProperties&& other) noexcept
  : m_bAddingSizerItem(other.m_bAddingSizerItem), m_bSortRequired(other.m_bSortRequired),
    m_eKeep(other.m_eKeep)
{
  // The own array is still empty, so the other set is left without nodes and its destructor has
  // nothing to delete.
  m_apNodes.Swap(other.m_apNodes);
}

// The other set leaves with this one's nodes, and deletes them in time.
CProperties& CProperties::operator=(CProperties&& other) noexcept
{
  m_apNodes.Swap(other.m_apNodes);
  std::swap(m_bAddingSizerItem, other.m_bAddingSizerItem);
  std::swap(m_bSortRequired, other.m_bSortRequired);
  std::swap(m_eKeep, other.m_eKeep);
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
    // The copies made so far have no owner yet, so they must go before the exception leaves.
    DeleteNodes(apCopies);
    throw;
  }
  return apCopies;
}

void CProperties::DeleteNodes(VCM::CArray<CPropertyNode*>& apNodes)
{
  for (int i = 0; i < apNodes.GetCount(); ++i)
    delete apNodes.GetAt(i);
  // Emptied at once, so that no pointer to a deleted node stays behind.
  apNodes.RemoveAll(false);
}

// Every property added and every one looked up walks the set: names of
// another length are passed over without comparing their characters.
CPropertyNode* CProperties::FindNode(const VCM::CString& strName) const
{
  return FindNode(strName.wc_str(), strName.length());
}

CPropertyNode* CProperties::FindNode(const wchar_t* pszName, size_t nLength) const
{
  for (int i = 0; i < m_apNodes.GetCount(); ++i)
  {
    CPropertyNode* pNode = m_apNodes.GetAt(i);
    if (pNode->m_strName.length() == nLength && std::wmemcmp(pNode->m_strName.wc_str(), pszName, nLength) == 0)
      return pNode;
  }
  return nullptr;
}

// A created node is not in the set yet: the caller owns it until it has been added.
CPropertyNode* CProperties::GetNode(const VCM::CString& strName, bool& bCreated)
{
  CPropertyNode* pNode = FindNode(strName);
  bCreated = pNode == nullptr;
  return bCreated ? new CPropertyNode() : pNode;
}

// A reused node starts again from a new node's values, apart from its two
// marks; its old colour object goes, so the caller's new one is taken over
// rather than copied and left behind. The texts move into the node.
CPropertyNode* CProperties::PrepareNode(const wchar_t* pszCategory, VCM::CString& strName, const wchar_t* pszHelp,
                                        CPropertyNode::TPropertyType eType)
{
  bool bCreated = false;
  CPropertyNode* pNode = GetNode(strName, bCreated);
  if (bCreated)
  {
    // Until Add succeeds nothing else holds the new node, so a failure has to delete it here.
    try
    {
      m_apNodes.Add(pNode);
    }
    catch (...)
    {
      delete pNode;
      throw;
    }
    m_bSortRequired = true;
  }
  else
  {
    // Kept so that adding a property again neither revives one that was deactivated nor lets one
    // already taken in this pass be taken twice.
    const bool bActive = pNode->m_bActive;
    const bool bProcessed = pNode->m_bProcessed;
    *pNode = CPropertyNode();
    pNode->m_bActive = bActive;
    pNode->m_bProcessed = bProcessed;
  }
  // Moved only now, because the lookup above still needed the name. The caller's string is used
  // up.
  pNode->m_strName = std::move(strName);
  // In any other keep mode category and help stay as a new node has them, and the sort finds no
  // categories to go by.
  if (m_eKeep == keepAll)
  {
    pNode->m_strCategory = pszCategory;
    pNode->m_strHelp = pszHelp;
  }
  pNode->m_eType = eType;
  pNode->m_bSizerItem = m_bAddingSizerItem;
  return pNode;
}

void CProperties::AddStringProperty(const wchar_t* pszCategory, VCM::CString strName, const wchar_t* pszHelp,
                                    VCM::CString strValue)
{
  PrepareNode(pszCategory, strName, pszHelp, CPropertyNode::propString)->m_strValue = std::move(strValue);
}

void CProperties::AddBoolProperty(const wchar_t* pszCategory, VCM::CString strName, const wchar_t* pszHelp,
                                  VCM::CString strWXId, bool bValue)
{
  CPropertyNode* pNode = PrepareNode(pszCategory, strName, pszHelp, CPropertyNode::propBool);
  pNode->m_strValue = std::move(strWXId);
  pNode->m_bValue = bValue;
}

void CProperties::AddNumericProperty(const wchar_t* pszCategory, VCM::CString strName, const wchar_t* pszHelp,
                                     int nValue)
{
  PrepareNode(pszCategory, strName, pszHelp, CPropertyNode::propNumber)->m_nValue = nValue;
}

void CProperties::AddStringArrayProperty(const wchar_t* pszCategory, VCM::CString strName, const wchar_t* pszHelp,
                                         VCM::CArray<VCM::CString> astrLabels, int nSelected, wxArrayInt anValues,
                                         VCM::CArray<VCM::CString> astrWXIds)
{
  // Read before the swap below empties the labels. The selection is an index into them: with
  // labels "Top" and "Left" and nSelected 1, the node gets the value 1 and the text "Left".
  VCM::CString strSelected = astrLabels.GetAt(nSelected);
  CPropertyNode* pNode = PrepareNode(pszCategory, strName, pszHelp, CPropertyNode::propStringArray);
  // The arrays are this call's own copies: they go to the node as they are.
  pNode->m_astrChoices.Swap(astrLabels);
  pNode->m_anChoiceValues.swap(anValues);
  pNode->m_astrChoiceWXIds.Swap(astrWXIds);
  pNode->m_nValue = nSelected;
  pNode->m_strValue = std::move(strSelected);
}

// Takes ownership of the colour from the moment of the call: it goes to the node, or is deleted
// when no node can be prepared. The caller must not delete it in either case.
void CProperties::AddColourProperty(const wchar_t* pszCategory, VCM::CString strName, const wchar_t* pszHelp,
                                    wxColour* pColour)
{
  CPropertyNode* pNode = nullptr;
  try
  {
    pNode = PrepareNode(pszCategory, strName, pszHelp, CPropertyNode::propColour);
  }
  catch (...)
  {
    delete pColour;
    throw;
  }
  pNode->SetColour(pColour);
}

void CProperties::AddFontProperty(const wchar_t* pszCategory, VCM::CString strName, const wchar_t* pszHelp,
                                  wxFont tFont)
{
  PrepareNode(pszCategory, strName, pszHelp, CPropertyNode::propFont)->m_tFont = tFont;
}

bool CProperties::GetPropertyByName(const VCM::CString& strName, CPropertyNode*& pNode, bool bMarkProcessed)
{
  return TakeNode(FindNode(strName), pNode, bMarkProcessed);
}

bool CProperties::GetPropertyByName(const wchar_t* pszName, CPropertyNode*& pNode, bool bMarkProcessed)
{
  // A null name is looked up as an empty one, since wcslen must not be given null.
  const wchar_t* pszSafe = pszName != nullptr ? pszName : L"";
  return TakeNode(FindNode(pszSafe, std::wcslen(pszSafe)), pNode, bMarkProcessed);
}

// The node is handed out even when the answer is false, so a non-null pNode does not mean the
// value may be applied. With marking, the first lookup of an active property answers true and the
// next one false, until ResetProcessing. An inactive property is marked as well but answers false.
// Without marking, only the active state counts.
bool CProperties::TakeNode(CPropertyNode* pFound, CPropertyNode*& pNode, bool bMarkProcessed)
{
  pNode = pFound;
  if (pNode == nullptr)
    return false;
  if (!bMarkProcessed)
    return pNode->m_bActive;
  if (pNode->m_bProcessed)
    return false;
  pNode->m_bProcessed = true;
  return pNode->m_bActive;
}

// The node stays in the set and in the cursor walk; only lookups by name then answer false. An
// unknown name changes nothing.
void CProperties::DeactivatePropertyByName(const VCM::CString& strName)
{
  CPropertyNode* pNode = FindNode(strName);
  if (pNode != nullptr)
    pNode->m_bActive = false;
}

void CProperties::ResetProcessing()
{
  for (int i = 0; i < m_apNodes.GetCount(); ++i)
    m_apNodes.GetAt(i)->m_bProcessed = false;
}

// The cursor is the index of the node last returned. Starting at -1, a set of three nodes gives
// the indexes 0, 1 and 2, then null with the cursor at 3.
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

CPropertyNode* CProperties::GetNextProperty(int& nCursor, bool& bNewCategory) const
{
  // Read before the cursor moves. At the start there is no old node, so the first property never
  // reports a new category. Unless the set was sorted, a category may be reported more than once.
  const CPropertyNode* pOld = nCursor >= 0 && nCursor < m_apNodes.GetCount() ? m_apNodes.GetAt(nCursor) : nullptr;
  CPropertyNode* pNext = GetNextProperty(nCursor);
  bNewCategory = pOld != nullptr && pNext != nullptr && pOld->m_strCategory != pNext->m_strCategory;
  return pNext;
}

// The array's own sort is not stable, and the nodes of one category must
// keep the order their control gave them.
void CProperties::SortByCategory()
{
  // Only a newly created node asks for a sort, so repeated calls cost nothing while the names stay
  // the same.
  if (!m_bSortRequired)
    return;
  std::vector<CPropertyNode*> apSorted;
  for (int i = 0; i < m_apNodes.GetCount(); ++i)
    apSorted.push_back(m_apNodes.GetAt(i));
  std::stable_sort(apSorted.begin(), apSorted.end(), [](CPropertyNode* pA, CPropertyNode* pB) {
    return ComparePropertyNodes(&pA, &pB) < 0;
  });
  // The same pointers go back in a new order: no node is created or deleted, so node pointers held
  // elsewhere stay valid, but a cursor may now stand on another node.
  for (int i = 0; i < m_apNodes.GetCount(); ++i)
    m_apNodes.SetAt(i, apSorted[static_cast<size_t>(i)]);
  m_bSortRequired = false;
}

} // namespace VWE
} // namespace KOLVEX
