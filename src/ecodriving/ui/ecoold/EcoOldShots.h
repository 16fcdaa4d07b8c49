#pragma once

namespace velmo {

// The options dialog of the older eco-driving score and its component choice for `./x shots`.
void registerEcoScoreOptionsShots();

} // namespace velmo
