#pragma once
// The merge rules that take changes out of one stream; New starts a rule with that stream
// already chosen.

#include "VWXMergeRulesListNode.h"

namespace KOLVEX {
namespace VWX {

class CStreamNodeFactory;

class CSrcMergeRulesNode : public CMergeRulesListNode
{
public:
  explicit CSrcMergeRulesNode(CStreamNodeFactory* pFactory);

protected:
  CReposNodeFactory* GetReposFactory() const override;
  VRW::TObjectInvokeRef<VRO::CMergePathEnum> GetRules(VRO::CReposView& view) const override;
  void GetPresets(unsigned int& nSrcStreamID, unsigned int& nDstStreamID) const override;

private:
  unsigned int GetStreamID() const;
};

} // namespace VWX
} // namespace KOLVEX
