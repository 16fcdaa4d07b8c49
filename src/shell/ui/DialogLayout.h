#pragma once
// The dialog layout helpers moved to core/ui so that windows of every area can use them.
#include "core/ui/DialogLayout.h"
