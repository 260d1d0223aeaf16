// kvx-pairdump L.tsv R.tsv: walks two snapshot lists together and prints what
// the receiver is told, one call a line:
//   B / E                     the walk begins / ends
//   F lpos rpos name state    a folder opened
//   f lpos rpos name state    a file
//   C state                   the folder opened last closed
// A list has one entry a line, tab-separated: folder (0/1), id, parent id,
// revision, name, hash (hex, up to 40 digits, the rest zero). Exit 2 for a
// list that cannot be read.

#include "PairTrace.h"
#include "VWCDataManager.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

using KOLVEX::TEST::CPairTrace;
using KOLVEX::VWC::CDataManager;

int main(int argc, char** argv)
{
  if (argc != 3)
  {
    std::fprintf(stderr, "usage: kvx-pairdump L.tsv R.tsv\n");
    return 2;
  }
  CDataManager::TList lists[2];
  for (int i = 0; i < 2; ++i)
  {
    std::ifstream in(argv[i + 1]);
    std::string strError;
    if (!in || !CPairTrace::ReadList(in, lists[i], strError))
    {
      std::fprintf(stderr, "%s: %s\n", argv[i + 1], in ? strError.c_str() : "cannot open");
      return 2;
    }
  }
  CPairTrace trace;
  CDataManager manager;
  manager.CreateTrees(lists[0], lists[1], &trace);
  std::cout << trace.Text();
  return 0;
}
