#include "VWXLoadedChangesetsNode.h"

#include "VROChangeEnum.h"
#include "VWXFrame.h"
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

bool CLoadedChangesetsNode::TakeSlice(VCM::CArray<CNodePtr>& aChildren)
{
  if (m_bTakingSlice && m_pLoad != nullptr)
  {
    aChildren = m_pLoad->GetNodes();
    return true;
  }
  m_pLoad.reset();
  m_bCutShort = false;
  return false;
}

void CLoadedChangesetsNode::StartLoad(VRW::TObjectInvokeRef<VRO::CChangeEnum> changes,
                                      CChangesetListLoad::TMakeNode fnMake, CChangesetListLoad::TSliceScope fnScope)
{
  m_bLoadShown = false;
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
