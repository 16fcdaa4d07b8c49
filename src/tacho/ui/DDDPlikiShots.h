#pragma once

namespace velmo {

// "Pliki DDD" in both modes, over a fixed list of server files with saved and unsaved rows.
void registerDDDFilesShots();

} // namespace velmo
