#pragma once
// A workspace of "demo_dev" of the demo repository's user, in a folder of
// the test's own, brought to the stream's head by a first update; and what
// the tests of workspace files do with it: list a file as the workspace
// and the server see it, and submit a change of one file.

#include "DemoReposFixture.h"
#include "TempDir.h"
#include "VROFile.h"
#include "VRWObjectRef.h"

#include <string>

namespace KOLVEX {
namespace VRW {
class CWorkspace;
}
namespace TEST {

class CDemoWorkspace
{
public:
  static const unsigned int DEMO_DEV = 2;

  CDemoWorkspace(TDemoRepos& tDemo, const wchar_t* pszName);
  ~CDemoWorkspace();

  bool IsOk() const { return m_tWorkspace.IsOk(); }
  VRW::CWorkspace& Workspace() const { return *m_tWorkspace.GetObject(); }
  const VRW::TObjectRef<VRW::CWorkspace>& Ref() const { return m_tWorkspace; }
  std::string Root() const { return m_tDir.GetPath(); }

  // The file below the folder ("" the root) with the workspace's revision
  // and the stream's head revision; an empty record when neither lists it.
  VRO::TFile File(const wchar_t* pszFolder, const wchar_t* pszName);
  // Checks the file out, writes the bytes and submits it: the server's
  // status, 0 when submitted.
  int SubmitEdit(const wchar_t* pszPath, const std::string& strBytes, const wchar_t* pszDescription);
  bool Update();
  // File types the workspace database lists for the sheets to offer.
  void AddFileTypes(const std::vector<const wchar_t*>& aTypes);

private:
  TDemoRepos& m_tDemo;
  CTempDir m_tDir;
  VRW::TObjectRef<VRW::CWorkspace> m_tWorkspace;
};

} // namespace TEST
} // namespace KOLVEX
