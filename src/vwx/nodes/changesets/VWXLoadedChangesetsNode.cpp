#include "VWXLoadedChangesetsNode.h"

#include "VROChangeEnum.h"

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
  return false;
}

void CLoadedChangesetsNode::StartLoad(VRW::TObjectInvokeRef<VRO::CChangeEnum> changes,
                                      CChangesetListLoad::TMakeNode fnMake, CChangesetListLoad::TSliceScope fnScope)
{
  m_pLoad.reset(new CChangesetListLoad(changes, std::move(fnMake), [this] { OnSliced(); }, std::move(fnScope)));
  m_pLoad->Start();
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
