#pragma once
// The commands of the changeset window's toolbar and menu, shared by the
// window, which routes them, and its data, which builds the tools.

namespace KOLVEX {
namespace VWX {
namespace ChangesetDlgCommands {

const int CMD_ADD_ITEMS = 20104;
const int CMD_SAVE = 20105;
const int CMD_CLOSE = 20107;
const int CMD_SUBMIT = 20115;
const int CMD_CHECK_CONSISTENCY = 20134;
const int CMD_SHELVE = 20150;
const int CMD_VIEW_DETAILS = 20266;
const int CMD_VIEW_ITEMS = 20267;
const int CMD_VIEW_CONTENTS = 20268;
const int CMD_VIEW_ISSUES = 20269;

} // namespace ChangesetDlgCommands
} // namespace VWX
} // namespace KOLVEX
