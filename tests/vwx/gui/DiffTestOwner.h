#pragma once
// The diff owner the diff window tests drive: a panel with the two panes
// "DiffWndLeft" and "DiffWndRight" under their headers and the diff strip,
// over the rows of a CDiffData comparison of two texts, or over statuses
// given row by row. It records which statuses each pane was told.

#include "VCMDiffFile.h"
#include "VWXDiffData.h"
#include "VWXDiffHeaderCtrl.h"
#include "VWXDiffSummaryCtrl.h"
#include "VWXDiffTextCtrlParent.h"
#include "VWXTextCtrl.h"

#include <wx/panel.h>

#include <set>
#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {

class CDiffTestOwner : public wxPanel, public VWX::CDiffTextCtrlParent
{
public:
  static const wxColour VIEW_BACKGROUND;

  // The shown file: its MIME type and name pick the file type.
  CDiffTestOwner(wxWindow* pParent, const wxString& strMIMEType, const wxString& strFileName);
  ~CDiffTestOwner() override;

  // Compares the texts (lines split at "\n") the way a diff window does:
  // fonts, then options, then the rows.
  void Compare(const std::wstring& strLeft, const std::wstring& strRight);
  // Rows given directly: the left and the right pane's status of each row,
  // no text; a row with a script gets it for custom drawing.
  void SetStatuses(std::vector<VWX::TLineStatus> aLeft, std::vector<VWX::TLineStatus> aRight);
  void SetRowText(unsigned int nRow, const wxString& strLeft, const wxString& strRight, const wxString& strScript);
  // Fonts and options again, as a new comparison would take them.
  void Reinitialise();

  VWX::CTextCtrl* GetLeft() const { return m_pLeft; }
  VWX::CTextCtrl* GetRight() const { return m_pRight; }
  VWX::CDiffSummaryCtrl* GetStrip() const { return m_pStrip; }
  VWX::CDiffHeaderCtrl* GetHeader(bool bRight) const { return bRight ? m_pRightHeader : m_pLeftHeader; }
  VWX::CDiffData& GetData() { return m_tData; }
  const VCM::CArray<unsigned int>& GetSelection() const { return m_arrSelection; }
  // One character of the text font; the window's own GetCharWidth is its
  // font's.
  int GetCellWidth() const { return m_nCharWidth; }
  int GetLineHeight() const { return m_nLineHeight; }
  int GetMargin() const { return GetTextMargin(); }
  int GetFontSize() const { return m_nFontSize; }
  const wxColour& GetTextColour(TTextStyle nStyle) const { return m_aTextColours[nStyle]; }
  const wxFont& GetFont(TTextStyle nStyle) const { return m_aFonts[nStyle]; }
  const wxFont& GetSelectedFont() const { return m_fontSel; }

  // The options the owner holds.
  struct TOptions
  {
    bool bShowLineNumbers;
    bool bShowWhitespace;
    bool bIgnoreWhitespace;
    bool bIgnoreCase;
    bool bInsertTabSpaces;
    int nTabSize;
    int nIntraLinePercent;
    bool operator==(const TOptions& o) const
    {
      return bShowLineNumbers == o.bShowLineNumbers && bShowWhitespace == o.bShowWhitespace &&
             bIgnoreWhitespace == o.bIgnoreWhitespace && bIgnoreCase == o.bIgnoreCase &&
             bInsertTabSpaces == o.bInsertTabSpaces && nTabSize == o.nTabSize &&
             nIntraLinePercent == o.nIntraLinePercent;
    }
  };
  TOptions GetOptions() const;
  void SetOptions(const TOptions& tOptions);
  void SetFocusedPane(const wchar_t* pszName) { m_strFocusedCtrl = pszName; }

  // The statuses each pane was answered, since the last reset.
  const std::set<int>& AskedStatuses(bool bRight) const { return bRight ? m_aAskedRight : m_aAskedLeft; }
  void ResetAsked();

  unsigned int GetNumberOfLines() const override;
  void GetLineInfo(unsigned int nLine, const wchar_t* pszCtrlName, int& nLineNo, VCM::CString& strText) override;
  wxString GetLineText(unsigned int nLine, const wchar_t* pszCtrlName) override;
  wxColour GetBackgroundColour() const override;
  void EnsureLinesVisible(unsigned int nFirst, unsigned int nCount) override;
  void OnFontSizeChanged() override;
  void GetMaxTextCtrlSize(int& nHeight, int& nWidth) override;
  bool LineNeedsCustomDraw(int nLine, const wchar_t* pszCtrlName, const wchar_t*& pszScript) override;
  wxWindow* GetWnd() override { return this; }
  void UpdateTextCtrls() override;
  VWX::TLineStatus GetLineStatus(unsigned int nLine, bool bRight) override;

private:
  void Measure();
  void Populated();

  VWX::CTextCtrl* m_pLeft;
  VWX::CTextCtrl* m_pRight;
  VWX::CDiffSummaryCtrl* m_pStrip;
  VWX::CDiffHeaderCtrl* m_pLeftHeader;
  VWX::CDiffHeaderCtrl* m_pRightHeader;
  std::string m_strLeftBytes;
  std::string m_strRightBytes;
  VCM::CDiffFile m_tLeftFile;
  VCM::CDiffFile m_tRightFile;
  VWX::CDiffData m_tData;
  bool m_bFromData;
  std::vector<VWX::TLineStatus> m_aLeft;
  std::vector<VWX::TLineStatus> m_aRight;
  std::vector<wxString> m_aLeftText;
  std::vector<wxString> m_aRightText;
  std::vector<wxString> m_aScripts;
  wxString m_strScript;
  int m_nCharWidth;
  std::set<int> m_aAskedLeft;
  std::set<int> m_aAskedRight;
};

} // namespace TEST
} // namespace KOLVEX
