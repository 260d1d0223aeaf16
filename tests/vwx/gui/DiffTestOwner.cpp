/*
 * Stands in for a diff window: two panes, two headers and the strip draw from rows that come from
 * one of two sources, chosen by m_bFromData. Compare reads two texts into files, hashes them and
 * pairs their lines; SetStatuses and SetRowText fill parallel vectors instead. Both routes end in
 * Populated, which measures the font, adjusts the scroll bars and passes the scroll position to
 * the panes. The row queries branch on the same flag, and GetLineStatus also notes each answer for
 * the tests to inspect.
 */
#include "DiffTestOwner.h"

#include "VCMDiffFile.h"
#include "VFHMemReadStream.h"

#include <wx/dcmemory.h>
#include <wx/sizer.h>

#include <algorithm>

namespace KOLVEX {
namespace TEST {

const wxColour CDiffTestOwner::VIEW_BACKGROUND(240, 240, 200);

namespace {

// The text as a file holds it, in UTF-8. The file reads the block in
// place: the bytes live as long as the file.
void ReadText(VCM::CDiffFile& file, const std::wstring& strText, std::string& strBytes)
{
  // The string belongs to the caller because the stream is given only its address and length. The
  // length counts bytes, not characters: one é makes two.
  strBytes = std::string(wxString(strText).utf8_str());
  VFH::CMemReadStream stream(strBytes.data(), strBytes.size(), false);
  stream.SetEncoding(VFH::encUTF8, VFH::encWide);
  file.ReadFileData(&stream, true);
}

} // namespace

// The windows are created with this panel as parent and the sizers are handed to SetSizer, so
// wxWidgets deletes them with the panel and the destructor has nothing to free.
CDiffTestOwner::CDiffTestOwner(wxWindow* pParent, const wxString& strMIMEType, const wxString& strFileName)
  : wxPanel(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL | wxHSCROLL | wxTAB_TRAVERSAL),
    m_pLeft(nullptr), m_pRight(nullptr), m_pStrip(nullptr), m_pLeftHeader(nullptr), m_pRightHeader(nullptr),
    m_bFromData(false), m_nCharWidth(0)
{
  m_tFileType.Type = strMIMEType;
  m_strFileName = strFileName;
  m_pLeftHeader = new VWX::CDiffHeaderCtrl(this, L"left.txt");
  m_pRightHeader = new VWX::CDiffHeaderCtrl(this, L"right.txt");
  m_pLeft = new VWX::CTextCtrl(this, this, VWX::DIFFWND_LEFT);
  m_pRight = new VWX::CTextCtrl(this, this, VWX::DIFFWND_RIGHT);
  m_pStrip = new VWX::CDiffSummaryCtrl(this, this);
  wxBoxSizer* pHeaders = new wxBoxSizer(wxHORIZONTAL);
  pHeaders->Add(m_pLeftHeader, 1, wxEXPAND);
  pHeaders->Add(m_pRightHeader, 1, wxEXPAND);
  // Leaves 10 pixels beside the headers where the strip stands below, so each header lines up with
  // its pane while the strip is 10 pixels wide.
  pHeaders->AddSpacer(10);
  wxBoxSizer* pPanes = new wxBoxSizer(wxHORIZONTAL);
  pPanes->Add(m_pLeft, 1, wxEXPAND);
  pPanes->Add(m_pRight, 1, wxEXPAND);
  pPanes->Add(m_pStrip, 0, wxEXPAND);
  wxBoxSizer* pSizer = new wxBoxSizer(wxVERTICAL);
  pSizer->Add(pHeaders, 0, wxEXPAND);
  pSizer->Add(pPanes, 1, wxEXPAND);
  SetSizer(pSizer);
}

CDiffTestOwner::~CDiffTestOwner() {}

// Measure comes last because it takes the cell size from the TEXT_MATCHING font, and it leaves the
// old sizes alone while that font is not valid.
void CDiffTestOwner::Reinitialise()
{
  InitialiseFonts();
  InitialiseOptions();
  Measure();
}

void CDiffTestOwner::Compare(const std::wstring& strLeft, const std::wstring& strRight)
{
  // Comes before the hashing, which reads the ignore flags, and the pairing, which also reads the
  // tab size and the percentage.
  Reinitialise();
  // The rows refer to the files' texts: the files live as long as the rows.
  VCM::CDiffFile& left = m_tLeftFile;
  VCM::CDiffFile& right = m_tRightFile;
  ReadText(left, strLeft, m_strLeftBytes);
  ReadText(right, strRight, m_strRightBytes);
  // Both sides need the same flags, or lines that count as equal could not be matched by their
  // hashes.
  left.GenerateHash(m_bIgnoreWhitespace, m_bIgnoreCase);
  right.GenerateHash(m_bIgnoreWhitespace, m_bIgnoreCase);
  m_tData.GenerateLinePairs(left, right, m_bIgnoreCase, static_cast<unsigned short>(m_nIntraLinePercent),
                            static_cast<unsigned short>(m_nTabSize));
  m_bFromData = true;
  Populated();
}

// The left vector sets the number of rows. The right one must be at least as long, since
// GetLineStatus reads it with at(), which throws past the end. Texts and scripts are emptied, so
// SetRowText has to follow this call.
void CDiffTestOwner::SetStatuses(std::vector<VWX::TLineStatus> aLeft, std::vector<VWX::TLineStatus> aRight)
{
  // Once m_bPopulated is true the options stay as they are, including values given through
  // SetOptions.
  if (!m_bPopulated)
    Reinitialise();
  m_aLeft = std::move(aLeft);
  m_aRight = std::move(aRight);
  m_aLeftText.assign(m_aLeft.size(), wxString());
  m_aRightText.assign(m_aLeft.size(), wxString());
  m_aScripts.assign(m_aLeft.size(), wxString());
  m_bFromData = false;
  Populated();
}

// The row must exist from an earlier SetStatuses, or at() throws. The source flag is not touched,
// so the text shows only while given statuses are the source.
void CDiffTestOwner::SetRowText(unsigned int nRow, const wxString& strLeft, const wxString& strRight,
                                const wxString& strScript)
{
  m_aLeftText.at(nRow) = strLeft;
  m_aRightText.at(nRow) = strRight;
  m_aScripts.at(nRow) = strScript;
  Populated();
}

// Each change of rows passes through here, because the width of the line number column depends on
// the row count. The scroll bars are adjusted after the sizes are fresh.
void CDiffTestOwner::Populated()
{
  Measure();
  AdjustScrollbars();
  UpdateTextCtrls();
}

CDiffTestOwner::TOptions CDiffTestOwner::GetOptions() const
{
  return TOptions{m_bShowLineNumbers, m_bShowWhitespace, m_bIgnoreWhitespace, m_bIgnoreCase,
                  m_bInsertTabSpaces, m_nTabSize, m_nIntraLinePercent};
}

// Only stores the values: rows already paired keep the options they were compared under, and
// nothing is redrawn.
void CDiffTestOwner::SetOptions(const TOptions& tOptions)
{
  m_bShowLineNumbers = tOptions.bShowLineNumbers;
  m_bShowWhitespace = tOptions.bShowWhitespace;
  m_bIgnoreWhitespace = tOptions.bIgnoreWhitespace;
  m_bIgnoreCase = tOptions.bIgnoreCase;
  m_bInsertTabSpaces = tOptions.bInsertTabSpaces;
  m_nTabSize = tOptions.nTabSize;
  m_nIntraLinePercent = tOptions.nIntraLinePercent;
}

void CDiffTestOwner::ResetAsked()
{
  m_aAskedLeft.clear();
  m_aAskedRight.clear();
}

// ---- The line source --------------------------------------------------------------------------

unsigned int CDiffTestOwner::GetNumberOfLines() const
{
  return m_bFromData ? static_cast<unsigned int>(m_tData.m_arrLinePairs.GetCount())
                     : static_cast<unsigned int>(m_aLeft.size());
}

void CDiffTestOwner::GetLineInfo(unsigned int nLine, const wchar_t* pszCtrlName, int& nLineNo, VCM::CString& strText)
{
  const bool bRight = IsRightPane(pszCtrlName);
  if (!m_bFromData)
  {
    nLineNo = static_cast<int>(nLine) + 1;
    strText = bRight ? m_aRightText.at(nLine) : m_aLeftText.at(nLine);
    return;
  }
  if (bRight)
    m_tData.GetLineInfo2(nLine, nLineNo, strText);
  else
    m_tData.GetLineInfo1(nLine, nLineNo, strText);
  ++nLineNo;
}

wxString CDiffTestOwner::GetLineText(unsigned int nLine, const wchar_t* pszCtrlName)
{
  int nLineNo = 0;
  VCM::CString strText;
  GetLineInfo(nLine, pszCtrlName, nLineNo, strText);
  return strText;
}

wxColour CDiffTestOwner::GetBackgroundColour() const
{
  return VIEW_BACKGROUND;
}

void CDiffTestOwner::EnsureLinesVisible(unsigned int nFirst, unsigned int /*nCount*/)
{
  // The first row goes to the top even if it was already in view. SetScrollPos sends no scroll
  // event, so the panes are told by the call below.
  SetScrollPos(wxVERTICAL, static_cast<int>(nFirst), true);
  UpdateTextCtrls();
}

void CDiffTestOwner::OnFontSizeChanged()
{
  CDiffTextCtrlParent::OnFontSizeChanged();
  Measure();
}

void CDiffTestOwner::Measure()
{
  const wxFont& tFont = m_aFonts[TEXT_MATCHING];
  if (!tFont.IsOk())
    return;
  // A memory DC needs a bitmap selected before it can measure text; its size does not matter.
  wxBitmap tBitmap(8, 8);
  wxMemoryDC dc(tBitmap);
  dc.SetFont(tFont);
  const wxSize tChar = dc.GetTextExtent(L"X");
  m_nCharWidth = tChar.GetWidth();
  m_nLineHeight = tChar.GetHeight() + 2;
  // A fixed 80 columns, whatever the rows hold: an 8-pixel cell gives 640.
  m_nMaxLineWidth = 80 * m_nCharWidth;
  // Measures the number after the last row's, so 99 rows already get room for "100", plus 8
  // pixels.
  m_nLineNumberWidth = dc.GetTextExtent(wxString::Format(L"%u", GetNumberOfLines() + 1)).GetWidth() + 8;
}

void CDiffTestOwner::GetMaxTextCtrlSize(int& nHeight, int& nWidth)
{
  nHeight = m_pLeft->GetClientSize().GetHeight();
  nWidth = std::min(m_pLeft->GetClientSize().GetWidth(), m_pRight->GetClientSize().GetWidth());
}

// A false answer for an unmodified row leaves pszScript untouched. With compared rows the pointer
// lasts until the next modified row is asked for, as m_strScript holds one script at a time; with
// given rows it lasts until the scripts are set again.
bool CDiffTestOwner::LineNeedsCustomDraw(int nLine, const wchar_t* pszCtrlName, const wchar_t*& pszScript)
{
  const VWX::TLineStatus eStatus = GetLineStatus(static_cast<unsigned int>(nLine), IsRightPane(pszCtrlName));
  if (eStatus != VWX::eLineModified && eStatus != VWX::eLineModifiedMerge)
    return false;
  if (m_bFromData)
  {
    // The pointer must outlive this call: the pane draws with it.
    m_strScript = m_tData.m_arrLinePairs[nLine].m_refEdits.GetString();
    pszScript = m_strScript.wc_str();
  }
  else
    pszScript = m_aScripts.at(nLine).wc_str();
  // A modified row with an empty script is drawn the plain way.
  return pszScript != nullptr && *pszScript != L'\0';
}

void CDiffTestOwner::UpdateTextCtrls()
{
  const unsigned int nTop = static_cast<unsigned int>(GetScrollPos(wxVERTICAL));
  const unsigned int nLeft = static_cast<unsigned int>(GetScrollPos(wxHORIZONTAL));
  m_pLeft->ScrollToPosition(nTop, nLeft);
  m_pRight->ScrollToPosition(nTop, nLeft);
  m_pStrip->Refresh(true);
}

// Calls through LineNeedsCustomDraw are noted as well, so the sets hold what was answered, not
// what was drawn.
VWX::TLineStatus CDiffTestOwner::GetLineStatus(unsigned int nLine, bool bRight)
{
  VWX::TLineStatus eStatus;
  if (m_bFromData)
    eStatus = bRight ? m_tData.GetStatus1(nLine) : m_tData.GetStatus2(nLine);
  else
    eStatus = bRight ? m_aRight.at(nLine) : m_aLeft.at(nLine);
  (bRight ? m_aAskedRight : m_aAskedLeft).insert(eStatus);
  return eStatus;
}

} // namespace TEST
} // namespace KOLVEX
