// The walk over the parsed form: the root, the object classes and the
// containers, sizers and wrappers that hold other objects.

#include "VWEXRCReader.h"

#include "VWEDisplayPanel.h"
#include "VWEProperties.h"
#include "VWEXMLTreeWrapper.h"

#include <libxml/tree.h>

#include <wx/bookctrl.h>
#include <wx/log.h>

#include <cstring>

namespace KOLVEX {
namespace VWE {

namespace {

bool IsElement(xmlNode* pNode, const char* pszName)
{
  return pNode != nullptr && pNode->type == XML_ELEMENT_NODE &&
         std::strcmp(reinterpret_cast<const char*>(pNode->name), pszName) == 0;
}

xmlNode* NextObject(xmlNode* pNode)
{
  while (pNode != nullptr && !IsElement(pNode, "object"))
    pNode = pNode->next;
  return pNode;
}

} // namespace

CXRCReader::CXRCReader(CDisplayPanel* pDisplayPanel)
  : VCM::CXMLParser(0), m_pDisplayPanel(pDisplayPanel), m_pForm(nullptr)
{
}

CXRCReader::~CXRCReader() {}

bool CXRCReader::Fail(xmlNode* pAt, const wchar_t* pszMessage)
{
  m_strError.Printf(L"line %ld: %s", pAt != nullptr ? xmlGetLineNo(pAt) : 0L, pszMessage);
  m_pForm = nullptr;
  return false;
}

// A comment or an instruction ahead of the form would otherwise read as an
// empty form, and the next save would store that.
bool CXRCReader::Parse(const CString& strXrc)
{
  m_pForm = nullptr;
  m_strError.clear();
  xmlNode* pRoot = nullptr;
  if (!ParseStringToDoc(strXrc, pRoot))
  {
    m_strError = GetLastError();
    return false;
  }
  if (!IsElement(pRoot, "resource"))
    return Fail(pRoot, L"the root element is not \"resource\"");
  m_pForm = NextObject(pRoot->children);
  if (m_pForm == nullptr)
    return Fail(pRoot, L"\"resource\" holds no \"object\"");
  if (NextObject(m_pForm->next) != nullptr)
    wxLogWarning(L"The XRC text holds more than one form; only the first is read");
  return true;
}

void CXRCReader::Read()
{
  if (m_pForm == nullptr || m_pDisplayPanel == nullptr || m_pDisplayPanel->m_pRootCtrl == nullptr)
    return;
  CXMLTreeWrapper tree(m_pForm);
  tree.SetNode(m_pForm);
  ProcessObject(tree, m_pDisplayPanel->m_pRootCtrl);
  m_pDisplayPanel->RefitPanel(nullptr);
}

bool CXRCReader::ParseXRC(const CString& strXrc)
{
  if (!Parse(strXrc))
    return false;
  Read();
  return true;
}

CCtrlBase* CXRCReader::ProcessObject(CXMLTreeWrapper& tree, CCtrlBase* pParent)
{
  typedef CCtrlBase* (CXRCReader::*TProcess)(CXMLTreeWrapper&, CCtrlBase*);
  static const struct
  {
    const wchar_t* pszClass;
    TProcess pProcess;
  } atClasses[] = {
    {L"wxDialog", &CXRCReader::ProcessDialog},
    {L"wxBoxSizer", &CXRCReader::ProcessBoxSizer},
    {L"sizeritem", &CXRCReader::ProcessSizeritem},
    {L"wxNotebook", &CXRCReader::ProcessNotebook},
    {L"notebookpage", &CXRCReader::ProcessNotebookpage},
    {L"wxPanel", &CXRCReader::ProcessPanel},
    {L"wxCheckBox", &CXRCReader::ProcessCheckBox},
    {L"wxStaticText", &CXRCReader::ProcessStaticText},
    {L"wxTextCtrl", &CXRCReader::ProcessTextCtrl},
    {L"wxRichTextCtrl", &CXRCReader::ProcessRichTextCtrl},
    {L"wxFlexGridSizer", &CXRCReader::ProcessFlexGridSizer},
    {L"wxButton", &CXRCReader::ProcessButton},
    {L"wxHyperlinkCtrl", &CXRCReader::ProcessHyperLink},
    {L"unknown", &CXRCReader::ProcessForeignCtrl},
    {L"wxComboBox", &CXRCReader::ProcessComboBox},
    {L"wxListCtrl", &CXRCReader::ProcessListCtrl},
    {L"wxDatePickerCtrl", &CXRCReader::ProcessDatePickerCtrl},
  };
  if (pParent == nullptr || !tree.GetPropertyByName(L"class"))
    return nullptr;
  const CString strClass = tree.GetPropertyValue();
  for (const auto& tClass : atClasses)
  {
    if (strClass == tClass.pszClass)
      return (this->*tClass.pProcess)(tree, pParent);
  }
  return nullptr;
}

// A kind the parent may not hold would be a second sizer in a panel, which
// the panel gives up while the form still holds it, or a page that is not
// a panel.
CCtrlBase* CXRCReader::Append(CCtrlBase* pParent, CCtrlBase::TCtrlType eKind, const CString& strClass)
{
  if (!pParent->CanBeChild(eKind))
  {
    wxLogWarning(L"XRC object '%s' ignored: not allowed here", static_cast<const wxString&>(strClass));
    return nullptr;
  }
  return m_pDisplayPanel->AppendCtrl(pParent, eKind);
}

CCtrlBase* CXRCReader::ReadChildObject(CXMLTreeWrapper& tree, CCtrlBase* pParent)
{
  tree.MakeCurrent();
  CCtrlBase* pCtrl = ProcessObject(tree, pParent);
  tree.MakeParentCurrent();
  return pCtrl;
}

void CXRCReader::ReadObjectsOnly(CXMLTreeWrapper& tree, CCtrlBase* pParent)
{
  for (bool bChild = tree.GetFirstChild(); bChild; bChild = tree.GetNextChild())
  {
    if (tree.ChildIs("object"))
      ReadChildObject(tree, pParent);
  }
}

// The designer has no dialog of its own: what it holds goes to the parent.
CCtrlBase* CXRCReader::ProcessDialog(CXMLTreeWrapper& tree, CCtrlBase* pParent)
{
  ReadObjectsOnly(tree, pParent);
  return pParent;
}

// Box sizers keep the name and the item settings the canvas gives them.
CCtrlBase* CXRCReader::ProcessBoxSizer(CXMLTreeWrapper& tree, CCtrlBase* pParent)
{
  CString strOrient = L"wxVERTICAL";
  if (tree.GetChildByName(L"orient"))
    strOrient = tree.GetChildValue();
  const CCtrlBase::TCtrlType eKind =
    strOrient == L"wxVERTICAL" ? CCtrlBase::ctrlVerticalSizer : CCtrlBase::ctrlHorizontalSizer;
  CCtrlBase* pSizer = Append(pParent, eKind, L"wxBoxSizer");
  if (pSizer == nullptr)
    return nullptr;
  ReadObjectsOnly(tree, pSizer);
  return pSizer;
}

CCtrlBase* CXRCReader::ProcessFlexGridSizer(CXMLTreeWrapper& tree, CCtrlBase* pParent)
{
  static const struct
  {
    const char* pszElement;
    const wchar_t* pszProperty;
    bool bNumber;
  } atElements[] = {
    {"cols", L"Columns", true},           {"rows", L"Rows", true},
    {"vgap", L"Column Spacing", true},    {"hgap", L"Row Spacing", true},
    {"growablecols", L"Growable Cols", false}, {"growablerows", L"Growable Rows", false},
  };
  CCtrlBase* pGrid = Append(pParent, CCtrlBase::ctrlFlexGridSizer, L"wxFlexGridSizer");
  if (pGrid == nullptr)
    return nullptr;
  CProperties properties;
  pGrid->GetProperties(properties);
  properties.TurnOffAllFlags();
  for (bool bChild = tree.GetFirstChild(); bChild; bChild = tree.GetNextChild())
  {
    if (tree.ChildIs("object"))
    {
      ReadChildObject(tree, pGrid);
      continue;
    }
    for (const auto& tElement : atElements)
    {
      CPropertyNode* pNode = nullptr;
      if (!tree.ChildIs(tElement.pszElement) || !properties.GetPropertyByName(tElement.pszProperty, pNode, false))
        continue;
      if (tElement.bNumber)
        pNode->m_nValue = tree.GetChildValueAsInt();
      else
        pNode->m_strValue = tree.GetChildValue();
    }
  }
  pGrid->UpdateFromProperties(properties);
  return pGrid;
}

// Only a control the item's object made in this sizer takes the item's
// settings: a page or a dialog answers the sizer itself, and a panel
// merged into the root is no item of it.
CCtrlBase* CXRCReader::ProcessSizeritem(CXMLTreeWrapper& tree, CCtrlBase* pParent)
{
  CString strFlags;
  int nBorder = 0;
  int nOption = 0;
  CCtrlBase* pCtrl = nullptr;
  for (bool bChild = tree.GetFirstChild(); bChild; bChild = tree.GetNextChild())
  {
    if (tree.ChildIs("flag"))
      strFlags = tree.GetChildValue();
    else if (tree.ChildIs("border"))
      nBorder = tree.GetChildValueAsInt();
    else if (tree.ChildIs("option"))
      nOption = tree.GetChildValueAsInt();
    else if (tree.ChildIs("object"))
      pCtrl = ReadChildObject(tree, pParent);
  }
  if (pCtrl == nullptr)
    return nullptr;
  if (pCtrl == pParent || pCtrl->GetParent() != pParent)
    return pParent;
  // The control's own properties were applied as it was read; only the
  // item's settings, which the base lists, are applied again.
  CProperties properties;
  pCtrl->CCtrlBase::GetProperties(properties);
  properties.TurnOnPropWithWXId(strFlags);
  CPropertyNode* pNode = nullptr;
  if (properties.GetPropertyByName(L"Border Width", pNode, false))
    pNode->m_nValue = nBorder;
  if (properties.GetPropertyByName(L"Stretch Factor", pNode, false))
    pNode->m_nValue = nOption;
  pCtrl->UpdateFromProperties(properties);
  return pParent;
}

// The page's panel is read under the notebook; a page anywhere else has no
// tab to label, and its object is read, or refused, where it stands.
CCtrlBase* CXRCReader::ProcessNotebookpage(CXMLTreeWrapper& tree, CCtrlBase* pParent)
{
  CString strLabel;
  CCtrlBase* pPage = nullptr;
  for (bool bChild = tree.GetFirstChild(); bChild; bChild = tree.GetNextChild())
  {
    if (tree.ChildIs("label"))
      strLabel = tree.GetChildValue();
    else if (tree.ChildIs("object"))
    {
      CCtrlBase* pCtrl = ReadChildObject(tree, pParent);
      if (pCtrl != nullptr)
        pPage = pCtrl;
    }
  }
  if (pPage == nullptr || pPage->GetParent() != pParent || pParent->GetCtrlType() != CCtrlBase::ctrlNotebook)
    return pParent;
  wxBookCtrlBase* pBook = wxDynamicCast(pParent->GetWindow(), wxBookCtrlBase);
  const int nPage = pParent->GetChildPosition(pPage);
  if (pBook != nullptr && nPage >= 0 && static_cast<size_t>(nPage) < pBook->GetPageCount())
    pBook->SetPageText(static_cast<size_t>(nPage), strLabel);
  return pParent;
}

// A panel met where the root is expected is the root: the form's own panel
// takes its properties and its objects.
CCtrlBase* CXRCReader::ProcessPanel(CXMLTreeWrapper& tree, CCtrlBase* pParent)
{
  CCtrlBase* pPanel = pParent == m_pDisplayPanel->m_pRootCtrl ? pParent : Append(pParent, CCtrlBase::ctrlPanel, L"wxPanel");
  if (pPanel == nullptr)
    return nullptr;
  return ProcessContainer(tree, pPanel);
}

CCtrlBase* CXRCReader::ProcessNotebook(CXMLTreeWrapper& tree, CCtrlBase* pParent)
{
  CCtrlBase* pBook = Append(pParent, CCtrlBase::ctrlNotebook, L"wxNotebook");
  if (pBook == nullptr)
    return nullptr;
  return ProcessContainer(tree, pBook);
}

CCtrlBase* CXRCReader::ProcessContainer(CXMLTreeWrapper& tree, CCtrlBase* pCtrl)
{
  CProperties properties;
  pCtrl->GetProperties(properties);
  properties.TurnOffAllFlags();
  KeepUnstored(properties);
  ReadNameAndField(tree, pCtrl, properties, false);
  for (bool bChild = tree.GetFirstChild(); bChild; bChild = tree.GetNextChild())
  {
    if (tree.ChildIs("object"))
      ReadChildObject(tree, pCtrl);
    else
      CheckwxWindowProps(tree, properties);
  }
  KeepNaturalSize(properties);
  pCtrl->UpdateFromProperties(properties);
  return pCtrl;
}

} // namespace VWE
} // namespace KOLVEX
