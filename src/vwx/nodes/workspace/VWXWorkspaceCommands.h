#pragma once
// The commands of the workspace menus: the ones a workspace folder carries
// out itself and the ones the mapping node factory carries out on the
// selected workspace items, which share their numbers.

namespace KOLVEX {
namespace VWX {
namespace WORKSPACE {

enum : unsigned int
{
  ID_SYNC_LATEST = 20100,
  ID_SYNC_DETAILED = 20101,
  ID_UPDATE = 20102,
  ID_ADD = 20104,
  ID_SUBMIT = 20115,
  ID_CONSISTENCY = 20134,
  ID_FIX = 20136,
  ID_OUTSTANDING = 20141,
  ID_CUSTOM_ACTIONS = 20154,
  ID_SWITCH = 20161,
  ID_SAVE_STATISTICS = 20162,
  ID_CLEAR_STATISTICS = 20163,
  ID_PROPERTIES = 20164,
  ID_RENAME = 20165,
  ID_DELETE = 20166,
  ID_CHECK_OUT = 20169,
  ID_CHECK_IN = 20170,
  ID_UNDO = 20172,
  ID_REVERT = 20174,
  ID_LOCK = 20189,
  ID_UNLOCK = 20190,
  ID_REINSTATE = 20192,
  ID_MERGE = 20193,
  ID_EXCLUDE = 20195,
  ID_MERGE_ISSUES = 20199,
  ID_UNSHELVE = 20200,
  ID_MOVE = 20208,
  ID_WORK_ON_TASK = 20211,
  ID_REFRESH_STATUS = 20270
};

} // namespace WORKSPACE
} // namespace VWX
} // namespace KOLVEX
