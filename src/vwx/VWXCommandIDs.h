#pragma once
// Command identifiers of the range the main frame routes (20000 to 20393)
// that nodes answer by default. The others follow as their commands are
// built.

namespace KOLVEX {
namespace VWX {

enum TCommandIDs : int
{
  CMD_SAVE_LIST_AS = 20144,
  CMD_DELETE = 20166,
  CMD_COPY = 20171,
  CMD_PASTE = 20300,
  CMD_CUT = 20301
};

} // namespace VWX
} // namespace KOLVEX
