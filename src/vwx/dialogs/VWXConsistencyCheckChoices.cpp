/*
 * Converts between the stored word of check flags and one bool for each choice. Initial unpacks
 * the word, AnalyseOptions packs the ticked kinds again, and FlagWord adds the force choice to
 * that result. The force bit is stored inverted, so both directions have to negate it.
 */
#include "VWXConsistencyCheckChoices.h"

#include "VRWConsistencyCheck.h"

#include <utility>

namespace KOLVEX {
namespace VWX {

namespace {

using TCheck = VRW::CConsistencyCheck;

} // namespace

TConsistencyCheckChoices TConsistencyCheckChoices::Initial(bool bNewFilesMode, unsigned int nStored,
                                                           bool bKeepsReadOnly)
{
  TConsistencyCheckChoices choices;
  // The stored word is ignored here; bForce stays true from its default member value.
  if (bNewFilesMode)
  {
    choices.bNew = true;
    return choices;
  }
  choices.bNew = (nStored & TCheck::CHECK_NEW) != 0;
  choices.bEdited = (nStored & TCheck::CHECK_EDITED) != 0;
  choices.bMissing = (nStored & TCheck::CHECK_MISSING) != 0;
  choices.bUnchanged = (nStored & TCheck::CHECK_UNCHANGED) != 0;
  choices.bReadonly = (nStored & TCheck::CHECK_READ_ONLY) != 0;
  choices.bWritable = bKeepsReadOnly && (nStored & TCheck::CHECK_WRITABLE) != 0;
  // A stored word of 0 therefore means forced with no kind ticked.
  choices.bForce = (nStored & TCheck::CHECK_UNFORCED) == 0;
  return choices;
}

unsigned int TConsistencyCheckChoices::AnalyseOptions() const
{
  const std::pair<bool, unsigned int> aKinds[] = {{bNew, TCheck::CHECK_NEW},
                                                  {bEdited, TCheck::CHECK_EDITED},
                                                  {bMissing, TCheck::CHECK_MISSING},
                                                  {bUnchanged, TCheck::CHECK_UNCHANGED},
                                                  {bReadonly, TCheck::CHECK_READ_ONLY},
                                                  {bWritable, TCheck::CHECK_WRITABLE}};
  unsigned int nOptions = 0;
  for (const auto& kind : aKinds)
    if (kind.first)
      nOptions |= kind.second;
  return nOptions;
}

unsigned int TConsistencyCheckChoices::FlagWord() const
{
  // With only bNew and bForce set this gives CHECK_NEW alone; clearing bForce adds CHECK_UNFORCED,
  // which Initial reads back as not forced.
  return AnalyseOptions() | (bForce ? 0u : static_cast<unsigned int>(TCheck::CHECK_UNFORCED));
}

} // namespace VWX
} // namespace KOLVEX
