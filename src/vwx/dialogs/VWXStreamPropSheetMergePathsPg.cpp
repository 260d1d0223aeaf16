/*
 * Translates a merge word into seven check boxes and back, keeping the boxes consistent as the
 * user clicks. Every box has a flag in m_abFlags bound to it by a validator, so code that changes
 * a box changes its flag too. Each click runs OnCheckBox, which re-reads the boxes or loads the
 * inherited rules, then has EnableDisableCtrls grey what cannot apply. GetMergePathProps composes
 * its result from the boxes, not from the flags.
 */
#include "VWXStreamPropSheetMergePathsPg.h"

#include "KVXBaseException.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROStreamEnum.h"
#include "VWXStreamPropSheet.h"

#include <wx/checkbox.h>
#include <wx/valgen.h>

namespace KOLVEX {
namespace VWX {

namespace {

const wchar_t RESOURCE[] = L"StreamMergePathsPg";

// Indexed by TBox, as is BOX_BITS: a new or moved box needs the same change in the enum and in
// both tables.
const wchar_t* const BOX_NAMES[CStreamPropSheetMergePathsPg::BOX_COUNT] = {
  L"chkInheritFromParent", L"chkParentToChild", L"chkPtoCAuto",   L"chkPtoCPending",
  L"chkChildToParent",     L"chkCtoPAuto",      L"chkCtoPPending"};

// The word's bit of each box.
const unsigned int BOX_BITS[CStreamPropSheetMergePathsPg::BOX_COUNT] = {
  CStreamPropSheetMergePathsPg::MERGE_INHERIT,      CStreamPropSheetMergePathsPg::MERGE_PARENT_TO_CHILD,
  CStreamPropSheetMergePathsPg::MERGE_PTOC_AUTO,    CStreamPropSheetMergePathsPg::MERGE_PTOC_PENDING,
  CStreamPropSheetMergePathsPg::MERGE_CHILD_TO_PARENT, CStreamPropSheetMergePathsPg::MERGE_CTOP_AUTO,
  CStreamPropSheetMergePathsPg::MERGE_CTOP_PENDING};

void EnableBox(wxCheckBox* pBox, bool bEnable)
{
  if (pBox != nullptr)
    pBox->Enable(bEnable);
}

} // namespace

wxBEGIN_EVENT_TABLE(CStreamPropSheetMergePathsPg, CPropertySheetPageBase)
  EVT_CHECKBOX(wxID_ANY, CStreamPropSheetMergePathsPg::OnCheckBox)
wxEND_EVENT_TABLE()

CStreamPropSheetMergePathsPg::CStreamPropSheetMergePathsPg(CStreamPropSheet* pSheet)
  : CPropertySheetPageBase(pSheet, RESOURCE), m_pSheet(pSheet), m_nStoredWord(pSheet->GetStream().nMergeWord)
{
  for (int i = 0; i < BOX_COUNT; ++i)
  {
    m_apBoxes[i] = nullptr;
    m_abFlags[i] = false;
  }
}

// Parent-to-child and its automatic box ticked give 0x2 | 0x8 = 0xA; a pending tick under an
// unticked child-to-parent rule adds nothing, and with the inherit box ticked the result is 0x1
// whatever else is ticked.
unsigned int CStreamPropSheetMergePathsPg::ComposeWord(const bool (&abTicked)[BOX_COUNT])
{
  if (abTicked[BOX_INHERIT])
    return MERGE_INHERIT;
  unsigned int nWord = 0;
  for (const TBox nRule : {BOX_PARENT_TO_CHILD, BOX_CHILD_TO_PARENT})
  {
    if (!abTicked[nRule])
      continue;
    // A rule's two flags follow its box in the table.
    for (int i = nRule; i <= nRule + 2; ++i)
      if (abTicked[i])
        nWord |= BOX_BITS[i];
  }
  return nWord;
}

bool CStreamPropSheetMergePathsPg::Ticked(TBox nBox) const
{
  return m_apBoxes[nBox] != nullptr && m_apBoxes[nBox]->GetValue();
}

unsigned int CStreamPropSheetMergePathsPg::GetMergePathProps() const
{
  bool abTicked[BOX_COUNT];
  for (int i = 0; i < BOX_COUNT; ++i)
    abTicked[i] = Ticked(static_cast<TBox>(i));
  return ComposeWord(abTicked);
}

void CStreamPropSheetMergePathsPg::SetValues(unsigned int nWord)
{
  // Starts after BOX_INHERIT, so an inherit bit in the word is ignored.
  for (int i = BOX_PARENT_TO_CHILD; i < BOX_COUNT; ++i)
  {
    m_abFlags[i] = (nWord & BOX_BITS[i]) != 0;
    if (m_apBoxes[i] != nullptr)
      m_apBoxes[i]->SetValue(m_abFlags[i]);
  }
}

unsigned int CStreamPropSheetMergePathsPg::GetInheritedProps(unsigned int nStreamID)
{
  try
  {
    VRO::CReposViewProxy* pRepos = m_pSheet->GetReposProxy();
    VRW::TObjectInvokeRef<VRO::CReposView> view =
      pRepos != nullptr ? pRepos->GetReposViewOnline() : VRW::TObjectInvokeRef<VRO::CReposView>();
    VRO::CStreamEnum* pStreams = view.IsOk() ? view->GetStreamEnum() : nullptr;
    if (pStreams == nullptr)
      return 0;
    // A walk longer than the records there are went round a cycle.
    const int nMostSteps = pStreams->GetCount();
    VRO::TStream stream;
    for (int nStep = 0; nStep < nMostSteps; ++nStep)
    {
      if (!pStreams->GetByID(nStreamID, stream))
        return 0;
      // The walk ends at the first record without the inherit bit, or at ID 0 even if that one has
      // it. For a folder whose parent 5 inherits from 3, where 3 holds 0xA, the call starts with 5
      // and returns 0xA on the second step.
      if (nStreamID == 0 || (stream.nMergeWord & MERGE_INHERIT) == 0)
        return stream.nMergeWord;
      nStreamID = stream.nParentID;
    }
  }
  catch (const EBaseException&)
  {
  }
  return 0;
}

void CStreamPropSheetMergePathsPg::OnCreateControls()
{
  for (int i = 0; i < BOX_COUNT; ++i)
  {
    m_apBoxes[i] = wxDynamicCast(FindWindow(BOX_NAMES[i]), wxCheckBox);
    if (m_apBoxes[i] != nullptr)
      m_apBoxes[i]->SetValidator(wxGenericValidator(&m_abFlags[i]));
  }
  // A stored word of 0 leaves all boxes unticked, as the constructor set their flags.
  if (m_nStoredWord != 0)
  {
    unsigned int nWord = m_nStoredWord;
    m_abFlags[BOX_INHERIT] = (m_nStoredWord & MERGE_INHERIT) != 0;
    if (m_abFlags[BOX_INHERIT])
      nWord = GetInheritedProps(m_pSheet->GetStream().nParentID);
    SetValues(nWord);
  }
  EnableDisableCtrls();
}

void CStreamPropSheetMergePathsPg::TakeRule(TBox nRule, TBox nAuto, TBox nPending)
{
  m_abFlags[nRule] = Ticked(nRule);
  m_abFlags[nAuto] = Ticked(nAuto);
  // Automatic wins over pending. Flag and box are cleared together, or the validator could bring
  // the old tick back.
  if (m_abFlags[nAuto])
  {
    m_abFlags[nPending] = false;
    if (m_apBoxes[nPending] != nullptr)
      m_apBoxes[nPending]->SetValue(false);
  }
  else
    m_abFlags[nPending] = Ticked(nPending);
}

void CStreamPropSheetMergePathsPg::OnCheckBox(wxCommandEvent& /*event*/)
{
  // One handler serves all seven boxes. Ticking inherit replaces the rule ticks with the inherited
  // ones; unticking it keeps those as the starting point for the folder's own rules.
  m_abFlags[BOX_INHERIT] = Ticked(BOX_INHERIT);
  if (!m_abFlags[BOX_INHERIT])
  {
    TakeRule(BOX_PARENT_TO_CHILD, BOX_PTOC_AUTO, BOX_PTOC_PENDING);
    TakeRule(BOX_CHILD_TO_PARENT, BOX_CTOP_AUTO, BOX_CTOP_PENDING);
  }
  else
    SetValues(GetInheritedProps(m_pSheet->GetStream().nParentID));
  EnableDisableCtrls();
}

void CStreamPropSheetMergePathsPg::EnableDisableCtrls()
{
  if ((m_pSheet->GetReposFlags() & CStreamPropSheet::FEATURE_MERGING) == 0)
  {
    for (wxCheckBox* pBox : m_apBoxes)
      EnableBox(pBox, false);
    return;
  }
  if (m_pSheet->GetStream().nParentID == 0)
  {
    // A top-level folder has nothing to inherit from.
    EnableBox(m_apBoxes[BOX_INHERIT], false);
    if (m_apBoxes[BOX_INHERIT] != nullptr)
      m_apBoxes[BOX_INHERIT]->SetValue(false);
    m_abFlags[BOX_INHERIT] = false;
  }
  else
  {
    EnableBox(m_apBoxes[BOX_INHERIT], true);
    // Inherited rules stay visible but cannot be edited.
    if (m_abFlags[BOX_INHERIT])
    {
      for (int i = BOX_PARENT_TO_CHILD; i < BOX_COUNT; ++i)
        EnableBox(m_apBoxes[i], false);
      return;
    }
  }
  // The offsets rely on TBox placing automatic and pending right after their rule. An unticked
  // rule keeps the ticks below it, greyed, and ComposeWord leaves them out.
  for (const TBox nRule : {BOX_PARENT_TO_CHILD, BOX_CHILD_TO_PARENT})
  {
    EnableBox(m_apBoxes[nRule], true);
    EnableBox(m_apBoxes[nRule + 1], m_abFlags[nRule]);
    EnableBox(m_apBoxes[nRule + 2], m_abFlags[nRule] && !m_abFlags[nRule + 1]);
  }
}

} // namespace VWX
} // namespace KOLVEX
