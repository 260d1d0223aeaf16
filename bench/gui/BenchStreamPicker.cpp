// The stream picker built over a repository of the local server with
// 10,000 streams in 100 stream folders (--seed-streams), in the stream mode
// (Normal and Hierarchy pages) and in the folder mode, each against filling
// plain tree controls with the same items, texts and pictures from a list
// prepared in memory and bringing them into the same state (the same items
// expanded, the same one selected and made visible, which lays a tree out):
// at most twice as long. The same builds over 20,000
// streams take at most 2.3 times their 10,000-stream time, so that neither
// the lookups by ID nor the walks by folder scan the enumeration.

#include "BenchFolder.h"
#include "BenchLocalLogin.h"
#include "BenchRatio.h"
#include "BenchRun.h"
#include "GuiBenchToolkit.h"
#include "ServerProcess.h"
#include "VRMConnectionProxy.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROStreamEnum.h"
#include "VWXFrame.h"
#include "VWXStreamTreeCtrl.h"

#include <benchmark/benchmark.h>

#include <wx/frame.h>
#include <wx/treectrl.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace KOLVEX;
using VWX::CStreamTreeCtrl;

const uint32_t STREAMS = BENCH::IsSmokeRun() ? 1000 : 10000;
const uint32_t FOLDERS = 100;
const long PICKER_STYLE = 5;
// Builds timed per benchmark, each alone; the targets read their median.
const int REPEATS = 9;
// Filling the plain trees with the 10,000 streams takes most of a second
// and varies by about 1 % from one fill to the next: five fills give its
// median as steadily as nine.
const int PLAIN_STREAMS_REPEATS = 5;

// One item of a page as the picker made it: its parent's place in the
// list (-1 for the root), text and picture, and whether it was expanded
// and selected.
struct TItem
{
  int nParent;
  wxString strText;
  int nImage;
  bool bExpanded;
  bool bSelected;
};
typedef std::vector<TItem> TPage;

void Collect(const wxTreeCtrl* pTree, const wxTreeItemId& item, int nParent, TPage& aPage)
{
  const int nAt = static_cast<int>(aPage.size());
  aPage.push_back(
    {nParent, pTree->GetItemText(item), pTree->GetItemImage(item), pTree->IsExpanded(item), pTree->IsSelected(item)});
  wxTreeItemIdValue cookie;
  for (wxTreeItemId child = pTree->GetFirstChild(item, cookie); child.IsOk(); child = pTree->GetNextChild(item, cookie))
    Collect(pTree, child, nAt, aPage);
}

// The server with two repositories, of STREAMS and twice as many streams,
// the client logged in to it, and the pages each mode makes, read once for
// the baselines.
class CPickerSetting : public BENCH::CSharedSetting
{
public:
  CPickerSetting()
  {
    BENCH::EnsureGuiToolkit();
    if (m_tFolder.Path().empty())
      return;
    const std::string& strDir = m_tFolder.Path();
    const std::string strOne = "bench:" + std::to_string(STREAMS) + ":" + std::to_string(FOLDERS);
    // The second repository's name is as long as the first's, so that its
    // items' texts are longer only by the extra digit of a larger count:
    // laying out the texts is most of a build, and it grows with their
    // characters, not with the items alone.
    const std::string strTwo = "twice:" + std::to_string(2 * STREAMS) + ":" + std::to_string(FOLDERS);
    m_pServer = std::make_unique<SRV::TEST::CServerProcess>(
      std::vector<std::string>{"--data", strDir + "/data", "--port", "0", "--add-user", "ann", "--repository",
                               "bench:0", "--repository", "twice:0", "--seed-streams", strOne, "--seed-streams",
                               strTwo},
      strDir + "/stderr.txt", "secret\n", 0, std::chrono::seconds(300));
    if (m_pServer->Port() == 0 || !Connect())
      return;
    m_pParent = new wxFrame(nullptr, wxID_ANY, L"picker");
    for (CStreamTreeCtrl::TMode nMode : {CStreamTreeCtrl::MODE_STREAM, CStreamTreeCtrl::MODE_FOLDER})
    {
      CStreamTreeCtrl tPicker(m_pParent, m_pOne, 0, nMode, PICKER_STYLE);
      std::vector<TPage>& aPages = nMode == CStreamTreeCtrl::MODE_STREAM ? m_aStreamPages : m_aFolderPages;
      for (size_t n = 0; n < tPicker.GetPageCount(); ++n)
      {
        const wxTreeCtrl* pTree = wxDynamicCast(tPicker.GetPage(n), wxTreeCtrl);
        aPages.emplace_back();
        if (pTree != nullptr && pTree->GetRootItem().IsOk())
          Collect(pTree, pTree->GetRootItem(), -1, aPages.back());
      }
    }
  }
  ~CPickerSetting() override
  {
    if (m_pParent != nullptr)
      m_pParent->Destroy();
    m_pServer.reset();
  }

  // Every stream on the Normal page, and every folder on the Folders page.
  bool IsReady() const
  {
    return m_pTwo != nullptr && m_aStreamPages.size() == 2 && m_aStreamPages[0].size() > STREAMS + FOLDERS &&
           m_aFolderPages.size() == 1 && m_aFolderPages[0].size() > FOLDERS;
  }
  VRO::CReposViewProxy* View(bool bTwice) const { return bTwice ? m_pTwo : m_pOne; }
  wxWindow* Parent() const { return m_pParent; }
  const std::vector<TPage>& Pages(CStreamTreeCtrl::TMode nMode) const
  {
    return nMode == CStreamTreeCtrl::MODE_STREAM ? m_aStreamPages : m_aFolderPages;
  }

private:
  bool Connect()
  {
    if (!m_tLogin.LogIn(m_pServer->Port(), L"bench"))
      return false;
    m_pOne = m_tLogin.View();
    m_pTwo = m_tLogin.Repository(L"twice");
    return m_pTwo != nullptr;
  }

  BENCH::CBenchFolder m_tFolder{"kvx-picker"};
  std::unique_ptr<SRV::TEST::CServerProcess> m_pServer;
  BENCH::CLocalLogin m_tLogin;
  VRO::CReposViewProxy* m_pOne = nullptr;
  VRO::CReposViewProxy* m_pTwo = nullptr;
  wxFrame* m_pParent = nullptr;
  std::vector<TPage> m_aStreamPages;
  std::vector<TPage> m_aFolderPages;
};

// The enumeration is fetched before the first build and kept, as a picker
// meets it in a running client.
void BuildPicker(benchmark::State& state, CStreamTreeCtrl::TMode nMode, bool bTwice)
{
  CPickerSetting& setting = BENCH::Setting<CPickerSetting>();
  if (!setting.IsReady())
  {
    state.SkipWithError("the server's streams could not be listed");
    return;
  }
  delete new CStreamTreeCtrl(setting.Parent(), setting.View(bTwice), 0, nMode, PICKER_STYLE);
  size_t nPages = 0;
  for (auto _ : state)
  {
    CStreamTreeCtrl* pPicker = new CStreamTreeCtrl(setting.Parent(), setting.View(bTwice), 0, nMode, PICKER_STYLE);
    nPages = pPicker->GetPageCount();
    delete pPicker;
  }
  state.counters["pages"] = static_cast<double>(nPages);
}

void FillPlainTrees(benchmark::State& state, CStreamTreeCtrl::TMode nMode)
{
  CPickerSetting& setting = BENCH::Setting<CPickerSetting>();
  if (!setting.IsReady())
  {
    state.SkipWithError("the server's streams could not be listed");
    return;
  }
  wxImageList* pImages = VWX::CFrame::GetMainFrame() != nullptr ? VWX::CFrame::GetMainFrame()->GetImageList() : nullptr;
  size_t nItems = 0;
  for (auto _ : state)
  {
    nItems = 0;
    for (const TPage& aPage : setting.Pages(nMode))
    {
      wxTreeCtrl* pTree = new wxTreeCtrl(setting.Parent(), wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                         wxTR_HAS_BUTTONS | wxTR_NO_LINES | wxBORDER_NONE);
      pTree->SetImageList(pImages);
      std::vector<wxTreeItemId> aIds;
      aIds.reserve(aPage.size());
      for (const TItem& item : aPage)
        aIds.push_back(item.nParent < 0 ? pTree->AddRoot(item.strText, item.nImage)
                                        : pTree->AppendItem(aIds[item.nParent], item.strText, item.nImage));
      // The same state: the same items expanded, the same one selected and
      // scrolled to, which lays the tree out as the picker's pages are.
      wxTreeItemId selected;
      for (size_t n = 0; n < aPage.size(); ++n)
      {
        if (aPage[n].bExpanded)
          pTree->Expand(aIds[n]);
        if (aPage[n].bSelected)
          selected = aIds[n];
      }
      if (selected.IsOk())
      {
        pTree->SelectItem(selected);
        pTree->EnsureVisible(selected);
      }
      nItems += aIds.size();
      delete pTree;
    }
  }
  state.counters["items"] = static_cast<double>(nItems);
}

void BM_StreamPickerStreams(benchmark::State& state) { BuildPicker(state, CStreamTreeCtrl::MODE_STREAM, false); }
void BM_StreamPickerStreamsTwice(benchmark::State& state) { BuildPicker(state, CStreamTreeCtrl::MODE_STREAM, true); }
void BM_PlainTreesStreams(benchmark::State& state) { FillPlainTrees(state, CStreamTreeCtrl::MODE_STREAM); }
void BM_StreamPickerFolders(benchmark::State& state) { BuildPicker(state, CStreamTreeCtrl::MODE_FOLDER, false); }
void BM_StreamPickerFoldersTwice(benchmark::State& state) { BuildPicker(state, CStreamTreeCtrl::MODE_FOLDER, true); }
void BM_PlainTreesFolders(benchmark::State& state) { FillPlainTrees(state, CStreamTreeCtrl::MODE_FOLDER); }

// Each build is timed alone and the median taken: the machine is shared,
// and a burst of other work during one build would otherwise move a
// scaling ratio as much as the code does.
#define KOLVEX_PICKER_BENCH_REPEATED(name, repeats)                                                                    \
  BENCHMARK(name)                                                                                                      \
    ->Iterations(1)                                                                                                    \
    ->Repetitions(BENCH::SmokeOr(repeats))                                                                             \
    ->ReportAggregatesOnly(true)                                                                                       \
    ->Unit(benchmark::kMillisecond)

#define KOLVEX_PICKER_BENCH(name) KOLVEX_PICKER_BENCH_REPEATED(name, REPEATS)

KOLVEX_PICKER_BENCH(BM_StreamPickerStreams);
KOLVEX_PICKER_BENCH(BM_StreamPickerStreamsTwice);
KOLVEX_PICKER_BENCH_REPEATED(BM_PlainTreesStreams, PLAIN_STREAMS_REPEATS);
KOLVEX_PICKER_BENCH(BM_StreamPickerFolders);
KOLVEX_PICKER_BENCH(BM_StreamPickerFoldersTwice);
KOLVEX_PICKER_BENCH(BM_PlainTreesFolders);

} // namespace

#define KOLVEX_PICKER_MEDIAN(name) #name "/iterations:1/repeats:9_median"
KOLVEX_BENCH_RATIO(KOLVEX_PICKER_MEDIAN(BM_StreamPickerStreams), "BM_PlainTreesStreams/iterations:1/repeats:5_median",
                   2.0);
KOLVEX_BENCH_RATIO(KOLVEX_PICKER_MEDIAN(BM_StreamPickerFolders), KOLVEX_PICKER_MEDIAN(BM_PlainTreesFolders), 2.0);
KOLVEX_BENCH_RATIO(KOLVEX_PICKER_MEDIAN(BM_StreamPickerStreamsTwice), KOLVEX_PICKER_MEDIAN(BM_StreamPickerStreams), 2.3);
KOLVEX_BENCH_RATIO(KOLVEX_PICKER_MEDIAN(BM_StreamPickerFoldersTwice), KOLVEX_PICKER_MEDIAN(BM_StreamPickerFolders), 2.3);
