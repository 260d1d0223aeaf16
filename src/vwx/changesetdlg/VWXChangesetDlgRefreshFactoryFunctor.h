#pragma once
// The follow-up of a workspace's changeset window: the workspace's nodes
// and its stream's list of archived changesets are read again.

#include "VWXChangesetDlgFunctor.h"

namespace KOLVEX {
namespace VWX {

class CMappingNodeFactory;

class CChangesetDlgRefreshFactoryFunctor : public CChangesetDlgFunctor
{
public:
  void Implement() override;

  // Set by the creator; not owned. Null: nothing to refresh.
  CMappingNodeFactory* m_pFactory = nullptr;
};

} // namespace VWX
} // namespace KOLVEX
