/*
 * Loads an HTML page from the resource archive, sets a check box into it and answers its links.
 * Populate builds both once and reads the box's state from the dialog settings; OnShowClicked
 * writes it back under the same group and key. A clicked link passes through OnLinkClicked to
 * FollowLink, which decides by the target's text alone.
 */
#include "VWXGettingStartedMergePage.h"

#include "VWXDlgConfig.h"
#include "VWXFrame.h"
#include "VWXMergesNode.h"
#include "VWXPerspective.h"
#include "VWXReposNode.h"
#include "VWXReposNodeFactory.h"

#include <wx/checkbox.h>
#include <wx/html/htmlcell.h>

namespace KOLVEX {
namespace VWX {

namespace {

bool IsWebOrMail(const wxString& strTarget)
{
  const wxString strLower = strTarget.Lower();
  return strLower.StartsWith(L"http://") || strLower.StartsWith(L"https://") || strLower.StartsWith(L"mailto:");
}

} // namespace

// CMergeManagerPsp::Populate spells this group and the "show" key as its own literals, so they
// must change together.
const wchar_t* const CGettingStartedMergePage::SETTINGS_GROUP = L"MergeGettingStarted";
const wchar_t* const CGettingStartedMergePage::SHOW_KEY = L"show";
const wchar_t* const CGettingStartedMergePage::WIZARD_TARGET = L"wizard";

CGettingStartedMergePage::CGettingStartedMergePage(wxWindow* pParent, CPerspectivePtr perspective)
  : CHTMLWindow(pParent, perspective), m_pShow(nullptr)
{
}

// The box stands in the page as one of its cells, so that it scrolls with
// the text.
void CGettingStartedMergePage::Populate()
{
  // The box doubles as the mark that the page is built: a second call would load the page again
  // and add another box.
  if (m_pShow != nullptr)
    return;
  SetPage(GetTextFromFile(L"html/GettingStartedMerge.html").wc_str());
  m_pShow = new wxCheckBox(this, wxID_ANY, L"Show this page when the Merge Manager opens");
  bool bShow = true;
  CDlgConfig(SETTINGS_GROUP, 0, 0).Read(SHOW_KEY, &bShow, true);
  m_pShow->SetValue(bShow);
  m_pShow->Bind(wxEVT_CHECKBOX, &CGettingStartedMergePage::OnShowClicked, this);
  if (wxHtmlContainerCell* pPage = GetInternalRepresentation())
  {
    // Inserted after SetPage, which replaces the cells, and laid out again below, since SetPage's
    // own layout did not know the box.
    pPage->InsertCell(new wxHtmlWidgetCell(m_pShow));
    pPage->Layout(GetClientSize().GetWidth());
  }
  wxHtmlWindow::Refresh();
}

void CGettingStartedMergePage::Refresh(CNodePtr, bool) {}

// The page is the same for every repository; its wizard is that of the
// main window's repository.
CReposNodePtr CGettingStartedMergePage::GetReposNode()
{
  CFrame* pFrame = CFrame::GetMainFrame();
  return pFrame != nullptr ? pFrame->GetReposContext() : CReposNodePtr();
}

void CGettingStartedMergePage::OnLinkClicked(const wxHtmlLinkInfo& link)
{
  FollowLink(link.GetHref());
}

bool CGettingStartedMergePage::FollowLink(const wxString& strTarget)
{
  if (strTarget == WIZARD_TARGET)
  {
    CReposNodePtr repository = GetReposNode();
    CReposNode* pRepos = static_cast<CReposNode*>(repository);
    CReposNodeFactory* pFactory = pRepos != nullptr ? pRepos->GetFactory() : nullptr;
    CMergesNode* pMerges = pFactory != nullptr ? static_cast<CMergesNode*>(pFactory->GetMergesNode()) : nullptr;
    // Tested left to right: without a Merging node the user is not asked to connect, and the
    // command runs only once connected.
    return pMerges != nullptr && EnsureConnected() && pMerges->OnTreeCmd(CMergesNode::ID_LAUNCH_MERGE_WIZARD);
  }
  if (IsWebOrMail(strTarget))
  {
    if (CFrame* pFrame = CFrame::GetMainFrame())
      pFrame->OpenWebPage(strTarget);
    return true;
  }
  if (CFrame* pFrame = CFrame::GetMainFrame())
    pFrame->DisplayWarningMsg(
      wxString::Format(L"The link '%s' was not opened: the page opens only its own, web and mail links.", strTarget));
  return false;
}

void CGettingStartedMergePage::OnShowClicked(wxCommandEvent& event)
{
  CDlgConfig(SETTINGS_GROUP, 0, 0).Write(SHOW_KEY, event.IsChecked());
}

} // namespace VWX
} // namespace KOLVEX
