// A form's XRC text against libxml2 and the bare toolkit, on a generated
// form of 100 panels in a vertical sizer, each with a grid of 19 controls
// cycling through every window kind (about 2,000 controls), and on one of
// 10 such panels: writing the text may cost at most five times a libxml2
// parse and dump of it; the core's parse at most 1.2 times libxml2's own;
// loading it into the canvas at most 1.5 times the parse plus a hand loop
// making the same windows and sizer items (FormHandLoad.h; the bench
// fails when the two do not make the same objects); and writing and
// loading grow at most twelve times from the small form to the large one.
// Medians of 5, of 3 for the hand loop's load; writing is timed over runs
// of at least half a second.

#include "BenchRatio.h"
#include "BenchRun.h"
#include "FormBenchForm.h"
#include "FormHandLoad.h"
#include "GuiBenchToolkit.h"

#include "VCMXMLParser.h"
#include "VWEDisplayPanel.h"
#include "VWEFrame.h"
#include "VWEProperties.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <wx/window.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

using KOLVEX::VCM::CString;
using KOLVEX::VWE::CCtrlBase;
using KOLVEX::VWE::CDisplayPanel;

// Macros, since the targets' names below spell them: a target whose name
// no benchmark reports is passed over without a word.
#define KOLVEX_XRC_REPEATS 5
// The hand loop's load of the large form takes most of a second, and five
// filtered runs gave the same median and spread of the load's ratio with
// three of its repeats as with five.
#define KOLVEX_XRC_HAND_LOAD_REPEATS 3
const double GENERATE_MIN_SECONDS = 0.5;
// The core parser's own options.
const int PARSE_OPTIONS = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

void BuildForm(CDisplayPanel& canvas, int nPanels)
{
  KOLVEX::BENCH::BuildBenchForm(canvas, nPanels);
}

// The form's text per size, written once.
const std::string& FormText(int nPanels)
{
  static std::map<int, std::string> s_aTexts;
  auto found = s_aTexts.find(nPanels);
  if (found != s_aTexts.end())
    return found->second;
  CDisplayPanel& canvas = *KOLVEX::BENCH::HiddenDesigner().m_pDisplayPanel;
  BuildForm(canvas, nPanels);
  return s_aTexts[nPanels] = canvas.GenerateXRC().ToUTF8String();
}

// The canvas holds the form of that size: each repetition and probe round
// of the writing calls this, and building 2,000 controls costs far more
// than the text it checks against.
void EnsureForm(CDisplayPanel& canvas, int nPanels)
{
  const std::string& strText = FormText(nPanels);
  if (canvas.GenerateXRC().ToUTF8String() != strText)
    BuildForm(canvas, nPanels);
}

void XrcGenerate(benchmark::State& state)
{
  CDisplayPanel& canvas = *KOLVEX::BENCH::HiddenDesigner().m_pDisplayPanel;
  EnsureForm(canvas, static_cast<int>(state.range(0)));
  for (auto _ : state)
    benchmark::DoNotOptimize(canvas.GenerateXRC());
}

void Libxml2ParseAndDump(benchmark::State& state)
{
  const std::string& strText = FormText(static_cast<int>(state.range(0)));
  for (auto _ : state)
  {
    xmlDoc* pDoc = xmlReadMemory(strText.data(), static_cast<int>(strText.size()), nullptr, nullptr, PARSE_OPTIONS);
    xmlChar* pOut = nullptr;
    int nOut = 0;
    xmlDocDumpFormatMemory(pDoc, &pOut, &nOut, 1);
    benchmark::DoNotOptimize(nOut);
    xmlFree(pOut);
    xmlFreeDoc(pDoc);
  }
}

// The text as the canvas hands it over: a wide string.
void XrcParseStringToDoc(benchmark::State& state)
{
  const CString strText = wxString::FromUTF8(FormText(static_cast<int>(state.range(0))));
  for (auto _ : state)
  {
    KOLVEX::VCM::CXMLParser parser(0);
    xmlNode* pRoot = nullptr;
    benchmark::DoNotOptimize(parser.ParseStringToDoc(strText, pRoot));
  }
}

void Libxml2ReadMemory(benchmark::State& state)
{
  const std::string& strText = FormText(static_cast<int>(state.range(0)));
  for (auto _ : state)
  {
    xmlDoc* pDoc = xmlReadMemory(strText.data(), static_cast<int>(strText.size()), nullptr, nullptr, PARSE_OPTIONS);
    benchmark::DoNotOptimize(pDoc);
    xmlFreeDoc(pDoc);
  }
}

void XrcLoad(benchmark::State& state)
{
  CDisplayPanel& canvas = *KOLVEX::BENCH::HiddenDesigner().m_pDisplayPanel;
  const CString strText = wxString::FromUTF8(FormText(static_cast<int>(state.range(0))));
  for (auto _ : state)
  {
    state.PauseTiming();
    canvas.LoadFromXrc(CString(), false);
    state.ResumeTiming();
    if (!canvas.LoadFromXrc(strText, false))
      state.SkipWithError("the text does not load");
  }
  canvas.LoadFromXrc(CString(), false);
}

xmlNode* FormObject(xmlDoc* pDoc)
{
  xmlNode* pForm = xmlDocGetRootElement(pDoc)->children;
  while (pForm != nullptr && (pForm->type != XML_ELEMENT_NODE || std::strcmp(reinterpret_cast<const char*>(pForm->name), "object") != 0))
    pForm = pForm->next;
  return pForm;
}

void ClearHandLoad(wxWindow* pRoot)
{
  pRoot->SetSizer(nullptr);
  pRoot->DestroyChildren();
}

// The baseline must make what the load makes: the same windows of the same
// classes and style words, and the same sizer items.
bool SameObjectsAsTheLoad(const std::string& strText, std::string& strDifference)
{
  CDisplayPanel& canvas = *KOLVEX::BENCH::HiddenDesigner().m_pDisplayPanel;
  canvas.LoadFromXrc(wxString::FromUTF8(strText), false);
  const std::vector<std::string> astrLoaded = KOLVEX::BENCH::DescribeWindows(canvas.m_pRootCtrl->GetWindow());
  canvas.LoadFromXrc(CString(), false);
  wxWindow* pRoot = canvas.m_pRootCtrl->GetWindow();
  xmlDoc* pDoc = xmlReadMemory(strText.data(), static_cast<int>(strText.size()), nullptr, nullptr, PARSE_OPTIONS);
  KOLVEX::BENCH::HandLoadForm(FormObject(pDoc), pRoot);
  xmlFreeDoc(pDoc);
  const std::vector<std::string> astrMade = KOLVEX::BENCH::DescribeWindows(pRoot);
  ClearHandLoad(pRoot);
  for (size_t i = 0; i < std::max(astrLoaded.size(), astrMade.size()); ++i)
  {
    const std::string strLoaded = i < astrLoaded.size() ? astrLoaded[i] : "(nothing)";
    const std::string strMade = i < astrMade.size() ? astrMade[i] : "(nothing)";
    if (strLoaded != strMade)
    {
      strDifference = "object " + std::to_string(i) + ": the load made " + strLoaded + ", the hand loop " + strMade;
      return false;
    }
  }
  return true;
}

// The comparison once per form: it loads the form into the canvas and by
// hand, which each repetition would otherwise pay again before its timing.
const std::string& DifferenceFromTheLoad(int nPanels)
{
  static std::map<int, std::string> s_aDifferences;
  auto found = s_aDifferences.find(nPanels);
  if (found != s_aDifferences.end())
    return found->second;
  std::string strDifference;
  if (!SameObjectsAsTheLoad(FormText(nPanels), strDifference) && strDifference.empty())
    strDifference = "the hand loop did not make what the load makes";
  return s_aDifferences[nPanels] = strDifference;
}

void Libxml2AndHandLoad(benchmark::State& state)
{
  const std::string& strText = FormText(static_cast<int>(state.range(0)));
  const std::string& strDifference = DifferenceFromTheLoad(static_cast<int>(state.range(0)));
  if (!strDifference.empty())
  {
    state.SkipWithError(strDifference.c_str());
    return;
  }
  CDisplayPanel& canvas = *KOLVEX::BENCH::HiddenDesigner().m_pDisplayPanel;
  canvas.LoadFromXrc(CString(), false);
  wxWindow* pRoot = canvas.m_pRootCtrl->GetWindow();
  for (auto _ : state)
  {
    xmlDoc* pDoc = xmlReadMemory(strText.data(), static_cast<int>(strText.size()), nullptr, nullptr, PARSE_OPTIONS);
    KOLVEX::BENCH::HandLoadForm(FormObject(pDoc), pRoot);
    xmlFreeDoc(pDoc);
    state.PauseTiming();
    ClearHandLoad(pRoot);
    state.ResumeTiming();
  }
}

#define KOLVEX_XRC_BENCH_REPEATED(name, repeats) \
  BENCHMARK(name)->Arg(10)->Arg(100)->Repetitions(KOLVEX::BENCH::SmokeOr(repeats))->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond)
#define KOLVEX_XRC_BENCH(name) KOLVEX_XRC_BENCH_REPEATED(name, KOLVEX_XRC_REPEATS)

// Writing the small form takes about a millisecond, and one call of it
// swings with whatever else the machine does: both forms are timed over
// runs of hundreds of calls.
KOLVEX_XRC_BENCH(XrcGenerate)->MinTime(KOLVEX::BENCH::IsSmokeRun() ? 1e-9 : GENERATE_MIN_SECONDS);
KOLVEX_XRC_BENCH(Libxml2ParseAndDump);
KOLVEX_XRC_BENCH(XrcParseStringToDoc);
KOLVEX_XRC_BENCH(Libxml2ReadMemory);
KOLVEX_XRC_BENCH(XrcLoad);
KOLVEX_XRC_BENCH_REPEATED(Libxml2AndHandLoad, KOLVEX_XRC_HAND_LOAD_REPEATS);

} // namespace

#define KOLVEX_XRC_TEXT_OF(value) #value
#define KOLVEX_XRC_TEXT(value) KOLVEX_XRC_TEXT_OF(value)
#define KOLVEX_XRC_MEDIAN_OF(name, panels, repeats) #name "/" #panels "/repeats:" KOLVEX_XRC_TEXT(repeats) "_median"
#define KOLVEX_XRC_MEDIAN(name, panels) KOLVEX_XRC_MEDIAN_OF(name, panels, KOLVEX_XRC_REPEATS)
#define KOLVEX_XRC_HAND_LOAD_MEDIAN(panels) KOLVEX_XRC_MEDIAN_OF(Libxml2AndHandLoad, panels, KOLVEX_XRC_HAND_LOAD_REPEATS)
#define KOLVEX_XRC_GENERATE_MEDIAN(panels) \
  "XrcGenerate/" #panels "/min_time:0.500/repeats:" KOLVEX_XRC_TEXT(KOLVEX_XRC_REPEATS) "_median"
KOLVEX_BENCH_RATIO(KOLVEX_XRC_GENERATE_MEDIAN(100), KOLVEX_XRC_MEDIAN(Libxml2ParseAndDump, 100), 5.0);
KOLVEX_BENCH_RATIO(KOLVEX_XRC_MEDIAN(XrcParseStringToDoc, 100), KOLVEX_XRC_MEDIAN(Libxml2ReadMemory, 100), 1.2);
KOLVEX_BENCH_RATIO(KOLVEX_XRC_MEDIAN(XrcLoad, 100), KOLVEX_XRC_HAND_LOAD_MEDIAN(100), 1.5);
KOLVEX_BENCH_RATIO(KOLVEX_XRC_GENERATE_MEDIAN(100), KOLVEX_XRC_GENERATE_MEDIAN(10), 12.0);
KOLVEX_BENCH_RATIO(KOLVEX_XRC_MEDIAN(XrcLoad, 100), KOLVEX_XRC_MEDIAN(XrcLoad, 10), 12.0);
