// The window classes of the form and the elements every window shares.

#include "VWEXRCReader.h"

#include "VWEDisplayPanel.h"
#include "VWEProperties.h"
#include "VWEXMLTreeWrapper.h"

#include <libxml/tree.h>

#include <wx/colour.h>

#include <cstring>
#include <memory>

namespace KOLVEX {
namespace VWE {

namespace {

void SetText(CProperties& properties, const wchar_t* pszName, const VCM::CString& strText)
{
  CPropertyNode* pNode = nullptr;
  if (properties.GetPropertyByName(pszName, pNode, false))
    pNode->m_strValue = strText;
}

void SetNumber(CProperties& properties, const wchar_t* pszName, int nValue)
{
  CPropertyNode* pNode = nullptr;
  if (properties.GetPropertyByName(pszName, pNode, false))
    pNode->m_nValue = nValue;
}

// A node that has a colour of its own copies the value and leaves the
// caller's object with the caller.
void SetBackground(CProperties& properties, wxColour* pRead)
{
  std::unique_ptr<wxColour> pColour(pRead);
  CPropertyNode* pNode = nullptr;
  if (!properties.GetPropertyByName(L"Background Transparent", pNode, false))
    return;
  pNode->m_bValue = false;
  if (pColour == nullptr || !properties.GetPropertyByName(L"Background Colour", pNode, false))
    return;
  const bool bTaken = pNode->m_pColour == nullptr;
  pNode->SetColour(pColour.get());
  if (bTaken)
    pColour.release();
}

} // namespace

// The text carries neither: applying the values just read would only cost
// the toolkit a restyle of the window and mark them as set, so that the
// controls made inside it later would take them over.
void CXRCReader::KeepUnstored(CProperties& properties)
{
  properties.DeactivatePropertyByName(L"Font");
  properties.DeactivatePropertyByName(L"Foreground Colour");
}

namespace {

int NumberOf(CProperties& properties, const wchar_t* pszName)
{
  CPropertyNode* pNode = nullptr;
  return properties.GetPropertyByName(pszName, pNode, false) ? pNode->m_nValue : 0;
}

} // namespace

// A control at its natural size that the text leaves there is not sized
// again: that would ask the toolkit for its best size once more.
void CXRCReader::KeepNaturalSize(CProperties& properties)
{
  if (NumberOf(properties, L"Width") != -1 || NumberOf(properties, L"Height") != -1)
    return;
  properties.DeactivatePropertyByName(L"Width");
  properties.DeactivatePropertyByName(L"Height");
}

namespace {

void SetSize(CProperties& properties, const VCM::CString& strSize)
{
  const int nComma = strSize.Find(L',');
  if (nComma == wxNOT_FOUND)
    return;
  const int nWidth = wxAtoi(strSize.Left(static_cast<size_t>(nComma)));
  const int nHeight = wxAtoi(strSize.Mid(static_cast<size_t>(nComma) + 1));
  if (nWidth > 0)
    SetNumber(properties, L"Width", nWidth);
  if (nHeight >= 1)
    SetNumber(properties, L"Height", nHeight);
}

} // namespace

void CXRCReader::CheckwxWindowProps(CXMLTreeWrapper& tree, CProperties& properties)
{
  if (tree.ChildIs("label"))
    SetText(properties, L"Label", tree.GetChildValue());
  else if (tree.ChildIs("tooltip"))
    SetText(properties, L"ToolTip", tree.GetChildValue());
  else if (tree.ChildIs("style"))
  {
    CString strStyle = tree.GetChildValue();
    properties.TurnOnPropWithWXId(strStyle);
  }
  else if (tree.ChildIs("bg"))
    SetBackground(properties, tree.GetChildValueAsColour());
  else if (tree.ChildIs("size"))
    SetSize(properties, tree.GetChildValue());
}

// The writer puts a bound control's field name where its name goes; a
// bound control gets a generated name of its own.
void CXRCReader::ReadNameAndField(CXMLTreeWrapper& tree, CCtrlBase* pCtrl, CProperties& properties,
                                  bool bPrefixedName)
{
  CString strName;
  if (tree.GetPropertyByName(L"name"))
    strName = tree.GetPropertyValue();
  if (bPrefixedName)
    strName = CCtrlBase::PreProcessName(strName);
  CPropertyNode* pField = nullptr;
  if (properties.GetPropertyByName(L"Field", pField, false) && pField->SetChoice(strName))
    pCtrl->SetName(CString());
  else
    pCtrl->SetName(strName);
}

CCtrlBase* CXRCReader::ProcessWindow(CXMLTreeWrapper& tree, CCtrlBase* pParent, CCtrlBase::TCtrlType eKind,
                                     const char* pszClass, const TWindowRule& rule)
{
  CCtrlBase* pCtrl = Append(pParent, eKind, CString(wxString::FromUTF8(pszClass)));
  if (pCtrl == nullptr)
    return nullptr;
  CProperties properties;
  pCtrl->GetProperties(properties);
  properties.TurnOffAllFlags();
  KeepUnstored(properties);
  ReadNameAndField(tree, pCtrl, properties, rule.bPrefixedName);
  for (bool bChild = tree.GetFirstChild(); bChild; bChild = tree.GetNextChild())
  {
    if (tree.ChildIs(rule.pszSkipped))
      continue;
    if (rule.bValueIsLabel && tree.ChildIs("value"))
      SetText(properties, L"Label", tree.GetChildValue());
    else
      CheckwxWindowProps(tree, properties);
  }
  KeepNaturalSize(properties);
  pCtrl->UpdateFromProperties(properties);
  return pCtrl;
}

CCtrlBase* CXRCReader::ProcessStaticText(CXMLTreeWrapper& tree, CCtrlBase* pParent)
{
  return ProcessWindow(tree, pParent, CCtrlBase::ctrlStaticText, "wxStaticText", {nullptr, false, false});
}

// Only the first style element, whatever its case, decides between one
// line and several.
CCtrlBase* CXRCReader::ProcessTextCtrl(CXMLTreeWrapper& tree, CCtrlBase* pParent)
{
  CCtrlBase::TCtrlType eKind = CCtrlBase::ctrlTextCtrl;
  for (bool bChild = tree.GetFirstChild(); bChild; bChild = tree.GetNextChild())
  {
    if (!tree.GetChildName().IsSameAs(L"style", false))
      continue;
    if (tree.GetChildValue().Find(L"wxTE_MULTILINE") != wxNOT_FOUND)
      eKind = CCtrlBase::ctrlMultiLineTextCtrl;
    break;
  }
  return ProcessWindow(tree, pParent, eKind, "wxTextCtrl", {nullptr, true, false});
}

CCtrlBase* CXRCReader::ProcessRichTextCtrl(CXMLTreeWrapper& tree, CCtrlBase* pParent)
{
  return ProcessWindow(tree, pParent, CCtrlBase::ctrlRichTextCtrl, "wxRichTextCtrl", {nullptr, true, false});
}

// The state is not read back: a check box comes back unchecked.
CCtrlBase* CXRCReader::ProcessCheckBox(CXMLTreeWrapper& tree, CCtrlBase* pParent)
{
  return ProcessWindow(tree, pParent, CCtrlBase::ctrlCheckBox, "wxCheckBox", {"checked", false, false});
}

CCtrlBase* CXRCReader::ProcessComboBox(CXMLTreeWrapper& tree, CCtrlBase* pParent)
{
  return ProcessWindow(tree, pParent, CCtrlBase::ctrlComboBox, "wxComboBox", {nullptr, false, false});
}

CCtrlBase* CXRCReader::ProcessListCtrl(CXMLTreeWrapper& tree, CCtrlBase* pParent)
{
  return ProcessWindow(tree, pParent, CCtrlBase::ctrlListCtrl, "wxListCtrl", {nullptr, false, false});
}

CCtrlBase* CXRCReader::ProcessDatePickerCtrl(CXMLTreeWrapper& tree, CCtrlBase* pParent)
{
  return ProcessWindow(tree, pParent, CCtrlBase::ctrlDatePicker, "wxDatePickerCtrl", {nullptr, false, false});
}

CCtrlBase* CXRCReader::ProcessButton(CXMLTreeWrapper& tree, CCtrlBase* pParent)
{
  return ProcessWindow(tree, pParent, CCtrlBase::ctrlButton, "wxButton", {nullptr, false, true});
}

CCtrlBase* CXRCReader::ProcessHyperLink(CXMLTreeWrapper& tree, CCtrlBase* pParent)
{
  return ProcessWindow(tree, pParent, CCtrlBase::ctrlHyperLink, "wxHyperlinkCtrl", {"value", false, true});
}

// A foreign control has no field: its name, such as "ID_FOREIGN_FILES",
// says which host control it stands for.
CCtrlBase* CXRCReader::ProcessForeignCtrl(CXMLTreeWrapper& tree, CCtrlBase* pParent)
{
  return ProcessWindow(tree, pParent, CCtrlBase::ctrlForeign, "unknown", {nullptr, false, false});
}

} // namespace VWE
} // namespace KOLVEX
