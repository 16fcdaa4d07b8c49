#pragma once
// The driving and rest rules on driver-card days: the card's activity changes become activity
// segments, and the rules engine checks them with the card report's settings (the 24-hour day
// window, the week from the first activity, rows without a driver). The report from card files
// calls Analyse once per driver with the days of every file it gathered.
#include "tacho/LimitTypes.h"

#include <vector>

class TCardActivityDailyRecord;

namespace DDD_CzasPracy {

// The days are not owned: they stay in the files they were read from.
using ListaDni = std::vector<const TCardActivityDailyRecord *>;
using TDDDViolationList = std::vector<TDDDViolationRecord>;

// Sorts the days by date and makes the segments: every change from its start to its end (the
// card's minutes, no rounding), and a rest over every gap between a change's end and the next
// start. The first day that holds a change sets the starting point; no change, no segments.
TLimitArray BuildSegments(ListaDni days);
// Neighbouring segments of one kind become one, each duration the seconds between its start and
// its end.
void MergeSegments(TLimitArray &segments);

// The rows of one driver's days, with kary.cfg of the program folder read afresh: violation rows
// (no driver) and then the total row, and the summary rows. Rows are appended.
void Analyse(const ListaDni &days, TDDDViolationList &violations, TSummaryList &summary);

} // namespace DDD_CzasPracy
