// kvx-mergetool [--state FILE] [--script FILE] [--large] BASE FILE1 FILE2 RESULT [TYPE]
//
// The merge dialog over three files, as the connection layer opens it, run
// by a script of its own. Each line of the script is one step:
//   command ID           the command as the dialog's tool bar sends it
//   key NAME [shift] [ctrl]  a key (F3, F7, a letter) into the focused window
//   focus left|right|result  the keyboard focus to a pane
//   click left|right ROW a left click on the row of a side pane
//   answer yes|no|cancel|ok  the answer to the next message box
//   close                the close button of the title bar
// Lines starting with # are comments. When the script ends with the dialog
// still open, its modal run ends without a question. --state writes, once
// the dialog is gone: the title, whether it saved, the rows, the chunks, the
// typed lines, the result text, the status bar's fields and every message
// box with its answer, and the tool bar's tools. The program needs a display; its settings go to HOME.

#include "VFHFileReadStream.h"
#include "VWMMergeCtrl.h"
#include "VWMMergeData.h"
#include "VWMMergeFrame.h"
#include "VWMMergeHeaders.h"
#include "VWMMergeTextCtrl.h"
#include "VWXDiffStatusbar.h"
#include "VWXTextCtrl.h"
#include "kolvex-ui.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>

#include <cstdio>
#include <cstring>
#include <deque>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using KOLVEX::VWM::CMergeCtrl;
using KOLVEX::VWM::CMergeFrame;

// A message box as the state file reports it: what it showed and which answer it was given.
struct TBox
{
  std::string strText;
  std::string strCaption;
  std::string strButtons;
  std::string strAnswer;
};

// Puts text on a single line of the state file. Backslashes are doubled so that a typed backslash
// followed by n stays distinct from a line break: the break becomes \n, the typed pair \\n.
std::string Escape(const std::string& strText)
{
  std::string strOut;
  for (char c : strText)
  {
    if (c == '\n')
      strOut += "\\n";
    else if (c == '\r')
      strOut += "\\r";
    else if (c == '\\')
      strOut += "\\\\";
    else
      strOut += c;
  }
  return strOut;
}

// The message boxes of the client: the stock one, or its own with named
// buttons.
class CBoxAnswerer : public wxModalDialogHook
{
public:
  // Registering puts this object into wxWidgets' chain of modal hooks, so Enter is called for each
  // modal dialog before it appears. The destructor takes it out again.
  explicit CBoxAnswerer(wxDialog* pMerge) : m_pMerge(pMerge) { Register(); }
  ~CBoxAnswerer() override { Unregister(); }

  // Answers are used first in, first out, so a script has to queue one before the step that opens
  // its box.
  void Queue(const std::string& strAnswer) { m_aAnswers.push_back(strAnswer); }
  const std::vector<TBox>& Boxes() const { return m_aBoxes; }

protected:
  // Records the dialog and answers it in its place: any result other than wxID_NONE becomes the
  // result of ShowModal and the dialog is not shown. That keeps a script from hanging on a box
  // nobody clicks.
  int Enter(wxDialog* pDialog) override
  {
    // The merge dialog is modal too and passes through here. wxID_NONE lets it open as usual; any
    // other value would end it before its first step.
    if (pDialog == m_pMerge)
      return wxID_NONE;
    TBox tBox;
    tBox.strCaption = pDialog->GetTitle().utf8_string();
    if (wxMessageDialog* pStock = wxDynamicCast(pDialog, wxMessageDialog))
    {
      tBox.strText = pStock->GetMessage().utf8_string();
      const long nStyle = pStock->GetMessageDialogStyle();
      // Built from the style bits: wxYES_NO with wxCANCEL gives "yes no cancel", wxOK alone gives
      // "ok " with its blank.
      tBox.strButtons = std::string(nStyle & wxYES_NO ? "yes no " : "") + (nStyle & wxOK ? "ok " : "") +
                        (nStyle & wxCANCEL ? "cancel" : "");
    }
    else
    {
      // The client's own box is no wxMessageDialog, so its text and buttons are found by window
      // name. If there is no such label, the text is recorded as empty.
      wxStaticText* pText = wxDynamicCast(wxWindow::FindWindowByName("stcMessage", pDialog), wxStaticText);
      tBox.strText = pText != nullptr ? pText->GetLabel().utf8_string() : std::string();
      for (const char* pszName : {"btnYes", "btnNo", "btnOK", "btnCancel"})
      {
        wxWindow* pButton = wxWindow::FindWindowByName(pszName, pDialog);
        // Hidden buttons are left out. The name loses its first three letters, so btnYes is listed
        // as "Yes", unlike the lower case of the stock box.
        if (pButton != nullptr && pButton->IsShown())
          tBox.strButtons += std::string(pszName + 3) + " ";
      }
    }
    // With no answer queued the box is cancelled, and the record says "cancel" as if the script
    // had asked for it.
    tBox.strAnswer = m_aAnswers.empty() ? std::string("cancel") : m_aAnswers.front();
    if (!m_aAnswers.empty())
      m_aAnswers.pop_front();
    m_aBoxes.push_back(tBox);
    if (tBox.strAnswer == "yes")
      return wxID_YES;
    if (tBox.strAnswer == "no")
      return wxID_NO;
    if (tBox.strAnswer == "ok")
      return wxID_OK;
    // Any other word cancels as well, though the record keeps the word as the script wrote it.
    return wxID_CANCEL;
  }
  void Exit(wxDialog* /*pDialog*/) override {}

private:
  // Not owned; it is only compared with the dialogs that come by.
  wxDialog* m_pMerge;
  std::deque<std::string> m_aAnswers;
  std::vector<TBox> m_aBoxes;
};

// Lets pending events run, and those they cause in turn: five rounds with 10 ms between them.
// Passing true makes a nested Yield return quietly instead of raising an assertion.
void Settle()
{
  for (int i = 0; i < 5; ++i)
  {
    wxTheApp->Yield(true);
    wxMilliSleep(10);
  }
}

// Any name other than left or right means the result pane.
wxWindow* Pane(CMergeCtrl& ctrl, const std::string& strName)
{
  if (strName == "left")
    return ctrl.GetLeftCtrl();
  if (strName == "right")
    return ctrl.GetRightCtrl();
  return ctrl.GetResultCtrl();
}

// Sends a click to a side pane without moving the real pointer. The row counts from the top of the
// text, so the scroll position is subtracted. With a height of 400 and a line count of 20 a row is
// 20 high; row 7 at scroll position 5 gives y = 2 * 20 + 10 = 50, the middle of the row.
void Click(CMergeCtrl& ctrl, const std::string& strPane, int nRow)
{
  KOLVEX::VWX::CTextCtrl* pPane = strPane == "right" ? ctrl.GetRightCtrl() : ctrl.GetLeftCtrl();
  const int nHeight = pPane->GetSize().GetHeight() / std::max(pPane->GetLineCount(), 1);
  // A click is a press and a release; both go to the pane's handler in that order.
  for (wxEventType nType : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP})
  {
    wxMouseEvent event(nType);
    event.SetEventObject(pPane);
    event.m_x = 40;
    event.m_y = (nRow - ctrl.GetScrollPos(wxVERTICAL)) * nHeight + nHeight / 2;
    pPane->GetEventHandler()->ProcessEvent(event);
  }
}

// "F7" gives WXK_F1 + 7 - 1, which is WXK_F7. A lone "F" is the letter, hence the length test;
// other names count by their first character, and an empty one gives 0.
int KeyCode(const std::string& strName)
{
  if (strName.size() > 1 && strName[0] == 'F')
    return WXK_F1 + std::stoi(strName.substr(1)) - 1;
  return strName.empty() ? 0 : static_cast<unsigned char>(strName[0]);
}

// One step; false on a line it cannot read.
bool RunStep(CMergeFrame& frame, CBoxAnswerer& answerer, const std::string& strLine)
{
  std::istringstream tWords(strLine);
  std::string strVerb;
  tWords >> strVerb;
  CMergeCtrl& ctrl = *frame.GetMergeCtrl();
  if (strVerb.empty() || strVerb[0] == '#')
    return true;
  if (strVerb == "command")
  {
    int nId = 0;
    if (!(tWords >> nId))
      return false;
    // Names the tool bar as the source, so handlers see the event as if a tool had been pressed.
    wxCommandEvent event(wxEVT_MENU, nId);
    event.SetEventObject(frame.GetToolBar());
    frame.GetEventHandler()->ProcessEvent(event);
  }
  else if (strVerb == "key")
  {
    std::string strName;
    std::string strModifier;
    tWords >> strName;
    int nModifiers = wxMOD_NONE;
    // Words other than shift and ctrl add no modifier and do not fail the step.
    while (tWords >> strModifier)
      nModifiers |= strModifier == "shift" ? wxMOD_SHIFT : strModifier == "ctrl" ? wxMOD_CONTROL : 0;
    // The simulator produces real keyboard input, which goes to whichever window has the focus. A
    // script therefore sets the focus first.
    wxUIActionSimulator().Char(KeyCode(strName), nModifiers);
  }
  else if (strVerb == "focus")
  {
    std::string strPane;
    tWords >> strPane;
    Pane(ctrl, strPane)->SetFocus();
  }
  else if (strVerb == "click")
  {
    std::string strPane;
    int nRow = 0;
    if (!(tWords >> strPane >> nRow))
      return false;
    Click(ctrl, strPane, nRow);
  }
  else if (strVerb == "answer")
  {
    std::string strAnswer;
    tWords >> strAnswer;
    answerer.Queue(strAnswer);
  }
  else if (strVerb == "close")
    frame.Close(false);
  else
    return false;
  // Lets the step take full effect before the next one reads or changes the dialog.
  Settle();
  return true;
}

// Reads everything from the live window and its model, so the frame must still exist, though its
// modal run is over.
void WriteState(const std::string& strPath, CMergeFrame& frame, const std::vector<TBox>& aBoxes)
{
  std::ofstream tOut(strPath, std::ios::binary);
  CMergeCtrl& ctrl = *frame.GetMergeCtrl();
  tOut << "title " << frame.GetTitle().utf8_string() << "\n";
  tOut << "saved " << (frame.IsSaved() ? 1 : 0) << "\n";
  wxToolBar* pToolBar = frame.GetToolBar();
  tOut << "toolsize " << pToolBar->GetToolBitmapSize().GetWidth() << "x" << pToolBar->GetToolBitmapSize().GetHeight()
       << "\n";
  for (size_t i = 0; i < pToolBar->GetToolsCount(); ++i)
  {
    const wxToolBarToolBase* pTool = pToolBar->GetToolByPos(static_cast<int>(i));
    if (pTool->IsSeparator())
      tOut << "tool -\n";
    else
      tOut << "tool " << pTool->GetId() << " " << pTool->GetShortHelp().utf8_string() << "\n";
  }
  const KOLVEX::VWX::CDiffData& data = ctrl.GetDiffData();
  for (int r = 0; r < data.m_arrLinePairs.GetCount(); ++r)
    tOut << "row " << r << " " << static_cast<int>(ctrl.GetLineStatus(static_cast<unsigned int>(r), true)) << " "
         << data.m_arrLinePairs[r].m_nLine1 << " " << data.m_arrLinePairs[r].m_nLine2 << "\n";
  KOLVEX::VWM::CMergeData& model = frame.GetMergeData();
  for (int k = 0; k < model.m_arrMergeChunks.GetCount(); ++k)
  {
    const KOLVEX::VCM::TMergeChunk& chunk = model.m_arrMergeChunks[k];
    tOut << "chunk " << k << " " << static_cast<int>(chunk.tStatus) << " " << chunk.nMergeStart << " "
         << chunk.nMergeCount << "\n";
    // Only chunks for which the model reports typed ranges get "modified" lines, directly below
    // their chunk.
    KOLVEX::VWM::CMergeData::TRanges ranges;
    if (model.GetModifiedLines(k, ranges))
      for (int i = 0; i < ranges.GetCount(); ++i)
        tOut << "modified " << k << " " << ranges[i].nStart << " " << ranges[i].nCount << "\n";
  }
  KOLVEX::VWM::CMergeTextCtrl* pResult = ctrl.GetResultCtrl();
  // The raw bytes are taken with their length, so a NUL inside the text does not cut the result
  // short.
  const wxCharBuffer tBytes = pResult->GetTextRaw();
  tOut << "result " << Escape(std::string(tBytes.data(), static_cast<size_t>(pResult->GetTextLength()))) << "\n";
  if (KOLVEX::VWX::CDiffStatusbar* pBar = ctrl.GetStatusBar())
    for (int nField = 0; nField < pBar->GetFieldsCount(); ++nField)
      tOut << "status " << nField << " " << pBar->GetStatusText(nField).utf8_string() << "\n";
  for (const TBox& tBox : aBoxes)
    tOut << "box " << Escape(tBox.strText) << "|" << tBox.strCaption << "|" << tBox.strButtons << "|" << tBox.strAnswer
         << "\n";
}

int Usage()
{
  std::fprintf(stderr,
               "usage: kvx-mergetool [--state FILE] [--script FILE] [--large] BASE FILE1 FILE2 RESULT [TYPE]\n");
  return 2;
}

} // namespace

int main(int argc, char** argv)
{
  std::string strState;
  std::string strScript;
  bool bLarge = false;
  std::vector<std::string> aFiles;
  for (int i = 1; i < argc; ++i)
  {
    if (std::strcmp(argv[i], "--state") == 0 && i + 1 < argc)
      strState = argv[++i];
    else if (std::strcmp(argv[i], "--script") == 0 && i + 1 < argc)
      strScript = argv[++i];
    else if (std::strcmp(argv[i], "--large") == 0)
      bLarge = true;
    else
      aFiles.push_back(argv[i]);
  }
  // Four paths are required; the fifth argument, the type, is optional.
  if (aFiles.size() < 4 || aFiles.size() > 5)
    return Usage();
  // The script is read before the client starts, so a wrong path is reported even without a
  // display.
  std::vector<std::string> aSteps;
  if (!strScript.empty())
  {
    std::ifstream tScript(strScript);
    if (!tScript)
    {
      std::fprintf(stderr, "kvx-mergetool: cannot read the script %s\n", strScript.c_str());
      return 2;
    }
    for (std::string strLine; std::getline(tScript, strLine);)
      aSteps.push_back(strLine);
  }
  if (KVXUI_EnsureInitialised() != kvxuiSuccess)
  {
    std::fprintf(stderr, "kvx-mergetool: the client did not start (is DISPLAY set?)\n");
    return 1;
  }
  // The streams are declared outside the frame's block and so outlive the frame, which is given
  // pointers to them.
  KOLVEX::VFH::CFileReadStream aStreams[3];
  for (int k = 0; k < 3; ++k)
  {
    if (!aStreams[k].Open(KOLVEX::VCM::CString(wxString::FromUTF8(aFiles[k])), KOLVEX::VFH::CFileReadStream::OPEN_TEXT))
    {
      std::fprintf(stderr, "kvx-mergetool: cannot read %s\n", aFiles[k].c_str());
      return 1;
    }
    // Detects each file's own encoding and hands the text on as wide characters, whatever the
    // three files use.
    aStreams[k].SetEncoding(KOLVEX::VFH::encAutoDetect, KOLVEX::VFH::encWide);
  }
  KOLVEX::VDB::TMIMERecord type;
  type.Type =
    aFiles.size() > 4 ? KOLVEX::VCM::CString(wxString::FromUTF8(aFiles[4])) : KOLVEX::VCM::CString(L"text/plain");
  // Set to 2 by the step runner below when a step cannot be run; otherwise the program ends with
  // 0.
  int nResult = 0;
  {
    CMergeFrame frame(nullptr, &aStreams[0], &aStreams[1], &aStreams[2],
                      KOLVEX::VCM::CString(wxString::FromUTF8(aFiles[3])), type,
                      KOLVEX::VWM::CMergeHeaders(wxString::FromUTF8(aFiles[3]), L"file 1", L"file 2"), bLarge);
    // Declared after the frame and so destroyed before it: the hook is gone while the dialog it
    // points to still exists.
    CBoxAnswerer answerer(&frame);
    // Has to be queued before ShowModal, which blocks until the dialog ends; the steps then run
    // inside its event loop. Capturing by reference holds because that call returns before the
    // locals go.
    frame.CallAfter([&] {
      Settle();
      for (const std::string& strLine : aSteps)
      {
        // A command or the close button may already have ended the dialog; the remaining steps are
        // then dropped.
        if (!frame.IsModal())
          break;
        if (!RunStep(frame, answerer, strLine))
        {
          std::fprintf(stderr, "kvx-mergetool: cannot run the step '%s'\n", strLine.c_str());
          nResult = 2;
          break;
        }
      }
      // EndModal is valid only during a modal run, so it is skipped when a step has ended the
      // dialog itself.
      if (frame.IsModal())
        frame.EndModal(wxID_CLOSE);
    });
    frame.ShowModal();
    // Also runs after a failed step, so the state shows how far the script came.
    if (!strState.empty())
      WriteState(strState, frame, answerer.Boxes());
  }
  return nResult;
}
