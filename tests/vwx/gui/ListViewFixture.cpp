/*
 * Records what the list view asks of its surroundings, so that a test can compare plain strings.
 * Nodes write every routed command, query, check and activation into the shared log and then
 * answer from their flags, the perspective notes windows to open, and the view notes drags and
 * menus in place of running them. RunPass and RunTurns stand in for the idle events that deferred
 * work waits for.
 */
#include "ListViewFixture.h"

#include "VWXMainFrame.h"

#include <wx/dataobj.h>

namespace KOLVEX {
namespace TEST {

namespace {

class EListNodeFailed : public EBaseException
{
public:
  explicit EListNodeFailed(const VCM::CString& strText) : m_strText(strText) {}
  VCM::CString GetErrorMessage() const override { return m_strText; }

private:
  VCM::CString m_strText;
};

// Joins the names with commas and no spaces, "a,b" for two nodes and an empty text for none, so a
// log entry stays one comparable string.
std::string Names(const VCM::CArray<CNodePtr>& aNodes)
{
  std::string strNames;
  for (const std::string& strName : NodeNames(aNodes))
    strNames += (strNames.empty() ? "" : ",") + strName;
  return strNames;
}

} // namespace

// Ends the calling method: it returns bHandles or throws. The entry is logged before the throw, so
// a call that fails still shows in the log.
#define KOLVEX_LIST_NODE_ANSWER(strCall)                                                                              \
  do                                                                                                                  \
  {                                                                                                                   \
    Log().aCalls.push_back(strCall);                                                                                  \
    if (!strThrow.empty())                                                                                            \
      throw EListNodeFailed(strThrow);                                                                                \
    return bHandles;                                                                                                  \
  } while (false)

bool CListNode::OnChildListCmd(unsigned int nCommand, CPerspectivePtr, CNodePtr child)
{
  KOLVEX_LIST_NODE_ANSWER("ChildListCmd " + Name() + " " + std::to_string(nCommand) + " " +
                          child->GetName().utf8_string());
}

bool CListNode::OnListCmd(unsigned int nCommand, CPerspectivePtr)
{
  KOLVEX_LIST_NODE_ANSWER("ListCmd " + Name() + " " + std::to_string(nCommand));
}

bool CListNode::OnListMultiCmd(unsigned int nCommand, const VCM::CArray<CNodePtr>& aNodes, CPerspectivePtr)
{
  KOLVEX_LIST_NODE_ANSWER("ListMultiCmd " + Name() + " " + std::to_string(nCommand) + " " + Names(aNodes));
}

bool CListNode::OnChildListUpdateUI(unsigned int nCommand, CNodePtr child)
{
  KOLVEX_LIST_NODE_ANSWER("ChildListUpdateUI " + Name() + " " + std::to_string(nCommand) + " " +
                          child->GetName().utf8_string());
}

bool CListNode::OnListUpdateUI(unsigned int nCommand)
{
  KOLVEX_LIST_NODE_ANSWER("ListUpdateUI " + Name() + " " + std::to_string(nCommand));
}

bool CListNode::OnListMultiUpdateUI(unsigned int nCommand, const VCM::CArray<CNodePtr>& aNodes)
{
  KOLVEX_LIST_NODE_ANSWER("ListMultiUpdateUI " + Name() + " " + std::to_string(nCommand) + " " + Names(aNodes));
}

#undef KOLVEX_LIST_NODE_ANSWER

// The request is logged even when it is refused; with bRefuseCheck the node's own state stays as
// it was.
void CListNode::SetChecked(bool bState, bool bUnused)
{
  Log().aCalls.push_back("SetChecked " + Name() + " " + std::to_string(bState));
  if (!bRefuseCheck)
    CNode::SetChecked(bState, bUnused);
}

void CListNode::OnChildChecked(CNodePtr child, bool bState)
{
  Log().aCalls.push_back("ChildChecked " + child->GetName().utf8_string() + " " + std::to_string(bState));
}

bool CListNode::OnListActivateItem(CPerspectivePtr)
{
  Log().aCalls.push_back("Activate " + Name());
  return bActivates;
}

// Negating keeps 0 at 0, so equal nodes stay equal in the reversed order too.
int CListNode::Sort(CNodePtr a, CNodePtr b, char nColumn)
{
  const int nOrder = CNode::Sort(a, b, nColumn);
  return bOwnSortReversed ? -nOrder : nOrder;
}

void CPoolPerspective::OpenWindow(CNodePtr node, VWX::TWndLaunchMode nMode, unsigned int nFlags)
{
  aOpened.push_back(node->GetName().utf8_string() + " " + std::to_string(nMode) + " " + std::to_string(nFlags));
}

// Starts no real drag and reports wxDragNone. The copied items are looked at here, while the drag
// would run; without a main frame they count as empty.
wxDragResult CSeamListView::RunDropSource(wxDataObject& data, int nFlags)
{
  nDragFlags = nFlags;
  VWX::CFrameBase* pFrame = VWX::GetMainFrameBase();
  bClipboardEmptyDuringDrag = pFrame == nullptr || !pFrame->HaveCopiedItems();
  if (wxFileDataObject* pFiles = dynamic_cast<wxFileDataObject*>(&data))
  {
    strDrag = "files";
    for (const wxString& strPath : pFiles->GetFilenames())
      strDrag += " " + strPath.utf8_string();
  }
  else
    strDrag = "nodes";
  return wxDragNone;
}

// The entries are recorded before the hook runs, so a hook may change the list or send commands
// while the menu counts as open.
bool CSeamListView::RunPopupMenu(VWX::CCommonMenu& menu)
{
  aMenu.clear();
  for (const wxMenuItem* pItem : menu.GetMenuItems())
    aMenu.push_back(pItem->IsSeparator() ? "-" : std::to_string(pItem->GetId()));
  if (fnWhileMenuOpen)
    fnWhileMenuOpen();
  return true;
}

// The main window gets its idle event before the application gets the same one.
void RunPass()
{
  wxIdleEvent tIdle;
  MainWindow().ProcessWindowEvent(tIdle);
  VWX::CApplication::GetInstance()->ProcessEvent(tIdle);
}

// Returns 0 when nothing is pending. A result of 100000 means the guard ended the loop, perhaps
// with work left.
int RunTurns(VWX::CListView& view)
{
  int nTurns = 0;
  while (view.HasPendingWork() && nTurns < 100000)
  {
    wxIdleEvent tIdle;
    view.ProcessWindowEvent(tIdle);
    ++nTurns;
  }
  return nTurns;
}

} // namespace TEST
} // namespace KOLVEX
