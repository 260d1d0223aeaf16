// The property set shown in a property grid and read back from it.

#include "VWEProperties.h"

#include <wx/colour.h>
#include <wx/propgrid/advprops.h>
#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>

namespace KOLVEX {
namespace VWE {

namespace {

const long GRID_STYLE = wxPG_BOLD_MODIFIED | wxPG_SPLITTER_AUTO_CENTER | wxTAB_TRAVERSAL | wxBORDER_NONE;

// Numbers that end up unsigned in the stored form; the grid refuses a
// negative one rather than let it become a four-billion border.
bool IsUnsignedNumber(const VCM::CString& strName)
{
  static const wchar_t* const aNames[] = {L"Border Width", L"Stretch Factor", L"Columns",
                                          L"Rows",         L"Column Spacing", L"Row Spacing"};
  for (const wchar_t* pszName : aNames)
  {
    if (strName == pszName)
      return true;
  }
  return false;
}

wxArrayString Labels(const CPropertyNode& node)
{
  wxArrayString astrLabels;
  for (int i = 0; i < node.m_astrChoices.GetCount(); ++i)
    astrLabels.Add(node.m_astrChoices.GetAt(i));
  return astrLabels;
}

// MakeGridProperty indexes the values with the selected choice's index, which is only valid when
// labels and values pair up one to one.
bool HasAValuePerLabel(const CPropertyNode& node)
{
  return node.m_anChoiceValues.GetCount() == static_cast<size_t>(node.m_astrChoices.GetCount());
}

// Makes the grid's counterpart of one node, which the caller must hand to a grid to be owned.
// Passing wxPG_LABEL as the name makes the node's name serve as both label and key, and
// UpdateFromGrid relies on that to find the property again.
wxPGProperty* MakeGridProperty(const CPropertyNode& node)
{
  switch (node.m_eType)
  {
  case CPropertyNode::propString:
    return new wxStringProperty(node.m_strName, wxPG_LABEL, node.m_strValue);
  case CPropertyNode::propBool:
    return new wxBoolProperty(node.m_strName, wxPG_LABEL, node.m_bValue);
  case CPropertyNode::propNumber:
  {
    wxPGProperty* pProperty = new wxIntProperty(node.m_strName, wxPG_LABEL, node.m_nValue);
    if (IsUnsignedNumber(node.m_strName))
      pProperty->SetAttribute(wxPG_ATTR_MIN, 0L);
    return pProperty;
  }
  case CPropertyNode::propStringArray:
    // The grid works with the choice's value, not its index: with values 10, 20, 30 and m_nValue 1
    // it is given 20, and ChoiceIndex turns 20 back into 1 on reading.
    if (HasAValuePerLabel(node) && node.m_nValue >= 0 && node.m_nValue < node.m_astrChoices.GetCount())
      return new wxEnumProperty(node.m_strName, wxPG_LABEL, Labels(node), node.m_anChoiceValues,
                                node.m_anChoiceValues[static_cast<size_t>(node.m_nValue)]);
    // Given an empty value array, the toolkit numbers the labels 0, 1, 2 and so on; ChoiceIndex
    // takes such a number as the position when the node has no values.
    return new wxEnumProperty(node.m_strName, wxPG_LABEL, Labels(node), wxArrayInt(), 0);
  case CPropertyNode::propColour:
    return new wxColourProperty(node.m_strName, wxPG_LABEL, node.m_pColour != nullptr ? *node.m_pColour : *wxWHITE);
  case CPropertyNode::propFont:
    return new wxFontProperty(node.m_strName, wxPG_LABEL, node.m_tFont);
  }
  return nullptr;
}

// The index a grid value names: a choice's value when one equals it, else
// the position the grid numbered.
int ChoiceIndex(const CPropertyNode& node, long nValue)
{
  // When two choices share a value, the first one's index is answered.
  for (size_t i = 0; i < node.m_anChoiceValues.GetCount(); ++i)
  {
    if (node.m_anChoiceValues[i] == nValue)
      return static_cast<int>(i);
  }
  // The result may lie outside the choices; ReadNode checks the range before using it.
  return static_cast<int>(nValue);
}

// The toolkit can hold a colour either as a plain wxColour or as a wxColourPropertyValue, which
// pairs it with a colour type. A null value, another type or an invalid colour answers false, and
// ReadNode then leaves the node's colour alone.
bool ColourOf(const wxVariant& value, wxColour& tColour)
{
  if (value.IsNull())
    return false;
  if (value.GetType() == wxS("wxColour"))
  {
    tColour << value;
    return tColour.IsOk();
  }
  if (value.GetType() == wxS("wxColourPropertyValue"))
  {
    wxColourPropertyValue tValue;
    tValue << value;
    tColour = tValue.m_colour;
    return tColour.IsOk();
  }
  return false;
}

void ReadNode(CPropertyNode& node, const wxPGProperty& property)
{
  const wxVariant value = property.GetValue();
  switch (node.m_eType)
  {
  case CPropertyNode::propString:
    node.m_strValue = property.GetValueAsString();
    break;
  case CPropertyNode::propBool:
    node.m_bValue = value.GetBool();
    break;
  case CPropertyNode::propNumber:
    node.m_nValue = static_cast<int32_t>(value.GetLong());
    break;
  case CPropertyNode::propStringArray:
  {
    const int nIndex = ChoiceIndex(node, value.GetLong());
    // Index and label change together so that they keep naming the same choice; a value outside
    // the choices leaves both as they were.
    if (nIndex >= 0 && nIndex < node.m_astrChoices.GetCount())
    {
      node.m_nValue = nIndex;
      node.m_strValue = node.m_astrChoices.GetAt(nIndex);
    }
    break;
  }
  case CPropertyNode::propColour:
  {
    wxColour tColour;
    if (ColourOf(value, tColour))
    {
      // SetColour copies the value into a colour object the node already has, so a local will do.
      // A node without one keeps the pointer and deletes it later, so it must be given a heap
      // object.
      if (node.m_pColour != nullptr)
        node.SetColour(&tColour);
      else
        node.SetColour(new wxColour(tColour));
    }
    break;
  }
  case CPropertyNode::propFont:
    if (!value.IsNull() && value.GetType() == wxS("wxFont"))
      node.m_tFont << value;
    break;
  }
}

} // namespace

wxPropertyGrid* CProperties::GetPropertyGrid(wxWindow* pParent)
{
  // Headings are appended wherever the category changes, so an unsorted set would show the same
  // category several times.
  SortByCategory();
  wxPropertyGrid* pGrid = new wxPropertyGrid(pParent, wxID_ANY, wxDefaultPosition, wxSize(300, 300), GRID_STYLE);
  if (m_apNodes.GetCount() == 0)
    pGrid->Append(new wxPropertyCategory(L"There are no properties for this control"));
  else
  {
    // The first heading is written here, since the loop adds one only on moving to a node of
    // another category. Headings do not depend on m_bActive, so a category whose nodes are all
    // inactive still shows its heading.
    pGrid->Append(new wxPropertyCategory(m_apNodes.GetAt(0)->m_strCategory));
    int nCursor = 0;
    bool bNewCategory = false;
    for (CPropertyNode* pNode = GetFirstProperty(nCursor); pNode != nullptr;)
    {
      if (pNode->m_bActive)
        pGrid->Append(MakeGridProperty(*pNode));
      pNode = GetNextProperty(nCursor, bNewCategory);
      if (bNewCategory)
        pGrid->Append(new wxPropertyCategory(pNode->m_strCategory));
    }
  }
  // Reaches only properties already in the grid, so it has to follow the appending.
  pGrid->SetPropertyAttributeAll(wxPG_BOOL_USE_CHECKBOX, 1L);
  return pGrid;
}

CProperties CProperties::UpdateFromGrid(wxPropertyGrid* pGrid)
{
  // The copy has nodes of its own, so changing this set's nodes in place below leaves the returned
  // one as it was.
  CProperties before(*this);
  for (int i = 0; i < m_apNodes.GetCount(); ++i)
  {
    CPropertyNode& node = *m_apNodes.GetAt(i);
    // Inactive nodes were not put in the grid and keep their values.
    if (!node.m_bActive)
      continue;
    const wxPGProperty* pProperty = pGrid->GetPropertyByName(node.m_strName);
    if (pProperty != nullptr)
      ReadNode(node, *pProperty);
  }
  return before;
}

} // namespace VWE
} // namespace KOLVEX
