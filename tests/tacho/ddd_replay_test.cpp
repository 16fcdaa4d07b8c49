// Every input the reader's fuzz target ever found (tests/data/ddd/) is loaded again as the fuzz
// target loads it, in the main build with its sanitizers: a finding once mended stays mended.
#include "fuzz/ddd_exercise.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <vector>

TEST(DDDReplay, FoundInputsLoadWithoutHarm)
{
    const QDir dir(QStringLiteral(VELMO_TEST_DATA_DIR "/ddd"));
    const QStringList names = dir.entryList(QDir::Files, QDir::Name);
    for (const QString &name : names) {
        if (name.endsWith(QLatin1String(".md")))
            continue;
        SCOPED_TRACE(name.toStdString());
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // a heap block of exactly the file's size, so that a read past its end is seen
        const std::vector<char> exact(bytes.begin(), bytes.end());
        ExerciseDdd(exact.data(), exact.size());
    }
}
