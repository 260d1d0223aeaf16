#pragma once
// What the tests of the repository context share: registrations stored in
// the test's HOME before the client starts, the full client started with
// its start-up choice of the repository (which the harness otherwise leaves
// out) and a driver for the dialogs of that choice, Escape as a dialog
// gets it, and what the client remembered.

#include "DemoReposFixture.h"
#include "ModalDriver.h"
#include "VRMServerInfo.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace KOLVEX {
namespace TEST {

// Stores the registration in the HOME's connection database while no
// client runs; its connection ID.
uint32_t RegisterBeforeStart(VRM::CServerInfo info);

// Options of the HOME, written while no client runs.
void WriteOption(const wchar_t* pszKey, const std::string& strValue);

// Runs the full client with its start-up choice of the repository. fnQueue
// queues the answers and scripts of the start's dialogs on the driver, which
// the body goes on using; the driver ends with the body.
void RunChoosingInFullClient(const std::function<void(CModalDriver&)>& fnQueue,
                             const std::function<void(CModalDriver&)>& fnBody);

// Escape pressed in the dialog: the dialog's own key handling decides.
CModalDriver::TStep EscapeKey();
// Records the dialog's title.
CModalDriver::TStep TitleInto(std::vector<std::string>& aTitles);

// The last repository of the client options: (server ID, repository ID).
std::pair<unsigned int, unsigned int> StoredLastRepository();
// The value of a key in a group of that file, or "<none>".
std::string DialogSetting(const std::string& strGroup, const std::string& strKey);

} // namespace TEST
} // namespace KOLVEX
