// Loads any bytes as a tachograph download and describes every block read, as the file
// inspection does, and copies the card's days as the working-time report does: whatever the
// input, the reader ends without a crash, a hang, undefined behaviour or a read outside its data.
#include "tacho/ddd_card.h"
#include "tacho/ddd_reader.h"
#include "tacho/ddd_types.h"

#include <QByteArray>
#include <QStringList>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    TDDDReader reader;
    reader.LoadFromBytes(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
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
    return 0;
}
