#pragma once
// A changeset submitted to a stream, kept under its ID text; its row in a
// changeset list shows its number, description, client and date.

#include "VWXChangeRecordNode.h"

namespace KOLVEX {
namespace VWX {

class CStreamNodeFactory;

class CChangesetNode : public CChangeRecordNode
{
public:
  CChangesetNode(CStreamNodeFactory* pFactory, const VRO::TChange& change);

  VCM::CString GetListColTxt(int nColumn) override;
};

} // namespace VWX
} // namespace KOLVEX
