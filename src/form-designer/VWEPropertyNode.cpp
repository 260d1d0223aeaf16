/*
 * Implements a property node's storage, copying and colour handling. Memory of deleted nodes is
 * kept in a small list per thread, from which operator new serves the next nodes; a keeper object
 * empties that list when the thread ends. Each node owns its colour object, so copying duplicates
 * it and the destructor deletes it. SetColour also keeps the text in step with the colour.
 */
#include "VWEPropertyNode.h"

#include <wx/colour.h>

#include <utility>

namespace KOLVEX {
namespace VWE {

namespace {

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer sees each node's own allocation and release.
const int KEPT_NODES = 0;
#else
const int KEPT_NODES = 64;
#endif

// Trivially destructible, so that it stays readable after the thread's
// keeper has gone: a node freed later goes straight back to the heap.
struct TFreeNodes
{
  // At least one element, because an array of length zero is not valid C++ when nothing is to be
  // kept.
  void* apNodes[KEPT_NODES > 0 ? KEPT_NODES : 1];
  int nCount;
  bool bClosed;
};

thread_local TFreeNodes t_tFreeNodes = {{}, 0, false};

struct TFreeNodesKeeper
{
  bool bMade = false;
  ~TFreeNodesKeeper()
  {
    // Closing comes first: a node deleted on this thread after this point must not enter a list
    // that nobody will empty again.
    t_tFreeNodes.bClosed = true;
    while (t_tFreeNodes.nCount > 0)
      ::operator delete(t_tFreeNodes.apNodes[--t_tFreeNodes.nCount]);
  }
};

thread_local TFreeNodesKeeper t_tFreeNodesKeeper;

} // namespace

void* CPropertyNode::operator new(std::size_t nBytes)
{
  // Takes the block kept last. The size test leaves requests of another size, such as for a larger
  // derived class, to the heap.
  if (nBytes == sizeof(CPropertyNode) && t_tFreeNodes.nCount > 0)
    return t_tFreeNodes.apNodes[--t_tFreeNodes.nCount];
  return ::operator new(nBytes);
}

void CPropertyNode::operator delete(void* pNode, std::size_t nBytes) noexcept
{
  if (pNode == nullptr)
    return;
  // The block joins the list of the thread that deletes it, whichever thread allocated it. With
  // KEPT_NODES at 0 the count test always fails and each block goes to the heap.
  if (nBytes == sizeof(CPropertyNode) && !t_tFreeNodes.bClosed && t_tFreeNodes.nCount < KEPT_NODES)
  {
    // Made on the thread's first kept node, so that its end frees them.
    t_tFreeNodesKeeper.bMade = true;
    t_tFreeNodes.apNodes[t_tFreeNodes.nCount++] = pNode;
    return;
  }
  ::operator delete(pNode);
}

CPropertyNode::CPropertyNode()
  : m_eType(propString), m_bValue(false), m_nValue(0), m_pColour(nullptr), m_bActive(true), m_bProcessed(false),
    m_bSizerItem(false)
{
}

CPropertyNode::CPropertyNode(const CPropertyNode& other)
  : m_strName(other.m_strName), m_strCategory(other.m_strCategory), m_strHelp(other.m_strHelp),
    m_eType(other.m_eType), m_strValue(other.m_strValue), m_bValue(other.m_bValue), m_nValue(other.m_nValue),
    m_astrChoices(other.m_astrChoices), m_anChoiceValues(other.m_anChoiceValues),
    m_astrChoiceWXIds(other.m_astrChoiceWXIds),
    m_pColour(other.m_pColour != nullptr ? new wxColour(*other.m_pColour) : nullptr), m_tFont(other.m_tFont),
    m_bActive(other.m_bActive), m_bProcessed(other.m_bProcessed), m_bSizerItem(other.m_bSizerItem)
{
}

CPropertyNode& CPropertyNode::operator=(const CPropertyNode& other)
{
  if (&other != this)
  {
    // All the copying from the other node happens here, before any member of this one changes.
    CPropertyNode copy(other);
    std::swap(m_strName, copy.m_strName);
    std::swap(m_strCategory, copy.m_strCategory);
    std::swap(m_strHelp, copy.m_strHelp);
    m_eType = copy.m_eType;
    std::swap(m_strValue, copy.m_strValue);
    m_bValue = copy.m_bValue;
    m_nValue = copy.m_nValue;
    m_astrChoices = copy.m_astrChoices;
    m_anChoiceValues = copy.m_anChoiceValues;
    m_astrChoiceWXIds = copy.m_astrChoiceWXIds;
    // Swapped rather than assigned: the old colour leaves with the temporary, whose destructor
    // deletes it. A plain assignment would leave two nodes deleting one object.
    std::swap(m_pColour, copy.m_pColour);
    m_tFont = copy.m_tFont;
    m_bActive = copy.m_bActive;
    m_bProcessed = copy.m_bProcessed;
    m_bSizerItem = copy.m_bSizerItem;
  }
  return *this;
}

CPropertyNode::~CPropertyNode()
{
  delete m_pColour;
}

bool CPropertyNode::SetChoice(const VCM::CString& strLabel)
{
  for (int i = 0; i < m_astrChoices.GetCount(); ++i)
  {
    if (m_astrChoices.GetAt(i) == strLabel)
    {
      m_strValue = m_astrChoices.GetAt(i);
      m_nValue = i;
      return true;
    }
  }
  return false;
}

void CPropertyNode::SetColour(wxColour* pColour)
{
  if (m_pColour == nullptr)
    m_pColour = pColour;
  else if (pColour != nullptr && pColour != m_pColour)
    *m_pColour = *pColour;
  // Null changes neither the colour nor the text, and there may be no colour object to format.
  if (pColour == nullptr)
    return;
  m_strValue = ColourText(*m_pColour);
}

// "#RRGGBB" in upper case, written digit by digit: every window's property
// set holds two colours, and formatting them was the set's slowest part.
VCM::CString CPropertyNode::ColourText(const wxColour& colour)
{
  static const wchar_t s_aszDigits[] = L"0123456789ABCDEF";
  const unsigned char anParts[] = {colour.Red(), colour.Green(), colour.Blue()};
  wchar_t aszText[7] = {L'#'};
  for (size_t i = 0; i < 3; ++i)
  {
    // The high four bits give the first digit and the low four the second. For red 255, green 128,
    // blue 0 the second round writes 8 and 0 at positions 3 and 4, and the whole is "#FF8000".
    aszText[1 + 2 * i] = s_aszDigits[anParts[i] >> 4];
    aszText[2 + 2 * i] = s_aszDigits[anParts[i] & 0xF];
  }
  // The seven characters fill the array without a terminating null, so the length must be passed.
  return VCM::CString(aszText, 7);
}

} // namespace VWE
} // namespace KOLVEX
