/*
 * Lists the revisions of one stream file and compares two of them. DoRefresh gets the history from
 * the online view by stream and file ID and has the stream factory make a row of each entry. The
 * menu, its enabling and its execution share the two compare IDs, and the last two also share
 * FirstTwoRevisions, so an item is enabled under the same test that lets the command act.
 */
#include "VWXStreamFileHistoryNode.h"

#include "VROFileHistoryEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VWXApplication.h"
#include "VWXCommonMenu.h"
#include "VWXFileHistoryDlg.h"
#include "VWXFileHistoryRevNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamNodeFactory.h"

namespace KOLVEX {
namespace VWX {

namespace {

enum : unsigned int
{
  ID_COMPARE_REVISIONS = 20187,
  ID_COMPARE_REVISIONS_WITH = 20188
};

// The first two revision rows of the selection, in its order.
int FirstTwoRevisions(const VCM::CArray<CNodePtr>& aSelection, CFileHistoryRevNodePtr& first,
                      CFileHistoryRevNodePtr& second)
{
  // Rows of other kinds are skipped and the search stops at the second hit, so the result is 0, 1
  // or 2. A selection of another row, then revisions 5, 3 and 1 gives first = 5, second = 3 and
  // returns 2. An argument that got no hit is left as it came.
  int nFound = 0;
  for (int n = 0; n < aSelection.GetCount() && nFound < 2; ++n)
  {
    if (aSelection[n].GetType() != NODE_TYPE_FILE_HISTORY_REV)
      continue;
    (nFound == 0 ? first : second) = CFileHistoryRevNodePtr(aSelection[n]);
    ++nFound;
  }
  return nFound;
}

} // namespace

CStreamFileHistoryNode::CStreamFileHistoryNode(CStreamNodeFactory* pFactory, const VCM::CFilePath& path,
                                               unsigned int nFileID, EImageId nImage)
  : CNode(NODE_TYPE_STREAM_FILE_HISTORY, pFactory, nImage, nImage, VCM::CString(), STYLE_CAN_OPEN),
    m_tPath(path),
    m_nFileID(nFileID),
    m_nDisplayOptions(0)
{
  // The base is built with an empty name; the title is made here from the last segment of the
  // path.
  SetNodeName(VCM::CString(wxString::Format(L"History of '%s'", static_cast<const wxString&>(path.GetLastItem()))));
  // The compare commands need two rows selected at once.
  SetMultiSelect(true);
}

int32_t CStreamFileHistoryNode::GetDisplayWndType()
{
  return IWndDetail::WND_TYPE_FILE_HISTORY;
}

IWndDetail* CStreamFileHistoryNode::GetDisplayWnd(CPerspectivePtr perspective, IWndDetail* /*pPrevious*/,
                                                  unsigned int /*nFlags*/)
{
  return new CFileHistoryDlg(perspective.GetContainingWnd(), perspective, CStreamFileHistoryNodePtr(this));
}

int CStreamFileHistoryNode::GetListColCount() const
{
  return 6;
}

VCM::CString CStreamFileHistoryNode::GetListColHeader(int nColumn) const
{
  // The order must follow the N_COL_ values, and the length must agree with the 6 here and in
  // GetListColCount. Columns -1 and 6 give an empty header.
  static const wchar_t* const s_aHeaders[] = {L"Changeset", L"Rev", L"User", L"Date", L"Path", L"File Type"};
  return nColumn >= 0 && nColumn < 6 ? VCM::CString(s_aHeaders[nColumn]) : VCM::CString();
}

void CStreamFileHistoryNode::DoRefresh(VCM::CArray<CNodePtr>& aChildren)
{
  // Any null on the way to the proxy ends in an empty view. A view that is OK therefore also
  // proves pFactory non-null, and the code below uses it without another test.
  CStreamNodeFactory* pFactory = dynamic_cast<CStreamNodeFactory*>(GetNodeFactory());
  CReposNodeFactory* pRepos = pFactory != nullptr ? pFactory->GetReposFactory() : nullptr;
  VRO::CReposViewProxy* pProxy = pRepos != nullptr ? pRepos->GetReposView() : nullptr;
  VRW::TObjectInvokeRef<VRO::CReposView> view =
    pProxy != nullptr ? pProxy->GetReposViewOnline() : VRW::TObjectInvokeRef<VRO::CReposView>();
  // Set both ways, so a refresh that reaches the server again clears an earlier offline mark.
  SetOffline(!view.IsOk());
  if (!view.IsOk())
    return;
  // The display options are read here, so a change through SetDisplayOptions shows at the next
  // refresh.
  VRW::TObjectInvokeRef<VRO::CFileHistoryEnum> history =
    view->GetFileHistoryEnum(pFactory->GetStream().nID, m_nFileID, m_nDisplayOptions);
  if (!history.IsOk())
    return;
  VRO::THistoryItem entry;
  unsigned int nPosition = 0;
  for (bool b = history->GetFirst(entry, nPosition); b; b = history->GetNext(entry, nPosition))
  {
    // The factory may hand back an empty node; such an entry gets no row.
    CNodePtr row = pFactory->GetFileHistoryItemNode(entry, m_nFileID, m_tPath);
    if (row)
      aChildren.Add(row);
  }
  // A message of the server's beside the history: the rows stay.
  const VCM::CString strMessage = history->GetError();
  if (!strMessage.IsEmpty())
    if (CApplication* pApp = CApplication::GetInstance())
      pApp->DisplayMessage(strMessage, wxOK | wxICON_EXCLAMATION | wxCENTRE, nullptr, VCM::CString(), VCM::CString());
  history->Release();
}

void CStreamFileHistoryNode::PopulateMultiListMenu(CCommonMenu& menu, const VCM::CArray<CNodePtr>& /*aSelection*/)
{
  // The items are added whatever is selected; OnListMultiUpdateUI decides whether they are
  // enabled.
  AppendCompareRevisions(menu);
}

void CStreamFileHistoryNode::AppendCompareRevisions(CCommonMenu& menu)
{
  menu.AppendBitmap(ID_COMPARE_REVISIONS, L"Co&mpare Revisions",
                    L"Compare the two selected revision using the default diff app", static_cast<ETBImageId>(72));
  menu.AppendBitmap(ID_COMPARE_REVISIONS_WITH, L"Compare Revisions With",
                    L"Compare the two selected revision using a selected diff application",
                    static_cast<ETBImageId>(72));
  menu.AppendSeparator();
}

bool CStreamFileHistoryNode::OnListMultiUpdateUI(unsigned int nCommand, const VCM::CArray<CNodePtr>& aSelection)
{
  CFileHistoryRevNodePtr first;
  CFileHistoryRevNodePtr second;
  // Only the number of hits matters here; the two nodes are dropped. Three selected revisions also
  // enable the items, and the third takes no part.
  return (nCommand == ID_COMPARE_REVISIONS || nCommand == ID_COMPARE_REVISIONS_WITH) &&
         FirstTwoRevisions(aSelection, first, second) == 2;
}

bool CStreamFileHistoryNode::OnListMultiCmd(unsigned int nCommand, const VCM::CArray<CNodePtr>& aSelection,
                                            CPerspectivePtr perspective)
{
  if (nCommand != ID_COMPARE_REVISIONS && nCommand != ID_COMPARE_REVISIONS_WITH)
    return false;
  CFileHistoryRevNodePtr first;
  CFileHistoryRevNodePtr second;
  // The last argument is true for the default diff application and false for the one the user
  // picks.
  if (FirstTwoRevisions(aSelection, first, second) == 2)
    first->Compare(perspective, second, nCommand == ID_COMPARE_REVISIONS);
  // With fewer than two revisions nothing is compared, but the command still counts as handled.
  return true;
}

} // namespace VWX
} // namespace KOLVEX
