/*
 * Decides whether a command is enabled for a node; without a node the root is not asked either.
 */
#include "VWXTreeView.h"

namespace KOLVEX {
namespace VWX {

bool CTreeView::UpdateUI(CNodePtr node, unsigned int nCommand)
{
  if (!node)
    return false;
  if (m_tRoot && m_tRoot->OnChildTreeUpdateUI(nCommand, node))
    return true;
  return node->OnTreeUpdateUI(nCommand);
}

} // namespace VWX
} // namespace KOLVEX
