// The properties that stand for wx flags, turned into XRC flag texts and
// switched on again from them.

#include "VWEProperties.h"

#include <wx/tokenzr.h>

namespace KOLVEX {
namespace VWE {

namespace {

const wchar_t* const BACKGROUND_TRANSPARENT = L"Background Transparent";

bool HasFlagNames(const CPropertyNode& node)
{
  return node.m_eType == CPropertyNode::propStringArray && node.m_astrChoiceWXIds.GetCount() > 0;
}

// The wx name of the selected choice; empty when it has none.
const VCM::CString& SelectedWXId(const CPropertyNode& node)
{
  static const VCM::CString s_strNone;
  if (node.m_nValue < 0 || node.m_nValue >= node.m_astrChoiceWXIds.GetCount())
    return s_strNone;
  return node.m_astrChoiceWXIds.GetAt(node.m_nValue);
}

void SelectChoice(CPropertyNode& node, int nIndex)
{
  node.m_nValue = nIndex;
  node.m_strValue = nIndex < node.m_astrChoices.GetCount() ? node.m_astrChoices.GetAt(nIndex) : VCM::CString();
}

} // namespace

// A yes/no without a wx name still leaves its "|", so the text keeps an
// empty piece that switches that property on again when read back.
VCM::CString CProperties::FlagText(bool bSizerItem) const
{
  VCM::CString strText;
  for (int i = 0; i < m_apNodes.GetCount(); ++i)
  {
    const CPropertyNode& node = *m_apNodes.GetAt(i);
    if (node.m_bSizerItem != bSizerItem)
      continue;
    if (node.m_eType == CPropertyNode::propBool && node.m_bValue)
    {
      strText += node.m_strValue;
      strText += L'|';
    }
    else if (HasFlagNames(node))
    {
      const VCM::CString& strWXId = SelectedWXId(node);
      const bool bDefault = !bSizerItem && (strWXId == L"wxBORDER_DEFAULT" || strWXId == L"wxNB_TOP");
      if (!strWXId.empty() && !bDefault)
      {
        strText += strWXId;
        strText += L'|';
      }
    }
  }
  if (!strText.empty())
    strText.RemoveLast();
  return strText;
}

VCM::CString CProperties::GetSizerItemFlags() const
{
  VCM::CString strText = FlagText(true);
  strText.Replace(L"wxTOP|wxBOTTOM|wxLEFT|wxRIGHT", L"wxALL");
  strText.Replace(L"wxEXPAND", L"wxGROW");
  return strText;
}

VCM::CString CProperties::GetStyleFlags() const
{
  return FlagText(false);
}

void CProperties::TurnOffAllFlags()
{
  for (int i = 0; i < m_apNodes.GetCount(); ++i)
  {
    CPropertyNode& node = *m_apNodes.GetAt(i);
    if (node.m_eType == CPropertyNode::propBool)
      node.m_bValue = node.m_strName == BACKGROUND_TRANSPARENT;
    else if (HasFlagNames(node))
      SelectChoice(node, 0);
  }
}

void CProperties::TurnOnPropWithWXId(VCM::CString& strFlags)
{
  if (strFlags.empty())
    return;
  strFlags.Replace(L"wxALL", L"wxTOP|wxBOTTOM|wxRIGHT|wxLEFT");
  strFlags.Replace(L"wxGROW", L"wxEXPAND");
  wxStringTokenizer tokens(strFlags, L"|");
  while (tokens.HasMoreTokens())
  {
    VCM::CString strPiece = tokens.GetNextToken();
    strPiece.Trim(true).Trim(false);
    for (int i = 0; i < m_apNodes.GetCount(); ++i)
    {
      CPropertyNode& node = *m_apNodes.GetAt(i);
      if (node.m_eType == CPropertyNode::propBool && node.m_strValue == strPiece)
      {
        node.m_bValue = true;
        break;
      }
      if (HasFlagNames(node))
      {
        const int nIndex = node.m_astrChoiceWXIds.FindIdx(strPiece);
        if (nIndex >= 0)
          SelectChoice(node, nIndex);
      }
    }
  }
}

} // namespace VWE
} // namespace KOLVEX
