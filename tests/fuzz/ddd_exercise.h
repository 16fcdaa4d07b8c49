#pragma once
// What the fuzz target and the replay of its findings do with any bytes: load them as a
// tachograph download, describe every block read, as the file inspection does, and copy the
// card's days, as the working-time report does. Whatever the input, this ends without a crash, a
// hang, undefined behaviour or a read outside the data.
#include "tacho/ddd_card.h"
#include "tacho/ddd_reader.h"
#include "tacho/ddd_types.h"

#include <QByteArray>
#include <QStringList>

#include <cstddef>

inline void ExerciseDdd(const char *data, std::size_t size)
{
    TDDDReader reader;
    // not copied: a heap block of exactly the input's size, so that a read past its end is seen
    reader.LoadFromBytes(QByteArray::fromRawData(data, qsizetype(size)));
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
