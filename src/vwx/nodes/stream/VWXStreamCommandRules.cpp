#include "VWXStreamCommandRules.h"

namespace KOLVEX {
namespace VWX {

namespace {

enum : unsigned int
{
  CMD_SYNCHRONISE = 20101,
  CMD_CREATE_WORKSPACE = 20123,
  CMD_MOVE_RENAME = 20139,
  CMD_CUSTOM_ACTIONS = 20154,
  CMD_PROPERTIES = 20164,
  CMD_DELETE = 20166,
  CMD_LOCK = 20189,
  CMD_UNLOCK = 20190,
  CMD_MERGE_INTO = 20193,
  CMD_COMPARE = 20141,
  CMD_CUSTOM_FIRST = 20001,
  CMD_CUSTOM_LAST = 20099
};

} // namespace

bool CStreamCommandRules::AtLeast(const TState& state, unsigned int nYear, unsigned int nRevision)
{
  return state.nYear > nYear || (state.nYear == nYear && state.nRevision >= nRevision);
}

bool CStreamCommandRules::StreamAtLeast(const TState& state, unsigned int nYear, unsigned int nRevision)
{
  return !state.bFolder && AtLeast(state, nYear, nRevision);
}

// The commands whose windows come with later work (import, create stream
// from, new stream and folder, find in files,
// the shared folders) answer false until then, so the menu drops them.
bool CStreamCommandRules::IsEnabled(unsigned int nCommand, const TState& state)
{
  const bool bLockable = StreamAtLeast(state, 2008, 2) && (state.nFeatures & FEATURE_STREAM_LOCKING) != 0;
  switch (nCommand)
  {
  case CMD_SYNCHRONISE: return StreamAtLeast(state, 2010, 1);
  case CMD_MERGE_INTO:
  case CMD_COMPARE: return StreamAtLeast(state, 2007, 3);
  case CMD_CREATE_WORKSPACE: return !state.bFolder;
  case CMD_MOVE_RENAME:
  case CMD_PROPERTIES:
  case CMD_DELETE: return true;
  case CMD_CUSTOM_ACTIONS: return state.bConnected;
  case CMD_LOCK: return bLockable && state.nLockUserID == 0;
  case CMD_UNLOCK: return bLockable && state.nLockUserID != 0;
  default: return nCommand >= CMD_CUSTOM_FIRST && nCommand <= CMD_CUSTOM_LAST;
  }
}

} // namespace VWX
} // namespace KOLVEX
