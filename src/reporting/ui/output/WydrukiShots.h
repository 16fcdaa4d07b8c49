#pragma once

namespace velmo {
// Registers the report outputs for `./x shots`: the first pages of the PDF writers' and the text
// printing's demonstration documents (rendered back from the written files) and the print preview
// of a grid.
void registerReportOutputShots();
} // namespace velmo
