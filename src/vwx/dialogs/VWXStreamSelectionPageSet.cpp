/*
 * Routes the questions of a tabbed picker to its pages. One index serves both the list here and
 * the book, which a subclass supplies through GetActiveIndex and Activate. Questions about the
 * current selection go to the front page alone, while SetSelection offers its target to the pages
 * from index 0 up and brings forward the first that accepts. Calls into a page run inside Guarded,
 * so a core failure there reads as a refusal.
 */
#include "VWXStreamSelectionPageSet.h"

#include "KVXBaseException.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROStreamEnum.h"
#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

namespace {

const uint32_t TYPE_TASK = 3;

// A core failure while a page answers is a refusal, not the caller's
// exception: the picker's owner only ever sees false, 0 or empty.
template <typename T, typename F>
T Guarded(T tFailed, F fnAsk)
{
  // Only EBaseException becomes tFailed; an exception of another type passes through. The first
  // argument also fixes the return type, which is why the ID query passes 0u and not 0. Output
  // arguments written before the throw keep their new values.
  try
  {
    return fnAsk();
  }
  catch (const EBaseException&)
  {
    return tFailed;
  }
}

} // namespace

CStreamSelectionPageSet::CStreamSelectionPageSet(CReposNodeFactory* pFactory, uint32_t nFlags)
  : CStreamSelectionInterface(pFactory, nFlags), m_nMyTasksPage(-1), m_nProjectsPage(-1), m_nStreamsPage(-1)
{
}

// The page's window must sit at this same position in the book, since Activate hands the index
// straight to it. A second page of a kind takes over that kind's index, and ePageOther is recorded
// nowhere, so GetKindIndex answers -1 for it. The pointer is kept but never deleted here.
void CStreamSelectionPageSet::AppendPage(CStreamSelectionInterface* pPage, TPageKind nKind)
{
  m_aPages.push_back(pPage);
  const signed char nIndex = static_cast<signed char>(m_aPages.size() - 1);
  if (nKind == ePageProjects)
    m_nProjectsPage = nIndex;
  else if (nKind == ePageMyTasks)
    m_nMyTasksPage = nIndex;
  else if (nKind == ePageStreams)
    m_nStreamsPage = nIndex;
}

int CStreamSelectionPageSet::GetKindIndex(TPageKind nKind) const
{
  switch (nKind)
  {
  case ePageProjects:
    return m_nProjectsPage;
  case ePageMyTasks:
    return m_nMyTasksPage;
  case ePageStreams:
    return m_nStreamsPage;
  default:
    return -1;
  }
}

// The range check covers an empty book, where the index is -1, and a book that got its window
// before the list got the page: with two pages here and index 2 in front the answer is null, not a
// read past the end.
CStreamSelectionInterface* CStreamSelectionPageSet::Active() const
{
  const int nIndex = GetActiveIndex();
  return nIndex >= 0 && nIndex < GetPickerPageCount() ? m_aPages[static_cast<size_t>(nIndex)] : nullptr;
}

void CStreamSelectionPageSet::ActivateKind(TPageKind nKind)
{
  const int nIndex = GetKindIndex(nKind);
  if (nIndex >= 0)
    Activate(nIndex);
}

bool CStreamSelectionPageSet::Initialise()
{
  bool bAll = true;
  // The page is asked before bAll is tested, so a failure does not keep later pages from being
  // filled: answers of true, false, true still take three calls and return false.
  for (CStreamSelectionInterface* pPage : m_aPages)
    bAll = Guarded(false, [&] { return pPage->Initialise(); }) && bAll;
  return bAll;
}

bool CStreamSelectionPageSet::SetSelection(const VCM::CFilePath& streamPath, const VCM::CFilePath& folder)
{
  // Pages after the first that accepts are not asked and keep the selection they had.
  for (int i = 0; i < GetPickerPageCount(); ++i)
    if (Guarded(false, [&] { return m_aPages[static_cast<size_t>(i)]->SetSelection(streamPath, folder); }))
    {
      Activate(i);
      return true;
    }
  ActivateKind(m_nProjectsPage >= 0 ? ePageProjects : ePageStreams);
  return false;
}

bool CStreamSelectionPageSet::SetSelection(const unsigned int& nStreamID, const VCM::CFilePath& folder)
{
  for (int i = 0; i < GetPickerPageCount(); ++i)
    if (Guarded(false, [&] { return m_aPages[static_cast<size_t>(i)]->SetSelection(nStreamID, folder); }))
    {
      Activate(i);
      return true;
    }
  // The flag alone does not decide: PROJECTS_FIRST without a Projects page still falls back to the
  // Streams page.
  const bool bProjects = (GetFlags() & PROJECTS_FIRST) != 0 && m_nProjectsPage >= 0;
  ActivateKind(bProjects ? ePageProjects : ePageStreams);
  return false;
}

bool CStreamSelectionPageSet::SetSelection(const VRO::TStreamData& item, const VCM::CFilePath& folder)
{
  // Every page shows what it can of the item: the project tree the item,
  // My Tasks the task, the Streams page its linked stream.
  int nFirst = -1;
  // The call stands left of the nFirst test so that pages after an accepting one still get the
  // item. If pages 1 and 2 accept, nFirst stays 1 and page 1 comes forward.
  for (int i = 0; i < GetPickerPageCount(); ++i)
    if (Guarded(false, [&] { return m_aPages[static_cast<size_t>(i)]->SetSelection(item, folder); }) && nFirst < 0)
      nFirst = i;
  if (nFirst >= 0)
  {
    Activate(nFirst);
    return true;
  }
  // Without a Projects page ActivateKind does nothing, and the front page stays where it is.
  if (item.tType == TYPE_TASK && m_nMyTasksPage >= 0)
    ActivateKind(ePageMyTasks);
  else
    ActivateKind(ePageProjects);
  return false;
}

bool CStreamSelectionPageSet::GetSelection(VCM::CFilePath& recommended, VCM::CString& strName,
                                           VCM::CFilePath& folder, bool bReport, VCM::CString& strSolution,
                                           bool bIgnoreSolution)
{
  CStreamSelectionInterface* pPage = Active();
  return pPage != nullptr && Guarded(false, [&] {
           return pPage->GetSelection(recommended, strName, folder, bReport, strSolution, bIgnoreSolution);
         });
}

VCM::CString CStreamSelectionPageSet::GetSelectedDisplayName()
{
  CStreamSelectionInterface* pPage = Active();
  return pPage != nullptr ? Guarded(VCM::CString(), [&] { return pPage->GetSelectedDisplayName(); }) : VCM::CString();
}

unsigned int CStreamSelectionPageSet::GetSelectedStreamID()
{
  CStreamSelectionInterface* pPage = Active();
  return pPage != nullptr ? Guarded(0u, [&] { return pPage->GetSelectedStreamID(); }) : 0u;
}

bool CStreamSelectionPageSet::GetSelectedStream(unsigned int& nStreamID, unsigned int& nItemID,
                                                unsigned int& nFolderID, VCM::CFilePath& folder)
{
  CStreamSelectionInterface* pPage = Active();
  return pPage != nullptr &&
         Guarded(false, [&] { return pPage->GetSelectedStream(nStreamID, nItemID, nFolderID, folder); });
}

bool CStreamSelectionPageSet::GetSelectedStream(unsigned int& nStreamID, unsigned int& nItemID)
{
  unsigned int nFolderID = 0;
  VCM::CFilePath folder;
  return GetSelectedStream(nStreamID, nItemID, nFolderID, folder);
}

bool CStreamSelectionPageSet::IsValidParent(const VRO::TStreamData& item, bool bReport)
{
  CStreamSelectionInterface* pPage = Active();
  return pPage != nullptr && Guarded(false, [&] { return pPage->IsValidParent(item, bReport); });
}

bool CStreamSelectionPageSet::GetSelectedData(VRO::TStreamData& item, bool bReport)
{
  CStreamSelectionInterface* pPage = Active();
  return pPage != nullptr && Guarded(false, [&] { return pPage->GetSelectedData(item, bReport); });
}

bool CStreamSelectionPageSet::RefreshSelectedNode(int nMode)
{
  CStreamSelectionInterface* pPage = Active();
  return pPage != nullptr && Guarded(false, [&] { return pPage->RefreshSelectedNode(nMode); });
}

VCM::CString CStreamSelectionPageSet::GetSelectedStreamPath()
{
  return Guarded(VCM::CString(), [&] {
    // Both start at 0 because a page may leave one unwritten, as CStreamSelectionTree does with
    // the item ID. A zero item ID then sends the lookup to the stream enumeration below.
    unsigned int nStreamID = 0;
    unsigned int nItemID = 0;
    if (!GetSelectedStream(nStreamID, nItemID))
      return VCM::CString();
    VRO::CReposViewProxy* pProxy = GetFactory() != nullptr ? GetFactory()->GetReposView() : nullptr;
    VRW::TObjectInvokeRef<VRO::CReposView> view;
    if (pProxy != nullptr)
      view = pProxy->GetReposViewOnline();
    if (!view.IsOk())
      return VCM::CString();
    if (nItemID != 0)
    {
      VRO::TStreamData item;
      GetSelectedData(item, false);
      return view->GetStreamDataStreamPath(item);
    }
    VRO::CStreamEnum* pStreams = nStreamID != 0 ? view->GetStreamEnum() : nullptr;
    return pStreams != nullptr ? pStreams->GetPathFromID(nStreamID, false) : VCM::CString();
  });
}

} // namespace VWX
} // namespace KOLVEX
