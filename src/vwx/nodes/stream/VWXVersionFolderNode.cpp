/*
 * Shares the node type of a plain project item, so GetPath walks through it.
 */
#include "VWXVersionFolderNode.h"

#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CVersionFolderNode::CVersionFolderNode(CReposNodeFactory* pFactory, const VRO::TStreamData& data)
  : CStreamTypeNode(pFactory, data)
{
}

} // namespace VWX
} // namespace KOLVEX
