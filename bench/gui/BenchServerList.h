#pragma once
// A local server seeded with the demo and what a benchmark adds, logged in
// to as ann, the repository's node factory and a pooled report list in a
// shown frame: the setting of the window benchmarks that fill a list from
// a node of a server of their own.

#include "BenchFolder.h"
#include "BenchLocalLogin.h"
#include "BenchRun.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class wxFrame;

namespace KOLVEX {
namespace SRV {
namespace TEST {
class CServerProcess;
}
} // namespace SRV
namespace VRO {
class CReposViewProxy;
}
namespace VWX {
class CListView;
class CReposNodeFactory;
} // namespace VWX
namespace BENCH {

// A local server on the data folder under strFolder, seeded with the demo,
// with ann's login and the further arguments; its standard error goes to
// strFolder/stderr.txt.
std::unique_ptr<SRV::TEST::CServerProcess> ServeDemo(const std::string& strFolder, const std::vector<std::string>& aMore,
                                                     std::chrono::seconds tStartLimit);

class CServerListSetting : public CSharedSetting
{
public:
  // The server's arguments after the demo's, given the setting's folder.
  typedef std::function<std::vector<std::string>(const std::string& strFolder)> TMoreArgs;
  struct TSetUp
  {
    const char* pszFolder;
    const wchar_t* pszTitle;
    TMoreArgs fnMore;
    // The list's rows have check boxes and no node selection.
    bool bCheckBoxes;
    // The server writes every frame to FrameLog().
    bool bLogFrames;
    std::chrono::seconds tStartLimit;
  };

  explicit CServerListSetting(const TSetUp& tSetUp);
  ~CServerListSetting() override;
  void Rest() override;
  void Resume() override;

  bool HasList() const { return m_pList != nullptr; }
  std::string FrameLog() const { return m_tFolder.Path() + "/frames.log"; }
  // The server's frame log's length: it grows with every message.
  std::uintmax_t FrameLogSize() const;
  VWX::CReposNodeFactory& Repos() const { return *m_pRepos; }
  VWX::CReposNodeFactory* ReposOrNull() const { return m_pRepos.get(); }
  VWX::CListView& List() const { return *m_pList; }
  VRO::CReposViewProxy* View() const { return m_tLogin.View(); }

private:
  CBenchFolder m_tFolder;
  std::unique_ptr<SRV::TEST::CServerProcess> m_pServer;
  CLocalLogin m_tLogin;
  std::unique_ptr<VWX::CReposNodeFactory> m_pRepos;
  wxFrame* m_pFrame = nullptr;
  VWX::CListView* m_pList = nullptr;
};

} // namespace BENCH
} // namespace KOLVEX
