/*
 * Builds the My Workspaces page as HTML and answers clicks on its links. Populate and Refresh only
 * raise a flag; OnIdle lowers it and calls DoPopulate, which loads the header page, gathers the
 * content and limits, builds the text from the templates and shows it. A clicked target goes
 * through FollowLink, which tries the fixed links, then item targets such as
 * kind#command:identifier, then web addresses. The methods share m_tNode: once ForgetNode has
 * emptied it, idle passes and refreshes do nothing and links run no node command.
 */
#include "VWXMyWorkspacesPspView.h"

#include "KVXBaseException.h"
#include "VRMConnectionProxy.h"
#include "VROOptionsConfig.h"
#include "VROReposViewProxy.h"
#include "VWXApplication.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXFrame.h"
#include "VWXMyWorkspacesNode.h"
#include "VWXReposNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXServerNodeFactory.h"

#include <wx/html/htmlwin.h>
#include <wx/log.h>
#include <wx/regex.h>

#include <cstdlib>

namespace KOLVEX {
namespace VWX {

namespace {

// The page's own targets; each runs a command of the node.
struct TFixedLink
{
  const wchar_t* pszTarget;
  unsigned int nCommand;
};
// Compared whole and case-sensitively before the other forms are tried. They hold no "#", so none
// of them can pass for an item target.
const TFixedLink FIXED_LINKS[] = {{L"add_workspace", 20123}, {L"update_all", 20102}, {L"refresh_status", 20270}};

struct TKind
{
  const wchar_t* pszKind;
  TNodeType nType;
};
// PendingMerge and ConflictMerge look up the same node type, so a child is found by its identifier
// under either name; the names differ only when CloseSection picks the option to change.
const TKind KINDS[] = {{L"workspace", NODE_TYPE_MAPPING_FOLDER},
                       {L"PendingMerge", NODE_TYPE_MY_TASK_PENDING_MERGE},
                       {L"ConflictMerge", NODE_TYPE_MY_TASK_PENDING_MERGE},
                       {L"CompletedFeatures", NODE_TYPE_STREAM_TYPE_ITEM}};
// The type of no node: a kind of no row finds no child.
const TNodeType NO_NODE_TYPE = static_cast<TNodeType>(186);

// An item command's list command; 0 for the activation, as a double click.
struct TItemCommand
{
  const wchar_t* pszCommand;
  unsigned int nCommand;
};
// These go to a child's OnListCmd. 20102 and 20123 also stand in FIXED_LINKS, but there they go to
// OnTreeCmd of the My Workspaces node itself.
const TItemCommand ITEM_COMMANDS[] = {{L"Properties", 20164}, {L"Start", 0},         {L"Compare", 20141},
                                      {L"Update", 20102},     {L"Rebase", 20161},    {L"Submit", 20115},
                                      {L"Delete", 20166},     {L"Resolve", 20177},   {L"SelectWorkspace", 20123},
                                      {L"Complete", 20348},   {L"IntegratePreview", 20363}};

// A target of the page's own form: a kind, "#", a command and perhaps ":"
// and an identifier. Such a target never reaches the browser.
bool IsItemTarget(const wxString& strTarget)
{
  // Compiled once, at the first call. "workspace#Update:12" and "PendingMerge#Close" match; a web
  // address with a "#" in it does not, because the ":" after its scheme is not a letter.
  static const wxRegEx tItem(L"^[A-Za-z]+#[A-Za-z]+(:[^#]*)?$", wxRE_EXTENDED);
  return tItem.Matches(strTarget);
}

bool IsWebTarget(const wxString& strTarget)
{
  // The lower-case copy serves the comparison alone; FollowLink passes the target on as written,
  // since the path of a web address can depend on case.
  const wxString strLower = strTarget.Lower();
  return strLower.StartsWith(L"http://") || strLower.StartsWith(L"https://") || strLower.StartsWith(L"mailto:");
}

// The number of the text as the C library reads it: 0 for no number.
unsigned int ReadID(const wxString& strText)
{
  // The buffer is a named local so that the pointer strtol reads stays valid. "12abc" gives 12,
  // "abc" gives 0.
  const wxScopedCharBuffer tText = strText.mb_str();
  return static_cast<unsigned int>(std::strtol(tText.data() != nullptr ? tText.data() : "", nullptr, 10));
}

CFrame* MainFrame()
{
  CApplication* pApp = CApplication::GetInstance();
  return pApp != nullptr ? pApp->GetFrame() : nullptr;
}

} // namespace

wxBEGIN_EVENT_TABLE(CMyWorkspacesPspView, CHTMLWindow)
  EVT_IDLE(CMyWorkspacesPspView::OnIdle)
wxEND_EVENT_TABLE()

CMyWorkspacesPspView::CMyWorkspacesPspView(wxWindow* pParent, CPerspectivePtr perspective, CMyWorkspacesNodePtr node)
  : CHTMLWindow(pParent, perspective), m_tNode(node), m_nPendingLimit(5), m_nConflictLimit(5), m_nFeatureLimit(5),
    m_bPopulatePending(false), m_nGenerations(0)
{
}

CMyWorkspacesPspView::~CMyWorkspacesPspView()
{
  m_tNode = CMyWorkspacesNodePtr();
}

void CMyWorkspacesPspView::ForgetNode()
{
  // The base window may hold the same node through its own pointer, so that one is emptied too,
  // but left alone when it holds another node.
  CNode* pNode = static_cast<CMyWorkspacesNode*>(m_tNode);
  if (pNode != nullptr && static_cast<CNode*>(GetNode()) == pNode)
    SetNode(CNodePtr());
  m_tNode = CMyWorkspacesNodePtr();
  m_bPopulatePending = false;
}

CReposNodePtr CMyWorkspacesPspView::GetReposNode()
{
  CMyWorkspacesNode* pNode = static_cast<CMyWorkspacesNode*>(m_tNode);
  // The cast is unchecked: it relies on the My Workspaces node having been made by a
  // CReposNodeFactory.
  CReposNodeFactory* pFactory = pNode != nullptr ? static_cast<CReposNodeFactory*>(pNode->GetNodeFactory()) : nullptr;
  return pFactory != nullptr ? pFactory->GetReposNode() : CReposNodePtr();
}

void CMyWorkspacesPspView::Populate()
{
  // Several requests before the next idle pass make one page.
  m_bPopulatePending = true;
}

void CMyWorkspacesPspView::OnIdle(wxIdleEvent& event)
{
  event.Skip();
  if (!m_bPopulatePending || static_cast<CMyWorkspacesNode*>(m_tNode) == nullptr)
    return;
  // Lowered before the page is made, so a request raised while DoPopulate runs is kept for the
  // next pass.
  m_bPopulatePending = false;
  DoPopulate();
}

void CMyWorkspacesPspView::Refresh(CNodePtr node, bool)
{
  CMyWorkspacesNode* pNode = static_cast<CMyWorkspacesNode*>(m_tNode);
  if (!IsShown() || !node || pNode == nullptr)
    return;
  if (pNode->IsShownOnPage(node))
    Populate();
}

VCM::CString CMyWorkspacesPspView::ReadTemplate(const wchar_t* pszName)
{
  return GetTextFromFile((wxString(L"html/") + pszName).wc_str());
}

// A section the options hide has no rows, whatever count they keep.
CMyWorkspacesPageText::TContent CMyWorkspacesPspView::GatherContent()
{
  CMyWorkspacesNode* pNode = static_cast<CMyWorkspacesNode*>(m_tNode);
  wxWindow* pTop = wxGetTopLevelParent(this);
  CMyWorkspacesPageText::TContent tContent =
    pNode != nullptr ? pNode->GetPageContent(pTop != nullptr ? pTop->GetId() : wxID_ANY)
                     : CMyWorkspacesPageText::TContent();
  const VRO::COptionsConfig options;
  // A hidden section gets limit 0, a shown one the value its member holds after the call. The
  // limits are members because CloseSection hands them back to the options.
  m_nPendingLimit = options.GetMyTasksPendingChanges(m_nPendingLimit, true) ? m_nPendingLimit : 0;
  m_nConflictLimit = options.GetMyTasksUpdateConflicts(m_nConflictLimit, true) ? m_nConflictLimit : 0;
  m_nFeatureLimit = options.GetMyTasksPendingFeatures(m_nFeatureLimit, true) ? m_nFeatureLimit : 0;
  tContent.nPendingLimit = m_nPendingLimit;
  tContent.nConflictLimit = m_nConflictLimit;
  tContent.nFeatureLimit = m_nFeatureLimit;
  tContent.bConnected = pNode != nullptr && pNode->IsServerConnected();
  return tContent;
}

void CMyWorkspacesPspView::DoPopulate()
{
  try
  {
    CReposNode* pRepos = static_cast<CReposNode*>(GetReposNode());
    CReposNodeFactory* pFactory = pRepos != nullptr ? pRepos->GetFactory() : nullptr;
    VRO::CReposViewProxy* pView = pFactory != nullptr ? pFactory->GetReposView() : nullptr;
    VRM::IConnectionProxyBase* pConnection = pView != nullptr ? pView->GetProxy() : nullptr;
    CApplication* pApp = CApplication::GetInstance();
    // The page stays as it was, and since the flag is already lowered nothing tries again until
    // the next Populate.
    if (pConnection == nullptr || pApp == nullptr)
      return;
    // The header page makes the templates' folder the base of the page's
    // pictures.
    LoadPage(pApp->GetResourceArchivePath() + L"html/home_header.htm");
    CMyWorkspacesPageText::TContent tContent = GatherContent();
    tContent.strRepository = pView->GetReposName();
    tContent.strServer = pConnection->GetServerInfo().GetServer();
    const CMyWorkspacesPageText tText([this](const wchar_t* pszName) { return ReadTemplate(pszName); });
    // The kept text and the count change only once Build has returned, so a throw before that
    // leaves both as they were.
    m_strPageText = tText.Build(tContent);
    ++m_nGenerations;
    SetPage(m_strPageText);
  }
  catch (const EBaseException& e)
  {
    wxLogError(L"Handled exception while generating home page (%s)", wxString(e.GetErrorMessage()));
  }
}

// ---- Links -----------------------------------------------------------------------------------

void CMyWorkspacesPspView::OnLinkClicked(const wxHtmlLinkInfo& link)
{
  SetCursor(wxNullCursor);
  CApplication* pApp = CApplication::GetInstance();
  if (pApp == nullptr || pApp->GetServerNodeFactory().GetRootNode().operator->() == nullptr)
    return;
  FollowLink(link.GetHref());
}

bool CMyWorkspacesPspView::FollowLink(const wxString& strTarget)
{
  CMyWorkspacesNode* pNode = static_cast<CMyWorkspacesNode*>(m_tNode);
  for (const TFixedLink& tLink : FIXED_LINKS)
  {
    if (strTarget != tLink.pszTarget)
      continue;
    // A fixed link counts as answered even without a node or a connection, so the message further
    // down is not shown for it.
    if (pNode != nullptr && EnsureConnected())
      pNode->OnTreeCmd(tLink.nCommand, GetOwnerPerspective());
    return true;
  }
  bool bAnswered = false;
  if (IsItemTarget(strTarget))
    bAnswered = FollowItemLink(strTarget);
  else if (IsWebTarget(strTarget))
  {
    if (CFrame* pFrame = MainFrame())
      pFrame->OpenWebPage(strTarget);
    return true;
  }
  if (!bAnswered)
  {
    if (CFrame* pFrame = MainFrame())
      pFrame->DisplayInfoMsg(wxString::Format(L"The link '%s' does nothing here.", strTarget));
  }
  return bAnswered;
}

bool CMyWorkspacesPspView::FollowItemLink(const wxString& strTarget)
{
  CMyWorkspacesNode* pNode = static_cast<CMyWorkspacesNode*>(m_tNode);
  if (pNode == nullptr)
    return false;
  const wxString strKind = strTarget.BeforeFirst(L'#');
  // IsItemTarget lets through a single "#", so BeforeFirst and AfterLast split at the same place.
  // "PendingMerge#Submit:42" gives the kind PendingMerge and the rest "Submit:42"; the colon at 6
  // then leads to command 20115 for child 42.
  const wxString strRest = strTarget.AfterLast(L'#');
  TNodeType nType = NO_NODE_TYPE;
  for (const TKind& tKind : KINDS)
  {
    if (strKind == tKind.pszKind)
      nType = tKind.nType;
  }
  const int nColon = strRest.Find(L':');
  if (nColon > 0)
  {
    const wxString strCommand = strRest.BeforeFirst(L':');
    CNodePtr child = pNode->GetChild(nType, ReadID(strRest.AfterLast(L':')));
    // The child may have gone since the page was made; false brings up FollowLink's message.
    if (!child)
      return false;
    for (const TItemCommand& tCommand : ITEM_COMMANDS)
    {
      if (strCommand != tCommand.pszCommand)
        continue;
      return tCommand.nCommand == 0 ? child->OnListActivateItem(GetOwnerPerspective())
                                    : child->OnListCmd(tCommand.nCommand, GetOwnerPerspective());
    }
    return false;
  }
  if (strRest != L"Close")
    return false;
  CloseSection(strKind);
  return true;
}

void CMyWorkspacesPspView::CloseSection(const wxString& strKind)
{
  VRO::COptionsConfig options;
  if (strKind == L"PendingMerge")
    options.SetMyTasksPendingChanges(false, m_nPendingLimit);
  else if (strKind == L"ConflictMerge")
    options.SetMyTasksUpdateConflicts(false, m_nConflictLimit);
  else if (strKind == L"CompletedFeatures")
    options.SetMyTasksPendingFeatures(false, m_nFeatureLimit);
  // Populate is not called here: the stored option takes effect the next time GatherContent reads
  // the options.
  if (CMyWorkspacesNode* pNode = static_cast<CMyWorkspacesNode*>(m_tNode))
    pNode->SetDirty(false);
}

} // namespace VWX
} // namespace KOLVEX
