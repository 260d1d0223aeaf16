#include "WindowControls.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/init.h>
#include <wx/utils.h>

#include <gtk/gtk.h>

namespace KOLVEX {
namespace TEST {

namespace {

int g_nCounters = 0;
int g_nAsserts = 0;

void OnAssert(const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg)
{
  ++g_nAsserts;
  if (g_nCounters == 0)
    ADD_FAILURE() << "toolkit assertion at " << file << ":" << line << " in " << func << ": " << cond << " " << msg;
}

class CToolkitEnvironment : public ::testing::Environment
{
public:
  void SetUp() override
  {
    static char szName[] = "test-form-designer-gui";
    static char* aArgv[] = {szName, nullptr};
    int nArgc = 1;
    wxApp::SetInstance(new wxApp());
    ASSERT_TRUE(wxEntryStart(nArgc, aArgv)) << "no display";
    wxTheApp->CallOnInit();
    wxSetAssertHandler(OnAssert);
    // The theme animates a change of style: a control given a larger font
    // grows to it over some 200 ms of frames, so what the canvas measures,
    // and what size the toolkit then allocates, would depend on how far the
    // animation had come. The tests measure the style itself.
    g_object_set(gtk_settings_get_default(), "gtk-enable-animations", FALSE, nullptr);
  }
  void TearDown() override { wxEntryCleanup(); }
};

::testing::Environment* const g_pEnvironment = ::testing::AddGlobalTestEnvironment(new CToolkitEnvironment());

} // namespace

CAssertCounter::CAssertCounter()
{
  ++g_nCounters;
  g_nAsserts = 0;
}

CAssertCounter::~CAssertCounter()
{
  --g_nCounters;
}

int CAssertCounter::GetCount() const
{
  return g_nAsserts;
}

CFormFixture::CFormFixture()
  : m_pFrame(new wxFrame(nullptr, wxID_ANY, L"form", wxDefaultPosition, wxSize(400, 400))),
    m_pPanel(new CTestPanel(&m_tCanvas, m_pFrame))
{
  m_pPanel->SetSize(400, 400);
}

CFormFixture::~CFormFixture()
{
  m_pFrame->Destroy();
  wxTheApp->ProcessIdle();
}

VWE::CBoxSizer* CFormFixture::AddBoxSizer(bool bVertical)
{
  VWE::CBoxSizer* pSizer = new VWE::CBoxSizer(&m_tCanvas, m_pPanel, bVertical);
  static_cast<VWE::CCtrlBase*>(m_pPanel)->AddChild(pSizer, nullptr);
  m_pPanel->SetSizer(pSizer);
  return pSizer;
}

VWE::CFlexGridSizer* CFormFixture::AddGridSizer()
{
  VWE::CFlexGridSizer* pSizer = new VWE::CFlexGridSizer(&m_tCanvas, m_pPanel);
  static_cast<VWE::CCtrlBase*>(m_pPanel)->AddChild(pSizer, nullptr);
  m_pPanel->SetSizer(pSizer);
  return pSizer;
}

CTestButton* CFormFixture::AddButton(VWE::CSizerCtrlBase* pSizer, int nFlag, int nBorder)
{
  CTestButton* pButton = new CTestButton(&m_tCanvas, pSizer, m_pPanel);
  int nPos = 0;
  VWE::CCtrlBase* pLast = pSizer->GetLastChild(nPos);
  pSizer->AddChild(pButton, pLast);
  pSizer->GetSizer()->Add(pButton, 0, nFlag, nBorder);
  return pButton;
}

} // namespace TEST
} // namespace KOLVEX
