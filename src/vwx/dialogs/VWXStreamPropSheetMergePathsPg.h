#pragma once
// The Merge Rules page of a stream folder's property sheet: a
// parent-to-child and a child-to-parent rule, each automatic or pending,
// or the rules of the nearest holding folder that has its own. The page
// writes nothing; the sheet sends the word it shows when it changed.

#include "VWXPropertySheetPageBase.h"

class wxCheckBox;
class wxCommandEvent;

namespace KOLVEX {
namespace VWX {

class CStreamPropSheet;

class CStreamPropSheetMergePathsPg : public CPropertySheetPageBase
{
public:
  // The bits of the merge word.
  enum : unsigned int
  {
    MERGE_INHERIT = 0x1,
    MERGE_PARENT_TO_CHILD = 0x2,
    MERGE_CHILD_TO_PARENT = 0x4,
    MERGE_PTOC_AUTO = 0x8,
    MERGE_PTOC_PENDING = 0x10,
    MERGE_CTOP_AUTO = 0x40,
    MERGE_CTOP_PENDING = 0x80
  };
  // The boxes, in the order of the page's pointers and flags.
  enum TBox
  {
    BOX_INHERIT,
    BOX_PARENT_TO_CHILD,
    BOX_PTOC_AUTO,
    BOX_PTOC_PENDING,
    BOX_CHILD_TO_PARENT,
    BOX_CTOP_AUTO,
    BOX_CTOP_PENDING,
    BOX_COUNT
  };

  explicit CStreamPropSheetMergePathsPg(CStreamPropSheet* pSheet);

  void OnCreateControls() override;
  // The word the boxes show now.
  unsigned int GetMergePathProps() const;
  // The word of boxes ticked so: inheriting is 1 alone, and a rule's
  // automatic and pending ticks count only while the rule is ticked.
  static unsigned int ComposeWord(const bool (&abTicked)[BOX_COUNT]);
  // The six rule flags and boxes from a word; the inherit box stays.
  void SetValues(unsigned int nWord);
  // The word that applies to the stream of that ID through its holding
  // folders; 0 when the server cannot say or the walk finds no end.
  unsigned int GetInheritedProps(unsigned int nStreamID);
  void EnableDisableCtrls();

  wxCheckBox* GetBox(TBox nBox) const { return m_apBoxes[nBox]; }

private:
  void OnCheckBox(wxCommandEvent& event);
  bool Ticked(TBox nBox) const;
  // A rule's automatic box ticked unticks its pending one.
  void TakeRule(TBox nRule, TBox nAuto, TBox nPending);

  CStreamPropSheet* m_pSheet;
  unsigned int m_nStoredWord;
  wxCheckBox* m_apBoxes[BOX_COUNT];
  bool m_abFlags[BOX_COUNT];

  wxDECLARE_EVENT_TABLE();
};

} // namespace VWX
} // namespace KOLVEX
