#pragma once
// The commands of the workspace item menu that only a controlled file
// answers, shared by the files of its class. The ones it shares with the
// folders and the factory's dispatch are the workspace commands
// (VWXWorkspaceCommands.h).

namespace KOLVEX {
namespace VWX {
namespace MAPPING_FILE {

enum : unsigned int
{
  ID_SHOW_HISTORY = 20110,
  ID_SHOW_ANNOTATED_HISTORY = 20111,
  ID_DIFF_SINCE_CHECKIN = 20181,
  ID_DIFF_SINCE_CHECKIN_USING = 20182,
  ID_DIFF_LOCAL = 20183,
  ID_DIFF_SERVER = 20184,
  ID_DIFF_SERVER_USING = 20185,
  ID_DIFF_LOCAL_USING = 20186,
  ID_UNLOCK_OTHERS = 20191
};

} // namespace MAPPING_FILE
} // namespace VWX
} // namespace KOLVEX
