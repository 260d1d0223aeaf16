#pragma once
// Remote object of type 47: the merge rules of a repository, as
// CReposView::GetMergePathEnum asked for them. The first walk fetches
// them all; Add, Update and Delete answer the server's status (0 done,
// 1 refused, 4 without the submit permission on the destination, 5 for a
// pair of streams that has a rule already); on 0, Add leaves the server's
// copy with its new id in the record.

#include "VROMergePath.h"
#include "VROWalkedEnum.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

class CMergePathEnum : public CWalkedEnum<TMergePath>
{
  wxDECLARE_ABSTRACT_CLASS(CMergePathEnum);

public:
  CMergePathEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle);

protected:
  bool WriteRec(VCM::CBuffer& buffer, const TMergePath& record) override;
  bool ReadRec(TMergePath& record, VCM::CBuffer& buffer) override;
  unsigned int GetRecID(const TMergePath& record) override { return record.nID; }
};

} // namespace VRO
} // namespace KOLVEX
