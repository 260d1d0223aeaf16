/*
 * Names a changeset window's node after its action and changeset, and opens the window on request.
 * The constructor stores both and builds the title from them; GetDisplayWnd later passes the same
 * pair, with the stream factory, to the window's data.
 */
#include "VWXStreamChangesetDlgNode.h"

#include "VWXChangesetDlg.h"
#include "VWXChangesetDlgStreamData.h"
#include "VWXImageFactory.h"
#include "VWXPerspective.h"
#include "VWXStreamNodeFactory.h"

namespace KOLVEX {
namespace VWX {

namespace {

const EImageId IMG_CHANGESET = static_cast<EImageId>(28);

// The action's numeric value picks the word, so the table must keep the order of
// TChangesetDlgAction: 3 gives Resolve, 8 gives Shelve and revert. A value outside 0 to 8 falls
// back to View, so a new action needs both an entry and a higher bound.
const wchar_t* ActionWord(TChangesetDlgAction nAction)
{
  static const wchar_t* const s_apszWords[] = {L"View",   L"Amend", L"Submit", L"Resolve",          L"View",
                                               L"Review", L"View",  L"Shelve", L"Shelve and revert"};
  const int nIndex = static_cast<int>(nAction);
  return nIndex >= 0 && nIndex < 9 ? s_apszWords[nIndex] : L"View";
}

} // namespace

CStreamChangesetDlgNode::CStreamChangesetDlgNode(CStreamNodeFactory* pFactory, const VRO::TChange& change,
                                                 TChangesetDlgAction nAction, TNodeType nType)
  : CNode(nType, pFactory, IMG_CHANGESET, IMG_CHANGESET, GetTitle(nAction, change), STYLE_CAN_OPEN),
    m_tChange(change), m_nAction(nAction)
{
}

int32_t CStreamChangesetDlgNode::GetDisplayWndType()
{
  return WND_TYPE_CHANGESET_DLG;
}

IWndDetail* CStreamChangesetDlgNode::GetDisplayWnd(CPerspectivePtr perspective, IWndDetail* pPrevious,
                                                   unsigned int nFlags)
{
  // The constructor's caller chooses the node type, and other types get the base class's window.
  // So does a null perspective, which could not name a containing window.
  if (GetType() != NODE_TYPE_STREAM_CHANGESET_DLG || !perspective)
    return CNode::GetDisplayWnd(perspective, pPrevious, nFlags);
  CStreamNodeFactory* pFactory = static_cast<CStreamNodeFactory*>(GetNodeFactory());
  return new CChangesetDlg(perspective.GetContainingWnd(), perspective,
                           new CChangesetDlgStreamData(m_nAction, m_tChange, pFactory));
}

VCM::CString CStreamChangesetDlgNode::GetTitle(TChangesetDlgAction nAction, const VRO::TChange& change)
{
  VCM::CString strTitle;
  switch (nAction)
  {
    case CHANGESET_DLG_SUBMIT:
    case CHANGESET_DLG_SHELVE:
    case CHANGESET_DLG_SHELVE_AND_REVERT:
      strTitle.DoFormatUnicode(L"%s changeset", ActionWord(nAction));
      return strTitle;
    case CHANGESET_DLG_VIEW_SHELVED:
      strTitle.DoFormatUnicode(L"%s changeset 'shelveset/%d'", ActionWord(nAction), static_cast<int>(change.nID));
      return strTitle;
    default:
      break;
  }
  // With an empty display ID and the ID text 57, the title ends in changeset '57'.
  const VCM::CString& strID = change.strDisplayID.empty() ? change.pszID.ToString() : change.strDisplayID;
  strTitle.DoFormatUnicode(L"%s changeset '%s'", ActionWord(nAction), strID.wc_str());
  return strTitle;
}

} // namespace VWX
} // namespace KOLVEX
