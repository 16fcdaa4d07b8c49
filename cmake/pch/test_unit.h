// Precompiled for the headless test executables.
#include "logic.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
