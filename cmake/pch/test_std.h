// Precompiled for the emulator's own tests, which know nothing of the client's code.
#include "std.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
