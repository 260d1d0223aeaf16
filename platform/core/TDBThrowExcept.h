#pragma once
// The engine's fault-injection switches: which operations throw (database
// reads, adds, deletes and updates, server disconnection, the begin of a
// merge into a workspace) and when, after a
// hit count or at random with a rate of success. They are process-wide and
// may be read from any thread; all start off, with count and rate 0.

namespace KOLVEX {
namespace TDB {

bool ThrowExceptOnDBRead();
bool ThrowExceptOnDBAdd();
bool ThrowExceptOnDBDelete();
bool ThrowExceptOnDBUpdate();
bool ThrowExceptOnServerDisconnected();
bool ThrowExceptOnBeginMerge();
// Off means at random.
bool ThrowExceptOnCount();
int ThrowExceptCount();
int ThrowExceptRndPercent();

void SetThrowExceptOnDBRead(bool bOn);
void SetThrowExceptOnDBAdd(bool bOn);
void SetThrowExceptOnDBDelete(bool bOn);
void SetThrowExceptOnDBUpdate(bool bOn);
void SetThrowExceptOnServerDisconnected(bool bOn);
void SetThrowExceptOnBeginMerge(bool bOn);
void SetThrowExceptOnCount(bool bOn);
void SetThrowExceptCount(int nCount);
void SetThrowExceptRndPercent(int nPercent);

// Whether a database write whose switch is in that state fails now. On
// count, the count falls by one for each write whose switch is on and the
// write that brings it to 0 fails: the n-th such write, once. At random, a
// write fails unless it falls within the rate of success.
bool WriteFailsNow(bool bSwitchOn);

} // namespace TDB
} // namespace KOLVEX
