#pragma once
// The nodes of a workspace's items as its folder listings give them, for
// the window tests of the commands on them: a node reached by walking
// from the root folder through the listed children, so that it has its
// real parents; and lists of node handles.

#include "VCMArray.h"
#include "VWXNodePtr.h"

#include <cstddef>
#include <initializer_list>
#include <string>

namespace KOLVEX {
namespace VWX {
class CNode;
class CMappingFolderNode;
} // namespace VWX
namespace TEST {

// The listed item at the path below the root folder ("" the root itself),
// each folder on the way listed afresh; null when one of them does not
// list the next item. With nType given, only a child of that node type
// counts for the last item.
VWX::CNode* ListedItem(VWX::CMappingFolderNode* pRoot, const wchar_t* pszPath, int nType = -1);

VCM::CArray<VWX::CNodePtr> NodeList(std::initializer_list<VWX::CNode*> aNodes);

// How many rows of the log pane read exactly so.
size_t CountLogRows(const std::string& strText);

} // namespace TEST
} // namespace KOLVEX
