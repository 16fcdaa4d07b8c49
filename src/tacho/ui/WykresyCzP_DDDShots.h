#pragma once

namespace velmo {

// The page "Graficzne" of the report from card files: a driver's week of day charts, the hover
// annotation of a drive with its callout.
void registerWykresyCzPDDDShots();

} // namespace velmo
