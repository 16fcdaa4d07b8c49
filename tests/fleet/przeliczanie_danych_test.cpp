// "Przeliczanie danych" without its window: the period, the queue file, the batches with their
// log, the retry countdown, the year list and the two checks, the server scripted.
#include "core/RoboczeDaty.h"
#include "core/TextLines.h"
#include "fleet/PrzeliczanieDanychLogika.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QFile>

using velmo::test::TempProgramFolder;

namespace {

// The scripted callbacks capture the address of this object, so an instance must stay where it was
// built for as long as the logic in it is used.
struct PrzeliczLogikaStanowisko
{
    // Declared before the logic, so it is destroyed after it and the folder still exists while the
    // logic goes away.
    TempProgramFolder dir;
    std::unique_ptr<TPrzeliczanieDanychLogika> l;
    QStringList komunikaty;
    QList<QByteArray> paczki; // the SN lists of the metadata requests, in order
    int bladNaPaczce = 0;     // the request number (from 1) that times out; 0: none
    // Every reading of the clock moves it on by 2000, so two successive readings differ by 2000
    // and a finished request is logged as "OK [2s]" on any machine.
    std::uint32_t zegar = 0;

    PrzeliczLogikaStanowisko() { utworz(); }

    // Replaces only the logic object. The folder, the collected messages and the recorded requests
    // stay, which is what lets a test play a restart of the program over the queue file left
    // behind.
    void utworz()
    {
        l = std::make_unique<TPrzeliczanieDanychLogika>(dir.path());
        l->Komunikat = [this](const QString &t, const QString &) {
            komunikaty.append(t);
        };
        l->Tick = [this] {
            return zegar += 2000;
        };
        // Serial numbers are the vehicle id plus 1000, so vehicle 12 appears in requests, log and
        // queue file as 1012.
        l->SNPojazdu = [](std::int32_t id) {
            return 1000 + id;
        };
        l->NazwaZSN = [](std::int32_t sn) {
            return QStringLiteral("Auto %1").arg(sn);
        };
        // Keeps the serial numbers of every request as one comma-separated text, so a test can
        // compare whole batches and their order.
        l->Serwer.Metadane = [this](const QList<std::int32_t> &sn, TDateTime, TDateTime) {
            QByteArrayList t;
            for (std::int32_t s : sn)
                t.append(QByteArray::number(s));
            paczki.append(t.join(','));
            // The list was appended to just above, so its size is the number of this request
            // counted from 1, and a bladNaPaczce of 0 matches none. An empty answer is what the
            // logic takes as the time-out.
            return paczki.size() == bladNaPaczce ? QByteArray() : QByteArray("WE1");
        };
        // no request leaves the test
        l->Serwer.StyleJazdy = [](const QByteArray &, TDateTime, TDateTime) {
            return 0;
        };
        l->Serwer.Zaufane = [](const QByteArray &, TDateTime, TDateTime, int) {
            return 0;
        };
        // This and the daily sums answer 1 by default, and a code other than 0 counts as failure.
        // A test that wants data from them has to put in its own function.
        l->Serwer.PobierzZaufane = [](TDateTime, TDateTime, QByteArray &) {
            return 1;
        };
        l->Serwer.SumyDzienne = [](const QByteArray &, TDateTime, TDateTime, QByteArray &) {
            return 1;
        };
        // Rok is an index into the year list, which starts at 2012: 2012 + 13 = 2025.
        l->Rok = 13; // 2025
        // Months count from 0, so 0 to 1 means January to February.
        l->MiesOd = 0;
        l->MiesDo = 1;
        // At least one operation has to be on, or Start refuses. Metadata is the one the fixture
        // turns on.
        l->Meta = true;
    }

    // Selects the vehicles with ids 1 to n, that is serial numbers 1001 to 1000 + n.
    void wybierz(int n)
    {
        std::vector<std::int32_t> ids;
        for (int i = 1; i <= n; ++i)
            ids.push_back(i);
        l->UstawWybrane(ids);
    }
};

} // namespace

TEST(PrzeliczanieDanych, PeriodAndValidation)
{
    PrzeliczLogikaStanowisko s;
    EXPECT_EQ(s.l->Pierwszy(), velmo::fromQDate(QDate(2025, 1, 1)));
    // The end is the last day of the month MiesDo, so its length matters: February 2025 has 28
    // days.
    EXPECT_EQ(s.l->Ostatni(), velmo::fromQDate(QDate(2025, 2, 28)));
    s.l->MiesDo = 11;
    EXPECT_EQ(s.l->Ostatni(), velmo::fromQDate(QDate(2025, 12, 31)));

    // From May to March of one year: the reversed months must be refused even though a vehicle is
    // selected.
    s.l->MiesOd = 4;
    s.l->MiesDo = 2;
    s.wybierz(1);
    EXPECT_FALSE(s.l->SprawdzDane());
    s.l->MiesOd = 0;
    s.l->Wybrane.clear();
    EXPECT_FALSE(s.l->SprawdzDane());
    s.wybierz(1);
    // Months and vehicles are valid again here, so the missing operation is the only reason left
    // for Start to refuse.
    s.l->Meta = false;
    EXPECT_FALSE(s.l->Start());
    // Each refusal gives exactly one message, in the order of the three attempts. A second message
    // from one attempt would break the comparison.
    EXPECT_EQ(s.komunikaty,
              (QStringList{"Błędne daty", "Brak pojazdów", "Proszę wybrać operację"}));
    EXPECT_FALSE(s.l->TimerDziala);
}

TEST(PrzeliczanieDanych, YearListReachesTheCurrentYear)
{
    const QStringList lata = TPrzeliczanieDanychLogika::Lata(2026);
    EXPECT_EQ(lata.first(), "2012");
    EXPECT_EQ(lata.last(), "2026");
    // Both ends count: 2026 - 2012 + 1 = 15.
    EXPECT_EQ(lata.size(), 15);

    PrzeliczLogikaStanowisko s;
    // The month before January lies in the previous year, so the year index has to step back
    // together with the month.
    s.l->UstawMiesiacPrzed(velmo::fromQDate(QDate(2026, 1, 15)));
    EXPECT_EQ(s.l->Rok, 13) << "December of the year before";
    EXPECT_EQ(s.l->MiesOd, 11);
    EXPECT_EQ(s.l->MiesDo, 11);
    // November has no 31st. The day of the month must not push the result back into December, so
    // index 10 is expected.
    s.l->UstawMiesiacPrzed(velmo::fromQDate(QDate(2026, 12, 31)));
    EXPECT_EQ(lata[s.l->Rok], "2026");
    EXPECT_EQ(s.l->MiesOd, 10);
}

TEST(PrzeliczanieDanych, TwelveVehiclesInBatchesOfFive)
{
    PrzeliczLogikaStanowisko s;
    s.wybierz(12);
    ASSERT_TRUE(s.l->Start());
    // Start only moves the selection into the queue and saves it. All 12 are still queued, and the
    // first batch leaves with the next Takt.
    EXPECT_EQ(s.l->Kolejka.size(), 12);
    EXPECT_TRUE(s.l->Wybrane.empty());
    EXPECT_TRUE(s.dir.exists("przeliczkolejka.txt"));
    EXPECT_EQ(s.l->Przycisk, "...");

    s.l->Takt();
    // A batch with vehicles left behind it adds six log lines: the serial numbers, the operation,
    // its result, a blank, the number left and a blank. The indexes used below rest on this.
    EXPECT_EQ(s.l->Log.mid(0, 6), (QStringList{"1001,1002,1003,1004,1005...", "Metadane...",
                                               "OK [2s]", "", "Pozostało: 7", ""}));
    EXPECT_EQ(s.l->Przycisk, "Start");
    s.l->Takt();
    // The second batch starts at index 6 and its count is the fifth line, 6 + 4 = 10. The number
    // left is 12 - 5 - 5 = 2.
    EXPECT_EQ(s.l->Log[10], "Pozostało: 2");
    s.l->Takt();
    // The third batch starts at index 12 and holds the last two vehicles. With nothing left, the
    // line for the remaining number is blank, but there are still six lines.
    EXPECT_EQ(s.l->Log.mid(12),
              (QStringList{"1011,1012...", "Metadane...", "OK [2s]", "", "", ""}));
    EXPECT_FALSE(s.dir.exists("przeliczkolejka.txt")) << "an empty queue deletes the file";
    // The last batch does not stop the timer. One more Takt finds the queue empty, logs "Koniec"
    // and stops it.
    EXPECT_TRUE(s.l->TimerDziala);
    s.l->Takt();
    EXPECT_EQ(s.l->Log.last(), "Koniec");
    EXPECT_FALSE(s.l->TimerDziala);
    EXPECT_EQ(s.paczki, (QList<QByteArray>{"1001,1002,1003,1004,1005", "1006,1007,1008,1009,1010",
                                           "1011,1012"}));
}

TEST(PrzeliczanieDanych, BatchSizeAndOperations)
{
    PrzeliczLogikaStanowisko s;
    QStringList wywolania;
    // Both scripted calls write to one list, so the test checks the order across operations as
    // well as their arguments.
    s.l->Serwer.StyleJazdy = [&](const QByteArray &sn, TDateTime, TDateTime) {
        wywolania.append("style " + QString::fromLatin1(sn));
        return 0;
    };
    s.l->Serwer.Zaufane = [&](const QByteArray &sn, TDateTime, TDateTime, int tryb) {
        wywolania.append(QStringLiteral("zaufane %1 %2").arg(QString::fromLatin1(sn)).arg(tryb));
        return 2;
    };
    s.l->Style = s.l->Trusted = true;
    s.l->Ilosc = QStringLiteral("abc"); // not a number: 5
    // Six vehicles with a batch of five leave one in the queue, which makes a batch put back at
    // the head distinguishable from a queue never touched.
    s.wybierz(6);
    ASSERT_TRUE(s.l->Start());
    s.l->Takt();
    EXPECT_EQ(wywolania, (QStringList{"style 1001,1002,1003,1004,1005",
                                      "zaufane 1001,1002,1003,1004,1005 0"}));
    // The first line with the serial numbers is skipped. A result other than 0 is logged with its
    // code, here 2, and ends the batch with the message to try later.
    EXPECT_EQ(s.l->Log.mid(1), (QStringList{"Metadane...", "OK [2s]", "Style jazdy (Tervik)...",
                                            "OK [2s]", "Blokowanie przeliczeń...", "Error:2",
                                            "Wystąpił błąd. Proszę spróbować później"}));
    // One vehicle was left after the batch was taken, and the five of the failed batch come back:
    // 1 + 5 = 6.
    EXPECT_EQ(s.l->Kolejka.size(), 6) << "the failed batch is back at the head";
}

TEST(PrzeliczanieDanych, TimeOutOnTheSecondBatchCountsDownAndRetries)
{
    PrzeliczLogikaStanowisko s;
    s.bladNaPaczce = 2;
    s.wybierz(12);
    ASSERT_TRUE(s.l->Start());
    s.l->Takt();
    s.l->Takt();
    EXPECT_EQ(s.l->Log.last(), "Wystąpił błąd. Proszę spróbować później");
    EXPECT_EQ(s.l->Log[s.l->Log.size() - 2], "Error");
    // The first batch went through, so 1001 to 1005 do not return. The failed one starts the queue
    // again with 1006, and 12 - 5 = 7 remain.
    EXPECT_EQ(s.l->Kolejka.mid(0, 1), QStringList{"1006"});
    EXPECT_EQ(s.l->Kolejka.size(), 7);
    // The countdown is measured in calls of Takt: one below, 298 in the loop and the one that
    // presses Start again make 300.
    EXPECT_EQ(s.l->Odliczanie, 300);
    s.l->Takt();
    EXPECT_EQ(s.l->Przycisk, "Start 299");
    for (int i = 0; i < 298; ++i)
        s.l->Takt();
    EXPECT_EQ(s.l->Przycisk, "Start 1");
    // No request may go out while the countdown runs; the two recorded are those made before it.
    EXPECT_EQ(s.paczki.size(), 2);
    s.l->Takt(); // the countdown ends and Start is pressed again
    EXPECT_EQ(s.l->Przycisk, "...");
    s.l->Takt();
    EXPECT_EQ(s.paczki.last(), "1006,1007,1008,1009,1010") << "the failed batch is sent again";
}

TEST(PrzeliczanieDanych, QueueFromAnEarlierRunRefusesThePickerAndContinues)
{
    PrzeliczLogikaStanowisko s;
    s.wybierz(7);
    // With metadata and locking on and styles off, the saved flags are not all alike, so a swapped
    // pair would show in the file.
    s.l->Trusted = true;
    ASSERT_TRUE(s.l->Start());
    s.l->Takt();
    QStringList plik;
    ASSERT_TRUE(velmo::czytajLinieCp1250(s.dir.file("przeliczkolejka.txt"), plik));
    // The file holds the year index, both month indexes, the flags Meta, Style and Trusted, then
    // one serial number per line. After one batch of seven vehicles only 1006 and 1007 are left.
    EXPECT_EQ(plik, (QStringList{"13", "0", "1", "1", "0", "1", "1006", "1007"}));

    // the program restarts
    s.utworz();
    // The new object starts with the fixture's settings, which equal the saved ones in part. They
    // are changed first so that the values checked below can come only from the file.
    s.l->Meta = s.l->Trusted = false;
    s.l->Rok = 0;
    s.l->WczytajKolejke();
    EXPECT_EQ(s.l->Rok, 13);
    EXPECT_EQ(s.l->MiesDo, 1);
    EXPECT_TRUE(s.l->Meta);
    EXPECT_FALSE(s.l->Style);
    EXPECT_TRUE(s.l->Trusted);
    EXPECT_EQ(s.l->Kolejka, (QStringList{"1006", "1007"}));
    // While the queue holds vehicles, a new selection is refused with a message, so the saved task
    // cannot be mixed with another.
    EXPECT_FALSE(s.l->MoznaWybierac());
    EXPECT_EQ(s.komunikaty.last(),
              "Kolejka nie jest pusta. Proszę najpierw ukończyć poprzednie zadanie.");
    // Nothing is selected now, yet Start goes ahead, because a queue read from the file is enough.
    ASSERT_TRUE(s.l->Start());
    s.l->Takt();
    EXPECT_EQ(s.paczki.last(), "1006,1007");
    s.l->Takt();
    EXPECT_EQ(s.l->Log.last(), "Koniec");

    // unreadable numbers of the file read as 0, flags only for exactly "1"
    s.dir.write("przeliczkolejka.txt", "x\r\n3\r\n4\r\n1 \r\n1\r\n0\r\n55\r\n");
    // The year "x" gives 0, while the flag "1 " with its trailing space stays off although it
    // would read as a number. The next flag is a bare "1" and is on.
    s.l->WczytajKolejke();
    EXPECT_EQ(s.l->Rok, 0);
    EXPECT_EQ(s.l->MiesOd, 3);
    EXPECT_FALSE(s.l->Meta);
    EXPECT_TRUE(s.l->Style);
    EXPECT_EQ(s.l->Kolejka, QStringList{"55"});
}

TEST(PrzeliczanieDanych, LockAndUnlock)
{
    PrzeliczLogikaStanowisko s;
    std::vector<std::pair<QByteArray, int>> wyslane;
    s.l->Serwer.Zaufane = [&](const QByteArray &sn, TDateTime, TDateTime, int tryb) {
        wyslane.emplace_back(sn, tryb);
        // Mode 0 locks and succeeds; mode 1 unlocks and fails, so one test covers both modes and
        // both log endings.
        return tryb == 1 ? 404 : 0;
    };
    s.wybierz(2);
    // Unlike a queued batch, this sends its request during the call itself. No Takt is needed, and
    // all selected vehicles go in one list.
    s.l->Blokuj(0);
    s.l->Blokuj(1);
    EXPECT_EQ(s.l->Log, (QStringList{"Blokowanie...", "OK", "Odblokowywanie...", "Błąd: 404"}));
    // Stops the test before the elements are read, should a request be missing.
    ASSERT_EQ(wyslane.size(), 2u);
    EXPECT_EQ(wyslane[0].first, "1001,1002");
}

TEST(PrzeliczanieDanych, CheckListsAtMostSixteenMonthsByName)
{
    PrzeliczLogikaStanowisko s;
    QByteArray odp;
    // Twenty successive months for serial number 1002, from 2020-01 to 2021-08, four more than the
    // list shows for one entry.
    for (int i = 0; i < 20; ++i)
        odp += "<TE>1002;" + QByteArray::number(2020 + i / 12) + ";"
               + QByteArray::number(i % 12 + 1) + "</TE>\r\n";
    // Of these lines only 1001 in 2024-05 and 1003 in 2024-07 are usable. A serial number of 0, a
    // year that is no number and a line without its month are left out.
    odp += "<TE>1001;2024;5</TE>\r\n<TE>0;2024;5</TE>\r\n<TE>1001;x;5</TE>\r\n<TE>1001;2024</"
           "TE>\r\n"
           "<TE>1003;2024;7</TE>\r\n";
    int kod = 0;
    s.l->Serwer.PobierzZaufane = [&](TDateTime, TDateTime, QByteArray &o) {
        o = odp;
        return kod;
    };
    s.l->NazwaZSN = [](std::int32_t sn) {
        return sn == 1002 ? QStringLiteral("Alfa") : QStringLiteral("Beta");
    };
    // No vehicle is selected, so the answer is not filtered and every usable line counts.
    auto l = s.l->Sprawdz();
    ASSERT_TRUE(l);
    // One heading for "Alfa" with 16 months, then one heading for "Beta" with its 2 months, 20
    // lines in all.
    ASSERT_EQ(l->size(), 1 + 16 + 1 + 2);
    EXPECT_EQ((*l)[0], "1. Alfa");
    EXPECT_EQ((*l)[1], "     2020-01");
    // The sixteenth month is i = 15: 2020 + 15 / 12 = 2021 and 15 % 12 + 1 = 4. The first months
    // are kept and 2021-05 to 2021-08 are cut.
    EXPECT_EQ((*l)[16], "     2021-04");
    EXPECT_EQ((*l)[17], "2. Beta") << "vehicles of one name share an entry";
    EXPECT_EQ((*l)[18], "     2024-05");
    EXPECT_EQ((*l)[19], "     2024-07");

    s.l->UstawWybrane({3}); // SN 1003 only
    l = s.l->Sprawdz();
    ASSERT_TRUE(l);
    EXPECT_EQ(*l, (QStringList{"1. Beta", "     2024-07"}));

    // With a code other than 0 no list is returned, although the scripted answer still carries
    // usable data.
    kod = 2;
    EXPECT_FALSE(s.l->Sprawdz());
    EXPECT_EQ(s.l->Log.last(), "Błąd: 2");
}

TEST(PrzeliczanieDanych, DailySumsSkipALineWhoseSnIsNoNumber)
{
    PrzeliczLogikaStanowisko s;
    const int dzien = int(velmo::fromQDate(QDate(2025, 1, 3)));
    s.l->Serwer.SumyDzienne = [&](const QByteArray &, TDateTime, TDateTime, QByteArray &o) {
        // The good pair comes first, then a pair with an unreadable serial number and day, then a
        // pair written on one line. The bad pair must add nothing and must not stop the reading of
        // the last one.
        o = "<SN>1001</SN>\r\n<DT>" + QByteArray::number(dzien)
            + "</DT>\r\n<SN>x1</SN>\r\n"
              "<DT>abc</DT>\r\n<SN>1002</SN><DT>"
            + QByteArray::number(dzien + 1) + "</DT>\r\n";
        return 0;
    };
    const auto l = s.l->SprawdzSumy();
    ASSERT_TRUE(l);
    EXPECT_EQ(*l, (QStringList{"SN: 1001  Auto 1001", "  -2025-01-03", "SN: 1002  Auto 1002",
                               "  -2025-01-04"}));
    s.l->Serwer.SumyDzienne = [](const QByteArray &, TDateTime, TDateTime, QByteArray &) {
        return 254;
    };
    EXPECT_FALSE(s.l->SprawdzSumy());
}
