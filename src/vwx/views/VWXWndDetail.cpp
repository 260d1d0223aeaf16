#include "VWXWndDetail.h"

#include "VWXApplication.h"
#include "VWXFrame.h"
#include "VWXPerspective.h"

namespace KOLVEX {
namespace VWX {

namespace {

typedef VRO::COptionsConfig TOptions;

struct TWndKind
{
  const wchar_t* pszFloatingName;
  TOptions::TFloatingWnd nFloatOption;
};

// By window type, 0 to 25.
const TWndKind WND_KINDS[] = {
  {L"ListView", TOptions::FLOAT_NONE},
  {L"TreeView", TOptions::FLOAT_NONE},
  {L"TreeListView", TOptions::FLOAT_NONE},
  {L"Streams", TOptions::FLOAT_NONE},
  {L"Changeset", TOptions::FLOAT_CHANGESET},
  {L"Editor", TOptions::FLOAT_EDITOR},
  {L"HomePage", TOptions::FLOAT_NONE},
  {L"OfflineView", TOptions::FLOAT_NONE},
  {L"IssueSTM", TOptions::FLOAT_NONE},
  {L"XRCEditor", TOptions::FLOAT_NONE},
  {L"Scripts", TOptions::FLOAT_NONE},
  {L"FormEditor", TOptions::FLOAT_NONE},
  {L"Report", TOptions::FLOAT_REPORT},
  {L"Issue", TOptions::FLOAT_ISSUE},
  {L"AnnotateHistory", TOptions::FLOAT_ANNOTATE},
  {L"ManageComponents", TOptions::FLOAT_COMPONENTS},
  {L"StreamCompare", TOptions::FLOAT_COMPARE},
  {L"FileHistory", TOptions::FLOAT_HISTORY},
  // No class uses 18; it keeps the diff window's option.
  {L"", TOptions::FLOAT_DIFF},
  {L"", TOptions::FLOAT_NONE},
  {L"", TOptions::FLOAT_NONE},
  {L"Diff", TOptions::FLOAT_DIFF},
  {L"", TOptions::FLOAT_NONE},
  {L"", TOptions::FLOAT_NONE},
  {L"", TOptions::FLOAT_NONE},
  {L"", TOptions::FLOAT_NONE},
};

const TWndKind* FindKind(IWndDetail::TWndType nWndType)
{
  const int nKinds = static_cast<int>(sizeof(WND_KINDS) / sizeof(WND_KINDS[0]));
  return nWndType >= 0 && nWndType < nKinds ? &WND_KINDS[nWndType] : nullptr;
}

} // namespace

IWndDetail::IWndDetail(CPerspectivePtr perspective, TWndType nWndType, bool bFlag)
  : m_tPerspective(perspective), m_nWndType(nWndType), m_bPopulated(false), m_bLaidOut(false), m_bWndFlag(bFlag)
{
  if (m_nWndType == WND_TYPE_PERSPECTIVE)
    return;
  if (m_tPerspective)
    m_tPerspective->RegisterNodeWindow(this);
  else if (CFrame* pFrame = CFrame::GetMainFrame())
    pFrame->RegisterNodeWindow(this);
}

// A perspective that went first has told the window so; one that lives on
// is always told, and so is the frame in every state, a closing one too (a
// close may yet be refused, or the frame look at its windows as it goes),
// so no registry keeps a window that is gone. The frame that is being
// destroyed is no longer the application's: its registry goes with it.
IWndDetail::~IWndDetail()
{
  if (CApplication* pApp = CApplication::GetInstance())
    pApp->RemoveDeferredRefresh(this);
  if (m_nWndType == WND_TYPE_PERSPECTIVE)
    return;
  if (m_tPerspective)
    m_tPerspective->UnregisterNodeWindow(this);
  else if (CFrame* pFrame = CFrame::GetMainFrame())
    pFrame->UnregisterNodeWindow(this);
}

void IWndDetail::Refresh(CNodePtr, bool) {}

void IWndDetail::SetNode(CNodePtr node)
{
  m_tNode = node;
  m_bPopulated = false;
  m_bLaidOut = false;
}

void IWndDetail::PopulateIfNecessary(bool bLayout)
{
  if (!m_bPopulated)
  {
    m_bPopulated = true;
    Populate();
  }
  if (bLayout)
    LayoutIfNecessary();
}

void IWndDetail::LayoutIfNecessary()
{
  if (m_bLaidOut)
    return;
  m_bLaidOut = true;
  DoInitialLayout();
}

VCM::CString IWndDetail::GetFloatingDlgName() const
{
  const TWndKind* pKind = FindKind(m_nWndType);
  return VCM::CString(pKind != nullptr ? pKind->pszFloatingName : L"");
}

VRO::COptionsConfig::TFloatingWnd IWndDetail::GetFloatingWndOptionType(TWndType nWndType)
{
  const TWndKind* pKind = FindKind(nWndType);
  return pKind != nullptr ? pKind->nFloatOption : TOptions::FLOAT_NONE;
}

} // namespace VWX
} // namespace KOLVEX
