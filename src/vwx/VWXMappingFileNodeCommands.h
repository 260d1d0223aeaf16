#pragma once
// The commands of the workspace item menu a controlled file answers, shared
// by the files of its class.

namespace KOLVEX {
namespace VWX {
namespace MAPPING_FILE {

enum : unsigned int
{
  ID_SYNC_LATEST = 20100,
  ID_SYNC_DETAILED = 20101,
  ID_SHOW_HISTORY = 20110,
  ID_SHOW_ANNOTATED_HISTORY = 20111,
  ID_SUBMIT = 20115,
  ID_PROPERTIES = 20164,
  ID_RENAME = 20165,
  ID_DELETE = 20166,
  ID_CHECK_OUT = 20169,
  ID_CHECK_IN = 20170,
  ID_UNDO_CHECK_OUT = 20172,
  ID_REVERT = 20174,
  ID_DIFF_SINCE_CHECKIN = 20181,
  ID_DIFF_SINCE_CHECKIN_USING = 20182,
  ID_DIFF_LOCAL = 20183,
  ID_DIFF_SERVER = 20184,
  ID_DIFF_SERVER_USING = 20185,
  ID_DIFF_LOCAL_USING = 20186,
  ID_LOCK = 20189,
  ID_UNLOCK = 20190,
  ID_UNLOCK_OTHERS = 20191,
  ID_MOVE = 20208
};

} // namespace MAPPING_FILE
} // namespace VWX
} // namespace KOLVEX
