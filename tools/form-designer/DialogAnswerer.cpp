/*
 * Turns each modal dialog into one recorded line and a button id. The toolkit calls Enter before a
 * dialog runs modally, and an id returned from there becomes ShowModal's result, so no dialog
 * waits for a user. The test dialog is told by its window name and leaves the queued answers
 * alone; other dialogs are described as a box and draw on the queue.
 */
#include "DialogAnswerer.h"

#include "VWXMsgBoxBase.h"

#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>

namespace KOLVEX {
namespace FORMTOOL {

namespace {

// Line ends become visible escapes, so a text of several lines still fills one line of the record.
std::string OneLine(const wxString& strText)
{
  wxString strLine = strText;
  strLine.Replace(L"\r", L"\\r");
  strLine.Replace(L"\n", L"\\n");
  return strLine.utf8_string();
}

// The toolkit's box, or the client's own with its named text and buttons.
std::string DescribeBox(wxDialog& tDialog)
{
  if (wxMessageDialog* pStock = wxDynamicCast(&tDialog, wxMessageDialog))
  {
    const long nStyle = pStock->GetMessageDialogStyle();
    // A box with only wxOK ends in "|ok ", trailing space included; Enter compares against exactly
    // that ending.
    return OneLine(pStock->GetMessage()) + "|" + std::string(nStyle & wxYES_NO ? "yes no " : "") +
           (nStyle & wxOK ? "ok " : "") + (nStyle & wxCANCEL ? "cancel" : "");
  }
  wxStaticText* pText = wxDynamicCast(wxWindow::FindWindowByName("stcMessage", &tDialog), wxStaticText);
  std::string strButtons;
  for (const char* pszName : {"btnYes", "btnNo", "btnOK", "btnCancel"})
  {
    // Hidden buttons don't count as offered. Cutting the three letters "btn" leaves "OK" in
    // capitals, unlike the "ok" above, hence Enter's two spellings.
    wxWindow* pButton = wxWindow::FindWindowByName(pszName, &tDialog);
    if (pButton != nullptr && pButton->IsShown())
      strButtons += std::string(pszName + 3) + " ";
  }
  return OneLine(pText != nullptr ? pText->GetLabel() : wxString()) + "|" + strButtons;
}

// Every window inside, depth first, by name.
void NameWindows(wxWindow& tWindow, std::string& strNames)
{
  for (wxWindow* pChild : tWindow.GetChildren())
  {
    strNames += " " + pChild->GetName().utf8_string();
    NameWindows(*pChild, strNames);
  }
}

// The test dialog holds the form's panel, or only the loader's reason.
std::string DescribeTestDialog(wxDialog& tDialog)
{
  wxStaticText* pError = wxDynamicCast(wxWindow::FindWindowByName("TestError", &tDialog), wxStaticText);
  if (pError != nullptr)
    return "error " + OneLine(pError->GetLabel());
  std::string strNames;
  NameWindows(tDialog, strNames);
  return "windows" + strNames;
}

int AnswerId(const std::string& strAnswer)
{
  if (strAnswer == "yes")
    return wxID_YES;
  if (strAnswer == "no")
    return wxID_NO;
  if (strAnswer == "ok" || strAnswer == "OK")
    return wxID_OK;
  // Anything unrecognised cancels.
  return wxID_CANCEL;
}

} // namespace

std::string CDialogAnswerer::NextAnswer()
{
  if (m_aAnswers.empty())
    return "cancel";
  const std::string strAnswer = m_aAnswers.front();
  m_aAnswers.pop_front();
  return strAnswer;
}

int CDialogAnswerer::Enter(wxDialog* pDialog)
{
  const std::string strCaption = pDialog->GetTitle().utf8_string();
  if (pDialog->GetName() == L"dialogBox")
  {
    m_aSeen.push_back("dialog " + strCaption + "|" + DescribeTestDialog(*pDialog));
    return wxID_CANCEL;
  }
  const std::string strBox = DescribeBox(*pDialog);
  // A box that only tells is acknowledged when no answer was queued.
  const bool bOnlyTells = strBox.size() >= 4 && (strBox.compare(strBox.size() - 4, 4, "|ok ") == 0 ||
                                                 strBox.compare(strBox.size() - 4, 4, "|OK ") == 0);
  // The queue is tested before NextAnswer, which would cancel on an empty one. A queued answer is
  // spent even on a box with only OK.
  std::string strAnswer = m_aAnswers.empty() && bOnlyTells ? std::string("ok") : NextAnswer();
  const std::string strTick = " tick";
  // "yes tick" has 8 characters, more than the 5 of " tick", and splits into "yes" and the tick.
  const bool bTick = strAnswer.size() > strTick.size() &&
                     strAnswer.compare(strAnswer.size() - strTick.size(), strTick.size(), strTick) == 0;
  const std::string strButton = bTick ? strAnswer.substr(0, strAnswer.size() - strTick.size()) : strAnswer;
  if (bTick)
  {
    // The box reads its check box once its modal run is over.
    wxCheckBox* pBox = wxDynamicCast(pDialog->FindWindow(VWX::CMessageBoxBase::ID_DONT_SHOW_AGAIN), wxCheckBox);
    if (pBox != nullptr)
      pBox->SetValue(true);
    else
      strAnswer += " (no box to tick)";
  }
  // The record keeps the whole answer, while the id comes from the button word alone: "yes tick"
  // would fall through to cancel.
  m_aSeen.push_back("box " + strBox + "|" + strCaption + "|" + strAnswer);
  return AnswerId(strButton);
}

} // namespace FORMTOOL
} // namespace KOLVEX
