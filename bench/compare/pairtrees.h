#pragma once
// Synthetic snapshots for the pairing benchmark: folders three deep below
// the root, files in the lowest two levels, listed in the server's order
// (depth first, sub-folders before files, each group by name), and the same
// trees written to disk for "diff -rq".

#include "VWCDataManager.h"

#include <cstdint>
#include <string>
#include <vector>

namespace KOLVEX {
namespace BENCH {

class CPairTrees
{
public:
  struct TFile
  {
    std::string strPath;
    std::string strContent;
  };
  struct TTree
  {
    VWC::CDataManager::TList list;
    std::vector<std::string> aFolders;
    std::vector<TFile> aFiles;
  };

  // nChangedPerMille files get other bytes, nRemovedPerMille are left out
  // of the second tree, nAddedPerMille new ones are added to it. With
  // bUnrelated the second tree shares no name below the root.
  static void Make(int nChangedPerMille, int nRemovedPerMille, int nAddedPerMille, bool bUnrelated, TTree& left,
                   TTree& right);
  // Writes the tree below strRoot (made here); false on a failure.
  static bool Write(const TTree& tree, const std::string& strRoot);
  // Removes what Write made.
  static void Remove(const std::string& strRoot);
};

} // namespace BENCH
} // namespace KOLVEX
