/*
 * Finds the way through the wizard by walking place numbers and asking the stored function about
 * each result page. Next and Prev are the same walk in opposite directions, with the farewell or
 * the welcome page as the fallback. FarewellText asks the same function, so the text and the route
 * follow the same ticks. No answer is kept between calls.
 */
#include "VWXConsistencyWizRoute.h"

#include "VWXConsistencyWizard.h"

#include <utility>

namespace KOLVEX {
namespace VWX {

namespace {

using TWizard = CConsistencyWizard;
// Were a result page added without moving FAREWELL, one number would mean both a result page and
// the farewell page.
static_assert(CConsistencyWizRoute::FAREWELL == TWizard::RESULT_PAGES, "the farewell page follows the result pages");

struct TParagraph
{
  int nPage;
  const wchar_t* pszText;
};

// The farewell's order puts the renamed files before the missing ones.
const TParagraph BEFORE_MISSING[] = {
  {TWizard::PAGE_NEW, L"New files have been found which have not been added to Kolvex. The files will be added.\n\n"},
  {TWizard::PAGE_EDITED,
   L"Files have been found which have been edited but not checked out. The files will be checked out.\n\n"},
  {TWizard::PAGE_RENAMED,
   L"Files have been found which have been renamed or moved. The files will be checked out.\n\n"}};
// Kept apart from the first table because the missing files' paragraph between them depends on the
// chosen action, not on the page alone.
const TParagraph AFTER_MISSING[] = {
  {TWizard::PAGE_UNCHANGED, L"Files are checked out that have not been modified. The files will be reverted.\n\n"},
  {TWizard::PAGE_READONLY, L"Files are checked out that are read-only. The files will be made editable.\n\n"},
  {TWizard::PAGE_WRITEABLE,
   L"Files are checked-in that have not changed but are not read-only. The files will be made read-only.\n\n"}};

} // namespace

CConsistencyWizRoute::CConsistencyWizRoute(THasItems fnHasItems) : m_fnHasItems(std::move(fnHasItems)) {}

// With rows checked on pages 1 and 4 only, Next(1) tries 2, 3 and 4 and returns 4; Next(4) tries 5
// and 6 and returns 7. Next(6) starts at 7, so the loop never runs and the function is not asked
// about a place outside 0 to 6.
int CConsistencyWizRoute::Find(int nFrom, int nStep, int nNone) const
{
  for (int nPlace = nFrom; nPlace > WELCOME && nPlace < FAREWELL; nPlace += nStep)
    if (m_fnHasItems(nPlace))
      return nPlace;
  return nNone;
}

int CConsistencyWizRoute::Next(int nPlace) const
{
  return Find(nPlace + 1, 1, FAREWELL);
}

int CConsistencyWizRoute::Prev(int nPlace) const
{
  return Find(nPlace - 1, -1, WELCOME);
}

VCM::CString CConsistencyWizRoute::FarewellText(TMissingAction nMissing) const
{
  VCM::CString strText;
  for (const TParagraph& paragraph : BEFORE_MISSING)
    if (m_fnHasItems(paragraph.nPage))
      strText += paragraph.pszText;
  if (m_fnHasItems(TWizard::PAGE_MISSING))
  {
    if (nMissing == MISSING_DELETE)
      strText += L"Files are missing that have not been deleted. The files will be deleted.\n\n";
    else if (nMissing == MISSING_GET)
      strText += L"Files are missing that have not been deleted. The files will be synchronised from the stream.\n\n";
  }
  for (const TParagraph& paragraph : AFTER_MISSING)
    if (m_fnHasItems(paragraph.nPage))
      strText += paragraph.pszText;
  if (strText.empty())
    strText = L"No Inconsistencies have been identified.";
  return strText;
}

} // namespace VWX
} // namespace KOLVEX
