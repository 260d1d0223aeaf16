// The text editor's highlighting: which language row a file gets, and the
// row's colours, the font and the theme colours applied to the styles.

#include "VWXTextEditorCtrl.h"

#include "VDBMIMERecord.h"
#include "VROMIMEAppConfig.h"
#include "VWXEditorFileTypes.h"
#include "VWXMainFrame.h"

#include <wx/gdicmn.h>

#include <cwchar>

namespace KOLVEX {
namespace VWX {

namespace {

const int DARK_THEME = 2;
const int STYLE_DEFAULT = wxSTC_STYLE_DEFAULT;
const int STYLE_LINE_NUMBER = wxSTC_STYLE_LINENUMBER;
// The server's highlighting choice among the file type's properties.
const uint16_t HIGHLIGHTING_PROPERTY = 0;

// Without a frame (a window of the SDK's host) the light theme's colours.
wxColour ThemeForeground()
{
  const CFrameBase* pFrame = GetMainFrameBase();
  return pFrame != nullptr ? pFrame->GetThemeForegroundColour() : wxColour(45, 45, 48);
}

wxColour ThemeBackground()
{
  const CFrameBase* pFrame = GetMainFrameBase();
  return pFrame != nullptr ? pFrame->GetThemeBackgroundColour() : *wxWHITE;
}

// The items between slashes, empty ones too. Split by hand: a tokenizer's
// inline vtable would be emitted here and show among the names that
// libkolvex-ui exports.
bool ListHas(const wchar_t* pszList, const wxString& strItem)
{
  if (*pszList == L'\0')
    return false;
  for (const wchar_t* pszStart = pszList;;)
  {
    const wchar_t* pszEnd = std::wcschr(pszStart, L'/');
    const size_t nLength = pszEnd != nullptr ? static_cast<size_t>(pszEnd - pszStart) : std::wcslen(pszStart);
    if (strItem == wxString(pszStart, nLength))
      return true;
    if (pszEnd == nullptr)
      return false;
    pszStart = pszEnd + 1;
  }
}

} // namespace

const TEditorFileType* CTextEditorCtrl::GetFileTypes() const
{
  const CFrameBase* pFrame = GetMainFrameBase();
  return pFrame != nullptr && pFrame->GetGUITheme() == DARK_THEME ? s_atDarkFileTypes : s_atLightFileTypes;
}

int CTextEditorCtrl::GetHighlightingIndex(VRO::TSyntaxHighlighting eChoice)
{
  return static_cast<int>(eChoice) - 2;
}

// The extension is whatever follows the last dot, slashes and all, so a
// dot in a folder name matches no row.
const TEditorFileType* CTextEditorCtrl::FindFileType(const VCM::CString& strName) const
{
  const TEditorFileType* pTable = GetFileTypes();
  const int nDot = strName.Find(L'.', true);
  const wxString strExtension = nDot == wxNOT_FOUND ? wxString() : strName.Mid(static_cast<size_t>(nDot) + 1);
  if (!strExtension.empty())
    for (const TEditorFileType* pRow = pTable; pRow->pszExtensions != nullptr; ++pRow)
      if (ListHas(pRow->pszExtensions, strExtension))
        return pRow;
  return pTable;
}

void CTextEditorCtrl::SetStyles(const VCM::CString& strName, const wxFont& font, VRO::TSyntaxHighlighting eChoice)
{
  if (eChoice == VRO::shDetect)
    m_pFileType = FindFileType(strName);
  else if (eChoice >= VRO::shCpp && eChoice <= VRO::shPython)
    m_pFileType = GetFileTypes() + GetHighlightingIndex(eChoice);
  SetStyles(font);
}

void CTextEditorCtrl::SetStyles(const wxFont& font)
{
  const wxColour tForeground = ThemeForeground();
  const wxColour tBackground = ThemeBackground();
  StyleClearAll();
  StyleSetFont(STYLE_DEFAULT, font);
  if (m_pFileType != nullptr)
    ApplyRowStyles(font, tBackground);
  for (int nStyle : {STYLE_DEFAULT, STYLE_LINE_NUMBER})
  {
    StyleSetForeground(nStyle, tForeground);
    StyleSetBackground(nStyle, tBackground);
  }
  SetCaretForeground(tForeground);
}

void CTextEditorCtrl::ApplyRowStyles(const wxFont& font, const wxColour& background)
{
  for (int i = 0; i < TEditorFileType::MAX_STYLES && m_pFileType->atStyles[i].pszColour != nullptr; ++i)
  {
    const TEditorStyle& tStyle = m_pFileType->atStyles[i];
    StyleSetForeground(tStyle.nStyle, wxTheColourDatabase->Find(tStyle.pszColour));
    StyleSetBackground(tStyle.nStyle, background);
    StyleSetFont(tStyle.nStyle, font);
  }
  SetLexer(m_pFileType->nLexer);
  SetKeyWords(0, m_pFileType->pszKeywords != nullptr ? m_pFileType->pszKeywords : L"");
}

VRO::TSyntaxHighlighting CTextEditorCtrl::GetSyntaxHighlighting(const VDB::TMIMERecord& fileType,
                                                                VRO::CMIMEAppConfig& config,
                                                                VRO::TMIMEAppFilter& filter)
{
  if (filter.strType.empty() && !config.GetMIMEFilterFromType(fileType.Type, m_strFilePath, filter))
    return VRO::shDetect;
  VRO::TSyntaxHighlighting eChoice = VRO::shDetect;
  if (config.GetSyntaxHighlighting(filter, eChoice))
    return eChoice;
  int32_t nValue = static_cast<int32_t>(VRO::shDetect);
  if (!fileType.Properties.GetInt(HIGHLIGHTING_PROPERTY, nValue) || nValue < 0 || nValue > static_cast<int32_t>(VRO::shPython))
    return VRO::shDetect;
  return static_cast<VRO::TSyntaxHighlighting>(nValue);
}

} // namespace VWX
} // namespace KOLVEX
