/*
 * Walks a tree of controls and writes it as indented text. DumpForm goes through Tree, which
 * writes a control's Block and then its children; DumpCtrl calls Block alone. A single stream is
 * passed down the whole walk, and bStable goes with it to drop ids, generated numbers and unstored
 * properties. SeedFields is separate and builds the fixed field list.
 */
#include "FormDump.h"

#include "VWECtrlBase.h"
#include "VWEProperties.h"

#include <wx/bookctrl.h>
#include <wx/window.h>

#include <sstream>

namespace KOLVEX {
namespace FORMTOOL {

using VWE::CCtrlBase;
using VWE::CPropertyNode;

namespace {

std::string Utf8(const wxString& str)
{
  return std::string(str.utf8_str());
}

VRO::TIssueField Field(uint32_t nId, const wchar_t* pszName, VDB::TIssueValueType eType)
{
  VRO::TIssueField tField;
  tField.nID = nId;
  tField.nTypeID = 1;
  tField.strName = pszName;
  tField.eValueType = eType;
  return tField;
}

// "Text 3" as the canvas generates it: the kind's word and a number.
bool IsGenerated(CCtrlBase* pCtrl)
{
  // For "Text 3" with the title "Text" the prefix is "Text " and the tail "3", so the name counts
  // as generated. "Text" alone or "Text box" doesn't.
  const VCM::CString& strOwn = pCtrl->GetOwnName();
  const wxString strTitle = pCtrl->GetTitle();
  if (!strOwn.StartsWith(strTitle + L" "))
    return false;
  const VCM::CString strTail = strOwn.Mid(strTitle.length() + 1);
  return !strTail.empty() && strTail.IsNumber(false);
}

std::string Value(const CPropertyNode& node)
{
  switch (node.m_eType)
  {
  case CPropertyNode::propBool:
    return node.m_bValue ? "yes" : "no";
  case CPropertyNode::propNumber:
    return std::to_string(node.m_nValue);
  case CPropertyNode::propFont:
    // An invalid font has no description to ask for and gives an empty value.
    return Utf8(node.m_tFont.IsOk() ? node.m_tFont.GetNativeFontInfoUserDesc() : wxString());
  default:
    return Utf8(node.m_strValue);
  }
}

// The text carries neither: a control takes them from the theme or from a
// parent whose colour was set before it was made.
bool IsUnstored(const CPropertyNode& node)
{
  return node.m_strName == L"Font" || node.m_strName == L"Foreground Colour";
}

void Header(std::ostringstream& out, CCtrlBase* pCtrl, const std::string& strIndent, bool bStable)
{
  out << strIndent << pCtrl->GetCtrlType();
  if (!bStable)
    out << " id=" << pCtrl->GetCtrlId();
  // In a stable dump "Text 3" and "Text 7" both become "Text #". A control bound to a field keeps
  // its name, generated or not.
  const bool bHideName = bStable && pCtrl->GetField().empty() && IsGenerated(pCtrl);
  out << " name=\"" << (bHideName ? Utf8(pCtrl->GetTitle()) + " #" : Utf8(pCtrl->GetName())) << "\"";
  if (!pCtrl->GetField().empty())
    out << " field=" << Utf8(pCtrl->GetField());
  // Stretch, flag and border, as in "item=1/0xf0/10". std::hex stays set on the stream, so without
  // std::dec the border 10 and later numbers would come out in hexadecimal.
  if (pCtrl->IsSizerItem())
    out << " item=" << pCtrl->GetStretchFactor() << "/0x" << std::hex << pCtrl->GetFlag() << std::dec << "/"
        << pCtrl->GetBorder();
  CCtrlBase* pParent = pCtrl->GetParent();
  wxBookCtrlBase* pBook =
    pParent != nullptr && pParent->GetCtrlType() == CCtrlBase::ctrlNotebook ? wxDynamicCast(pParent->GetWindow(), wxBookCtrlBase) : nullptr;
  // The control's position under its parent serves as the page index. Without a parent it is -1,
  // and the range check below keeps that, or a control with no page yet, from reaching
  // GetPageText.
  const int nPage = pParent != nullptr ? pParent->GetChildPosition(pCtrl) : -1;
  if (pBook != nullptr && nPage >= 0 && static_cast<size_t>(nPage) < pBook->GetPageCount())
    out << " page=" << nPage << ":" << Utf8(pBook->GetPageText(static_cast<size_t>(nPage)));
  out << "\n";
}

void Block(std::ostringstream& out, CCtrlBase* pCtrl, const std::string& strIndent, bool bStable)
{
  Header(out, pCtrl, strIndent, bStable);
  VWE::CProperties properties;
  pCtrl->GetProperties(properties);
  // The cursor holds the place in the list between the calls, so it must be the same variable
  // throughout the loop.
  int nCursor = 0;
  for (CPropertyNode* pNode = properties.GetFirstProperty(nCursor); pNode != nullptr;
       pNode = properties.GetNextProperty(nCursor))
  {
    if (pNode->m_bActive && !(bStable && IsUnstored(*pNode)))
      out << strIndent << "  . " << Utf8(pNode->m_strName) << "=" << Value(*pNode) << "\n";
  }
}

void Tree(std::ostringstream& out, CCtrlBase* pCtrl, int nDepth, bool bStable)
{
  // Two spaces a level: a control at depth 2 starts after four, its properties after six. Each
  // call has its own nPos, so the recursion doesn't disturb the parent's walk.
  Block(out, pCtrl, std::string(static_cast<size_t>(nDepth) * 2, ' '), bStable);
  int nPos = 0;
  for (CCtrlBase* pChild = pCtrl->GetFirstChild(nPos); pChild != nullptr; pChild = pCtrl->GetNextChild(nPos))
    Tree(out, pChild, nDepth + 1, bStable);
}

} // namespace

VCM::CArray<VRO::TIssueField> SeedFields()
{
  VCM::CArray<VRO::TIssueField> atFields;
  atFields.Add(Field(1, L"Title", VDB::issueValueString));
  atFields.Add(Field(2, L"Estimate", VDB::issueValueInteger));
  atFields.Add(Field(3, L"Done", VDB::issueValueBool));
  atFields.Add(Field(4, L"Priority", VDB::issueValueEnumeration));
  atFields.Add(Field(5, L"Assignee", VDB::issueValueUsers));
  atFields.Add(Field(6, L"Due", VDB::issueValueDate));
  atFields.Add(Field(7, L"Notes", VDB::issueValueString));
  return atFields;
}

std::string DumpForm(CCtrlBase* pRoot, bool bStable)
{
  // A null root gives an empty string.
  std::ostringstream out;
  if (pRoot != nullptr)
    Tree(out, pRoot, 0, bStable);
  return out.str();
}

std::string DumpCtrl(CCtrlBase* pCtrl, bool bStable)
{
  std::ostringstream out;
  if (pCtrl != nullptr)
    Block(out, pCtrl, "", bStable);
  return out.str();
}

} // namespace FORMTOOL
} // namespace KOLVEX
