// The ancestor test and the list of all ancestors on a lattice of shared
// parents: 40 levels of 1,000 nodes, each node below two nodes of the level
// above, so that a bottom node has about 2^40 paths to the top and reaches
// every node of the upper levels. Both walks
// must cost the graph's size, measured against a breadth-first walk over
// the same graph held as plain index vectors.

#include "BenchRatio.h"

#include "VCMArray.h"
#include "VWXImageFactory.h"
#include "VWXNode.h"
#include "VWXNodePtr.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using KOLVEX::VWX::CNode;
using KOLVEX::VWX::CNodePtr;

const int LEVELS = 40;
const int WIDTH = 1000;

class CLatticeNode : public CNode
{
public:
  CLatticeNode()
    : CNode(KOLVEX::VWX::NODE_TYPE_STREAM_SEARCH_RESULT_FILE_LINE, nullptr, KOLVEX::VWX::IMG_APPLICATION,
            KOLVEX::VWX::IMG_APPLICATION, KOLVEX::VCM::CString(), 0)
  {
  }
};

// Node i of level l is below nodes 2i and 2i + 1 (modulo the width) of
// level l - 1: the ancestors double at each level up until they fill it.
int ParentOf(int nIndex, int nWhich)
{
  return (2 * nIndex + nWhich) % WIDTH;
}

struct TLattice
{
  std::vector<std::unique_ptr<CLatticeNode>> aNodes;
  std::vector<std::vector<int>> aParents;

  TLattice()
  {
    aNodes.reserve(LEVELS * WIDTH);
    aParents.resize(LEVELS * WIDTH);
    for (int i = 0; i < LEVELS * WIDTH; ++i)
      aNodes.emplace_back(new CLatticeNode);
    for (int nLevel = 1; nLevel < LEVELS; ++nLevel)
    {
      for (int i = 0; i < WIDTH; ++i)
      {
        for (int nWhich = 0; nWhich < 2; ++nWhich)
        {
          const int nParent = (nLevel - 1) * WIDTH + ParentOf(i, nWhich);
          aNodes[nParent]->AddChild(aNodes[nLevel * WIDTH + i].get());
          aParents[nLevel * WIDTH + i].push_back(nParent);
        }
      }
    }
  }
  CNode* Bottom() const { return aNodes[(LEVELS - 1) * WIDTH].get(); }
  CNode* Top() const { return aNodes[WIDTH / 2].get(); }

  // The bottom node and its ancestors, as the plain walk counts them.
  int CountFromBottom() const
  {
    std::vector<char> aSeen(LEVELS * WIDTH, 0);
    std::vector<int> aQueue{(LEVELS - 1) * WIDTH};
    aSeen[aQueue[0]] = 1;
    for (size_t nHead = 0; nHead < aQueue.size(); ++nHead)
    {
      for (int nParent : aParents[aQueue[nHead]])
      {
        if (!aSeen[nParent])
        {
          aSeen[nParent] = 1;
          aQueue.push_back(nParent);
        }
      }
    }
    return static_cast<int>(aQueue.size());
  }
};

const TLattice& Lattice()
{
  static const TLattice s_tLattice;
  return s_tLattice;
}

void IsChildOfAcrossTheLattice(benchmark::State& state)
{
  const TLattice& tLattice = Lattice();
  // A node of the bottom row is nobody's ancestor there: the walk covers
  // every level before it answers.
  const CNodePtr sibling(tLattice.aNodes[(LEVELS - 1) * WIDTH + 1].get());
  bool bFound = false;
  for (auto _ : state)
  {
    bFound = tLattice.Bottom()->IsChildOf(sibling, 999999);
    benchmark::DoNotOptimize(bFound);
  }
  if (bFound || !tLattice.Bottom()->IsChildOf(CNodePtr(tLattice.Top()), 999999))
    state.SkipWithError("the walk gave a wrong answer");
}
BENCHMARK(IsChildOfAcrossTheLattice)->Unit(benchmark::kMillisecond);

void AllParentsAcrossTheLattice(benchmark::State& state)
{
  const TLattice& tLattice = Lattice();
  int nCount = 0;
  for (auto _ : state)
  {
    KOLVEX::VCM::CArray<CNodePtr> aNodes;
    tLattice.Bottom()->GetAllParents(aNodes);
    nCount = aNodes.GetCount();
    benchmark::DoNotOptimize(nCount);
  }
  if (nCount != tLattice.CountFromBottom() || nCount < 30 * WIDTH)
    state.SkipWithError("the list does not hold every ancestor once");
}
BENCHMARK(AllParentsAcrossTheLattice)->Unit(benchmark::kMillisecond);

// The same graph as index vectors, walked breadth first with a visited
// vector: the least a walk over it can cost.
void PlainBreadthFirstWalk(benchmark::State& state)
{
  const TLattice& tLattice = Lattice();
  const int nStart = (LEVELS - 1) * WIDTH;
  const int nTarget = WIDTH / 2;
  bool bFound = false;
  for (auto _ : state)
  {
    std::vector<char> aSeen(LEVELS * WIDTH, 0);
    std::vector<int> aQueue{nStart};
    aSeen[nStart] = 1;
    bFound = false;
    for (size_t nHead = 0; nHead < aQueue.size(); ++nHead)
    {
      for (int nParent : tLattice.aParents[aQueue[nHead]])
      {
        bFound = bFound || nParent == nTarget;
        if (!aSeen[nParent])
        {
          aSeen[nParent] = 1;
          aQueue.push_back(nParent);
        }
      }
    }
    benchmark::DoNotOptimize(bFound);
  }
  if (!bFound)
    state.SkipWithError("the plain walk missed the top node");
}
BENCHMARK(PlainBreadthFirstWalk)->Unit(benchmark::kMillisecond);

} // namespace

KOLVEX_BENCH_RATIO("IsChildOfAcrossTheLattice", "PlainBreadthFirstWalk", 10.0);
KOLVEX_BENCH_RATIO("AllParentsAcrossTheLattice", "PlainBreadthFirstWalk", 10.0);
