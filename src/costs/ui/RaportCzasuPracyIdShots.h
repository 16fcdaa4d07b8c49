#pragma once

namespace velmo {
// "Raport czasu pracy (identyfikacja)" over a week of five vehicles and their drivers, two of
// whom take turns in one truck and one who drives past midnight: the pivot filled, for
// `./x shots`.
void registerWorkTimeIdReportShots();
} // namespace velmo
