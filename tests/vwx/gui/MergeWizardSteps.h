#pragma once
// The merge wizard as a window test drives it: the full client on the
// demo, with A's workspace of "demo" brought to the head (its root node and
// node factory), and the modal steps that read the wizard's page and
// choose on it as a user would.

#include "DemoReposFixture.h"
#include "ModalDriver.h"
#include "VRWObjectRef.h"
#include "VRWWorkspace.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace KOLVEX {
namespace VWX {
class CMappingFolderNode;
class CMappingNodeFactory;
class CMergeWizard;
} // namespace VWX

namespace TEST {

struct TMergeDemo
{
  TDemoRepos& t;
  VRW::TObjectRef<VRW::CWorkspace> ws;
  std::string strFolder;
  VWX::CMappingFolderNode* pRoot;
  VWX::CMappingNodeFactory* pFactory;
};

// The body runs with A's workspace of demo, the repository's features
// those the run script gives it; the probe answers every message box with
// OK unless the test says otherwise. Errors the client logs fail it.
void RunOnMergeDemo(const std::vector<std::string>& aExtra, const std::function<void(TMergeDemo&)>& fnTest);

VWX::CMergeWizard& WizardOf(wxDialog& dialog);
// The header's title and question of the page shown.
std::string PageTitle(wxDialog& dialog);
std::string PageQuestion(wxDialog& dialog);
bool IsButtonOn(wxDialog& dialog, const char* pszName);

// Steps.
CModalDriver::TStep ExpectPage(const char* pszTitle);
// Picks the stream of that path on the source page.
CModalDriver::TStep PickSource(const wchar_t* pszPath);
// Selects the stream of that name, at the top of the repository, in the
// destination page's tree.
CModalDriver::TStep PickDestination(const char* pszName);
// Switches on the type page's radio button, as a click does.
CModalDriver::TStep ChooseType(const char* pszName);
// Ticks or clears the type page's check box, as a click does.
CModalDriver::TStep SetOption(const char* pszName, bool bValue);
// Ticks the rows of these changeset numbers through the list's Check
// command on them, as selected rows.
CModalDriver::TStep TickChangesets(const std::vector<unsigned int>& aRefs);
// The boxes drawn on screen: ticked for these changeset numbers, empty for
// the rows that are clear.
CModalDriver::TStep ExpectTicksDrawn(const std::vector<unsigned int>& aRefs);
// The probe's answer to the message boxes from here on.
CModalDriver::TStep AnswerBoxesWith(int nAnswer);
CModalDriver::TStep Step(const std::function<void(wxDialog&)>& fnStep);

// The changeset page's rows as "Ref No|Status" and "[x]" for a tick, in
// the order of the list.
std::vector<std::string> ChangesetRows(wxDialog& dialog);
std::vector<std::string> ChangesetHeaders(wxDialog& dialog);
// The descriptions of the changesets the page lists, by number.
std::map<unsigned int, std::string> ChangesetDescriptions(wxDialog& dialog);

} // namespace TEST
} // namespace KOLVEX
