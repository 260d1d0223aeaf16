#include "VWXLoadedChangesetsNode.h"

#include "VROChangeEnum.h"
#include "VWXFrame.h"
#include "VWXNodeIdSet.h"
#include "VWXPerspective.h"
#include "VWXWndDetail.h"

namespace KOLVEX {
namespace VWX {

VCM::CString CLoadedChangesetsNode::GetStatusText() const
{
  if (!IsLoading())
    return CNode::GetStatusText();
  VCM::CString strText;
  strText.DoFormatUnicode(L"Loading changesets... (%d)", m_pLoad->GetTaken());
  return strText;
}

void CLoadedChangesetsNode::Empty()
{
  m_pLoad.reset();
  m_bCutShort = false;
  CNode::Empty();
}

// A reread list (a reconnect, a refresh) would otherwise empty at its start
// and fill again slice by slice: the user's selection, a context menu's rows
// and the scroll position would go with the rows. The factory makes the same
// node for the same changeset, so a kept row and its remade self are one.
bool CLoadedChangesetsNode::TakeSlice(VCM::CArray<CNodePtr>& aChildren)
{
  if (!m_bTakingSlice || m_pLoad == nullptr)
  {
    m_pLoad.reset();
    m_bCutShort = false;
    return false;
  }
  aChildren = m_pLoad->GetNodes();
  if (m_bKeepShown && !m_pLoad->IsDone() && !m_bCutShort)
    AppendNotYetMade(aChildren);
  return true;
}

void CLoadedChangesetsNode::AppendNotYetMade(VCM::CArray<CNodePtr>& aChildren) const
{
  const VCM::CArray<CNodePtr>& aHeld = GetChildren();
  if (aHeld.GetCount() == 0)
    return;
  CNodeIdSet tMade;
  tMade.Build(aChildren);
  for (int i = 0; i < aHeld.GetCount(); ++i)
  {
    if (aHeld[i] && !tMade.Contains(aHeld[i]->GetNodeID()))
      aChildren.Add(aHeld[i]);
  }
}

void CLoadedChangesetsNode::StartLoad(VRW::TObjectInvokeRef<VRO::CChangeEnum> changes,
                                      CChangesetListLoad::TMakeNode fnMake, VCM::CArray<CNodePtr>& aChildren,
                                      bool bKeepShown, CChangesetListLoad::TSliceScope fnScope)
{
  m_bLoadShown = false;
  m_bKeepShown = bKeepShown;
  if (bKeepShown)
    aChildren = GetChildren();
  m_pLoad.reset(new CChangesetListLoad(
    changes, std::move(fnMake), [this] { OnSliced(); }, std::move(fnScope), [this] { return IsLoadWanted(); }));
  m_pLoad->Start();
}

namespace {

bool AnyShows(const VCM::CArray<IWndDetail*>& aWindows, const CNode* pNode)
{
  for (int i = 0; i < aWindows.GetCount(); ++i)
    if (aWindows[i] != nullptr && static_cast<CNode*>(aWindows[i]->GetNode()) == pNode)
      return true;
  return false;
}

} // namespace

// Windows register with their perspective, or with the frame when they
// belong to none, and unregister as they go.
bool CLoadedChangesetsNode::IsShownInAWindow() const
{
  CFrame* pFrame = CFrame::GetMainFrame();
  if (pFrame == nullptr)
    return false;
  const VCM::CArray<CPerspective*>& aPerspectives = pFrame->GetPerspectives();
  for (int i = 0; i < aPerspectives.GetCount(); ++i)
    if (aPerspectives[i] != nullptr && AnyShows(aPerspectives[i]->GetWindows(), this))
      return true;
  return AnyShows(pFrame->GetNodeWindows(), this);
}

// A load no window has shown yet (the refresh came before the window, or
// from code) goes on; once shown, it lasts as long as a window shows it.
bool CLoadedChangesetsNode::IsLoadWanted()
{
  if (IsShownInAWindow())
  {
    m_bLoadShown = true;
    return true;
  }
  if (!m_bLoadShown)
    return true;
  m_bCutShort = true;
  return false;
}

// The tree shows the whole list: one cut short is read again first.
void CLoadedChangesetsNode::DoTreeExpansion(CPerspectivePtr perspective)
{
  CNode::DoTreeExpansion(perspective);
  if (m_bCutShort)
    Refresh(0, true, false);
}

// The refresh merges the nodes made so far: new rows at the end, the rows
// already shown kept with their selection.
void CLoadedChangesetsNode::OnSliced()
{
  m_bTakingSlice = true;
  Refresh(0, true, false);
  m_bTakingSlice = false;
}

} // namespace VWX
} // namespace KOLVEX
