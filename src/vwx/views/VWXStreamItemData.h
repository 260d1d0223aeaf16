#pragma once
// What a stream picker's tree item stands for: a stream or stream folder
// by its ID (0 the repository's top level) and whether it is a folder.

#include <wx/treebase.h>

namespace KOLVEX {
namespace VWX {

struct TStreamItemData : public wxTreeItemData
{
  TStreamItemData(unsigned int nStreamID, bool bFolder) : nStreamID(nStreamID), bFolder(bFolder) {}

  unsigned int nStreamID;
  bool bFolder;
};

} // namespace VWX
} // namespace KOLVEX
