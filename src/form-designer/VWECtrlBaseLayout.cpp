// A control as an item of its parent's sizer, its "Layout" properties and
// the style-flag tables.

#include "VWECtrlBase.h"

#include "VWEProperties.h"
#include "VWESizerCtrlBase.h"

#include <wx/sizer.h>

#include <algorithm>
#include <cwchar>

namespace KOLVEX {
namespace VWE {

// Each row ties one bit of the sizer item's flag word to a checkbox. The same table serves reading
// and writing, and the label is the key by which the value is found again, so a label must stay
// unique within a property set. The last row ends the walk through its category, not its -1.
const CCtrlBase::TPropertyTable CCtrlBase::atControlBaseFlagTable[] = {
  {0x40, L"Layout", L"Border Top", L"Sets whether the control has a border at the top", L"wxTOP"},
  {0x80, L"Layout", L"Border Bottom", L"Sets whether the control has a border at the bottom", L"wxBOTTOM"},
  {0x10, L"Layout", L"Border Left", L"Sets whether the control has a border at the left", L"wxLEFT"},
  {0x20, L"Layout", L"Border Right", L"Sets whether the control has a border at the right", L"wxRIGHT"},
  {0x4000, L"Layout", L"Shaped", L"The control will expand while keeping its ratio", L"wxSHAPED"},
  {0x8000, L"Layout", L"Fixed Min Size", L"Whether the minimum size will adjust", L"wxFIXED_MINSIZE"},
  {-1, L"end", L"end", L"", L""},
};

namespace {

// The first choice has no bit of its own: it stands for the absence of the others. Expand has to
// keep the same index here and in atAlignV, because UpdateFromProperties hands an index found in
// this list to the update of the other.
const CCtrlBase::TStyleChoice atAlignH[] = {
  {L"Align Left", 0, L"wxALIGN_LEFT"},
  {L"Align Right", 0x200, L"wxALIGN_RIGHT"},
  {L"Alight Centre", 0x100, L"wxALIGN_CENTER_HORIZONTAL"},
  {L"Expand", 0x2000, L"wxEXPAND"},
};

const CCtrlBase::TStyleChoice atAlignV[] = {
  {L"Align Top", 0, L"wxALIGN_TOP"},
  {L"Align Bottom", 0x400, L"wxALIGN_BOTTOM"},
  {L"Alight Centre", 0x800, L"wxALIGN_CENTER_VERTICAL"},
  {L"Expand", 0x2000, L"wxEXPAND"},
};

const wchar_t* const LAYOUT = L"Layout";

// Compares the text, not the pointer. A table without this row would be read past its end.
bool IsEndRow(const CCtrlBase::TPropertyTable& row)
{
  return std::wcscmp(row.strCategory, L"end") == 0;
}

// The choices' labels and wx names as the property keeps them; handed to
// the set as they are made, without a copy. Each text is written into its
// slot: adding a made string would copy it once more.
VCM::CArray<VCM::CString> ChoiceTexts(const CCtrlBase::TStyleChoice* pChoices, size_t nChoices,
                                      const wchar_t* CCtrlBase::TStyleChoice::*pText)
{
  VCM::CArray<VCM::CString> astrTexts;
  if (nChoices == 0)
    return astrTexts;
  astrTexts.Reserve(static_cast<int>(nChoices));
  VCM::CString* pSlot = astrTexts.Extend(static_cast<int>(nChoices));
  for (size_t i = 0; i < nChoices; ++i)
    pSlot[i] = pChoices[i].*pText;
  return astrTexts;
}

// A parent that answers childAlignBoth passes this test and OffersAlignV, so its children get both
// alignment properties.
bool OffersAlignH(CCtrlBase::TChildAlignment eCode)
{
  return eCode == CCtrlBase::childAlignH || eCode == CCtrlBase::childAlignBoth;
}

bool OffersAlignV(CCtrlBase::TChildAlignment eCode)
{
  return eCode == CCtrlBase::childAlignV || eCode == CCtrlBase::childAlignBoth;
}

} // namespace

bool CCtrlBase::IsSizerItem() const
{
  return m_pParent != nullptr && m_pParent->IsSizer();
}

// The cast relies on each class that answers true to IsSizer deriving from CSizerCtrlBase. Null
// for the root and for a control whose parent is a window; the getters then answer 0 and the
// setters do nothing.
wxSizerItem* CCtrlBase::GetOurSizerItem() const
{
  return IsSizerItem() ? static_cast<CSizerCtrlBase*>(m_pParent)->GetSizerItem(this) : nullptr;
}

int CCtrlBase::GetFlag() const
{
  const wxSizerItem* pItem = GetOurSizerItem();
  return pItem != nullptr ? pItem->GetFlag() : 0;
}

int CCtrlBase::GetBorder() const
{
  const wxSizerItem* pItem = GetOurSizerItem();
  return pItem != nullptr ? pItem->GetBorder() : 0;
}

int CCtrlBase::GetStretchFactor() const
{
  const wxSizerItem* pItem = GetOurSizerItem();
  return pItem != nullptr ? pItem->GetProportion() : 0;
}

// Replaces the whole flag word, borders and alignment together, so a caller changing one bit has
// to start from GetFlag.
void CCtrlBase::SetFlag(int nFlag)
{
  if (wxSizerItem* pItem = GetOurSizerItem())
    pItem->SetFlag(nFlag);
}

void CCtrlBase::SetBorder(int nBorder)
{
  if (wxSizerItem* pItem = GetOurSizerItem())
    pItem->SetBorder(nBorder);
}

void CCtrlBase::SetStretchFactor(int nStretchFactor)
{
  if (wxSizerItem* pItem = GetOurSizerItem())
    pItem->SetProportion(nStretchFactor);
}

// A box is ticked when the flags share a bit with its row: 0x50 ticks Border Top (0x40) and Border
// Left (0x10) and no other row of the layout table.
void CCtrlBase::GetStylePropsFromTable(int nFlags, CProperties& properties, const TPropertyTable* pTable)
{
  for (const TPropertyTable* pRow = pTable; !IsEndRow(*pRow); ++pRow)
    properties.AddBoolProperty(pRow->strCategory, pRow->strLabel, pRow->strHelp, pRow->strWXId,
                               (nFlags & pRow->nFlag) != 0);
}

void CCtrlBase::SetStylePropsFromTable(int& nFlags, CProperties& properties, const TPropertyTable* pTable)
{
  for (const TPropertyTable* pRow = pTable; !IsEndRow(*pRow); ++pRow)
  {
    CPropertyNode* pNode = nullptr;
    // A property that is not found leaves its bit as it was, as do bits that no row names. With
    // flags 0x50, an unticked Border Top gives 0x10.
    if (!properties.GetPropertyByName(pRow->strLabel, pNode, true))
      continue;
    if (pNode->m_bValue)
      nFlags |= pRow->nFlag;
    else
      nFlags &= ~pRow->nFlag;
  }
}

// Answers the first index whose bits meet the flags, so order decides between several: with
// atAlignH, 0x2100 gives 2 (centre), not 3 (expand). A value of 0 can never match, which is why no
// match also answers 0, the choice without a bit.
int CCtrlBase::GetComboStyleSelection(int nFlags, const wxArrayInt& anValues)
{
  if (anValues.IsEmpty() || (anValues[0] & nFlags) != 0)
    return 0;
  for (size_t i = 1; i < anValues.GetCount(); ++i)
  {
    if ((anValues[i] & nFlags) != 0)
      return static_cast<int>(i);
  }
  return 0;
}

// The choices exclude one another, so their bits are all cleared before the picked one is set;
// picking Align Left over 0x200 gives 0 by the clearing alone. The choice at index nKeep is not
// cleared, and -1 spares none.
void CCtrlBase::SetComboStyleSelection(int& nFlags, const CPropertyNode* pNode, int nKeep)
{
  if (pNode == nullptr || !pNode->m_bActive)
    return;
  const wxArrayInt& anValues = pNode->m_anChoiceValues;
  for (size_t i = 0; i < anValues.GetCount(); ++i)
  {
    if (static_cast<int>(i) != nKeep)
      nFlags &= ~anValues[i];
  }
  // An index outside the list sets nothing, though the bits are already cleared by then.
  if (pNode->m_nValue >= 0 && static_cast<size_t>(pNode->m_nValue) < anValues.GetCount())
    nFlags |= anValues[static_cast<size_t>(pNode->m_nValue)];
}

void CCtrlBase::AddStyleChoiceProperty(CProperties& properties, const wchar_t* pszCategory, const wchar_t* pszName,
                                       const wchar_t* pszHelp, const TStyleChoice* pChoices, size_t nChoices,
                                       int nFlags)
{
  wxArrayInt anValues;
  anValues.reserve(nChoices);
  for (size_t i = 0; i < nChoices; ++i)
    anValues.Add(pChoices[i].nValue);
  // The selection is an index, and labels, values and wx names are parallel lists, so that one
  // index serves all three.
  const int nSelected = GetComboStyleSelection(nFlags, anValues);
  properties.AddStringArrayProperty(pszCategory, pszName, pszHelp,
                                    ChoiceTexts(pChoices, nChoices, &TStyleChoice::pszLabel), nSelected, anValues,
                                    ChoiceTexts(pChoices, nChoices, &TStyleChoice::pszWXId));
}

void CCtrlBase::GetProperties(CProperties& properties)
{
  if (!IsSizerItem())
    return;
  const TChildAlignment eCode = m_pParent->GetChildAlignment();
  // The item is looked up once: finding it walks the parent's children
  // and its sizer's items.
  const wxSizerItem* pItem = GetOurSizerItem();
  const int nFlag = pItem != nullptr ? pItem->GetFlag() : 0;
  // Switched off again at the end, so that the mark covers just the properties added in between.
  properties.SetAddingSizerItem(true);
  properties.AddNumericProperty(LAYOUT, L"Border Width", L"The size of the controls border",
                                pItem != nullptr ? pItem->GetBorder() : 0);
  properties.AddNumericProperty(LAYOUT, L"Stretch Factor",
                                L"The ammount the control will stretch compared to other controls",
                                pItem != nullptr ? pItem->GetProportion() : 0);
  if (OffersAlignH(eCode))
    AddStyleChoiceProperty(properties, LAYOUT, L"Align H", L"The horizontal alignment of the control", atAlignH,
                           nFlag);
  if (OffersAlignV(eCode))
    AddStyleChoiceProperty(properties, LAYOUT, L"Align V", L"The vertical alignment of the control", atAlignV,
                           nFlag);
  GetStylePropsFromTable(nFlag, properties, atControlBaseFlagTable);
  properties.SetAddingSizerItem(false);
}

// A negative border or proportion would be stored as a huge unsigned
// number, whatever brought it in.
void CCtrlBase::UpdateFromProperties(CProperties& properties)
{
  if (!IsSizerItem())
    return;
  const TChildAlignment eCode = m_pParent->GetChildAlignment();
  CPropertyNode* pNode = nullptr;
  if (properties.GetPropertyByName(L"Border Width", pNode, true))
    SetBorder(std::max(0, static_cast<int>(pNode->m_nValue)));
  if (properties.GetPropertyByName(L"Stretch Factor", pNode, true))
    SetStretchFactor(std::max(0, static_cast<int>(pNode->m_nValue)));
  // Starts from the present flags so that bits without a property survive, and gathers every
  // change before the single SetFlag at the end.
  int nFlags = GetFlag();
  SetStylePropsFromTable(nFlags, properties, atControlBaseFlagTable);
  // Both alignment lists hold wxEXPAND. When Align H picks it, its index is kept so that Align V
  // does not clear it: with Expand and Align Bottom, 0x2000 becomes 0x2400 instead of 0x400.
  int nKeep = -1;
  if (OffersAlignH(eCode))
  {
    if (properties.GetPropertyByName(L"Align H", pNode, true))
      SetComboStyleSelection(nFlags, pNode, -1);
    properties.GetPropertyByName(L"Align H", pNode, false);
    if (pNode != nullptr && pNode->m_nValue >= 0 && pNode->m_nValue < pNode->m_astrChoiceWXIds.GetCount() &&
        pNode->m_astrChoiceWXIds.GetAt(pNode->m_nValue) == L"wxEXPAND")
      nKeep = pNode->m_nValue;
  }
  if (OffersAlignV(eCode) && properties.GetPropertyByName(L"Align V", pNode, true))
    SetComboStyleSelection(nFlags, pNode, nKeep);
  SetFlag(nFlags);
}

} // namespace VWE
} // namespace KOLVEX
