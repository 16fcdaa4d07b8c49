#pragma once
// The live side of the emulator: the devices' SMS commands and confirmations and the terminals' messages that travel with the current events.

#include "fleetsim/Backend.h"
#include "fleetsim/Text.h"

namespace fleetsim {

void registerLiveCommands(CommandTable &table);

// The RQP blocks of the terminal messages of the account's vehicles (for the current events).
void appendTerminalMessages(TagWriter &w, const Backend &backend, const Account &account);

} // namespace fleetsim
