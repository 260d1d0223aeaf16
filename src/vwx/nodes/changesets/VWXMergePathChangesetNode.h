#pragma once
// A changeset on one merge path out of a stream: it keeps the path, the
// changeset and where the changeset stood on the path when the node was
// made. A fresher changeset record replaces the kept one; path and state
// stay.

#include "VDBMergePathChangeState.h"
#include "VROMergePath.h"
#include "VWXChangeRecordNode.h"

namespace KOLVEX {
namespace VWX {

class CStreamNodeFactory;

class CMergePathChangesetNode : public CChangeRecordNode
{
public:
  CMergePathChangesetNode(CStreamNodeFactory* pFactory, const VRO::TMergePath& mergePath, const VRO::TChange& change,
                          VDB::TMergePathChangeState nState);

  const VRO::TMergePath& GetMergePath() const { return m_tMergePath; }
  VDB::TMergePathChangeState GetState() const { return m_nState; }

private:
  VRO::TMergePath m_tMergePath;
  VDB::TMergePathChangeState m_nState;
};

} // namespace VWX
} // namespace KOLVEX
