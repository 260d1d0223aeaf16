/*
 * Shows a file's lines, each on the colour of the chunk its change falls in. Populate takes the
 * model, measures the font and has UpdateInterpreter build the interpreter and brushes for the
 * selected view; the text views then call back for text, colours and block edges. Line indexes
 * count from 0 and become 1-based only in GetLineInfo. The panel's own scroll position leads, and
 * UpdateTextCtrls moves the text pane to it. OnClose stores the view that ReadStoredView reads
 * back.
 */
#include "VWAAnnotateWnd.h"

#include "VCMBriefDescription.h"
#include "VROConfigParseGuard.h"
#include "VWAChangeDataInterpreter.h"
#include "VWAChangesetDlg.h"
#include "VWAFileData.h"
#include "VWALegendDlg.h"
#include "VWAStreamDataInterpreter.h"
#include "VWATimeDataInterpreter.h"
#include "VWAUserDataInterpreter.h"
#include "VWXSummaryCtrl.h"
#include "VWXTextCtrl.h"

#include <wx/accel.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/fileconf.h>
#include <wx/sizer.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace KOLVEX {
namespace VWA {

namespace {

const wchar_t CONFIG_APP_NAME[] = L"KOLVEX Client";
const wchar_t CONFIG_ROOT[] = L"/Dlgs";
const long DEFAULT_VIEW = CAnnotateWnd::VIEW_RECENT;
const int TEXT_BORDER = 5;
const int SUMMARY_BORDER = 22;
const int LINE_WIDTH_EXTRA = 50;
const int MARGIN_EXTRA = 10;
// The font is fixed-pitch: the lines with the most characters are the
// widest, give or take what a tab or a wide glyph adds. Measuring a few of
// them keeps a font step quick on a long file.
const size_t MEASURED_LINES = 16;

// The configuration of the stored view, parsed under the guard that keeps
// a badly written line the parser's to handle.
wxString ConfigAppName(const VRO::CConfigParseGuard& /*guard*/)
{
  return CONFIG_APP_NAME;
}

} // namespace

const wchar_t CAnnotateWnd::CONFIG_GROUP[] = L"Annotations Frame";
const wchar_t CAnnotateWnd::CONFIG_VIEW_KEY[] = L"View";

// The default brush takes its colour from m_colText, which is declared before it and is still
// white here. InitialiseFont later turns m_colText black for the text, and the brush stays white.
CAnnotateWnd::CAnnotateWnd(wxWindow* pParent, VWX::CPerspectivePtr /*perspective*/)
  : wxPanel(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
            wxVSCROLL | wxHSCROLL | wxBORDER_NONE | wxTAB_TRAVERSAL),
    m_pFileData(nullptr), m_pChangesetDlg(nullptr), m_pLegendDlg(nullptr), m_pTextCtrl(nullptr),
    m_pSummaryCtrl(nullptr), m_pViewSelector(nullptr), m_pSizer(nullptr), m_colText(*wxWHITE),
    m_tDefaultBrush(m_colText, wxBRUSHSTYLE_SOLID), m_nLastWidth(0), m_nLastHeight(0), m_pInterpreter(nullptr),
    m_pFactory(nullptr)
{
  CreateAccelerators();
  m_pSizer = new wxBoxSizer(wxHORIZONTAL);
  m_pTextCtrl = new VWX::CTextCtrl(this, this, VWX::DIFFWND_RIGHT);
  m_pSummaryCtrl = new VWX::CSummaryCtrl(this, this);
  // Proportion 1 gives the text pane all spare width; the summary strip, with 0, keeps its own
  // width and stretches only in height.
  m_pSizer->Add(m_pTextCtrl, 1, wxEXPAND | wxALL, TEXT_BORDER);
  m_pSizer->Add(m_pSummaryCtrl, 0, wxEXPAND | wxTOP | wxBOTTOM, SUMMARY_BORDER);
  SetSizer(m_pSizer);
  m_bOutlineSelection = true;
}

CAnnotateWnd::~CAnnotateWnd()
{
  // The dialogs go with the panel's children, after this object.
  if (m_pLegendDlg != nullptr)
    m_pLegendDlg->Detach();
  if (m_pChangesetDlg != nullptr)
    m_pChangesetDlg->Detach();
  // Both are null if Populate never ran with a model, and deleting null does nothing.
  delete m_pInterpreter;
  delete m_pFileData;
}

void CAnnotateWnd::CreateAccelerators()
{
  const wxAcceleratorEntry aEntries[] = {
    wxAcceleratorEntry(wxACCEL_SHIFT, WXK_F7, ID_PREVIOUS_CHANGES),
    wxAcceleratorEntry(wxACCEL_NORMAL, WXK_F7, ID_NEXT_CHANGES),
    wxAcceleratorEntry(wxACCEL_CTRL, 'C', ID_COPY),
    wxAcceleratorEntry(wxACCEL_CTRL, 'F', ID_FIND),
    wxAcceleratorEntry(wxACCEL_NORMAL, WXK_F3, ID_FIND_NEXT),
    wxAcceleratorEntry(wxACCEL_SHIFT, WXK_F3, ID_FIND_PREVIOUS),
    wxAcceleratorEntry(wxACCEL_CTRL, 'G', ID_GOTO_LINE),
  };
  SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(WXSIZEOF(aEntries)), aEntries));
}

void CAnnotateWnd::Populate(const CFileData* pData, VWX::CReposNodeFactory* pFactory)
{
  // The model has to be in place before InitialiseFont, which measures its lines, and before
  // UpdateInterpreter, which hands it to the new interpreter.
  m_pFileData = pData;
  m_pFactory = pFactory;
  SetSelection(VCM::CArray<unsigned int>());
  InitialiseFont();
  UpdateInterpreter();
  m_bPopulated = true;
  m_pTextCtrl->Refresh();
}

void CAnnotateWnd::InitialiseFont()
{
  // The 10 points are only a starting value: OnFontSizeChanged below puts m_nFontSize in their
  // place.
  m_tFont = wxFont(10, wxFONTFAMILY_TELETYPE, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, wxEmptyString,
                   wxFONTENCODING_DEFAULT);
  m_colText = *wxBLACK;
  m_colSelText = *wxBLACK;
  m_colSelBorder = *wxBLACK;
  OnFontSizeChanged();
}

// Returns a new interpreter that the caller must delete. VIEW_TIME has no case of its own: it
// shares the default with a missing selector and an empty selection, both of which arrive as
// wxNOT_FOUND.
CDataInterpreter* CAnnotateWnd::MakeInterpreter() const
{
  const int nView = m_pViewSelector != nullptr ? m_pViewSelector->GetSelection() : wxNOT_FOUND;
  switch (nView)
  {
  case VIEW_USER:
    return new CUserDataInterpreter();
  case VIEW_STREAM:
    return new CStreamDataInterpreter();
  case VIEW_RECENT:
    return new CChangeDataInterpreter();
  default:
    return new CTimeDataInterpreter();
  }
}

// Rebuilds whatever depends on the view, in this order: the interpreter reads the model before it
// is asked for brushes, and the controls and the legend are refreshed last, when both are new.
// Without a model the interpreter is still made and asked for its brushes.
void CAnnotateWnd::UpdateInterpreter()
{
  delete m_pInterpreter;
  m_pInterpreter = MakeInterpreter();
  m_aChunkBrushes.RemoveAll(false);
  if (m_pFileData != nullptr)
    m_pInterpreter->Initialise(*m_pFileData, GetMaxNoChunks());
  m_pInterpreter->InitialiseBrushes(m_aChunkBrushes, GetMaxNoChunks());
  AdjustScrollbars();
  m_pSummaryCtrl->Refresh(true);
  LayoutCtrls();
  UpdateTextCtrls();
  if (m_pLegendDlg != nullptr)
    m_pLegendDlg->SetLabels();
}

// ---- The owner's slots ----------------------------------------------------------------------

unsigned int CAnnotateWnd::GetNumberOfLines() const
{
  // Zero without a model makes the bounds tests of the other slots fail before they reach the
  // pointer.
  return m_pFileData != nullptr ? static_cast<unsigned int>(m_pFileData->aLines.GetCount()) : 0;
}

const TChange* CAnnotateWnd::GetLineChange(unsigned int nLine) const
{
  if (nLine >= GetNumberOfLines())
    return nullptr;
  const int32_t nIndex = m_pFileData->aLines[static_cast<int>(nLine)].nChangeIndex;
  // The model marks a line without a change with -1; an index it does not
  // hold reads the same.
  if (nIndex < 0 || nIndex >= m_pFileData->aChanges.GetCount())
    return nullptr;
  return &m_pFileData->aChanges[nIndex];
}

void CAnnotateWnd::GetLineInfo(unsigned int nLine, const wchar_t* pszCtrlName, int& nLineNo, VCM::CString& strText)
{
  nLineNo = static_cast<int>(nLine) + 1;
  strText = VCM::CString(GetLineText(nLine, pszCtrlName));
}

wxString CAnnotateWnd::GetLineText(unsigned int nLine, const wchar_t* /*pszCtrlName*/)
{
  if (nLine >= GetNumberOfLines())
    return wxString();
  return wxString(m_pFileData->aLines[static_cast<int>(nLine)].oText.GetString());
}

wxColour CAnnotateWnd::GetBackgroundColour() const
{
  return wxPanel::GetBackgroundColour();
}

void CAnnotateWnd::EnsureLinesVisible(unsigned int nFirst, unsigned int nCount)
{
  unsigned int nVisible = static_cast<unsigned int>(std::max(m_pTextCtrl->GetLineCount(), 0));
  nVisible = std::min(nVisible, GetNumberOfLines());
  unsigned int nTop = 0;
  if (nVisible > nCount)
  {
    if (nCount / 2 + nFirst > nVisible / 2)
      nTop = nCount / 2 + nFirst - nVisible / 2;
  }
  else if (nFirst > 0)
    nTop = nFirst - 1;
  SetScrollPos(wxVERTICAL, static_cast<int>(nTop), true);
  UpdateTextCtrls();
}

void CAnnotateWnd::SetGDIColors(wxDC& dc, int nLine, const wchar_t* /*pszCtrlName*/)
{
  // A non-null change also proves that nLine is inside the model, which the direct index into
  // aLines below relies on. Negative lines, lines without a change and chunks with no brush get
  // the default brush.
  const TChange* pChange = nLine >= 0 ? GetLineChange(static_cast<unsigned int>(nLine)) : nullptr;
  int nChunk = -1;
  if (pChange != nullptr && m_pInterpreter != nullptr)
    nChunk = m_pInterpreter->GetChunkIndex(m_pFileData->aLines[nLine], *pChange);
  if (nChunk >= 0 && nChunk < m_aChunkBrushes.GetCount())
    dc.SetBrush(m_aChunkBrushes[nChunk]);
  else
    dc.SetBrush(m_tDefaultBrush);
  dc.SetFont(m_tFont);
  dc.SetTextForeground(m_colText);
}

bool CAnnotateWnd::IsTopOfBlock(unsigned int nLine, const wchar_t* /*pszCtrlName*/, bool /*bForSelection*/,
                                bool* pbDrawBorder)
{
  if (pbDrawBorder != nullptr)
    *pbDrawBorder = false;
  if (nLine == 0 || nLine >= GetNumberOfLines())
    return true;
  return m_pFileData->aLines[static_cast<int>(nLine)].nChangeIndex !=
         m_pFileData->aLines[static_cast<int>(nLine) - 1].nChangeIndex;
}

// The last line ends its block too: with the other reading a double click
// on the last block would run past the end.
bool CAnnotateWnd::IsBottomOfBlock(unsigned int nLine, const wchar_t* /*pszCtrlName*/, bool /*bForSelection*/,
                                   bool* pbDrawBorder)
{
  if (pbDrawBorder != nullptr)
    *pbDrawBorder = false;
  // Adding in 64 bits keeps the largest unsigned line from wrapping to 0, and adding on this side
  // avoids subtracting 1 from a count of zero.
  if (nLine + 1ULL >= GetNumberOfLines())
    return true;
  return m_pFileData->aLines[static_cast<int>(nLine)].nChangeIndex !=
         m_pFileData->aLines[static_cast<int>(nLine) + 1].nChangeIndex;
}

// Recomputes the sizes that depend on the font: line height, widest line and line number column.
// It reads the model, so the widths hold only for the text present when it runs.
void CAnnotateWnd::OnFontSizeChanged()
{
  m_tFont.SetPointSize(m_nFontSize);
  wxClientDC dc(this);
  dc.SetFont(m_tFont);
  m_nLineHeight = dc.GetCharHeight();
  const unsigned int nCount = GetNumberOfLines();
  // Pairs of character count and line index, so that a line can still be found after sorting.
  std::vector<std::pair<size_t, unsigned int>> aLongest;
  aLongest.reserve(nCount);
  for (unsigned int n = 0; n < nCount; ++n)
    aLongest.emplace_back(m_pFileData->aLines[static_cast<int>(n)].oText.GetString().length(), n);
  const size_t nMeasured = std::min(MEASURED_LINES, aLongest.size());
  // Only the first nMeasured entries need to be in order, which spares a full sort; a file shorter
  // than MEASURED_LINES is simply measured whole.
  std::partial_sort(aLongest.begin(), aLongest.begin() + static_cast<std::ptrdiff_t>(nMeasured), aLongest.end(),
                    [](const auto& a, const auto& b) { return a.first > b.first; });
  int nWidest = 0;
  for (size_t n = 0; n < nMeasured; ++n)
    nWidest = std::max(nWidest, dc.GetTextExtent(GetLineText(aLongest[n].second, VWX::DIFFWND_RIGHT)).x +
                                  LINE_WIDTH_EXTRA);
  // Stays 0 for a file without lines, since the extra is added per measured line.
  m_nMaxLineWidth = nWidest;
  // The line count is the highest number shown and so has the most digits: 1200 lines reserve the
  // width of "1200" plus the margin.
  m_nLineNumberWidth = dc.GetTextExtent(wxString::Format(L"%d", static_cast<int>(nCount))).x + MARGIN_EXTRA;
}

void CAnnotateWnd::GetMaxTextCtrlSize(int& nHeight, int& nWidth)
{
  const wxSize tSize = m_pTextCtrl->GetSize();
  nHeight = tSize.y;
  nWidth = tSize.x;
}

void CAnnotateWnd::OnSelectionChanged()
{
  UpdateChangesetDlg();
}

void CAnnotateWnd::UpdateTextCtrls()
{
  // Clamped before the cast, as a negative position would turn into a huge unsigned one.
  m_pTextCtrl->ScrollToPosition(static_cast<unsigned int>(std::max(GetScrollPos(wxVERTICAL), 0)),
                                static_cast<unsigned int>(std::max(GetScrollPos(wxHORIZONTAL), 0)));
}

void CAnnotateWnd::OnMouseMoveOverLine(unsigned int nLine)
{
  const TChange* pChange = GetLineChange(nLine);
  if (pChange == nullptr)
    return;
  const VCM::CString strName = pChange->oName.GetString();
  const VCM::CString strClient = pChange->oClient.GetString();
  const VCM::CString strDate = pChange->oTimestamp.Format(wxDateTime::Local);
  const VCM::CString strBrief = VCM::GetBriefDescription(pChange->oDescription.GetString(), false);
  VCM::CString strTip;
  // Varargs cannot carry string objects, hence the raw pointers; the named locals keep their
  // buffers alive during the call.
  strTip.DoFormatUnicode(L"Change: %s : Client: %s : Date: %s\n%s", strName.wc_str(), strClient.wc_str(),
                         strDate.wc_str(), strBrief.wc_str());
  m_pTextCtrl->SetToolTipLabel(strTip);
}

void CAnnotateWnd::LayoutCtrls()
{
  int nWidth = 0;
  if (!IsScrollBarVisible(nWidth) || m_pSummaryCtrl->IsShown())
    return;
  m_pSummaryCtrl->Show();
  m_pSizer->Add(m_pSummaryCtrl, 0, wxEXPAND | wxTOP | wxBOTTOM, SUMMARY_BORDER);
}

// ---- Selection and the dialogs ---------------------------------------------------------------

bool CAnnotateWnd::AllSameChange(unsigned int nCount) const
{
  // An empty selection and a first line without a change both give false. Changes are compared by
  // value, so two entries of the model that are equal count as one. An nCount above the
  // selection's size is cut to it, and 0 or 1 tests the first line alone.
  if (m_arrSelection.GetCount() == 0)
    return false;
  const TChange* pFirst = GetLineChange(m_arrSelection[0]);
  if (pFirst == nullptr)
    return false;
  const unsigned int nSelected = static_cast<unsigned int>(m_arrSelection.GetCount());
  for (unsigned int n = 1; n < std::min(nCount, nSelected); ++n)
  {
    const TChange* pOther = GetLineChange(m_arrSelection[static_cast<int>(n)]);
    if (pOther == nullptr || !(*pOther == *pFirst))
      return false;
  }
  return true;
}

void CAnnotateWnd::UpdateChangesetDlg()
{
  if (m_pChangesetDlg == nullptr)
    return;
  // The dialog shows a change only if the whole selection belongs to it; a mixed or empty
  // selection, or a line without a change, clears the labels.
  const int nSelected = m_arrSelection.GetCount();
  const TChange* pFirst = nSelected > 0 ? GetLineChange(m_arrSelection[0]) : nullptr;
  if (pFirst != nullptr && AllSameChange(static_cast<unsigned int>(nSelected)))
    m_pChangesetDlg->SetLabels(*pFirst);
  else
    m_pChangesetDlg->ResetLabels();
}

void CAnnotateWnd::Find(const wxString& strText, bool bDown, bool bMatchCase)
{
  const int nSelected = m_arrSelection.GetCount();
  // The search starts from the last entry of the selection, or from the first line of the file
  // when nothing is selected.
  const unsigned int nStart = nSelected > 0 ? m_arrSelection[nSelected - 1] : 0;
  m_pTextCtrl->Find(strText, bDown, bMatchCase, nStart);
}

void CAnnotateWnd::OnClose()
{
  if (m_pChangesetDlg != nullptr)
    m_pChangesetDlg->Close(false);
  if (m_pLegendDlg != nullptr)
    m_pLegendDlg->Close(false);
  // wxFileConfig saves pending changes in its destructor, so the view reaches the file when
  // pConfig goes at the end of this method.
  std::unique_ptr<wxFileConfig> pConfig = OpenViewConfig();
  const long nView = m_pViewSelector != nullptr ? m_pViewSelector->GetSelection() : wxNOT_FOUND;
  pConfig->Write(CONFIG_VIEW_KEY, nView);
}

std::unique_ptr<wxFileConfig> CAnnotateWnd::OpenViewConfig()
{
  // The guard is a temporary that lives until this whole statement ends, so it is still there
  // while the wxFileConfig constructor parses the files.
  auto pConfig =
    std::make_unique<wxFileConfig>(ConfigAppName(VRO::CConfigParseGuard()), wxEmptyString, wxEmptyString,
                                   wxEmptyString, wxCONFIG_USE_LOCAL_FILE | wxCONFIG_USE_GLOBAL_FILE);
  // The root starts with a slash and is absolute, the group is relative to it, so the order of the
  // two calls matters.
  pConfig->SetPath(CONFIG_ROOT);
  pConfig->SetPath(CONFIG_GROUP);
  return pConfig;
}

long CAnnotateWnd::ReadStoredView()
{
  long nView = DEFAULT_VIEW;
  // The configuration is a temporary too; the value has been copied into nView before it is
  // destroyed.
  OpenViewConfig()->Read(CONFIG_VIEW_KEY, &nView, DEFAULT_VIEW);
  return nView;
}

} // namespace VWA
} // namespace KOLVEX
