/*
 * Supplies the shared merge rule list with what is particular to rules leading out of one stream:
 * the repository factory, the enumeration and the presets of a new rule. All three start from the
 * node's stream factory.
 */
#include "VWXSrcMergeRulesNode.h"

#include "VROMergePathEnum.h"
#include "VROReposView.h"
#include "VWXImageFactory.h"
#include "VWXStreamNodeFactory.h"

namespace KOLVEX {
namespace VWX {

namespace {

const EImageId IMG_MERGE_RULE = static_cast<EImageId>(114);

} // namespace

CSrcMergeRulesNode::CSrcMergeRulesNode(CStreamNodeFactory* pFactory)
  : CMergeRulesListNode(NODE_TYPE_SRC_MERGE_RULES, pFactory, IMG_MERGE_RULE, IMG_MERGE_RULE,
                        VCM::CString(L"Merge Rules From"))
{
}

unsigned int CSrcMergeRulesNode::GetStreamID() const
{
  // The cast holds because the constructor accepts nothing but a CStreamNodeFactory.
  return static_cast<CStreamNodeFactory*>(GetNodeFactory())->GetStream().nID;
}

CReposNodeFactory* CSrcMergeRulesNode::GetReposFactory() const
{
  return static_cast<CStreamNodeFactory*>(GetNodeFactory())->GetReposFactory();
}

VRW::TObjectInvokeRef<VRO::CMergePathEnum> CSrcMergeRulesNode::GetRules(VRO::CReposView& view) const
{
  // The stream's ID stands second here but first in GetPresets.
  return view.GetMergePathEnum(0, GetStreamID(), false);
}

void CSrcMergeRulesNode::GetPresets(unsigned int& nSrcStreamID, unsigned int& nDstStreamID) const
{
  nSrcStreamID = GetStreamID();
  nDstStreamID = 0;
}

} // namespace VWX
} // namespace KOLVEX
