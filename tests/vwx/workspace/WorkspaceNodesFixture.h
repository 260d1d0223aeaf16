#pragma once
// User A's workspace of the local server with the client's node factories
// on top: the repository's, on A's view, and the workspace's.

#include "ChangeFixture.h"
#include "VWXMappingNodeFactory.h"
#include "VWXReposNodeFactory.h"

#include <memory>

namespace KOLVEX {
namespace TEST {

class WorkspaceNodesTest : public ChangeTest
{
protected:
  void SetUp() override
  {
    ChangeTest::SetUp();
    if (HasFatalFailure())
      return;
    m_pRepos = std::make_unique<VWX::CReposNodeFactory>(nullptr, ViewOf(A()));
    m_pFactory = std::make_unique<VWX::CMappingNodeFactory>(m_pRepos.get(), VRW::CWorkspacePtr(&A()));
  }
  void TearDown() override
  {
    m_pFactory.reset();
    m_pRepos.reset();
    ChangeTest::TearDown();
  }

  std::unique_ptr<VWX::CReposNodeFactory> m_pRepos;
  std::unique_ptr<VWX::CMappingNodeFactory> m_pFactory;
};

} // namespace TEST
} // namespace KOLVEX
