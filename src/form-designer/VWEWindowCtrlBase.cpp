/*
 * Turns a wx window's state into the designer's properties and applies edited properties back to
 * it. A kind's overrides can go through GetOwnProperties and UpdateOwnProperties, which join the
 * kind's choice and style rows to the common set. The window itself stores style, label, colours
 * and font; beside it, two flags remember that a width or height was given as -1. Without a
 * canvas, the field property and the selection work are skipped.
 */
#include "VWEWindowCtrlBase.h"

#include "VWEDesignCanvas.h"
#include "VWEFieldSource.h"
#include "VWEProperties.h"

#include <gtk/gtk.h>

#include <wx/dcclient.h>
#include <wx/window.h>

#include <cstdint>

namespace KOLVEX {
namespace VWE {

// Each row ties a style bit to a named property. The top bit is cast because 0x80000000 does not
// fit a signed 32-bit value; the -1 row marks the end, as no length is passed along.
const CCtrlBase::TPropertyTable CWindowCtrlBase::atControlPropertyTable[] = {
  {0x40000, L"Styles", L"Wants Characters",
   L"Indicates that the control wants char/key events for buttons such as tab and enter", L"wxWANTS_CHARS"},
  {static_cast<int32_t>(0x80000000u), L"Styles", L"Vertical Scrollbar", L"Gives the control a vertical scrollbar",
   L"wxVSCROLL"},
  {0x40000000, L"Styles", L"Horizontal Scrollbar", L"Gives the control a horizontal scrollbar", L"wxHSCROLL"},
  {-1, L"end", L"end", L"", L""},
};

namespace {

const wchar_t* const STYLES = L"Styles";

const CCtrlBase::TStyleChoice atBorders[] = {
  {L"Default Border", 0, L"wxBORDER_DEFAULT"},         {L"No Border", 0x200000, L"wxNO_BORDER"},
  {L"Static Border", 0x1000000, L"wxSTATIC_BORDER"},   {L"Simple Border", 0x2000000, L"wxSIMPLE_BORDER"},
  {L"Raised Border", 0x4000000, L"wxRAISED_BORDER"},   {L"Sunken Border", 0x8000000, L"wxSUNKEN_BORDER"},
  {L"Double Border", 0x10000000, L"wxDOUBLE_BORDER"},
};

// The style word is 32 bits; the top one must not spread into a long.
int StyleOf(const wxWindow& window)
{
  return static_cast<int>(static_cast<uint32_t>(window.GetWindowStyleFlag()));
}

// With a plain cast, a word holding wxVSCROLL (0x80000000) would become 0xFFFFFFFF80000000 in a
// 64-bit long, setting every bit above the style word.
long AsWindowStyle(int nStyle)
{
  return static_cast<long>(static_cast<uint32_t>(nStyle));
}

// Some kinds restyle or measure themselves again on any new style word,
// even one equal to the old.
void ApplyStyle(wxWindow& window, int nStyle)
{
  if (StyleOf(window) != nStyle)
    window.SetWindowStyleFlag(AsWindowStyle(nStyle));
}

} // namespace

// The list starts with a blank name under id -1, selected unless the source says otherwise, so a
// control can be left without a field. If the source adds no name, the count stays 1 and no
// "Field" property appears.
void CWindowCtrlBase::AddFieldProperty(CProperties& properties)
{
  IFieldSource* pSource = GetDisplayPanel() != nullptr ? GetDisplayPanel()->GetFieldSource() : nullptr;
  if (pSource == nullptr)
    return;
  VCM::CArray<VCM::CString> astrNames;
  wxArrayInt anIds;
  astrNames.Add(L"");
  anIds.Add(-1);
  int nSelected = 0;
  pSource->GetFields(GetCtrlType(), GetField(), astrNames, anIds, nSelected);
  if (astrNames.GetCount() > 1)
    properties.AddStringArrayProperty(L"Kolvex", L"Field", L"The Field this control is connected too", astrNames,
                                      nSelected, anIds, VCM::CArray<VCM::CString>());
}

void CWindowCtrlBase::AddBorderProperty(CProperties& properties, int nStyle)
{
  AddStyleChoiceProperty(properties, STYLES, L"Border", L"The style of boarder around the control", atBorders, nStyle);
}

void CWindowCtrlBase::GetProperties(CProperties& properties)
{
  CCtrlBase::GetProperties(properties);
  wxWindow* pWindow = GetWindow();
  const int nStyle = StyleOf(*pWindow);
  AddFieldProperty(properties);
  AddBorderProperty(properties, nStyle);
  properties.AddStringProperty(STYLES, L"Label", L"The Label of the control", pWindow->GetLabel());
  properties.AddStringProperty(STYLES, L"ToolTip", L"The ToolTip of the control", pWindow->GetToolTipText());
  // UseBgCol is true once the window was given a background colour of its own; ApplyBackground
  // undoes that with wxNullColour, so the two agree.
  const bool bTransparent = !pWindow->UseBgCol();
  const bool bWrittenOnly = properties.KeepsOnlyWritten();
  properties.AddBoolProperty(STYLES, L"Background Transparent", L"The background of the control is Transparent", L"",
                             bTransparent);
  if (!bWrittenOnly || !bTransparent)
    properties.AddColourProperty(STYLES, L"Background Colour", L"The background of the control",
                                 new wxColour(pWindow->GetBackgroundColour()));
  if (!bWrittenOnly)
    properties.AddColourProperty(STYLES, L"Foreground Colour", L"The foreground of the control",
                                 new wxColour(pWindow->GetForegroundColour()));
  // A set extent is the window's minimum: a layout of a canvas not shown
  // yet may leave the window itself smaller.
  const wxSize tMin = pWindow->GetMinSize();
  // Each axis is chosen on its own: a minimum of 120 by -1 on a window now 80 by 25 gives 120 by
  // 25.
  const wxSize tSize(tMin.x != wxDefaultCoord ? tMin.x : pWindow->GetSize().x,
                     tMin.y != wxDefaultCoord ? tMin.y : pWindow->GetSize().y);
  // An extent left natural is reported as -1, not as its present pixels; otherwise reading the
  // properties and applying them again would fix the size.
  properties.AddNumericProperty(L"Size", L"Width", L"The width of the control", m_bDefaultWidth ? -1 : tSize.x);
  properties.AddNumericProperty(L"Size", L"Height", L"The Height of the control", m_bDefaultHeight ? -1 : tSize.y);
  if (!bWrittenOnly)
    properties.AddFontProperty(STYLES, L"Font", L"The Font used inside the control", pWindow->GetFont());
  GetStylePropsFromTable(nStyle, properties, atControlPropertyTable);
}

// The background colour counts only when the background is found and not
// transparent.
void CWindowCtrlBase::ApplyBackground(CProperties& properties, wxWindow& window)
{
  CPropertyNode* pNode = nullptr;
  if (!properties.GetPropertyByName(L"Background Transparent", pNode, true))
    return;
  if (pNode->m_bValue)
  {
    window.SetBackgroundColour(wxNullColour);
    return;
  }
  if (properties.GetPropertyByName(L"Background Colour", pNode, true) && pNode->m_pColour != nullptr)
    window.SetBackgroundColour(*pNode->m_pColour);
}

void CWindowCtrlBase::ApplySize(CProperties& properties, wxWindow& window)
{
  CPropertyNode* pNode = nullptr;
  if (!properties.GetPropertyByName(L"Width", pNode, true))
    return;
  const int nWidth = pNode->m_nValue;
  m_bDefaultWidth = nWidth == -1;
  if (!properties.GetPropertyByName(L"Height", pNode, true))
    return;
  const int nHeight = pNode->m_nValue;
  m_bDefaultHeight = nHeight == -1;
  // -1 equals wxDefaultCoord: it sets no minimum on that axis, and wxSIZE_AUTO lets the window
  // pick its own extent there. With 120 and -1, the width is held at 120 and the height stays
  // natural.
  window.SetMinSize(wxSize(nWidth, nHeight));
  window.SetSize(wxDefaultCoord, wxDefaultCoord, nWidth, nHeight, wxSIZE_AUTO);
}

void CWindowCtrlBase::UpdateFromProperties(CProperties& properties)
{
  wxWindow* pWindow = GetWindow();
  // The border and the table rows change this copy; the window gets the result once, in
  // ApplyStyle. A property that is not found changes nothing.
  int nStyle = StyleOf(*pWindow);
  CPropertyNode* pNode = nullptr;
  if (properties.GetPropertyByName(L"Field", pNode, true))
    SetField(pNode->m_strValue);
  if (properties.GetPropertyByName(L"Border", pNode, true))
    SetComboStyleSelection(nStyle, pNode, -1);
  if (properties.GetPropertyByName(L"Label", pNode, true) && pNode->m_strValue != pWindow->GetLabel())
    pWindow->SetLabel(pNode->m_strValue);
  if (properties.GetPropertyByName(L"ToolTip", pNode, true) && pNode->m_strValue != pWindow->GetToolTipText())
  {
    if (pNode->m_strValue.empty())
      pWindow->UnsetToolTip();
    else
      pWindow->SetToolTip(pNode->m_strValue);
  }
  ApplyBackground(properties, *pWindow);
  if (properties.GetPropertyByName(L"Foreground Colour", pNode, true) && pNode->m_pColour != nullptr)
    pWindow->SetForegroundColour(*pNode->m_pColour);
  ApplySize(properties, *pWindow);
  if (properties.GetPropertyByName(L"Font", pNode, true) && pNode->m_tFont.IsOk())
    pWindow->SetFont(pNode->m_tFont);
  SetStylePropsFromTable(nStyle, properties, atControlPropertyTable);
  ApplyStyle(*pWindow, nStyle);
  CCtrlBase::UpdateFromProperties(properties);
}

void CWindowCtrlBase::GetOwnProperties(CProperties& properties, const TOwnChoice* pChoice,
                                       const TPropertyTable* pTable, const wchar_t* pszSwitchedOff)
{
  // The class name is needed: a kind's GetProperties override calls this method, so a virtual call
  // here would recurse without end.
  CWindowCtrlBase::GetProperties(properties);
  if (pszSwitchedOff != nullptr)
    properties.DeactivatePropertyByName(pszSwitchedOff);
  const int nStyle = StyleOf(*GetWindow());
  if (pChoice != nullptr)
    AddStyleChoiceProperty(properties, pChoice->pszCategory, pChoice->pszName, pChoice->pszHelp, pChoice->pChoices,
                           pChoice->nChoices, nStyle);
  GetStylePropsFromTable(nStyle, properties, pTable);
}

void CWindowCtrlBase::UpdateOwnProperties(CProperties& properties, const TOwnChoice* pChoice,
                                          const TPropertyTable* pTable)
{
  wxWindow* pWindow = GetWindow();
  int nStyle = StyleOf(*pWindow);
  CPropertyNode* pNode = nullptr;
  if (pChoice != nullptr && properties.GetPropertyByName(pChoice->pszName, pNode, true))
    SetComboStyleSelection(nStyle, pNode, -1);
  SetStylePropsFromTable(nStyle, properties, pTable);
  // The style goes to the window before the common update, which reads the word afresh and makes
  // its own changes. Written afterwards, this copy would still hold the old border bits and undo a
  // new border.
  ApplyStyle(*pWindow, nStyle);
  CWindowCtrlBase::UpdateFromProperties(properties);
}

wxSize CWindowCtrlBase::AtLeastToolkitMinimum(const wxWindow& window, wxSize tBest)
{
  GtkWidget* pWidget = window.m_widget;
  if (pWidget == nullptr)
    return tBest;
  GtkWidgetClass* pClass = GTK_WIDGET_GET_CLASS(pWidget);
  int nMin = 0;
  int nNatural = 0;
  // Calling the class's function directly leaves out the size request that
  // gtk_widget_get_preferred_width would count in. IncTo grows one axis at a time: a best size of
  // 80 by 20 with minimums of 100 and 16 gives 100 by 20.
  pClass->get_preferred_width(pWidget, &nMin, &nNatural);
  tBest.IncTo(wxSize(nMin, 0));
  pClass->get_preferred_height(pWidget, &nMin, &nNatural);
  tBest.IncTo(wxSize(0, nMin));
  return tBest;
}

void CWindowCtrlBase::SelectOnClick()
{
  if (GetDisplayPanel() != nullptr)
    GetDisplayPanel()->SetSelection(this, true);
}

void CWindowCtrlBase::PaintSelectionHandles(wxPaintDC& dc)
{
  dc.SetPen(wxPen(*wxRED, 1, wxPENSTYLE_SOLID));
  // DrawRectangle fills with the brush; a solid one would paint over what the frame surrounds.
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  CCtrlBase* pSelected = GetDisplayPanel() != nullptr ? GetDisplayPanel()->GetSelectedCtrl() : nullptr;
  if (!dc.IsOk() || pSelected == nullptr || pSelected->GetWindow() == nullptr)
    return;
  // A window at 10, 10 of 100 by 20 gets a frame at 8, 8 of 104 by 24. For a selected sizer,
  // GetWindow gives its parent's window, so that is framed.
  const wxRect tRect = pSelected->GetWindow()->GetRect();
  dc.DrawRectangle(tRect.x - 2, tRect.y - 2, tRect.width + 4, tRect.height + 4);
}

} // namespace VWE
} // namespace KOLVEX
