/*
 * Walks a libxml2 tree with three pointers: the current node, a child of it and one of its
 * attributes. Moving to another node resets the child and attribute to the first ones, except on
 * the way up, where the child is the node just left. A search that fails leaves the child or
 * attribute null, and the readers then give an empty text, 0, false or null. Nothing here alters
 * the tree.
 */
#include "VWEXMLTreeWrapper.h"

#include <libxml/tree.h>

#include <wx/colour.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

namespace KOLVEX {
namespace VWE {

namespace {

VCM::CString FromUtf8(const xmlChar* pszText)
{
  return VCM::CString(wxString::FromUTF8(pszText != nullptr ? reinterpret_cast<const char*>(pszText) : ""));
}

bool SameName(const xmlChar* pszName, const std::string& strName)
{
  return pszName != nullptr && std::strcmp(reinterpret_cast<const char*>(pszName), strName.c_str()) == 0;
}

// An entity left as a reference, a comment or an element inside the text
// makes it several children, or one that is not text: no text at all.
VCM::CString OnlyText(xmlNode* pFirstChild)
{
  if (pFirstChild == nullptr || pFirstChild->next != nullptr)
    return VCM::CString();
  if (pFirstChild->type != XML_TEXT_NODE && pFirstChild->type != XML_CDATA_SECTION_NODE)
    return VCM::CString();
  return FromUtf8(pFirstChild->content);
}

int HexDigit(wchar_t c)
{
  if (c >= L'0' && c <= L'9')
    return c - L'0';
  if (c >= L'A' && c <= L'F')
    return c - L'A' + 10;
  if (c >= L'a' && c <= L'f')
    return c - L'a' + 10;
  return -1;
}

// "1F" gives 1 * 16 + 15 = 31. The place nAt + 1 must lie within the text, which ToColour's length
// test ensures.
int HexPair(const VCM::CString& strText, size_t nAt)
{
  const int nHigh = HexDigit(strText[nAt]);
  const int nLow = HexDigit(strText[nAt + 1]);
  return nHigh < 0 || nLow < 0 ? -1 : nHigh * 16 + nLow;
}

} // namespace

CXMLTreeWrapper::CXMLTreeWrapper(xmlNode* pNode)
  : m_pNode(pNode), m_pChild(pNode != nullptr ? pNode->children : nullptr), m_pProperty(nullptr)
{
}

// Passes over text nodes such as the line breaks between elements; comments and CDATA sections
// still count as children.
xmlNode* CXMLTreeWrapper::SkipText(xmlNode* pNode)
{
  while (pNode != nullptr && pNode->type == XML_TEXT_NODE)
    pNode = pNode->next;
  return pNode;
}

bool CXMLTreeWrapper::GetFirstChild()
{
  m_pChild = m_pNode != nullptr ? SkipText(m_pNode->children) : nullptr;
  return m_pChild != nullptr;
}

bool CXMLTreeWrapper::GetNextChild()
{
  if (m_pChild != nullptr)
    m_pChild = SkipText(m_pChild->next);
  return m_pChild != nullptr;
}

// Starts again from the first child, so of several with one name it finds the first, and the
// caller's place among the children is lost.
bool CXMLTreeWrapper::GetChildByName(const CString& strName)
{
  const std::string strUtf8 = strName.ToUTF8String();
  for (bool bFound = GetFirstChild(); bFound; bFound = GetNextChild())
  {
    if (SameName(m_pChild->name, strUtf8))
      return true;
  }
  return false;
}

bool CXMLTreeWrapper::GetFirstProperty()
{
  // The type test is needed since MakeParentCurrent can reach the document node, whose libxml2
  // structure has no attribute list.
  m_pProperty = m_pNode != nullptr && m_pNode->type == XML_ELEMENT_NODE ? m_pNode->properties : nullptr;
  return m_pProperty != nullptr;
}

bool CXMLTreeWrapper::GetNextProperty()
{
  if (m_pProperty != nullptr)
    m_pProperty = m_pProperty->next;
  return m_pProperty != nullptr;
}

bool CXMLTreeWrapper::GetPropertyByName(const CString& strName)
{
  const std::string strUtf8 = strName.ToUTF8String();
  for (bool bFound = GetFirstProperty(); bFound; bFound = GetNextProperty())
  {
    if (SameName(m_pProperty->name, strUtf8))
      return true;
  }
  return false;
}

void CXMLTreeWrapper::MakeCurrent()
{
  if (m_pChild == nullptr)
    return;
  m_pNode = m_pChild;
  GetFirstChild();
  GetFirstProperty();
}

bool CXMLTreeWrapper::MakeFirstChildCurrent()
{
  if (!GetFirstChild())
    return false;
  MakeCurrent();
  return true;
}

void CXMLTreeWrapper::MakeParentCurrent()
{
  if (m_pNode == nullptr || m_pNode->parent == nullptr)
    return;
  xmlNode* pWas = m_pNode;
  m_pNode = m_pNode->parent;
  // With the child set to the node just left, GetNextChild goes on with its next sibling, so a
  // loop over children can go down with MakeCurrent and come back.
  m_pChild = pWas;
  GetFirstProperty();
}

// At the last sibling the node, child and attribute all stay as they were.
bool CXMLTreeWrapper::MoveNext()
{
  xmlNode* pNext = m_pNode != nullptr ? SkipText(m_pNode->next) : nullptr;
  if (pNext == nullptr)
    return false;
  SetNode(pNext);
  return true;
}

void CXMLTreeWrapper::SetNode(xmlNode* pNode)
{
  m_pNode = pNode;
  GetFirstChild();
  GetFirstProperty();
}

VCM::CString CXMLTreeWrapper::GetName() const
{
  return m_pNode != nullptr ? FromUtf8(m_pNode->name) : CString();
}

VCM::CString CXMLTreeWrapper::GetChildName() const
{
  return m_pChild != nullptr ? FromUtf8(m_pChild->name) : CString();
}

VCM::CString CXMLTreeWrapper::GetPropertyName() const
{
  return m_pProperty != nullptr ? FromUtf8(m_pProperty->name) : CString();
}

VCM::CString CXMLTreeWrapper::GetValue() const
{
  return m_pNode != nullptr ? OnlyText(m_pNode->children) : CString();
}

VCM::CString CXMLTreeWrapper::GetChildValue() const
{
  return m_pChild != nullptr ? OnlyText(m_pChild->children) : CString();
}

VCM::CString CXMLTreeWrapper::GetPropertyValue() const
{
  // libxml2 holds an attribute's value as child nodes, so it is read like an element's text.
  return m_pProperty != nullptr ? OnlyText(m_pProperty->children) : CString();
}

bool CXMLTreeWrapper::ChildIs(const char* pszName) const
{
  // libxml2 names a comment node "comment"; the type test keeps it from passing for an element of
  // that name.
  return m_pChild != nullptr && m_pChild->type == XML_ELEMENT_NODE && pszName != nullptr &&
         std::strcmp(reinterpret_cast<const char*>(m_pChild->name), pszName) == 0;
}

int CXMLTreeWrapper::ToInt(const CString& strText)
{
  if (strText.empty() || !strText.IsNumber(false))
    return 0;
  const std::string strDigits = strText.ToUTF8String();
  // strtol stops at the ends of long, so a number too big even for that still gets the right end
  // of int below.
  const long nValue = std::strtol(strDigits.c_str(), nullptr, 10);
  // Beyond the int range the number stops at its end.
  if (nValue > INT_MAX)
    return INT_MAX;
  if (nValue < INT_MIN)
    return INT_MIN;
  return static_cast<int>(nValue);
}

// Reads the form #RRGGBB: "#FF8000" gives 255, 128 and 0. Another length or a bad digit gives
// null. The new colour is the caller's to delete.
wxColour* CXMLTreeWrapper::ToColour(const CString& strText)
{
  if (strText.length() != 7)
    return nullptr;
  const int nRed = HexPair(strText, 1);
  const int nGreen = HexPair(strText, 3);
  const int nBlue = HexPair(strText, 5);
  if (nRed < 0 || nGreen < 0 || nBlue < 0)
    return nullptr;
  return new wxColour(static_cast<unsigned char>(nRed), static_cast<unsigned char>(nGreen),
                      static_cast<unsigned char>(nBlue), wxALPHA_OPAQUE);
}

int CXMLTreeWrapper::GetChildValueAsInt() const
{
  return ToInt(GetChildValue());
}

bool CXMLTreeWrapper::GetChildValueAsBool() const
{
  // "1" gives true; "0", a negative number, an empty value and the word "true" give false.
  return GetChildValueAsInt() > 0;
}

wxColour* CXMLTreeWrapper::GetChildValueAsColour() const
{
  return ToColour(GetChildValue());
}

} // namespace VWE
} // namespace KOLVEX
