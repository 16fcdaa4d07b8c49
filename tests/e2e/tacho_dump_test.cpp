// The descriptions of tachograph files that fleetsim's writer made from plain descriptions,
// compared line by line with the lines the description gives in the description forms of the
// blocks and records (activity days, event slots, a vehicle unit's day).
#include "tacho/ddd_card.h"
#include "tacho/ddd_reader.h"
#include "tacho/ddd_vu.h"

#include "fleetsim/TachoFile.h"

#include <gtest/gtest.h>

namespace {

using namespace fleetsim;

QByteArray bytesOf(const std::string &s)
{
    return QByteArray(s.data(), qsizetype(s.size()));
}

QString hm(int minutes)
{
    return QString::asprintf("%.2d:%.2d", minutes / 60, minutes % 60);
}

// Lines as one text, so that a difference shows as text.
std::string text(const QStringList &lines)
{
    return lines.join(u'\n').toStdString();
}

// The lines of one block of the file, from its name line to the next block's.
QStringList dumpOf(const TDDDReader &reader, int tag)
{
    for (int i = 0; i < reader.Count(); ++i)
        if (reader.Blocks(i)->Tag == tag) {
            QStringList lines;
            reader.Blocks(i)->Dump(lines);
            return lines;
        }
    return {};
}

TachoRegistration truck()
{
    TachoRegistration r;
    r.number = "WX 12345";
    return r;
}

TEST(TachoDump, ACardsActivityDaysAndEventsAsTheirDescriptionGivesThem)
{
    TachoDriverCard c;
    c.cardNumber = "PL00000000012300";
    c.surname = "Nowak";
    c.firstNames = "Jan";
    c.eventTypes = 2;
    c.eventsPerType = 2;
    c.activityBufferSize = 120;
    c.events = {{0x05, tachoTime(2026, 3, 2, 7), tachoTime(2026, 3, 2, 7, 1), truck()},
                {},
                {0x41, tachoTime(2026, 3, 3, 9), tachoTime(2026, 3, 3, 9, 5, 30), truck()}};
    // two days and the current one; the second day's last change leaves the card out with the
    // next activity not entered
    const std::vector<std::vector<TachoActivityChange>> changes
            = {{{.minute = 0, .activity = 0},
                {.minute = 480, .activity = 3},
                {.minute = 570, .activity = 2}},
               {{.minute = 0, .activity = 0},
                {.minute = 812, .activity = 3, .crew = true},
                {.minute = 1000, .activity = 0, .cardIn = false}},
               {{.minute = 0, .activity = 0}}};
    for (std::size_t d = 0; d < changes.size(); ++d)
        c.days.push_back({tachoTime(2026, 3, 2 + int(d)), std::uint32_t(12 + d),
                          std::uint32_t(250 + d), changes[d]});
    c.oldestDayOffset = 100; // the first day straddles the end of the buffer

    TDDDReader reader;
    ASSERT_TRUE(reader.LoadFromBytes(bytesOf(tachoDriverCardFile(c))));

    QStringList want{QStringLiteral("Driver Activity Data"),
                     QStringLiteral("Newest record: %1, Oldest record: 100")
                             .arg((100 + 18 + 18) % 120), // past the two days of 18 bytes
                     QStringLiteral("Record count: 2")};
    int previous = 0;
    for (int d = 0; d < 2; ++d) {
        const int length = 12 + 2 * int(changes[std::size_t(d)].size());
        want << QStringLiteral("Date: 2026-03-0%1").arg(2 + d)
             << QStringLiteral("Distance: %1km").arg(250 + d)
             // the BCD counter as the number its two bytes read
             << QStringLiteral("Presence Counter: %1").arg(0x12 + d)
             << QStringLiteral("Activity count: %1").arg(changes[std::size_t(d)].size())
             << QStringLiteral("Record length: %1").arg(length)
             << QStringLiteral("Previous Record length: %1").arg(previous)
             << QStringLiteral("Record count: %1").arg(changes[std::size_t(d)].size());
        previous = length;
        const auto &day = changes[std::size_t(d)];
        for (std::size_t i = 0; i < day.size(); ++i) {
            const int start = day[i].minute;
            const int end = i + 1 < day.size() ? day[i + 1].minute : 1440;
            const char *names[] = {"break/rest", "available", "work", "driving"};
            const QString name = !day[i].cardIn && !day[i].crew
                                         ? QStringLiteral("unknown")
                                         : QString::fromLatin1(names[day[i].activity]);
            const QString status
                    = day[i].cardIn
                              ? QStringLiteral("Card inserted, Driver slot, ")
                                        + (day[i].crew ? QStringLiteral("crew")
                                                       : QStringLiteral("single"))
                              : QStringLiteral(
                                      "Card not inserted or withdrawn, Driver slot, following "
                                      "activity unknown");
            want << name + QStringLiteral(", ") + hm(start) + QStringLiteral(" - ") + hm(end)
                            + QStringLiteral(" (") + hm(end - start) + QStringLiteral("), ")
                            + status;
        }
    }
    EXPECT_EQ(text(dumpOf(reader, 0x0504)), text(want));

    // the events EF: the filled slots only, each with its type, time and registration
    // the number's text starts with its code-page byte
    const QString reg = QStringLiteral("registration number \x02WX 12345      (Poland): ");
    EXPECT_EQ(text(dumpOf(reader, 0x0502)),
              text({QStringLiteral("Events Data"), QStringLiteral("Record count: 2"),
                    QStringLiteral("Event Type: General event Card insertion while driving"),
                    QStringLiteral("Time: 2026-03-02 07:00:00 - 2026-03-02 07:01:00"), reg,
                    QStringLiteral("Event Type: card fault RFU"),
                    QStringLiteral("Time: 2026-03-03 09:00:00 - 2026-03-03 09:05:30"), reg}));
}

TEST(TachoDump, AVehicleUnitsDayAsItsDescriptionGivesIt)
{
    TachoVehicleUnit vu;
    TachoVuDay day;
    day.date = tachoTime(2026, 3, 5);
    day.odometerMidnightKm = 123456;
    day.changes = {{.minute = 0, .activity = 0, .cardIn = false},
                   {.minute = 812, .activity = 3},
                   {.minute = 812, .activity = 1, .slot = 1, .crew = true}};
    day.specificConditions = {{tachoTime(2026, 3, 5, 20), 3}};
    vu.days = {day};
    TDDDReader reader;
    ASSERT_TRUE(reader.LoadFromBytes(bytesOf(tachoVehicleUnitFile(vu))));
    EXPECT_EQ(text(dumpOf(reader, 0x02)),
              text({QStringLiteral("Activities"), QStringLiteral("Time: 2026-03-05"),
                    QStringLiteral("Value At Midnight: 123456km"), QStringLiteral("No data"),
                    QStringLiteral("Record count: 3"),
                    // the unit's changes keep no duration
                    QStringLiteral("break/rest, 00:00 - 00:00 (00:00), Card not inserted or "
                                   "withdrawn, Driver slot, following activity unknown"),
                    QStringLiteral(
                            "driving, 13:32 - 13:32 (00:00), Card inserted, Driver slot, single"),
                    QStringLiteral("available, 13:32 - 13:32 (00:00), Card inserted, Co-driver "
                                   "slot, crew"),
                    QStringLiteral("No data"), QStringLiteral("Record count: 1"),
                    QStringLiteral("Time: 2026-03-05 20:00:00"),
                    QStringLiteral("Condition Type: Ferry/Train crossing")}));
}

} // namespace
