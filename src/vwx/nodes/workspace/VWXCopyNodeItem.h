#pragma once
// One file of a paste onto a workspace folder, with the integrations the
// check-out or add of the copy passes on.

#include "VCMFilePath.h"
#include "VCMIntegrations.h"
#include "VWXNodePtr.h"

namespace KOLVEX {
namespace VWX {

struct TCopyNodeItem
{
  TCopyNodeItem() = default;
  // The five values copied, in this order.
  TCopyNodeItem(CNodePtr tNode, const VCM::CFilePath& sourceLocalPath, const VCM::CFilePath& destLocalPath,
                const VCM::CFilePath& destPath, const VCM::TIntegrations& integrations)
    : m_tNode(tNode), m_tSourceLocalPath(sourceLocalPath), m_tDestLocalPath(destLocalPath), m_tDestPath(destPath),
      m_tIntegrations(integrations)
  {
  }

  // The destination node; empty while the file has none yet.
  CNodePtr m_tNode;
  VCM::CFilePath m_tSourceLocalPath;
  VCM::CFilePath m_tDestLocalPath;
  // Workspace path of the copy.
  VCM::CFilePath m_tDestPath;
  VCM::TIntegrations m_tIntegrations;
};

} // namespace VWX
} // namespace KOLVEX
