#pragma once
// The editable result pane of the merge view, below the two sides: the
// merged text, each line marked by the state of its chunk (a background
// colour per state, an arrow in the margin where the user typed), one
// chunk's lines replaced when the user takes a side for it. Every edit,
// typed, pasted, dropped, undone or redone, is told to the model, so the
// chunks keep covering the lines they show. Markers are set only for lines
// that are or were on screen: a file of any length costs one status
// look-up per visible line. While the program is idle the text below the
// screen is highlighted ahead in short slices, so that a jump far down
// (the next conflict) finds its lines highlighted instead of highlighting
// every line between there and here before it can paint.

#include "VCMMergeChunk.h"
#include "VCMString.h"
#include "VWMChunkText.h"
#include "VWXTextEditorCtrl.h"

#include <wx/colour.h>

#include <string>

namespace KOLVEX {
namespace VWM {

class CMergeCtrl;
class CMergeData;

class CMergeTextCtrl : public VWX::CTextEditorCtrl
{
public:
  enum
  {
    MARKER_MODIFIED = 0,
    MERGE_COLOUR_COUNT = 5,
    NUMBER_MARGIN = 0,
    MARKER_MARGIN = 1
  };

  CMergeTextCtrl(wxWindow* pParent, CMergeCtrl* pOwner);

  // The backgrounds of markers 1 to 5: base, file 1, file 2, file 1 and 2,
  // conflict.
  void InitialiseMarkers(const wxColour aColours[MERGE_COLOUR_COUNT]);
  // No edit is told to the owner while the program changes the text.
  void BeginPopulate();
  void FinishedPopulate();
  // The model's first merged text as one buffer; the chunks learn where
  // their lines went.
  void Fill(CMergeData& data);
  // A text the pane held before (its UTF-8 bytes), shown again.
  void FillFromText(const std::string& strBytes);
  // Replaces the chunk's current lines (the chunk as it still stands).
  void ReplaceText(const VCM::TMergeChunk& chunk, const std::string& strText);
  // Takes a side for one chunk: its lines replaced, its status set, and
  // the number of lines it now holds (the caller updates the model).
  void ProcessChunk(CMergeData& data, VCM::TMergeChunk* pChunk, CChunkText::TTake eTake, unsigned int& nNewCount);
  void ProcessChunkForBase(CMergeData& data, VCM::TMergeChunk* pChunk, unsigned int& nNewCount);
  void ProcessChunkForFile1(CMergeData& data, VCM::TMergeChunk* pChunk, unsigned int& nNewCount);
  void ProcessChunkForFile2(CMergeData& data, VCM::TMergeChunk* pChunk, unsigned int& nNewCount);
  void ProcessChunkForFile12(CMergeData& data, VCM::TMergeChunk* pChunk, unsigned int& nNewCount);
  void ProcessChunkForFile21(CMergeData& data, VCM::TMergeChunk* pChunk, unsigned int& nNewCount);

  void SetMarkers(VCM::TMergeStatus tStatus, unsigned int nLine);
  // bAll: every marker set again for the lines on screen; otherwise only
  // the lines that came into view since the last top line.
  void DrawMarkers(bool bAll);
  void RefreshStatus() { DrawMarkers(true); }
  // Scrolls so that the line is the first one shown.
  void SetLine(unsigned int nLine);
  void DoPosChanged(bool bForce);
  void SetShowLineNos(bool bShow);
  // The owner's size: the zoom is the size less 10.
  void SetFontSize(int nSize);
  // The result file and the encoding it is written in.
  void SetResultTarget(const VCM::CString& strPath, VFH::TEncoding eEncoding);
  // The line end each inserted line break takes: the result's.
  const char* GetLineEnd() const;
  // The lines of the text: a final line end opens no line of its own.
  int GetTextLineCount();
  // The text's UTF-8 bytes, as the model keeps them for a second display.
  std::string GetResultText();
  // Highlights the next slice of the text not yet highlighted; false when
  // nothing is left to highlight.
  bool StyleAhead();

private:
  void OnModified(wxStyledTextEvent& event);
  void OnUpdateUI(wxStyledTextEvent& event);
  void OnSize(wxSizeEvent& event);
  void OnIdle(wxIdleEvent& event);
  void MarkLines(int nFirst, int nLast);
  int NumberMarginWidth();

  CMergeCtrl* m_pOwner;
  int m_nLastTopLine;
  int m_nScreenLines;
  bool m_bPopulating;
  bool m_bScrolling;
  // How many lines one slice of highlighting ahead takes, fitted to the
  // time the last slice took.
  int m_nStyleAheadLines;

  wxDECLARE_EVENT_TABLE();
};

} // namespace VWM
} // namespace KOLVEX
