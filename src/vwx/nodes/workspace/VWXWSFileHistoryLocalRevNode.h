#pragma once
// An own revision of a workspace file made here and not submitted: "Local"
// in the Changeset column.

#include "VWXWSFileHistoryBaseRevNode.h"

namespace KOLVEX {
namespace VWX {

class CWSFileHistoryLocalRevNode : public CWSFileHistoryBaseRevNode
{
public:
  CWSFileHistoryLocalRevNode(CMappingNodeFactory* pFactory, const VDB::TFileRevRecord& revision,
                             const VCM::CFilePath& path);
  CWSFileHistoryLocalRevNode(CMappingNodeFactory* pFactory, VDB::TFileRevRecord&& revision, const VCM::CFilePath& path);

  EImageId GetTreeImage(bool bState) const override;
};

} // namespace VWX
} // namespace KOLVEX
