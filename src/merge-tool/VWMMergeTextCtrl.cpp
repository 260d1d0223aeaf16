#include "VWMMergeTextCtrl.h"

#include "VWMMergeCtrl.h"
#include "VWMMergeData.h"
#include "VWMResultBytes.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <string>

namespace KOLVEX {
namespace VWM {

namespace {

const int MARKER_MARGIN_WIDTH = 16;
const int MARKER_MARGIN_NARROW = 12;
const int NUMBER_PADDING = 4;
const int ZOOM_BASE = 10;
// The merged text goes into the pane in pieces of about this many bytes.
const size_t FILL_PIECE = 1 << 20;
// A slice of highlighting ahead aims at this long: short enough that a
// timer or a key waiting behind it is hardly late.
const double STYLE_AHEAD_SECONDS = 0.004;
const int STYLE_AHEAD_FIRST_LINES = 1000;
const int STYLE_AHEAD_MIN_LINES = 50;
const int STYLE_AHEAD_MAX_LINES = 200000;

// Typed, pasted, dropped, undone and redone insertions and deletions: an
// undo moves lines as surely as typing does.
const int MODIFICATION_MASK =
  wxSTC_MOD_INSERTTEXT | wxSTC_MOD_DELETETEXT | wxSTC_PERFORMED_USER | wxSTC_PERFORMED_UNDO | wxSTC_PERFORMED_REDO;

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(CMergeTextCtrl, VWX::CTextEditorCtrl)
  EVT_STC_MODIFIED(wxID_ANY, CMergeTextCtrl::OnModified)
  EVT_STC_UPDATEUI(wxID_ANY, CMergeTextCtrl::OnUpdateUI)
  EVT_SIZE(CMergeTextCtrl::OnSize)
  EVT_IDLE(CMergeTextCtrl::OnIdle)
wxEND_EVENT_TABLE()
  // clang-format on

  CMergeTextCtrl::CMergeTextCtrl(wxWindow* pParent, CMergeCtrl* pOwner)
  : VWX::CTextEditorCtrl(pParent, wxBORDER_SIMPLE),
    m_pOwner(pOwner),
    m_nLastTopLine(0),
    m_nScreenLines(0),
    m_bPopulating(false),
    m_bScrolling(false),
    m_nStyleAheadLines(STYLE_AHEAD_FIRST_LINES)
{
  // The merge view's own scroll bars move the panes together.
  SetUseHorizontalScrollBar(false);
  SetUseVerticalScrollBar(false);
  SetMarginType(MARKER_MARGIN, wxSTC_MARGIN_SYMBOL);
  SetMarginWidth(MARKER_MARGIN, MARKER_MARGIN_WIDTH);
  // Only the typed-line arrow sits in a margin; the state markers are in
  // none, so their colour is the background of the whole line.
  SetMarginMask(NUMBER_MARGIN, 0);
  SetMarginMask(MARKER_MARGIN, 1 << MARKER_MODIFIED);
  SetMarginMask(2, 0);
  SetMarginLeft(0);
  MarkerDefine(MARKER_MODIFIED, wxSTC_MARK_ARROW, wxColour(L"BLACK"), wxColour(L"YELLOW"));
  for (int nMarker = 1; nMarker <= MERGE_COLOUR_COUNT; ++nMarker)
    MarkerDefine(nMarker, wxSTC_MARK_DOTDOTDOT, wxColour(L"BLACK"), wxColour(L"WHITE"));
  SetModEventMask(MODIFICATION_MASK);
  SetPasteConvertEndings(true);
}

void CMergeTextCtrl::InitialiseMarkers(const wxColour aColours[MERGE_COLOUR_COUNT])
{
  for (int nMarker = 1; nMarker <= MERGE_COLOUR_COUNT; ++nMarker)
    MarkerSetBackground(nMarker, aColours[nMarker - 1]);
}

// What the program puts in is no step the user could undo: it is not
// collected (a million-line fill would be copied into the undo history),
// and it is not announced either (the toolkit would hand the whole text to
// the announcement as a wide copy).
void CMergeTextCtrl::BeginPopulate()
{
  m_bPopulating = true;
  SetUndoCollection(false);
  SetModEventMask(0);
}

void CMergeTextCtrl::FinishedPopulate()
{
  m_bPopulating = false;
  SetUndoCollection(true);
  SetModEventMask(MODIFICATION_MASK);
}

// A version's text as read goes in as it is. A merged text goes in piece
// by piece into room made for it at once: built whole first, it stood
// beside the pane's own copy, a million-line file held twice at the peak.
// The room is the text's size, counted first, and one byte: the editor
// clears all the room it makes, for its text and again for the text's
// styles, so room to spare is resident memory twice over; and it grows
// (copying both) when an insertion would fill the room exactly.
void CMergeTextCtrl::Fill(CMergeData& data)
{
  ClearAll();
  CResultBytes shared;
  if (data.ShareResultText(shared))
  {
    if (shared.GetSize() > 0)
      AppendTextRaw(shared.GetData(), static_cast<int>(shared.GetSize()));
    return;
  }
  Allocate(static_cast<int>(std::min<size_t>(data.GetResultTextSize() + 1, INT_MAX)));
  std::string strPiece;
  strPiece.reserve(FILL_PIECE);
  auto fnFlush = [&]() {
    if (!strPiece.empty())
      AppendTextRaw(strPiece.data(), static_cast<int>(strPiece.size()));
    strPiece.clear();
  };
  data.WriteResultText([&](const char* pBytes, size_t nBytes) {
    if (strPiece.size() + nBytes > FILL_PIECE)
      fnFlush();
    if (nBytes >= FILL_PIECE)
      AppendTextRaw(pBytes, static_cast<int>(nBytes));
    else
      strPiece.append(pBytes, nBytes);
  });
  fnFlush();
}

void CMergeTextCtrl::FillFromText(const std::string& strBytes)
{
  ClearAll();
  if (!strBytes.empty())
    AppendTextRaw(strBytes.data(), static_cast<int>(std::min<size_t>(strBytes.size(), INT_MAX)));
}

const char* CMergeTextCtrl::GetLineEnd() const
{
  return GetEOLMode() == wxSTC_EOL_LF ? "\n" : "\r\n";
}

int CMergeTextCtrl::GetTextLineCount()
{
  const int nLines = GetLineCount();
  return nLines > 0 && GetLineLength(nLines - 1) == 0 ? nLines - 1 : nLines;
}

// Read where the editor holds the text, so the kept bytes are the only copy
// made.
std::string CMergeTextCtrl::GetResultText()
{
  const int nLength = GetTextLength();
  const char* pText = nLength > 0 ? GetCharacterPointer() : nullptr;
  return pText != nullptr ? std::string(pText, static_cast<size_t>(nLength)) : std::string();
}

void CMergeTextCtrl::ReplaceText(const VCM::TMergeChunk& chunk, const std::string& strText)
{
  BeginPopulate();
  const int nStart = chunk.nMergeStart < 1 ? 0 : GetLineEndPosition(chunk.nMergeStart - 1);
  int nEnd = chunk.nMergeCount <= 0 ? nStart : GetLineEndPosition(chunk.nMergeStart + chunk.nMergeCount - 1);
  // A chunk at the top that empties takes the line end after its lines too,
  // or a blank line would stand where it was while it counts none. Further
  // down its lines come after the line end before them, which goes.
  if (strText.empty() && chunk.nMergeStart <= 0 && chunk.nMergeCount > 0 && nEnd < GetLength())
    nEnd = PositionFromLine(LineFromPosition(nEnd) + 1);
  SetTargetStart(nStart);
  SetTargetEnd(nEnd);
  ReplaceTargetRaw(strText.data(), static_cast<int>(strText.size()));
  FinishedPopulate();
}

void CMergeTextCtrl::ProcessChunk(CMergeData& data, VCM::TMergeChunk* pChunk, CChunkText::TTake eTake,
                                  unsigned int& nNewCount)
{
  VCM::TMergeStatus tStatus = pChunk->tStatus;
  const std::string strText = CChunkText::Build(data, *pChunk, eTake, GetLineEnd(), tStatus, nNewCount);
  ReplaceText(*pChunk, strText);
  pChunk->tStatus = tStatus;
  // An undo would bring the old lines back under the new state: a side
  // taken is undone by taking another.
  EmptyUndoBuffer();
}

void CMergeTextCtrl::ProcessChunkForBase(CMergeData& data, VCM::TMergeChunk* pChunk, unsigned int& nNewCount)
{
  ProcessChunk(data, pChunk, CChunkText::eTakeBase, nNewCount);
}

void CMergeTextCtrl::ProcessChunkForFile1(CMergeData& data, VCM::TMergeChunk* pChunk, unsigned int& nNewCount)
{
  ProcessChunk(data, pChunk, CChunkText::eTakeFile1, nNewCount);
}

void CMergeTextCtrl::ProcessChunkForFile2(CMergeData& data, VCM::TMergeChunk* pChunk, unsigned int& nNewCount)
{
  ProcessChunk(data, pChunk, CChunkText::eTakeFile2, nNewCount);
}

void CMergeTextCtrl::ProcessChunkForFile12(CMergeData& data, VCM::TMergeChunk* pChunk, unsigned int& nNewCount)
{
  ProcessChunk(data, pChunk, CChunkText::eTakeFile1Then2, nNewCount);
}

void CMergeTextCtrl::ProcessChunkForFile21(CMergeData& data, VCM::TMergeChunk* pChunk, unsigned int& nNewCount)
{
  ProcessChunk(data, pChunk, CChunkText::eTakeFile2Then1, nNewCount);
}

// ---- Markers ------------------------------------------------------------------------------

void CMergeTextCtrl::SetMarkers(VCM::TMergeStatus tStatus, unsigned int nLine)
{
  if (tStatus >= VCM::eMergeBase && tStatus <= VCM::eMergeConflict)
    MarkerAdd(static_cast<int>(nLine), static_cast<int>(tStatus));
}

void CMergeTextCtrl::MarkLines(int nFirst, int nLast)
{
  const int nCount = GetLineCount();
  for (int nLine = std::max(nFirst, 0); nLine <= nLast && nLine < nCount; ++nLine)
  {
    VCM::TMergeStatus tStatus = VCM::eMergeUnchanged;
    bool bModified = false;
    if (!m_pOwner->GetMergeLineStatus(static_cast<unsigned int>(nLine), tStatus, bModified))
      continue;
    SetMarkers(tStatus, static_cast<unsigned int>(nLine));
    if (bModified)
      MarkerAdd(nLine, MARKER_MODIFIED);
  }
}

void CMergeTextCtrl::DrawMarkers(bool bAll)
{
  const int nTop = GetFirstVisibleLine();
  const int nScreen = LinesOnScreen();
  if (bAll)
  {
    MarkerDeleteAll(-1);
    MarkLines(nTop, nTop + nScreen);
    return;
  }
  if (nTop < m_nLastTopLine)
    MarkLines(nTop, std::min(m_nLastTopLine - 1, nTop + nScreen));
  else if (nTop > m_nLastTopLine)
    MarkLines(std::max(nTop, m_nLastTopLine + nScreen), nTop + nScreen);
}

// ---- Edits --------------------------------------------------------------------------------

// The line of the change is where it happened, not where the caret is: an
// undo or a drop moves lines away from the caret.
void CMergeTextCtrl::OnModified(wxStyledTextEvent& event)
{
  event.Skip();
  const int nType = event.GetModificationType();
  if (m_bPopulating || (nType & (wxSTC_MOD_INSERTTEXT | wxSTC_MOD_DELETETEXT)) == 0)
    return;
  const int nLine = LineFromPosition(event.GetPosition());
  const int nAdded = event.GetLinesAdded();
  if ((nType & wxSTC_MOD_INSERTTEXT) != 0)
  {
    for (int k = 0; k <= nAdded; ++k)
      MarkerAdd(nLine + k, MARKER_MODIFIED);
    if (nAdded > 0)
      m_pOwner->OnMergeLineCountChange(static_cast<unsigned int>(nLine), nAdded);
    m_pOwner->SetModifiedLines(static_cast<unsigned int>(nLine), static_cast<unsigned int>(nAdded + 1));
  }
  else if (nAdded < 0)
    m_pOwner->OnMergeLineCountChange(static_cast<unsigned int>(nLine), nAdded);
  else
    return;
  RefreshStatus();
}

// ---- Scrolling and size -------------------------------------------------------------------

void CMergeTextCtrl::SetLine(unsigned int nLine)
{
  m_bScrolling = true;
  LineScroll(0, static_cast<int>(nLine) - GetFirstVisibleLine());
  m_bScrolling = false;
  DrawMarkers(false);
  m_nLastTopLine = GetFirstVisibleLine();
}

// The user scrolled the pane (or typed it along): the sides follow, and the
// lines that came into view get their markers.
void CMergeTextCtrl::DoPosChanged(bool bForce)
{
  if (m_bScrolling)
    return;
  const int nTop = GetFirstVisibleLine();
  if (!bForce && nTop == m_nLastTopLine)
    return;
  DrawMarkers(false);
  m_nLastTopLine = nTop;
  m_pOwner->OnMergeCtrlScroll(static_cast<unsigned int>(nTop));
}

void CMergeTextCtrl::OnUpdateUI(wxStyledTextEvent& event)
{
  event.Skip();
  DoPosChanged(false);
}

// ---- Highlighting ahead -------------------------------------------------------------------

void CMergeTextCtrl::OnIdle(wxIdleEvent& event)
{
  event.Skip();
  if (!m_bPopulating && IsShownOnScreen() && StyleAhead())
    event.RequestMore();
}

// A slice starts at the line where the highlighting stopped, as the
// editor's own catching up does, so that a line's highlighting carries on
// from the line above it exactly as if all were done in one go.
bool CMergeTextCtrl::StyleAhead()
{
  if (GetLexer() == wxSTC_LEX_NULL || GetLexer() == wxSTC_LEX_CONTAINER)
    return false;
  const int nLength = GetLength();
  const int nStyled = GetEndStyled();
  if (nStyled >= nLength)
    return false;
  const int nLine = LineFromPosition(nStyled);
  const int nStart = PositionFromLine(nLine);
  const int nEndLine = nLine + m_nStyleAheadLines;
  const int nEnd = nEndLine >= GetLineCount() ? nLength : PositionFromLine(nEndLine);
  const auto tStart = std::chrono::steady_clock::now();
  Colourise(nStart, nEnd);
  const double dSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - tStart).count();
  const double dScale = dSeconds > 0 ? STYLE_AHEAD_SECONDS / dSeconds : 2.0;
  m_nStyleAheadLines = static_cast<int>(
    std::clamp<double>(m_nStyleAheadLines * std::min(dScale, 2.0), STYLE_AHEAD_MIN_LINES, STYLE_AHEAD_MAX_LINES));
  return GetEndStyled() < nLength;
}

void CMergeTextCtrl::OnSize(wxSizeEvent& event)
{
  const int nScreen = LinesOnScreen();
  if (GetLineCount() > 0 && nScreen > m_nScreenLines)
  {
    const int nTop = GetFirstVisibleLine();
    MarkLines(nTop + m_nScreenLines, nTop + nScreen);
  }
  m_nScreenLines = nScreen;
  event.Skip();
}

// ---- Line numbers, font size and the file -------------------------------------------------

int CMergeTextCtrl::NumberMarginWidth()
{
  return TextWidth(wxSTC_STYLE_LINENUMBER, wxString::Format(L"%d", GetLineCount())) + NUMBER_PADDING;
}

void CMergeTextCtrl::SetShowLineNos(bool bShow)
{
  SetMarginType(NUMBER_MARGIN, wxSTC_MARGIN_NUMBER);
  SetMarginWidth(NUMBER_MARGIN, bShow ? NumberMarginWidth() : 0);
  SetMarginWidth(MARKER_MARGIN, bShow ? MARKER_MARGIN_NARROW : MARKER_MARGIN_WIDTH);
}

void CMergeTextCtrl::SetFontSize(int nSize)
{
  SetZoom(nSize - ZOOM_BASE);
  if (GetMarginWidth(NUMBER_MARGIN) > 0)
    SetMarginWidth(NUMBER_MARGIN, NumberMarginWidth());
  DrawMarkers(true);
}

void CMergeTextCtrl::SetResultTarget(const VCM::CString& strPath, VFH::TEncoding eEncoding)
{
  // UTF-16 is written with the mark that tells its byte order.
  SetSaveTarget(strPath, eEncoding, eEncoding == VFH::encUTF16 ? VFH::bomUTF16LE : VFH::bomNone);
}

} // namespace VWM
} // namespace KOLVEX
