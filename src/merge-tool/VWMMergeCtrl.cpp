/*
 * Builds the panes of the merge view, lays them out, and carries a merge model from display to
 * saved result. Populate takes in the model and calls GenerateDiffs, which makes the chunks when
 * needed, derives the aligned rows from them, fills the result pane and measures the text. The
 * side panes and the result pane then call back here for rows, statuses and texts, and edits in
 * the result are passed on to the model. Reset hands the result text back to the model before
 * letting go of it, which is what allows a later Populate to show it again.
 */
#include "VWMMergeCtrl.h"

#include "VCMDiffFile.h"
#include "VROMIMEAppConfig.h"
#include "VWMMergeData.h"
#include "VWMMergeTextCtrl.h"
#include "VWXApplication.h"
#include "VWXDiffHeaderCtrl.h"
#include "VWXDiffRowWidths.h"
#include "VWXDiffStatusbar.h"
#include "VWXDiffSummaryCtrl.h"
#include "VWXFrame.h"
#include "VWXTextCtrl.h"

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/sizer.h>
#include <wx/splitter.h>

#include <algorithm>

namespace KOLVEX {
namespace VWM {

namespace {

const int MAIN_BORDER = 5;
const int HEADER_BORDER = 5;
const int SUMMARY_BORDER = 22;
const int MIN_SIDE_PANE = 100;
const int MIN_RESULT_PANE = 20;
const int RESULT_FONT_STEP = 2;
const int TEXT_WIDTH_SLACK = 50;
const int LINE_NUMBER_SLACK = 10;
const wchar_t ACCEPT_FILE[] = L"Accept File";
// The options keep the toolkit's older weight numbers: 92 is bold.
const int STORED_BOLD = 92;
const wchar_t UNRESOLVED[] = L"The merged file still has unresolved conflicts. Save anyway?";

// Copies by index, so the fonts' colours and the markers have to keep the same order.
void ToColours(const VRO::TMergeFonts& fonts, wxColour aColours[CMergeCtrl::MERGE_COLOUR_COUNT])
{
  for (int i = 0; i < CMergeCtrl::MERGE_COLOUR_COUNT; ++i)
    aColours[i] = wxColour(fonts.aColours[i].Red(), fonts.aColours[i].Green(), fonts.aColours[i].Blue());
}

} // namespace

CMergeCtrl::CMergeCtrl(wxWindow* pParent, VWX::CDiffStatusbar* pStatusBar)
  : wxPanel(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL | wxHSCROLL | wxTAB_TRAVERSAL | wxNO_BORDER),
    m_pParentWnd(pParent),
    m_pStatusBar(pStatusBar),
    m_pLeftCtrl(nullptr),
    m_pRightCtrl(nullptr),
    m_pMergeCtrl(nullptr),
    m_pLeftHeader(nullptr),
    m_pRightHeader(nullptr),
    m_pAcceptLeft(nullptr),
    m_pAcceptRight(nullptr),
    m_pSummaryCtrl(nullptr),
    m_pLeftPanel(nullptr),
    m_pRightPanel(nullptr),
    m_pMainSizer(nullptr),
    m_pLeftSizer(nullptr),
    m_pLeftHeaderSizer(nullptr),
    m_pRightSizer(nullptr),
    m_pRightHeaderSizer(nullptr),
    m_pMergeData(nullptr),
    m_pInnerSplitter(nullptr),
    m_pOuterSplitter(nullptr),
    m_nOrigDiffWndId(0),
    m_nStatusesVersion(0),
    m_nLastWidth(0),
    m_nLastHeight(0),
    m_nResultEncoding(VFH::encSystem),
    m_bSaved(false),
    m_bInitialised(false)
{
  // The default colours are in place before the children are made, because the result pane is
  // handed this object while it is being constructed.
  GetDefaultMergeColours(m_aMergeColours);
  CreateAccelerators();
  CreateControls();
}

CMergeCtrl::~CMergeCtrl() {}

void CMergeCtrl::GetDefaultMergeColours(wxColour aColours[MERGE_COLOUR_COUNT])
{
  ToColours(VRO::CMIMEAppConfig::GetMergeDefaultFontsScheme(), aColours);
}

// ---- Construction and layout --------------------------------------------------------------

void CMergeCtrl::CreateControls()
{
  // Each window is created with its wxWidgets parent, which destroys it later. The outer splitter
  // holds the inner one above the result pane, and the inner one holds the two side panels.
  m_pOuterSplitter = new wxSplitterWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                          wxSP_LIVE_UPDATE | wxCLIP_CHILDREN, L"splitter");
  m_pInnerSplitter = new wxSplitterWindow(m_pOuterSplitter, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                          wxSP_LIVE_UPDATE | wxCLIP_CHILDREN, L"splitter");
  m_pLeftPanel =
    new wxPanel(m_pInnerSplitter, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
  m_pRightPanel =
    new wxPanel(m_pInnerSplitter, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
  m_pLeftSizer = new wxBoxSizer(wxVERTICAL);
  m_pRightSizer = new wxBoxSizer(wxVERTICAL);
  m_pLeftCtrl = new VWX::CTextCtrl(m_pLeftPanel, this, VWX::DIFFWND_LEFT);
  m_pRightCtrl = new VWX::CTextCtrl(m_pRightPanel, this, VWX::DIFFWND_RIGHT);
  m_pLeftSizer->Add(m_pLeftCtrl, 1, wxEXPAND);
  m_pRightSizer->Add(m_pRightCtrl, 1, wxEXPAND);
  m_pLeftPanel->SetSizer(m_pLeftSizer);
  m_pRightPanel->SetSizer(m_pRightSizer);
  m_pMergeCtrl = new CMergeTextCtrl(m_pOuterSplitter, this);
  // A position of 0 lets wxWidgets split in the middle; CentreSashes sets the real halves once the
  // view has its size.
  m_pInnerSplitter->SplitVertically(m_pLeftPanel, m_pRightPanel, 0);
  m_pInnerSplitter->SetMinimumPaneSize(MIN_SIDE_PANE);
  m_pOuterSplitter->SplitHorizontally(m_pInnerSplitter, m_pMergeCtrl, 0);
  m_pOuterSplitter->SetMinimumPaneSize(MIN_RESULT_PANE);
  OnTextCtrlSetFocus(VWX::DIFFWND_LEFT);
  m_pMainSizer = new wxBoxSizer(wxHORIZONTAL);
  m_pMainSizer->Add(m_pOuterSplitter, 1, wxEXPAND | wxALL, MAIN_BORDER);
  SetSizer(m_pMainSizer);
}

void CMergeCtrl::LayoutControls()
{
  // CreateControls makes the main sizer last, so while it is null the panes may not all exist yet.
  if (m_pMainSizer == nullptr)
    return;
  LayoutSummary();
  LayoutHeaders();
  m_pLeftPanel->Layout();
  m_pRightPanel->Layout();
  Layout();
}

// Whether the strip is shown also records whether it is in the main sizer, so showing goes with
// adding and hiding with detaching. Changing one without the other would add it twice or leave it
// out.
void CMergeCtrl::LayoutSummary()
{
  if (m_bViewSummary)
  {
    if (m_pSummaryCtrl == nullptr)
    {
      m_pSummaryCtrl = new VWX::CDiffSummaryCtrl(this, this);
      // A new window starts out shown; hiding it makes the test below treat it as not yet in the
      // sizer.
      m_pSummaryCtrl->Hide();
    }
    if (!m_pSummaryCtrl->IsShown())
    {
      m_pSummaryCtrl->Show();
      m_pMainSizer->Add(m_pSummaryCtrl, 0, wxEXPAND | wxTOP | wxBOTTOM, SUMMARY_BORDER);
    }
  }
  else if (m_pSummaryCtrl != nullptr && m_pSummaryCtrl->IsShown())
  {
    m_pSummaryCtrl->Hide();
    m_pMainSizer->Detach(m_pSummaryCtrl);
  }
}

// Fills the three references with a hidden row. The row is not in the panel's sizer yet:
// LayoutHeaders puts it there when it shows the controls.
void CMergeCtrl::CreateHeaderRow(wxWindow* pPanel, VWX::CDiffHeaderCtrl*& pHeader, wxButton*& pButton,
                                 wxBoxSizer*& pRow, const VCM::CString& strTitle, int nId)
{
  pHeader = new VWX::CDiffHeaderCtrl(pPanel, strTitle);
  pButton = new wxButton(pPanel, nId, ACCEPT_FILE);
  pRow = new wxBoxSizer(wxHORIZONTAL);
  pRow->Add(pHeader, 1, wxEXPAND);
  pRow->Add(pButton, 0, wxEXPAND | wxLEFT, HEADER_BORDER);
  pHeader->Hide();
  pButton->Hide();
}

// The left header's shown state speaks for both rows, so the two sides have to be shown, inserted,
// hidden and detached together.
void CMergeCtrl::LayoutHeaders()
{
  if (m_bViewHeaders)
  {
    if (m_pLeftHeader == nullptr)
    {
      CreateHeaderRow(m_pLeftPanel, m_pLeftHeader, m_pAcceptLeft, m_pLeftHeaderSizer, m_strFile1Header,
                      ID_ACCEPT_FILE1);
      CreateHeaderRow(m_pRightPanel, m_pRightHeader, m_pAcceptRight, m_pRightHeaderSizer, m_strFile2Header,
                      ID_ACCEPT_FILE2);
      // Earlier calls skipped the headers because they were null, so the colours are applied again
      // now that they exist.
      InitialiseColours();
    }
    if (m_pLeftHeader->IsShown())
      return;
    for (wxWindow* pWindow : {static_cast<wxWindow*>(m_pLeftHeader), static_cast<wxWindow*>(m_pAcceptLeft),
                              static_cast<wxWindow*>(m_pRightHeader), static_cast<wxWindow*>(m_pAcceptRight)})
      pWindow->Show();
    // Index 0 puts the row above the text pane, which was added to the sizer first.
    m_pLeftSizer->Insert(0, m_pLeftHeaderSizer, 0, wxEXPAND | wxBOTTOM, HEADER_BORDER);
    m_pRightSizer->Insert(0, m_pRightHeaderSizer, 0, wxEXPAND | wxBOTTOM, HEADER_BORDER);
  }
  else if (m_pLeftHeader != nullptr && m_pLeftHeader->IsShown())
  {
    for (wxWindow* pWindow : {static_cast<wxWindow*>(m_pLeftHeader), static_cast<wxWindow*>(m_pAcceptLeft),
                              static_cast<wxWindow*>(m_pRightHeader), static_cast<wxWindow*>(m_pAcceptRight)})
      pWindow->Hide();
    // Detach takes the row out of the sizer without deleting it, so the same row can be inserted
    // again later.
    m_pLeftSizer->Detach(m_pLeftHeaderSizer);
    m_pRightSizer->Detach(m_pRightHeaderSizer);
  }
}

// Half the client area each way: 1000 by 600 puts the inner sash at 500 and the outer one at 300.
void CMergeCtrl::CentreSashes()
{
  const wxSize tClient = GetClientSize();
  m_pInnerSplitter->SetSashPosition(tClient.GetWidth() / 2, false);
  m_pOuterSplitter->SetSashPosition(tClient.GetHeight() / 2, false);
}

// The user's sash positions are given up on every resize: the panes keep
// their halves.
void CMergeCtrl::OnSize(wxSizeEvent& event)
{
  event.Skip();
  const wxSize tSize = GetSize();
  // A size event that repeats the last size stops here, so it does not undo a sash the user has
  // dragged.
  if (tSize.GetWidth() == m_nLastWidth && tSize.GetHeight() == m_nLastHeight)
    return;
  m_nLastWidth = tSize.GetWidth();
  m_nLastHeight = tSize.GetHeight();
  LayoutControls();
  CentreSashes();
  AdjustScrollbars();
  UpdateTextCtrls();
}

// Show runs this the first time the view is displayed, and m_bInitialised keeps it from running it
// again.
void CMergeCtrl::Initialize()
{
  m_pOuterSplitter->SetSashPosition(GetClientSize().GetHeight() / 2, false);
  for (int i = 0; i < 2; ++i)
  {
    AdjustScrollbars();
    LayoutControls();
  }
  m_pMergeCtrl->DoPosChanged(true);
  const wxSize tSize = GetSize();
  // Remembering the size here makes a following size event with the same size a no-op in OnSize.
  m_nLastWidth = tSize.GetWidth();
  m_nLastHeight = tSize.GetHeight();
  CentreSashes();
  AdjustScrollbars();
  LayoutControls();
  m_bInitialised = true;
}

// The result is wxWidgets' own answer, whether the visibility changed. The first call with true
// initialises the view even when that answer is false, as it is for a panel that was already
// shown.
bool CMergeCtrl::Show(bool bShow)
{
  const bool bChanged = wxPanel::Show(bShow);
  if (bShow && !m_bInitialised)
    Initialize();
  return bChanged;
}

// ---- Showing a model ----------------------------------------------------------------------

void CMergeCtrl::Populate(CMergeData* pData, const VCM::CString& strFileName, const VDB::TMIMERecord& fileType,
                          const CMergeHeaders& headers)
{
  m_pMergeData = pData;
  m_tFileType = fileType;
  m_strFileName = strFileName;
  // An encoding set for the file type wins; only auto-detect falls back to what the model found.
  m_nResultEncoding = fileType.GetEncodingType();
  if (m_nResultEncoding == VFH::encAutoDetect)
    m_nResultEncoding = pData->GetResultEncoding();
  m_pMergeCtrl->SetEOLMode(pData->IsResultLF() ? wxSTC_EOL_LF : wxSTC_EOL_CRLF);
  m_strFile1Header = headers.GetFile1Header();
  m_strFile2Header = headers.GetFile2Header();
  m_strResultPath = strFileName;
  m_bSaved = false;
  if (m_pLeftHeader != nullptr)
    m_pLeftHeader->SetLabel(m_strFile1Header);
  if (m_pRightHeader != nullptr)
    m_pRightHeader->SetLabel(m_strFile2Header);
  // Row numbers selected in the former model mean nothing in the new one, so the selection is
  // emptied before the rows are rebuilt.
  SetSelection(VCM::CArray<unsigned int>());
  GenerateDiffs(false);
  // Back to the top left first; if there is a change to step to, the step below then moves the
  // view to it.
  SetScrollPos(wxVERTICAL, 0, true);
  SetScrollPos(wxHORIZONTAL, 0, true);
  CentreSashes();
  if (HasNextChanges())
    ShowNextChanges();
  UpdateTextCtrls();
  UpdateMergeTextCtrlSettings();
  LayoutControls();
}

// The order matters: the options steer the comparison and the row building, the rows come from the
// chunks, and measuring needs the finished rows. Without bRecompare a model that was shown before
// keeps its chunks, and with them the sides already taken.
void CMergeCtrl::GenerateDiffs(bool bRecompare)
{
  InitialiseFonts();
  InitialiseOptions();
  InitialiseColours();
  if (bRecompare || !m_pMergeData->IsPopulated())
    m_pMergeData->GenerateMergeChunks(m_bIgnoreWhitespace, m_bIgnoreCase);
  m_tDiffData.GenerateLinePairs(m_pMergeData, m_bIgnoreCase, static_cast<unsigned short>(m_nIntraLinePercent),
                                static_cast<unsigned short>(m_nTabSize));
  // The rows are new, so whoever remembers statuses by version has to see a different number.
  ++m_nStatusesVersion;
  BuildNavigation();
  PopulateMergeCtrl(bRecompare);
  UpdateMergeTextCtrlSettings();
  // The widest line and the largest line number belong to the former rows, so they are measured
  // again before the scroll bars are adjusted.
  OnFontSizeChanged();
  AdjustScrollbars();
  if (VWX::CDiffStatusbar* pBar = GetStatusBar())
  {
    pBar->SetLineTotal(GetNumberOfLines());
    pBar->SetDiffTotal(static_cast<unsigned int>(m_tDiffData.GetDiffTotal()));
    pBar->SetConflictTotal(static_cast<unsigned int>(m_tDiffData.GetConflictTotal()));
  }
  // The strip exists only once the user has asked for it.
  if (m_pSummaryCtrl != nullptr)
    m_pSummaryCtrl->Refresh(true);
}

void CMergeCtrl::SetResultStyles()
{
  VRO::CMIMEAppConfig config;
  VRO::TMIMEAppFilter filter;
  // A type without a key follows the detection, not the server's choice.
  if (!config.GetMIMEFilterFromType(m_tFileType.Type, VCM::CString(m_strFileName), filter))
    filter = VRO::TMIMEAppFilter();
  const VRO::TSyntaxHighlighting eChoice = m_pMergeCtrl->GetSyntaxHighlighting(m_tFileType, config, filter);
  const VRO::CFontsInfo& style = m_tMergeFonts.tFont;
  wxFontInfo info(m_nFontSize);
  info.Family(wxFONTFAMILY_TELETYPE).Underlined(style.IsUnderlined());
  info.Style(static_cast<wxFontStyle>(style.GetStyle())).Bold(style.GetWeight() == STORED_BOLD);
  // Without a stored face the teletype family alone decides, which still asks for a fixed-pitch
  // font.
  if (!style.GetFace().empty())
    info.FaceName(wxString(style.GetFace()));
  const wxFont font(info);
  m_pMergeCtrl->SetStyles(m_strResultPath, font, eChoice);
}

// A model shown before is shown as it was left: its kept text, with the
// chunks as they stand. The result file is not read again.
void CMergeCtrl::PopulateMergeCtrl(bool bRecompare)
{
  m_pMergeCtrl->BeginPopulate();
  SetResultStyles();
  // All three conditions are needed: a recompare makes the kept text stale, and a populated model
  // without kept text has to be filled from its chunks again.
  if (!bRecompare && m_pMergeData->IsPopulated() && m_pMergeData->HasResultText())
    m_pMergeCtrl->FillFromText(m_pMergeData->GetResultText());
  else
  {
    m_pMergeCtrl->Fill(*m_pMergeData);
    // Set only after the fill, since GenerateDiffs reads the same flag earlier to decide whether
    // chunks must be made.
    m_pMergeData->SetPopulated(true);
  }
  m_pMergeCtrl->SetResultTarget(m_strResultPath, m_nResultEncoding);
  m_pMergeCtrl->FinishedPopulate();
  // Once the text is in, the undo history is dropped so that undo cannot take the fill away, and
  // the save point makes the filled text count as unmodified.
  m_pMergeCtrl->EmptyUndoBuffer();
  m_pMergeCtrl->SetSavePoint();
  m_pMergeCtrl->RefreshStatus();
}

void CMergeCtrl::UpdateMergeTextCtrlSettings()
{
  // The result pane has to follow the side panes' size: 10 there gives 12 here.
  m_pMergeCtrl->SetFontSize(m_nFontSize + RESULT_FONT_STEP);
  m_pMergeCtrl->SetShowLineNos(m_bShowLineNumbers);
  // The option asks for spaces while the editor asks for tabs, hence the negation.
  m_pMergeCtrl->SetUseTabs(!m_bInsertTabSpaces);
  m_pMergeCtrl->SetTabWidth(m_nTabSize);
  m_pMergeCtrl->SetViewWhiteSpace(m_bShowWhitespace ? wxSTC_WS_VISIBLEALWAYS : wxSTC_WS_INVISIBLE);
}

// The file type's own merge fonts when it chose them and they read whole;
// the default scheme in every other case.
void CMergeCtrl::InitialiseColours()
{
  // The default goes in first and the type's fonts are read into a separate object, so a failed
  // read cannot leave a mix of both in m_tMergeFonts.
  m_tMergeFonts = VRO::CMIMEAppConfig::GetMergeDefaultFontsScheme();
  const VRO::CMIMEAppConfig config;
  VRO::TMIMEAppFilter filter;
  VRO::TMergeFonts custom;
  if (FindFileType(filter) && config.GetMIMEMergeFontsScheme(filter) == 0 && config.GetMIMEMergeFonts(filter, custom))
    m_tMergeFonts = custom;
  ToColours(m_tMergeFonts, m_aMergeColours);
  // The markers take their colours from the array, so it has to be filled before this call.
  m_pMergeCtrl->InitialiseMarkers(m_aMergeColours);
  if (m_pLeftHeader != nullptr)
    m_pLeftHeader->SetColour(m_tMergeFonts.aColours[VRO::TMergeFonts::COLOUR_FILE1]);
  if (m_pRightHeader != nullptr)
    m_pRightHeader->SetColour(m_tMergeFonts.aColours[VRO::TMergeFonts::COLOUR_FILE2]);
  if (m_pSummaryCtrl != nullptr)
    m_pSummaryCtrl->Refresh(true);
}

// ---- Measuring ----------------------------------------------------------------------------

void CMergeCtrl::OnFontSizeChanged()
{
  CDiffTextCtrlParent::OnFontSizeChanged();
  wxClientDC dc(this);
  // Widths and heights depend on the font in the device context, so it is chosen before anything
  // is measured. The panel's own font stands in while the text font is not valid.
  dc.SetFont(m_aFonts[TEXT_MATCHING].IsOk() ? m_aFonts[TEXT_MATCHING] : GetFont());
  m_nLineHeight = dc.GetCharHeight();
  MeasureRows(dc);
  // The column is sized for the largest number shown: if 1234 is 28 pixels wide, the column gets
  // 38.
  const wxString strNumber = wxString::Format(L"%d", VWX::CDiffRowWidths::LargestShownNumber(m_tDiffData));
  m_nLineNumberWidth = dc.GetTextExtent(strNumber).GetWidth() + LINE_NUMBER_SLACK;
}

// Every row's text is a line of file 1 or file 2: in a fixed-pitch font
// the lines' bytes tell which few can be the widest.
void CMergeCtrl::MeasureRows(wxDC& dc)
{
  int nWidest = 0;
  // Character cells may be counted only if widths add up exactly. With an X of 8 pixels, ten of
  // them must measure 80; at 83 each line is measured on its own, whatever the font says about its
  // pitch.
  const int nOne = dc.GetTextExtent(L"X").GetWidth();
  const bool bCells =
    nOne > 0 && dc.GetFont().IsFixedWidth() && dc.GetTextExtent(wxString(L'X', 10)).GetWidth() == 10 * nOne;
  if (m_pMergeData != nullptr)
  {
    for (const VCM::CDiffFile* pFile : {&m_pMergeData->m_oFile1, &m_pMergeData->m_oFile2})
    {
      auto fnWidth = [&](int nLine) {
        return dc.GetTextExtent(wxString(pFile->GetLineText(nLine, true).GetString())).GetWidth();
      };
      // The widest width so far goes in and comes back, so file 2 continues from file 1's result
      // instead of replacing it.
      if (bCells)
        nWidest =
          VWX::CDiffRowWidths::WidestLine(*pFile, static_cast<unsigned short>(m_nTabSize), nOne, nWidest, fnWidth);
      else
        for (int nLine = 0; nLine < pFile->GetLineCount(); ++nLine)
          nWidest = std::max(nWidest, fnWidth(nLine));
    }
  }
  // Without a model the width is just the slack, 50; a widest line of 640 gives 690.
  m_nMaxLineWidth = nWidest + TEXT_WIDTH_SLACK;
}

// ---- Saving -------------------------------------------------------------------------------

bool CMergeCtrl::ConfirmConflicts()
{
  // Nothing is asked when there is no model or no conflict left.
  if (m_pMergeData == nullptr || !m_pMergeData->HasConflict())
    return true;
  VWX::CApplication* pApp = VWX::CApplication::GetInstance();
  // No is the default button, and without an application object to ask through the answer is also
  // no, so the save does not go ahead.
  return pApp != nullptr && pApp->DisplayMessage(VCM::CString(UNRESOLVED), wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION,
                                                 this, VCM::CString(), VCM::CString()) == wxID_YES;
}

bool CMergeCtrl::SaveFile()
{
  // Without a path nothing is written and the last outcome is returned; after Reset that is false,
  // because it clears both.
  if (m_pMergeCtrl == nullptr || m_strResultPath.empty())
    return m_bSaved;
  // A refusal leaves m_bSaved as it was, so IsSaved still tells how the last attempt to write
  // went.
  if (!ConfirmConflicts())
    return false;
  m_bSaved = m_pMergeCtrl->SaveFile();
  // The model receives the text just written, so showing it again without a recompare starts from
  // the saved result.
  if (m_bSaved && m_pMergeData != nullptr)
    m_pMergeData->SetResultText(m_pMergeCtrl->GetResultText());
  return m_bSaved;
}

void CMergeCtrl::Reset()
{
  // This has to come before the pointer is dropped below. A model that was never populated has no
  // text in the result pane, so nothing is stored for it.
  if (m_pMergeData != nullptr && m_pMergeData->IsPopulated())
    m_pMergeData->SetResultText(m_pMergeCtrl->GetResultText());
  m_strFile1Header.clear();
  m_strFile2Header.clear();
  m_strResultPath.clear();
  m_bSaved = false;
  m_tDiffData.ClearLinePairArray();
  // Clearing the rows changes the statuses as much as building them does, so the version moves on
  // here too.
  ++m_nStatusesVersion;
  m_tNavigation.Clear();
  m_pMergeData = nullptr;
}

// ---- The side panes' callbacks ------------------------------------------------------------

unsigned int CMergeCtrl::GetNumberOfLines() const
{
  return static_cast<unsigned int>(m_tDiffData.m_arrLinePairs.GetCount());
}

void CMergeCtrl::GetLineInfo(unsigned int nLine, const wchar_t* pszCtrlName, int& nLineNo, VCM::CString& strText)
{
  GetRowLineInfo(m_tDiffData, nLine, pszCtrlName, nLineNo, strText);
}

VWX::TLineStatus CMergeCtrl::GetLineStatus(unsigned int nLine, bool bRight)
{
  return bRight ? m_tDiffData.GetStatus1(nLine) : m_tDiffData.GetStatus2(nLine);
}

// True because this view keeps a version: while the number stays the same, the rows have been
// neither rebuilt nor cleared.
bool CMergeCtrl::GetStatusesVersion(uint64_t& nVersion) const
{
  nVersion = m_nStatusesVersion;
  return true;
}

wxString CMergeCtrl::GetLineText(unsigned int nLine, const wchar_t* pszCtrlName)
{
  return GetRowLineText(m_tDiffData, nLine, pszCtrlName);
}

void CMergeCtrl::OnTextCtrlResized()
{
  AdjustScrollbars();
}

// The explicit wxPanel:: is needed, since an unqualified call would come back to this override and
// never end.
wxColour CMergeCtrl::GetBackgroundColour() const
{
  return wxPanel::GetBackgroundColour();
}

void CMergeCtrl::GetMaxTextCtrlSize(int& nHeight, int& nWidth)
{
  GetPanesSize(m_pLeftCtrl, m_pRightCtrl, nHeight, nWidth);
}

bool CMergeCtrl::LineNeedsCustomDraw(int nLine, const wchar_t* pszCtrlName, const wchar_t*& pszScript)
{
  return RowNeedsCustomDraw(m_tDiffData, nLine, pszCtrlName, pszScript);
}

// ---- What the result pane asks ------------------------------------------------------------

VCM::CString CMergeCtrl::GetNFBaseText(unsigned int nLine)
{
  return m_pMergeData->m_oBase.GetLineText(static_cast<int>(nLine), false).GetString();
}

VCM::CString CMergeCtrl::GetNFFile1Text(unsigned int nLine)
{
  return m_pMergeData->m_oFile1.GetLineText(static_cast<int>(nLine), false).GetString();
}

VCM::CString CMergeCtrl::GetNFFile2Text(unsigned int nLine)
{
  return m_pMergeData->m_oFile2.GetLineText(static_cast<int>(nLine), false).GetString();
}

// Without a model the answer is false and both output arguments stay as the caller left them.
bool CMergeCtrl::GetMergeLineStatus(unsigned int nLine, VCM::TMergeStatus& tStatus, bool& bModified)
{
  return m_pMergeData != nullptr && m_pMergeData->GetMergeLineStatus(nLine, tStatus, bModified);
}

void CMergeCtrl::SetModifiedLines(unsigned int nLine, unsigned int nCount)
{
  if (m_pMergeData != nullptr)
    m_pMergeData->SetModifiedLines(nLine, nCount);
}

// After Reset the pane's text belongs to no model, so line changes, like the modified marks above,
// are then ignored.
void CMergeCtrl::OnMergeLineCountChange(unsigned int nLine, int nDelta)
{
  if (m_pMergeData != nullptr)
    m_pMergeData->OnMergeLineCountChange(nLine, nDelta);
}

// The merge dialog and the changeset window each have a status bar under
// the view; the counters belong there, not on the main window behind.
VWX::CDiffStatusbar* CMergeCtrl::GetStatusBar() const
{
  return m_pStatusBar != nullptr ? m_pStatusBar : GetDiffStatusBar();
}

// Null when there is no main frame, so callers test the pointer before writing to the bar, as
// GenerateDiffs does.
VWX::CDiffStatusbar* CMergeCtrl::GetDiffStatusBar()
{
  VWX::CFrame* pFrame = VWX::CFrame::GetMainFrame();
  return pFrame != nullptr ? pFrame->GetDiffStatusBar() : nullptr;
}

} // namespace VWM
} // namespace KOLVEX
