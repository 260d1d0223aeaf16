/*
 * Carries out script lines against a live form editor window and reports its state. Run hands each
 * line to RunStep, which picks the action by the first word, and lets the window settle before the
 * next. The actions send events or call the window directly, and a dialog they open is answered
 * from the queue that earlier "answer" steps filled. State reads the model, the tabs, the toolbar
 * and the answerer's record.
 */
#include "FormScript.h"

#include "DialogAnswerer.h"
#include "FormDump.h"
#include "VWEDisplayPanel.h"
#include "VWEDisplayTree.h"
#include "VWEFrame.h"
#include "VWESelectionFrame.h"
#include "VWXTextEditorCtrl.h"
#include "VWXXRCEditWnd.h"

#include <wx/app.h>
#include <wx/notebook.h>
#include <wx/toolbar.h>

#include <sstream>

namespace KOLVEX {
namespace FORMTOOL {

namespace {

// Page positions in the window's notebook: ChooseTab selects by them, SendCommand and Replace
// compare the shown page with them.
const int DESIGNER_PAGE = 0;
const int XRC_PAGE = 1;

// The toolkit's own events (page changes, update passes, layouts) run
// before the next step reads the window.
void Settle()
{
  // Several rounds, because handling one event or idle pass can queue further events. The sleeps
  // alone add about 50 ms to each step.
  for (int i = 0; i < 5; ++i)
  {
    wxTheApp->Yield(true);
    wxTheApp->ProcessIdle();
    wxMilliSleep(10);
  }
}

// "\n" and "\r" in a script line stand for the line ends a line cannot hold.
wxString Unescape(const std::string& strText)
{
  std::string strOut;
  for (size_t i = 0; i < strText.size(); ++i)
  {
    // Only these two escapes are converted; a backslash before another character stays as it is.
    // "a\tb" keeps its four characters, while "a\nb" becomes three.
    if (strText[i] == '\\' && i + 1 < strText.size() && (strText[i + 1] == 'n' || strText[i + 1] == 'r'))
      strOut += strText[++i] == 'n' ? '\n' : '\r';
    else
      strOut += strText[i];
  }
  return wxString::FromUTF8(strOut);
}

wxTreeItemId FindItem(VWE::CDisplayTree& tree, wxTreeItemId item, const wxString& strText)
{
  // An item is tested before its children, so the first match from the top wins. An invalid item,
  // as the root of an empty tree, comes back as it is and reads as not found.
  if (!item.IsOk() || tree.GetItemText(item).StartsWith(strText))
    return item;
  wxTreeItemIdValue cookie;
  for (wxTreeItemId child = tree.GetFirstChild(item, cookie); child.IsOk(); child = tree.GetNextChild(item, cookie))
  {
    const wxTreeItemId found = FindItem(tree, child, strText);
    if (found.IsOk())
      return found;
  }
  return wxTreeItemId();
}

} // namespace

bool CFormScript::Run(const std::vector<std::string>& aLines, std::string& strError)
{
  Settle();
  for (const std::string& strLine : aLines)
  {
    // The run ends at the first failing step; the effects of the steps before it remain.
    if (!RunStep(strLine))
    {
      strError = "cannot run the step '" + strLine + "'";
      return false;
    }
    Settle();
  }
  return true;
}

bool CFormScript::RunStep(const std::string& strLine)
{
  std::istringstream tWords(strLine);
  std::string strVerb;
  tWords >> strVerb;
  std::string strRest;
  // The rest of the line keeps its inner spaces, so "replace a b|c" passes on "a b|c". With
  // nothing after the verb it stays empty.
  std::getline(tWords >> std::ws, strRest);
  if (strVerb.empty() || strVerb[0] == '#')
    return true;
  if (strVerb == "tab")
    return ChooseTab(strRest);
  if (strVerb == "command" || strVerb == "menu")
  {
    int nId = 0;
    if (!(std::istringstream(strRest) >> nId))
      return false;
    return strVerb == "command" ? SendCommand(nId) : SendMenu(nId);
  }
  if (strVerb == "select")
    return SelectItem(strRest);
  if (strVerb == "replace")
    return Replace(strRest);
  if (strVerb == "leave")
  {
    m_window.OnNavigateAway(false);
    return true;
  }
  if (strVerb == "offline" && strRest.empty())
  {
    m_fnOffline();
    return true;
  }
  if (strVerb == "answer")
  {
    std::istringstream tAnswer(strRest);
    std::string strButton, strTick, strMore;
    tAnswer >> strButton >> strTick >> strMore;
    // The words are checked here, since the answerer would take an unknown one as cancel. The "
    // tick" suffix is the form it looks for. The step has to come before the one that opens the
    // dialog.
    const bool bKnown = strButton == "yes" || strButton == "no" || strButton == "ok" || strButton == "cancel";
    if (!bKnown || !(strTick.empty() || strTick == "tick") || !strMore.empty())
      return false;
    m_answerer.Queue(strTick.empty() ? strButton : strButton + " tick");
    return true;
  }
  return false;
}

// SetSelection sends the page-change events a click sends.
bool CFormScript::ChooseTab(const std::string& strTab)
{
  if (strTab != "designer" && strTab != "xrc")
    return false;
  m_window.GetNotebook()->SetSelection(strTab == "xrc" ? XRC_PAGE : DESIGNER_PAGE);
  return true;
}

bool CFormScript::SendCommand(int nId)
{
  wxCommandEvent tEvent(wxEVT_MENU, nId);
  // The shown page decides the receiver. Handlers run inside ProcessWindowEvent, and its result
  // isn't looked at, so an ID that nothing handles doesn't fail the step.
  if (m_window.GetNotebook()->GetSelection() == XRC_PAGE)
  {
    tEvent.SetEventObject(m_window.GetXRCView()->GetEditor());
    m_window.GetXRCView()->GetEditor()->ProcessWindowEvent(tEvent);
  }
  else
  {
    tEvent.SetEventObject(m_window.GetFrame()->GetToolBar());
    m_window.GetFrame()->GetToolBar()->ProcessWindowEvent(tEvent);
  }
  return true;
}

bool CFormScript::SelectItem(const std::string& strText)
{
  VWE::CDisplayTree* pTree = m_window.GetFrame()->GetControlTree();
  // An empty text is a prefix of every label and so selects the root.
  const wxTreeItemId item = FindItem(*pTree, pTree->GetRootItem(), wxString::FromUTF8(strText));
  if (!item.IsOk())
    return false;
  pTree->SelectItem(item);
  return true;
}

bool CFormScript::SendMenu(int nId)
{
  // The event goes straight to the tree without a menu being opened, whichever tab is shown.
  VWE::CDisplayTree* pTree = m_window.GetFrame()->GetControlTree();
  wxCommandEvent tEvent(wxEVT_MENU, nId);
  tEvent.SetEventObject(pTree);
  pTree->ProcessWindowEvent(tEvent);
  return true;
}

bool CFormScript::Replace(const std::string& strArguments)
{
  // The first bar splits the argument: "a|b|c" replaces "a" with "b|c". OLD can't be empty, but an
  // empty NEW deletes it.
  const size_t nBar = strArguments.find('|');
  if (nBar == std::string::npos || nBar == 0 || m_window.GetNotebook()->GetSelection() != XRC_PAGE)
    return false;
  VWX::CTextEditorCtrl* pEditor = m_window.GetXRCView()->GetEditor();
  wxString strText = pEditor->GetText();
  const wxString strOld = Unescape(strArguments.substr(0, nBar));
  const size_t nAt = strText.find(strOld);
  if (nAt == wxString::npos)
    return false;
  // The length is that of the unescaped text, where a "\n" counts as one character.
  strText.replace(nAt, strOld.size(), Unescape(strArguments.substr(nBar + 1)));
  pEditor->SetText(strText);
  return true;
}

std::string CFormScript::State()
{
  VWE::CFrame& frame = *m_window.GetFrame();
  std::ostringstream tOut;
  tOut << DumpForm(frame.m_pDisplayPanel->m_pRootCtrl, false);
  tOut << "tab " << m_window.GetNotebook()->GetPageText(m_window.GetNotebook()->GetSelection()).utf8_string() << "\n";
  tOut << "designer modified " << (frame.IsDirty() ? 1 : 0) << "\n";
  tOut << "xrc modified " << (m_window.GetXRCView()->IsModified() ? 1 : 0) << "\n";
  wxToolBar* pBar = frame.GetToolBar();
  // Brings the tools' enabled state up to date before it is read below.
  pBar->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  tOut << "toolsize " << pBar->GetToolBitmapSize().GetWidth() << "x" << pBar->GetToolBitmapSize().GetHeight() << "\n";
  for (size_t i = 0; i < pBar->GetToolsCount(); ++i)
  {
    const wxToolBarToolBase* pTool = pBar->GetToolByPos(static_cast<int>(i));
    if (!pTool->IsSeparator())
      tOut << "tool " << pTool->GetId() << " " << (pBar->GetToolEnabled(pTool->GetId()) ? "enabled" : "greyed") << " "
           << pTool->GetShortHelp().utf8_string() << "|" << pTool->GetLongHelp().utf8_string() << "\n";
  }
  for (const std::string& strSeen : m_answerer.Seen())
    tOut << strSeen << "\n";
  return tOut.str();
}

} // namespace FORMTOOL
} // namespace KOLVEX
