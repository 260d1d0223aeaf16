// A form's XRC text against libxml2 and the bare toolkit, on a generated
// form of 100 panels in a vertical sizer, each with a grid of 19 controls
// cycling through every window kind (about 2,000 controls), and on one of
// 10 such panels: writing the text may cost at most five times a libxml2
// parse and dump of it; the core's parse at most 1.2 times libxml2's own;
// loading it into the canvas at most 1.5 times the parse plus a hand loop
// making the same windows and sizer items (with the labels, tool tips and
// backgrounds the text gives them, as the toolkit's own loader would); and writing and loading grow at
// most twelve times from the small form to the large one. Medians of 5.

#include "BenchRatio.h"
#include "GuiBenchToolkit.h"

#include "VCMXMLParser.h"
#include "VWEDisplayPanel.h"
#include "VWEFrame.h"
#include "VWEProperties.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/colour.h>
#include <wx/combobox.h>
#include <wx/datectrl.h>
#include <wx/hyperlink.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <string>

namespace {

using KOLVEX::VCM::CString;
using KOLVEX::VWE::CCtrlBase;
using KOLVEX::VWE::CDisplayPanel;

const int PER_GRID = 19;
const int REPEATS = 5;
const CCtrlBase::TCtrlType WINDOW_KINDS[] = {
  CCtrlBase::ctrlStaticText,  CCtrlBase::ctrlTextCtrl,       CCtrlBase::ctrlMultiLineTextCtrl,
  CCtrlBase::ctrlPanel,       CCtrlBase::ctrlNotebook,       CCtrlBase::ctrlCheckBox,
  CCtrlBase::ctrlForeign,     CCtrlBase::ctrlForeignFiles,   CCtrlBase::ctrlForeignHistory,
  CCtrlBase::ctrlComboBox,    CCtrlBase::ctrlListCtrl,       CCtrlBase::ctrlDatePicker,
  CCtrlBase::ctrlButton,      CCtrlBase::ctrlRichTextCtrl,   CCtrlBase::ctrlHyperLink};
const int KIND_COUNT = sizeof WINDOW_KINDS / sizeof WINDOW_KINDS[0];
// The core parser's own options.
const int PARSE_OPTIONS = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

void BuildForm(CDisplayPanel& canvas, int nPanels)
{
  canvas.LoadFromXrc(CString(), false);
  canvas.m_pRootCtrl->SetName(L"ID_BENCH");
  CCtrlBase* pTop = canvas.AppendCtrl(canvas.m_pRootCtrl, CCtrlBase::ctrlVerticalSizer);
  for (int nPanel = 0; nPanel < nPanels; ++nPanel)
  {
    CCtrlBase* pPanel = canvas.AppendCtrl(pTop, CCtrlBase::ctrlPanel);
    pPanel->SetName(wxString::Format(L"P%d", nPanel));
    CCtrlBase* pGrid = canvas.AppendCtrl(pPanel, CCtrlBase::ctrlFlexGridSizer);
    for (int i = 0; i < PER_GRID; ++i)
    {
      CCtrlBase* pCtrl = canvas.AppendCtrl(pGrid, WINDOW_KINDS[(nPanel + i) % KIND_COUNT]);
      pCtrl->SetName(wxString::Format(L"C%d_%d", nPanel, i));
    }
  }
  canvas.RefitPanel(nullptr);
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

void XrcGenerate(benchmark::State& state)
{
  CDisplayPanel& canvas = *KOLVEX::BENCH::HiddenDesigner().m_pDisplayPanel;
  BuildForm(canvas, static_cast<int>(state.range(0)));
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

bool IsElement(const xmlNode* pNode, const char* pszName)
{
  return pNode->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(pNode->name), pszName) == 0;
}

std::string Class(xmlNode* pNode)
{
  xmlChar* pszClass = xmlGetProp(pNode, reinterpret_cast<const xmlChar*>("class"));
  std::string strClass = pszClass != nullptr ? reinterpret_cast<const char*>(pszClass) : "";
  xmlFree(pszClass);
  return strClass;
}

wxWindow* MakeWindow(wxWindow* pParent, const std::string& strClass)
{
  if (strClass == "wxStaticText")
    return new wxStaticText(pParent, wxID_ANY, L"[Enter a label]");
  if (strClass == "wxTextCtrl")
    return new wxTextCtrl(pParent, wxID_ANY);
  if (strClass == "wxCheckBox")
    return new wxCheckBox(pParent, wxID_ANY, L"[Enter a label]");
  if (strClass == "wxComboBox")
    return new wxComboBox(pParent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                          wxCB_READONLY);
  if (strClass == "wxListCtrl")
    return new wxListCtrl(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxLC_NO_HEADER);
  if (strClass == "wxDatePickerCtrl")
    return new wxDatePickerCtrl(pParent, wxID_ANY);
  if (strClass == "wxButton")
    return new wxButton(pParent, wxID_ANY, wxEmptyString);
  if (strClass == "wxRichTextCtrl")
    return new wxRichTextCtrl(pParent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxRE_MULTILINE);
  if (strClass == "wxHyperlinkCtrl")
    return new wxHyperlinkCtrl(pParent, wxID_ANY, L"Hyperlink", wxEmptyString);
  if (strClass == "wxNotebook")
    return new wxNotebook(pParent, wxID_ANY);
  if (strClass == "wxPanel")
    return new wxPanel(pParent, wxID_ANY);
  return new wxWindow(pParent, wxID_ANY);
}

void HandLoad(xmlNode* pObject, wxWindow* pWindow, wxSizer* pSizer);

std::string Text(xmlNode* pElement)
{
  xmlChar* pszText = xmlNodeGetContent(pElement);
  std::string strText = pszText != nullptr ? reinterpret_cast<const char*>(pszText) : "";
  xmlFree(pszText);
  return strText;
}

// What the toolkit's own loader would apply of the elements the text holds.
void ApplyWindowElements(xmlNode* pObject, wxWindow* pWindow)
{
  for (xmlNode* pChild = pObject->children; pChild != nullptr; pChild = pChild->next)
  {
    if (IsElement(pChild, "label"))
      pWindow->SetLabel(wxString::FromUTF8(Text(pChild)));
    else if (IsElement(pChild, "tooltip"))
      pWindow->SetToolTip(wxString::FromUTF8(Text(pChild)));
    else if (IsElement(pChild, "bg"))
      pWindow->SetBackgroundColour(wxColour(wxString::FromUTF8(Text(pChild))));
  }
}

void HandLoadChildren(xmlNode* pObject, wxWindow* pWindow, wxSizer* pSizer)
{
  for (xmlNode* pChild = pObject->children; pChild != nullptr; pChild = pChild->next)
  {
    if (IsElement(pChild, "object"))
      HandLoad(pChild, pWindow, pSizer);
  }
}

// The objects as windows and sizer items, nothing else read.
void HandLoad(xmlNode* pObject, wxWindow* pWindow, wxSizer* pSizer)
{
  const std::string strClass = Class(pObject);
  if (strClass == "sizeritem")
    HandLoadChildren(pObject, pWindow, pSizer);
  else if (strClass == "wxBoxSizer" || strClass == "wxFlexGridSizer")
  {
    wxSizer* pNew = strClass == "wxBoxSizer" ? static_cast<wxSizer*>(new wxBoxSizer(wxVERTICAL))
                                             : static_cast<wxSizer*>(new wxFlexGridSizer(2, 0, 0));
    if (pSizer != nullptr)
      pSizer->Add(pNew, 1, wxEXPAND | wxALL, 5);
    else
      pWindow->SetSizer(pNew);
    HandLoadChildren(pObject, pWindow, pNew);
  }
  else
  {
    wxWindow* pNew = MakeWindow(pWindow, strClass);
    ApplyWindowElements(pObject, pNew);
    if (pSizer != nullptr)
      pSizer->Add(pNew, 0, wxALL, 5);
    HandLoadChildren(pObject, pNew, nullptr);
  }
}

void Libxml2AndHandLoad(benchmark::State& state)
{
  const std::string& strText = FormText(static_cast<int>(state.range(0)));
  CDisplayPanel& canvas = *KOLVEX::BENCH::HiddenDesigner().m_pDisplayPanel;
  canvas.LoadFromXrc(CString(), false);
  wxWindow* pRoot = canvas.m_pRootCtrl->GetWindow();
  for (auto _ : state)
  {
    xmlDoc* pDoc = xmlReadMemory(strText.data(), static_cast<int>(strText.size()), nullptr, nullptr, PARSE_OPTIONS);
    xmlNode* pForm = xmlDocGetRootElement(pDoc)->children;
    while (pForm != nullptr && !IsElement(pForm, "object"))
      pForm = pForm->next;
    ApplyWindowElements(pForm, pRoot);
    HandLoadChildren(pForm, pRoot, nullptr);
    xmlFreeDoc(pDoc);
    state.PauseTiming();
    pRoot->SetSizer(nullptr);
    pRoot->DestroyChildren();
    state.ResumeTiming();
  }
}

#define KOLVEX_XRC_BENCH(name) \
  BENCHMARK(name)->Arg(10)->Arg(100)->Repetitions(REPEATS)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond)

KOLVEX_XRC_BENCH(XrcGenerate);
KOLVEX_XRC_BENCH(Libxml2ParseAndDump);
KOLVEX_XRC_BENCH(XrcParseStringToDoc);
KOLVEX_XRC_BENCH(Libxml2ReadMemory);
KOLVEX_XRC_BENCH(XrcLoad);
KOLVEX_XRC_BENCH(Libxml2AndHandLoad);

} // namespace

#define KOLVEX_XRC_MEDIAN(name, panels) #name "/" #panels "/repeats:5_median"
KOLVEX_BENCH_RATIO(KOLVEX_XRC_MEDIAN(XrcGenerate, 100), KOLVEX_XRC_MEDIAN(Libxml2ParseAndDump, 100), 5.0);
KOLVEX_BENCH_RATIO(KOLVEX_XRC_MEDIAN(XrcParseStringToDoc, 100), KOLVEX_XRC_MEDIAN(Libxml2ReadMemory, 100), 1.2);
KOLVEX_BENCH_RATIO(KOLVEX_XRC_MEDIAN(XrcLoad, 100), KOLVEX_XRC_MEDIAN(Libxml2AndHandLoad, 100), 1.5);
KOLVEX_BENCH_RATIO(KOLVEX_XRC_MEDIAN(XrcGenerate, 100), KOLVEX_XRC_MEDIAN(XrcGenerate, 10), 12.0);
KOLVEX_BENCH_RATIO(KOLVEX_XRC_MEDIAN(XrcLoad, 100), KOLVEX_XRC_MEDIAN(XrcLoad, 10), 12.0);
