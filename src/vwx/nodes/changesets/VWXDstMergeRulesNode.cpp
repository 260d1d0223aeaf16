/*
 * Supplies the merge rule list with the rules that bring changes into the stream of its node
 * factory, asking that factory for the stream's number at each call, so that the rules read and
 * the presets name the same destination.
 */
#include "VWXDstMergeRulesNode.h"

#include "VROMergePathEnum.h"
#include "VROReposView.h"
#include "VWXImageFactory.h"
#include "VWXStreamNodeFactory.h"

namespace KOLVEX {
namespace VWX {

namespace {

const EImageId IMG_MERGE_RULE = static_cast<EImageId>(114);

} // namespace

CDstMergeRulesNode::CDstMergeRulesNode(CStreamNodeFactory* pFactory)
  : CMergeRulesListNode(NODE_TYPE_DST_MERGE_RULES, pFactory, IMG_MERGE_RULE, IMG_MERGE_RULE,
                        VCM::CString(L"Merge Rules To"))
{
}

unsigned int CDstMergeRulesNode::GetStreamID() const
{
  // The unchecked cast holds because the constructor takes no other kind of factory.
  return static_cast<CStreamNodeFactory*>(GetNodeFactory())->GetStream().nID;
}

CReposNodeFactory* CDstMergeRulesNode::GetReposFactory() const
{
  return static_cast<CStreamNodeFactory*>(GetNodeFactory())->GetReposFactory();
}

VRW::TObjectInvokeRef<VRO::CMergePathEnum> CDstMergeRulesNode::GetRules(VRO::CReposView& view) const
{
  return view.GetMergePathEnum(GetStreamID(), 0, false);
}

void CDstMergeRulesNode::GetPresets(unsigned int& nSrcStreamID, unsigned int& nDstStreamID) const
{
  nSrcStreamID = 0;
  nDstStreamID = GetStreamID();
}

} // namespace VWX
} // namespace KOLVEX
