// Filling the text diff control: both sides read through the file-view
// preprocessor (and the XML formatter when the file type asks), compared,
// and measured for the scroll bars and the line-number column.

#include "VWXTextDiffCtrl.h"

#include "VCMDiffFile.h"
#include "VCMString.h"
#include "VCMStringRef.h"
#include "VDBMIMERecord.h"
#include "VFHFileReadStream.h"
#include "VFHMemReadStream.h"
#include "VFHReadStream.h"
#include "VRMFileViewPreprocessor.h"
#include "VROMIMEAppConfig.h"
#include "VWXDiffHeaderCtrl.h"
#include "VWXDiffRowWidths.h"
#include "VWXDiffStatusbar.h"
#include "VWXDiffSummaryCtrl.h"
#include "VWXDiffWarning.h"
#include "VWXMainFrame.h"

#include <wx/dcclient.h>
#include <wx/utils.h>

#include <algorithm>
#include <cwchar>
#include <memory>

namespace KOLVEX {
namespace VWX {

namespace {

const wchar_t XML_FAILED[] = L"Failed to parse xml. Reverting to displaying unformatted file content.";
const wchar_t UNHANDLED[] = L"Unhandled exception processing diff information";
const int TEXT_WIDTH_SLACK = 50;
const int LINE_NUMBER_SLACK = 10;

void ShowError(const wxString& strText)
{
  if (CFrameBase* pFrame = GetMainFrameBase())
    pFrame->DisplayErrorMsg(strText, false);
}

void ShowInfo(const wxString& strText)
{
  if (CFrameBase* pFrame = GetMainFrameBase())
    pFrame->DisplayInfoMsg(strText);
}

// The output of a preprocessing: a stream made for it is deleted, the
// caller's is only closed when it is a file, as every path out must.
class COutputStream
{
public:
  COutputStream(VFH::CReadStream* pInput, VFH::CReadStream* pOutput) : m_pInput(pInput), m_pOutput(pOutput) {}
  ~COutputStream()
  {
    if (VFH::CFileReadStream* pFile = dynamic_cast<VFH::CFileReadStream*>(m_pOutput))
      pFile->Close();
    if (m_pOutput != m_pInput)
      delete m_pOutput;
  }
  COutputStream(const COutputStream&) = delete;
  COutputStream& operator=(const COutputStream&) = delete;

private:
  VFH::CReadStream* m_pInput;
  VFH::CReadStream* m_pOutput;
};

} // namespace

void CTextDiffCtrl::Populate(VRM::IConnectionProxyBase* pConnection, VFH::CReadStream* pLeftStream,
                             const VCM::CString& strLeftName, VFH::CReadStream* pRightStream,
                             const VCM::CString& strRightName, const VDB::TMIMERecord& leftType,
                             const VDB::TMIMERecord& rightType, const CDiffHeaders& headers, unsigned int nTopLine)
{
  wxBusyCursor tBusy;
  m_tFileType = rightType;
  m_strFileName = strRightName;
  m_strLeftTitle = headers.GetHeader1();
  m_strRightTitle = headers.GetHeader2();
  if (m_pLeftHeader != nullptr)
    m_pLeftHeader->SetLabel(m_strLeftTitle);
  if (m_pRightHeader != nullptr)
    m_pRightHeader->SetLabel(m_strRightTitle);
  SetSelection(VCM::CArray<unsigned int>());
  EmptySides();
  const VCM::CString& strLeftTypeName = strLeftName.empty() ? strRightName : strLeftName;
  ReadSide(pConnection, leftType, pLeftStream, strLeftName, strLeftTypeName, m_strLeftTitle, m_tLeftFile);
  ReadSide(pConnection, rightType, pRightStream, strRightName, strRightName, m_strRightTitle, m_tRightFile);
  GenerateDiffs();
  SetScrollPos(wxVERTICAL, static_cast<int>(std::min(nTopLine, GetNumberOfLines())), true);
  SetScrollPos(wxHORIZONTAL, 0, true);
  if (nTopLine == 0 && HasNextChanges())
    ShowNextChanges();
  UpdateTextCtrls();
  LayoutControls();
}

// The rows refer to the readers' text: they go first. An empty reader
// stands for a side that fails before anything is read, so no text of the
// previous comparison is ever shown under the new titles.
void CTextDiffCtrl::EmptySides()
{
  m_tDiffData.ClearLinePairArray();
  ++m_nStatusesVersion;
  m_tNavigation.Clear();
  m_aFailedSides.clear();
  VFH::CMemReadStream tEmpty("", 0, false);
  m_tLeftFile.ReadFileData(&tEmpty, true);
  tEmpty.Rewind();
  m_tRightFile.ReadFileData(&tEmpty, true);
}

void CTextDiffCtrl::ReadSide(VRM::IConnectionProxyBase* pConnection, const VDB::TMIMERecord& type,
                             VFH::CReadStream* pStream, const VCM::CString& strName, const VCM::CString& strTypeName,
                             const VCM::CString& strTitle, VCM::CDiffFileXMLParser& file)
{
  if (PopulateFileData(pConnection, type, pStream, strName, strTypeName, file))
    return;
  m_aFailedSides.push_back(strTitle);
  ShowError(CDiffWarning::PreprocessFailed(strTitle));
}

bool CTextDiffCtrl::PopulateFileData(VRM::IConnectionProxyBase* pConnection, const VDB::TMIMERecord& type,
                                     VFH::CReadStream* pStream, const VCM::CString& strName,
                                     const VCM::CString& strTypeName, VCM::CDiffFileXMLParser& file)
{
  // A version that does not exist (an added file's left side): an empty
  // side, which is no failure.
  if (pStream == nullptr && strName.empty())
    return true;
  try
  {
    return ReadPreprocessed(pConnection, type, pStream, strName, strTypeName, file);
  }
  catch (...)
  {
    ShowError(UNHANDLED);
    return false;
  }
}

bool CTextDiffCtrl::ReadPreprocessed(VRM::IConnectionProxyBase* pConnection, const VDB::TMIMERecord& type,
                                     VFH::CReadStream* pStream, const VCM::CString& strName,
                                     const VCM::CString& strTypeName, VCM::CDiffFileXMLParser& file)
{
  const bool bBinary = type.IsBinary();
  VCM::CString strCommand;
  bool bFormatXml = false;
  const VRO::CMIMEAppConfig config;
  VRO::TMIMEAppFilter filter;
  if (config.GetMIMEFilterFromType(type.Type, strTypeName, filter))
  {
    strCommand = config.GetDiffPreProcessCmd(filter);
    bFormatXml = config.FormatXML(filter);
  }
  VFH::CReadStream* pOutput = nullptr;
  bool bConverted = false;
  const bool bDone = VRM::CFileViewPreprocessor(pConnection)
                       .Preprocess(pStream, strName, type, bBinary, strCommand, pOutput, bConverted);
  COutputStream tOutput(pStream, pOutput);
  if (pOutput == nullptr)
    return false;
  // A failed step hands back what it had: that text is shown as it is.
  if (!bDone || !bFormatXml)
  {
    file.ReadFileData(pOutput, true);
    return bDone;
  }
  return ReadXml(pOutput, file);
}

bool CTextDiffCtrl::ReadXml(VFH::CReadStream* pOutput, VCM::CDiffFileXMLParser& file)
{
  if (file.ReadXMLData(pOutput, XML_LINE_LIMIT))
    return true;
  ShowInfo(XML_FAILED);
  pOutput->Finish();
  file.ReadFileData(pOutput, true);
  return false;
}

// ---- Comparing ------------------------------------------------------------------------------

void CTextDiffCtrl::GenerateDiffs()
{
  InitialiseFonts();
  InitialiseOptions();
  m_tLeftFile.GenerateHash(m_bIgnoreWhitespace, m_bIgnoreCase);
  m_tRightFile.GenerateHash(m_bIgnoreWhitespace, m_bIgnoreCase);
  m_tDiffData.GenerateLinePairs(m_tLeftFile, m_tRightFile, m_bIgnoreCase,
                                static_cast<unsigned short>(m_nIntraLinePercent),
                                static_cast<unsigned short>(m_nTabSize));
  ++m_nStatusesVersion;
  m_tNavigation.Build(m_tDiffData);
  if (CDiffStatusbar* pBar = GetDiffStatusBar())
  {
    pBar->SetLineTotal(GetNumberOfLines());
    pBar->SetDiffTotal(static_cast<unsigned int>(m_tDiffData.GetDiffTotal()));
  }
  // The counters show the new totals at once, for what stays selected.
  DropStaleSelection();
  UpdateStatusBar();
  OnFontSizeChanged();
  AdjustScrollbars();
  if (m_pSummaryCtrl != nullptr)
    m_pSummaryCtrl->Refresh(true);
}

// ---- Measuring ------------------------------------------------------------------------------

void CTextDiffCtrl::OnFontSizeChanged()
{
  CDiffTextCtrlParent::OnFontSizeChanged();
  wxClientDC dc(this);
  dc.SetFont(m_aFonts[TEXT_MATCHING].IsOk() ? m_aFonts[TEXT_MATCHING] : GetFont());
  m_nLineHeight = dc.GetCharHeight();
  m_nMaxLineWidth = 0;
  m_nLineNumberWidth = 0;
  MeasureRows(dc);
  MeasureLineNumbers(dc);
}

// A fixed-pitch font whose cells are whole pixels lays printable ASCII out
// at the cell width per character, which is what measuring gives: the
// lines' bytes then tell which few lines can be the widest, and only those
// are looked at. Every row's text is a line of one of the two files.
void CTextDiffCtrl::MeasureRows(wxDC& dc)
{
  const int nRows = m_tDiffData.m_arrLinePairs.GetCount();
  if (nRows == 0)
  {
    m_nMaxLineWidth = 0;
    return;
  }
  const int nOne = dc.GetTextExtent(L"X").GetWidth();
  const bool bCells =
    nOne > 0 && dc.GetFont().IsFixedWidth() && dc.GetTextExtent(wxString(L'X', 10)).GetWidth() == 10 * nOne;
  int nWidest = 0;
  if (bCells)
  {
    const unsigned short nTabSize = static_cast<unsigned short>(m_nTabSize);
    for (const VCM::CDiffFile* pFile :
         {static_cast<const VCM::CDiffFile*>(&m_tLeftFile), static_cast<const VCM::CDiffFile*>(&m_tRightFile)})
      nWidest = CDiffRowWidths::WidestLine(*pFile, nTabSize, nOne, nWidest, [&](int nLine) {
        return TextWidth(dc, pFile->GetLineText(nLine, true), nOne);
      });
  }
  else
  {
    for (int nRow = 0; nRow < nRows; ++nRow)
    {
      const CDiffData::TLinePair& row = m_tDiffData.m_arrLinePairs[nRow];
      nWidest = std::max({nWidest, TextWidth(dc, row.m_refText1, 0), TextWidth(dc, row.m_refText2, 0)});
    }
  }
  m_nMaxLineWidth = nWidest + TEXT_WIDTH_SLACK;
}

// With nCell, printable ASCII is that many pixels a character.
int CTextDiffCtrl::TextWidth(wxDC& dc, const VCM::CStringRef& refText, int nCell)
{
  if (refText.IsNull())
    return 0;
  const wchar_t* pszText = refText.GetText(m_strScratch);
  const size_t nLength = pszText != nullptr ? std::wcslen(pszText) : 0;
  if (nLength == 0)
    return 0;
  if (nCell > 0 && CDiffRowWidths::IsCellText(pszText, nLength))
    return static_cast<int>(std::min<size_t>(nLength, 1u << 24)) * nCell;
  return dc.GetTextExtent(wxString(pszText, nLength)).GetWidth();
}

void CTextDiffCtrl::MeasureLineNumbers(wxDC& dc)
{
  const wxString strNumber = wxString::Format(L"%d", CDiffRowWidths::LargestShownNumber(m_tDiffData));
  m_nLineNumberWidth = dc.GetTextExtent(strNumber).GetWidth() + LINE_NUMBER_SLACK;
}

} // namespace VWX
} // namespace KOLVEX
