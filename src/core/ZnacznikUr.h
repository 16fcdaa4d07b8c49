#pragma once

#include "core/DateTime.h"

#include <QStringList>

// The single-instance stamp "ur.bin" in the program folder: 16 bytes, little-endian: int32 running
// flag (1), 4 bytes of padding, float64 date-time of the last stamp (local time). A running copy
// rewrites it every 30 s and deletes it on every orderly exit. The stamp belongs to the copy that
// wrote it: a refused copy never wrote one, so its ending leaves the running copy's stamp alone.
namespace velmo::ur {

inline constexpr int kRecordSize = 16;
inline constexpr int kBlockSeconds = 90;

QString path();

// Whole seconds between two date-times, without sign; more than two days count as 86400.
std::int64_t stampDistanceSeconds(TDateTime stamp, TDateTime now);

// True when another copy runs in this folder: the stamp holds the flag 1 and lies less than 90 s
// from now. Never in the "DDD" mode; a missing, short or unreadable file never blocks.
bool otherCopyRunning(const QStringList &parameters, TDateTime now);

// Writes the record (flag 1, now) at the start of the file, creating it when missing; the record
// written is remembered as this copy's own.
bool writeStamp(TDateTime now);

// Deletes the file when this copy wrote it and it still holds the record this copy wrote last (a
// copy started after this one was taken for dead may have stamped it since). Anything else, a
// missing file included, leaves the folder as it is. True when the file was deleted.
bool remove();

// Forgets the record this copy wrote (tests play several copies in one process).
void forgetOwnStamp();

// The refusal shown to a second copy.
QString refusalText();

} // namespace velmo::ur
