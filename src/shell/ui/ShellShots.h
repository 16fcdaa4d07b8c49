/*
 * Declares the call that registers the shell windows for the shots.
 */
#pragma once

namespace velmo {
void registerShellShots();
}
