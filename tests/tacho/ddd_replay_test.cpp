// Every input the reader's fuzz target ever found (tests/data/ddd/) is loaded again as the file
// inspection and the working-time report use the reader: described block by block, the card's
// days copied. None may crash, hang or read outside its data.
#include "tacho/ddd_card.h"
#include "tacho/ddd_reader.h"
#include "tacho/ddd_types.h"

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
        // a heap block of exactly the file's size, so that a read past its end is seen
        const QByteArray bytes = file.readAll();
        const std::vector<char> exact(bytes.begin(), bytes.end());
        TDDDReader reader;
        reader.LoadFromBytes(QByteArray::fromRawData(exact.data(), qsizetype(exact.size())));
        QStringList lines;
        for (int i = 0; i < reader.Count(); ++i) {
            TDDDBlock *block = reader.Blocks(i);
            block->Dump(lines);
            if (auto *activity = dynamic_cast<TCardDriverActivityBlock *>(block)) {
                for (int d = 0; d < activity->DayCount(); ++d) {
                    TCardActivityDailyRecord copy;
                    activity->Day(d).AssignTo(copy);
                    for (int a = 0; a < copy.ActivityCount(); ++a)
                        lines << ddd::MinutesToText(copy.Activity(a).Duration);
                }
            }
        }
    }
}
