#pragma once
// A workspace of 100,000 files of 1 KiB in 1,000 folders (20 folders in a
// smoke run), on disk and in its database as the last get left it, made
// once for the run; and its node factory, whose root and every folder are
// listed once by Populate. The workspace benchmarks share it.

#include "BenchOfflineWorkspace.h"

#include <string>

namespace KOLVEX {
namespace BENCH {

class CBenchWorkspace
{
public:
  CBenchWorkspace();

  const std::string& Root() const { return m_tWorkspace.Root(); }
  // A new factory whose root and every folder are listed once.
  void Populate();
  // A new factory, nothing listed.
  void MakeFactory() { m_tWorkspace.MakeFactory(); }
  VWX::CMappingNodeFactory& Factory() { return m_tWorkspace.Factory(); }
  void Release() { m_tWorkspace.ReleaseFactory(); }

private:
  void Fill();

  COfflineWorkspace m_tWorkspace;
};

// The run's one workspace, the toolkit started first.
CBenchWorkspace& Workspace();

} // namespace BENCH
} // namespace KOLVEX
