#include "VWXMergePathUnmergedChangesetsNode.h"

#include "VROReposView.h"
#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

namespace {

const EImageId IMG_LIST = static_cast<EImageId>(27);
// EnumSubmittedChanges' filter kind of these changesets.
const uint32_t FILTER_KIND = 4;

} // namespace

CMergePathUnmergedChangesetsNode::CMergePathUnmergedChangesetsNode(CReposNodeFactory* pFactory,
                                                                   const VRO::TMergePath& record)
  : CMergePathUnmergedChangesetsNodeBase(pFactory, NODE_TYPE_MERGE_PATH_UNMERGED_CHANGESETS, IMG_LIST,
                                         VCM::CString(L"Unmerged Changesets"), record, VDB::MERGE_PATH_CHANGE_UNMERGED)
{
}

// The commands that make sense for all the selected rows at once.
bool CMergePathUnmergedChangesetsNode::OnListMultiUpdateUI(unsigned int nCommand,
                                                           const VCM::CArray<CNodePtr>& /*aNodes*/)
{
  switch (nCommand)
  {
  case 20193:
  case 20195:
  case 20197:
  case 20198:
    return true;
  default:
    return false;
  }
}

VRW::TObjectInvokeRef<VRO::CChangeEnum> CMergePathUnmergedChangesetsNode::EnumChanges(VRO::CReposView& view)
{
  const VRO::TMergePath& rule = GetRecord();
  return view.EnumSubmittedChanges(rule.nSrcStreamID, FILTER_KIND, rule.nDstStreamID, false, VCM::CString());
}

} // namespace VWX
} // namespace KOLVEX
