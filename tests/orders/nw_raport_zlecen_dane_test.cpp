// The orders report's reading of order ini files and of the server's result files: the status
// values, the stage and order status, the number, key and counters of a row, a result file keyed
// by its listing line, unreadable files among good ones, and results paired with their own
// listing lines when a day's download failed.
#include "core/Cp1250.h"
#include "events/PomoceEVDane.h"
#include "orders/NW_RaportZlecenDane.h"
#include "planning/PodgladZlecenDokument.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

// Builds order files, result files and packed streams as raw bytes, in Windows-1250 where they
// hold Polish text, and feeds them to one reader with made-up vehicle and driver sources. The
// tests thus go through the real parsing without a server or a database.
class RaportZlecenDane : public ::testing::Test
{
protected:
    static constexpr TDateTime kDzien = 46385; // 2026-12-29, folder "261229"

    // A data-item block in hex as a device writes it: the used length, then from offset 16
    // items 19 (fuel counter, tenths of a litre) and 21 (distance counter, metres) big-endian.
    static QByteArray blok(std::uint64_t paliwo, std::uint64_t metry)
    {
        // The 16 bytes before the first item stay zero apart from the length, which is filled in
        // at the end.
        QByteArray b(16, '\0');
        for (const auto &[id, wartosc] : {std::pair<int, std::uint64_t>{19, paliwo}, {21, metry}}) {
            // The width of an item comes from the same table the production code uses, so the
            // block keeps the layout the reader expects.
            const int rozmiar = PomoceEV::WartoscZTablicyPozycji(id);
            b.append(char(id));
            // The highest byte goes first. With a width of 4, for example, 10255 would be written
            // as 00 00 28 0F.
            for (int i = rozmiar - 1; i >= 0; --i)
                b.append(char((wartosc >> (8 * i)) & 0xFF));
        }
        // The length can be set only once both items are appended. It counts the header as well
        // and has to fit in one byte.
        b[0] = char(b.size());
        return b.toHex().toUpper();
    }
    // "yymmddhhnnss;yymmddhhnnss;lat;lon;speed;block", the numbers with a decimal comma
    static QByteArray wartosc(const char *czas, std::uint64_t paliwo = 0, std::uint64_t metry = 0)
    {
        // Both times are the same and the position and speed are fixed, so a test varies just the
        // time and the two counters. The hex block holds no semicolon and cannot upset the count
        // of six fields.
        return QByteArray(czas) + ';' + czas + ";51,759445;19,457216;37;" + blok(paliwo, metry);
    }

    // One stage as the two file builders below take it; the values are complete status texts,
    // usually made by wartosc().
    struct Etap
    {
        int numer = 0;
        // In an order file a null value leaves the key out altogether, while an empty one would
        // write the key with nothing after it.
        QByteArray start, end, actArrival;
    };
    // An order ini of vehicle 123, driver 5, written by hand.
    static QByteArray zlecenie(const std::vector<Etap> &etapy, const QByteArray &numer = "")
    {
        // Date has a decimal point and Arrival below a decimal comma, so both forms are read in
        // nearly every test. An empty `numer` leaves CommisionNo blank, and the reader then has to
        // make the number itself.
        QByteArray t = "[MAIN]\r\nVehicleId=123\r\nDriverId=5\r\nDate=46385.25\r\nCommisionNo="
                       + numer + "\r\nRouteDistance=250\r\n";
        for (const Etap &e : etapy) {
            t += "[ETAP" + QByteArray::number(e.numer) + "]\r\nName="
                 + velmo::toCp1250(u"Rozładunek") + "\r\nNumber=" + QByteArray::number(e.numer)
                 + "\r\nAddress=" + velmo::toCp1250(u"Łódź, Piotrkowska 1")
                 + "\r\nArrival=46385,5\r\n";
            // isNull() and not isEmpty(), so that a missing key and an empty value remain two
            // different cases.
            if (!e.start.isNull())
                t += "Start=" + e.start + "\r\n";
            if (!e.end.isNull())
                t += "End=" + e.end + "\r\n";
            if (!e.actArrival.isNull())
                t += "ActArrival=" + e.actArrival + "\r\n";
        }
        return t;
    }
    // Unlike an order file, a result carries all three keys for each stage, with null values
    // written as empty. A blank CommId means the order has to be found from the listing line.
    static QByteArray wynik(const std::vector<Etap> &etapy, const QByteArray &commId = "")
    {
        QByteArray t = "[MAIN]\r\nCommId=" + commId + "\r\n";
        for (const Etap &e : etapy)
            t += "[ETAP" + QByteArray::number(e.numer) + "]\r\nStart=" + e.start
                 + "\r\nEnd=" + e.end + "\r\nActArrival=" + e.actArrival + "\r\n";
        return t;
    }
    // Packs named files into one stream in the form the reader takes; the order of the pairs is
    // the order of the files.
    static QByteArray strumien(const std::vector<std::pair<QByteArray, QByteArray>> &pliki)
    {
        return velmo::test::podglad::strumien(pliki);
    }

    // The reader asks these three functions whether a vehicle is in the base and what the vehicle
    // and the driver are called. Vehicles 123 and 124 are known, so any other number stands for a
    // vehicle outside the base.
    TRaportZlecenDane dane{NW_RaportZlecenDane::TZrodla{
            [](std::int32_t id) { return id == 123 || id == 124; },
            [](std::int32_t id) { return QStringLiteral("Pojazd %1").arg(id); },
            [](std::int32_t id) {
                return QStringLiteral("Kierowca %1").arg(id);
            }}};

    // Reads one order file and returns its row. If no row was added, an empty record comes back,
    // so the calling test goes on to report its own failures and does not read past the end of a
    // vector.
    TCommisionRec czytaj(const QByteArray &ini, const QByteArray &nazwa = "123-12.ini")
    {
        std::vector<TCommisionRec> rows;
        QString blad;
        EXPECT_TRUE(dane.CzytajZlecenie(nazwa, ini, rows, nullptr, &blad)) << blad.toStdString();
        return rows.empty() ? TCommisionRec{} : rows.front();
    }
    // Turns a time text into a date with the parser under test, so expected times carry the same
    // rounding as the rows and can be compared as equal doubles. The five semicolons make up the
    // remaining, empty fields.
    static TDateTime czas(const char *yymmddhhnnss)
    {
        TStatusData d;
        EXPECT_TRUE(NW_RaportZlecenDane::CzytajStatusData(
                QString::fromLatin1(yymmddhhnnss) + u";;;;;", d));
        return d.Time1;
    }
};

TEST_F(RaportZlecenDane, StatusValuesReadSixFieldsWithADecimalComma)
{
    TStatusData d;
    // The blanks around the fields have to be trimmed, and the two coordinates use a comma and a
    // point on purpose: both are read as decimal separators.
    ASSERT_TRUE(NW_RaportZlecenDane::CzytajStatusData(
            QStringLiteral(" 261229101500 ; 261229101430 ;51,75; 19.5 ; 37 ;0A1B "), d));
    // 10:15 is 615 minutes, so the fraction of the day is 615/1440, about 0.427.
    EXPECT_NEAR(d.Time1, kDzien + (10 * 60 + 15) / 1440.0, 1e-9);
    EXPECT_NEAR(d.Time2, kDzien + (10 * 3600 + 14 * 60 + 30) / 86400.0, 1e-9);
    EXPECT_FLOAT_EQ(d.Value1, 51.75f);
    EXPECT_FLOAT_EQ(d.Value2, 19.5f);
    EXPECT_EQ(d.Value3, 37);
    EXPECT_EQ(d.DataBlock, QStringLiteral("0A1B"));

    // an empty value is all zero; every other form must have its six fields readable
    const struct
    {
        const char *tekst;
        bool ok;
    } przypadki[] = {
            {"", true},
            {"   ", true},
            {";;;;;", true},
            {"000000000000;000000000000;0;0;0;", true},
            {"261229101500;261229101500;1;2;3", false},       // five fields
            {"261229101500;261229101500;1;2;3;AA;BB", false}, // seven
            {"2612291015;261229101500;1;2;3;AA", false},      // a short time
            {"261329101500;261229101500;1;2;3;AA", false},    // month 13
            {"261229101500;261229101500;1x;2;3;AA", false},   // a number that does not read
            {"261229101500;261229101500;1;2;3,5;AA", false},  // the integer is no integer
    };
    for (const auto &p : przypadki) {
        TStatusData w;
        // A leftover value is planted first. Finding 0 afterwards shows that the record is cleared
        // even when the text is refused, so a caller reusing a record cannot see old data.
        w.Value3 = 99;
        QString blad;
        EXPECT_EQ(NW_RaportZlecenDane::CzytajStatusData(QString::fromLatin1(p.tekst), w, &blad),
                  p.ok)
                << p.tekst;
        EXPECT_EQ(w.Value3, 0) << p.tekst << ": a value that does not read leaves nothing";
        EXPECT_EQ(blad.isEmpty(), p.ok) << p.tekst;
    }
}

TEST_F(RaportZlecenDane, StageAndOrderStatus)
{
    // Just the presence of text counts here, which is why "x" will do. An end makes a stage
    // finished even when its start is missing.
    const struct
    {
        const char *start, *end;
        int status;
    } etapy[] = {{"", "", 1}, {"x", "", 2}, {"", "x", 3}, {"x", "x", 3}};
    for (const auto &e : etapy)
        EXPECT_EQ(NW_RaportZlecenDane::StatusEtapu(QLatin1String(e.start), QLatin1String(e.end)),
                  e.status)
                << e.start << "|" << e.end;
    // The order is finished when all its stages are and there is at least one: 0 of 0 stays new,
    // although the two counts are equal.
    const struct
    {
        int done, count, status;
    } zlecenia[] = {{0, 0, 1}, {0, 3, 1}, {1, 3, 2}, {2, 3, 2}, {3, 3, 3}};
    for (const auto &z : zlecenia)
        EXPECT_EQ(NW_RaportZlecenDane::StatusZlecenia(z.done, z.count), z.status)
                << z.done << "/" << z.count;
    EXPECT_EQ(NW_RaportZlecenDane::NazwaStatusuZlecenia(2), QStringLiteral("Rozpoczęte"));
    EXPECT_EQ(NW_RaportZlecenDane::NazwaStatusuEtapu(3), QStringLiteral("Zakończony"));
}

TEST_F(RaportZlecenDane, AnOrderOfThreeStagesWithOneEndIsStarted)
{
    // The stages are finished, started and untouched, in that order. One finished stage of three
    // is enough to make the whole order started.
    const TCommisionRec c = czytaj(zlecenie(
            {{101, wartosc("261229080000"), wartosc("261229090000"), wartosc("261229083000")},
             {102, wartosc("261229100000"), {}, {}},
             {103, {}, {}, {}}}));
    EXPECT_EQ(c.StageCount, 3);
    EXPECT_EQ(c.DoneCount, 1);
    EXPECT_EQ(NW_RaportZlecenDane::NazwaStatusuZlecenia(c.Status), QStringLiteral("Rozpoczęte"));
    ASSERT_EQ(c.Stages.size(), 3u);
    const int stany[] = {3, 2, 1};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(c.Stages[std::size_t(i)].Status, stany[i]) << i;
    const TCommisonStageRec &e = c.Stages.front();
    EXPECT_EQ(e.Number, 101);
    EXPECT_EQ(e.Name, QStringLiteral("Rozładunek"));
    EXPECT_EQ(e.Address, QStringLiteral("Łódź, Piotrkowska 1"));
    EXPECT_DOUBLE_EQ(e.PlannedArrival, 46385.5) << "Arrival read with a decimal comma";
    // The actual time comes from ActArrival, 08:30, and not from the start at 08:00 or the end at
    // 09:00.
    EXPECT_DOUBLE_EQ(e.ActualTime, czas("261229083000"));
    EXPECT_EQ(e.StartText, QString::fromLatin1(wartosc("261229080000")));
    // The order starts with the first stage's Start and ends with the last stage's End. Stage 3
    // has no End, so the order's end stays 0 although stage 1 has one, and no fuel use is worked
    // out.
    EXPECT_DOUBLE_EQ(c.Start, czas("261229080000"));
    EXPECT_EQ(c.End, 0) << "the last stage has no End";
    EXPECT_EQ(c.FuelUsed, 0.0f);
}

TEST_F(RaportZlecenDane, AnOrderWithOnlyMainIsNewWithoutTimesOrUsage)
{
    const TCommisionRec c = czytaj(zlecenie({}));
    EXPECT_EQ(c.StageCount, 0);
    EXPECT_EQ(c.DoneCount, 0);
    EXPECT_EQ(NW_RaportZlecenDane::NazwaStatusuZlecenia(c.Status), QStringLiteral("Nowe"));
    EXPECT_EQ(c.Start, 0);
    EXPECT_EQ(c.End, 0);
    // The printed form is checked as well as the value, since a negative zero or a NaN would show
    // up in the text.
    EXPECT_EQ(QString::asprintf("%.1fL", double(c.FuelUsed)), QStringLiteral("0.0L"));
    EXPECT_EQ(c.Distance, 0);
}

TEST_F(RaportZlecenDane, NumberKeyNamesAndTheVehicleBase)
{
    // The blanks around the file name are ignored. The number after the hyphen becomes Uid 12, and
    // the blank CommisionNo is made up from it, padded to four digits, and from the day of
    // MAIN.Date. The sort key puts the day first, so rows sort by day and then by number.
    TCommisionRec c = czytaj(zlecenie({}), " 123-12.ini ");
    EXPECT_EQ(c.Uid, 12);
    EXPECT_EQ(c.CommisionNo, QStringLiteral("0012/261229")) << "made from Uid and MAIN.Date";
    EXPECT_EQ(c.SortKey, QStringLiteral("261229/0012"));
    EXPECT_EQ(c.OrderKey, QStringLiteral("123-261229-12"));
    EXPECT_EQ(c.VehicleName, QStringLiteral("Pojazd 123"));
    EXPECT_EQ(c.DriverName, QStringLiteral("Kierowca 5"));
    EXPECT_EQ(c.PlannedDistance, 250);
    // A number in the file wins over the date: the keys take 261228 from it, although MAIN.Date
    // still says 261229.
    c = czytaj(zlecenie({}, "0007/261228"), "123-7.ini");
    EXPECT_EQ(c.CommisionNo, QStringLiteral("0007/261228"));
    EXPECT_EQ(c.OrderKey, QStringLiteral("123-261228-7"));

    std::vector<TCommisionRec> rows;
    bool pominiety = false;
    QByteArray obcy = zlecenie({});
    obcy.replace("VehicleId=123", "VehicleId=999");
    // A vehicle outside the base is not an error: the call returns true, sets the flag and adds no
    // row. A file name without a number, below, makes the call return false with a message.
    EXPECT_TRUE(dane.CzytajZlecenie("999-3.ini", obcy, rows, &pominiety));
    EXPECT_TRUE(pominiety) << "a vehicle outside the base";
    QString blad;
    EXPECT_FALSE(dane.CzytajZlecenie("zlecenie.ini", zlecenie({}), rows, &pominiety, &blad));
    EXPECT_FALSE(blad.isEmpty()) << "a name without a number";
    EXPECT_TRUE(rows.empty());
}

// The keys of odd numbers keep the forms they always had: no "/" sorts by the whole number and
// keys with an empty day; a "%1" in the day part is taken by the key's own placeholders.
TEST_F(RaportZlecenDane, KeysOfNumbersWithoutASlashOrWithAPercentSign)
{
    TCommisionRec c = czytaj(zlecenie({}, "A-17"));
    EXPECT_EQ(c.SortKey, QStringLiteral("A-17"));
    EXPECT_EQ(c.OrderKey, QStringLiteral("123--12"));
    // QString::arg replaces the lowest placeholder present. "%1-%2-%3" becomes "123-%2-%3" with
    // the vehicle, then "123-%1-%3" with the day text, and the number 12 now lands on that %1,
    // leaving %3 in the key.
    c = czytaj(zlecenie({}, "0012/%1"));
    EXPECT_EQ(c.SortKey, QStringLiteral("%1/0012"));
    EXPECT_EQ(c.OrderKey, QStringLiteral("123-12-%3"));
}

TEST_F(RaportZlecenDane, FuelAndDistanceFromTheCountersOfFirstStartAndLastEnd)
{
    // Fuel is the difference in tenths of a litre: 10255 - 10000 = 255, so 25.5. Distance is cut
    // to whole kilometres: 123999 metres give 123 and 999 metres give 0. A counter that went down
    // gives 0 and no negative use.
    const struct
    {
        const char *co;
        std::uint64_t paliwo0, metry0, paliwo1, metry1;
        float litry;
        int km;
    } przypadki[] = {
            {"counters forward", 10000, 500000, 10255, 623999, 25.5f, 123},
            {"end below start (a device replaced)", 10255, 623999, 100, 5000, 0.0f, 0},
            {"no change", 500, 1000, 500, 1999, 0.0f, 0},
    };
    for (const auto &p : przypadki) {
        // The first stage's End and the second stage's Start carry zero counters, so taking a
        // value from either of them would give a wrong difference.
        const TCommisionRec c = czytaj(zlecenie(
                {{1, wartosc("261229080000", p.paliwo0, p.metry0), wartosc("261229083000"), {}},
                 {2, wartosc("261229083000"), wartosc("261229120000", p.paliwo1, p.metry1), {}}}));
        EXPECT_FLOAT_EQ(c.FuelUsed, p.litry) << p.co;
        EXPECT_EQ(c.Distance, p.km) << p.co;
        // Counters that cannot be used do not affect the status or the times; both stages have an
        // End, so the order is finished.
        EXPECT_EQ(c.Status, 3) << p.co;
        EXPECT_DOUBLE_EQ(c.End, czas("261229120000")) << p.co;
    }
}

TEST_F(RaportZlecenDane, AResultWithoutCommIdIsKeyedByItsListingLine)
{
    // Two orders are read so that the result can be seen to change the right one.
    std::vector<TCommisionRec> rows;
    ASSERT_TRUE(dane.CzytajZlecenie("123-12.ini", zlecenie({{101, {}, {}, {}}, {102, {}, {}, {}}}),
                                    rows));
    ASSERT_TRUE(dane.CzytajZlecenie("123-13.ini", zlecenie({{101, {}, {}, {}}}), rows));
    EXPECT_EQ(NW_RaportZlecenDane::KluczZLiniiListy("ZleceniaRaporty\\261229;123-12.ini"),
              QStringLiteral("123-261229-12"));
    // The line needs a day folder, a hyphen between vehicle and number, and the .ini ending;
    // without one of them the key is empty and no guess is made.
    for (const char *zla : {"ZleceniaRaporty;123-12.ini", "ZleceniaRaporty\\261229;12312.ini",
                            "ZleceniaRaporty\\261229;123-12"})
        EXPECT_TRUE(NW_RaportZlecenDane::KluczZLiniiListy(zla).isEmpty()) << zla;

    // The flag starts as true, so the check below proves that the call sets it to false.
    bool pominiety = true;
    QString blad;
    ASSERT_TRUE(dane.CzytajWynik(
            wynik({{101, wartosc("261229080000", 100, 1000), wartosc("261229090000"),
                    wartosc("261229083000")},
                   {102, wartosc("261229090000"), wartosc("261229110000", 400, 81000),
                    wartosc("261229100000")}}),
            "ZleceniaRaporty\\261229;123-12.ini", rows, &pominiety, &blad))
            << blad.toStdString();
    EXPECT_FALSE(pominiety);
    // The values of both stages now come from the result, and the order is worked out again from
    // them: (400 - 100) / 10 = 30 litres and (81000 - 1000) / 1000 = 80 km.
    const TCommisionRec &c = rows[0];
    EXPECT_EQ(c.Status, 3);
    EXPECT_EQ(c.DoneCount, 2);
    EXPECT_DOUBLE_EQ(c.Start, czas("261229080000"));
    EXPECT_DOUBLE_EQ(c.End, czas("261229110000"));
    EXPECT_DOUBLE_EQ(c.Stages[1].ActualTime, czas("261229100000"));
    EXPECT_FLOAT_EQ(c.FuelUsed, 30.0f);
    EXPECT_EQ(c.Distance, 80);
    EXPECT_EQ(rows[1].Status, 1) << "the other order is untouched";

    // the same result under another day's line finds no order: ignored
    EXPECT_TRUE(dane.CzytajWynik(wynik({{101, wartosc("261230080000"), {}, {}}}),
                                 "ZleceniaRaporty\\261230;123-12.ini", rows, &pominiety));
    // The key would be 123-261230-12, which no row has. The call still succeeds, and the finished
    // order keeps its status.
    EXPECT_TRUE(pominiety);
    EXPECT_EQ(rows[0].Status, 3);
}

TEST_F(RaportZlecenDane, AnUnreadableFileSkipsItselfOnly)
{
    // The data block is missing, which leaves five fields where six are needed.
    const QByteArray piecPol = "261229080000;261229080000;1;2;3";
    // The bad files stand second and last among the good ones, so the counts show whether reading
    // goes on after a failure. One fails on a stage value, the other on its name.
    const QByteArray s = strumien({{"123-1.ini", zlecenie({{1, wartosc("261229080000"), {}, {}}})},
                                   {"123-2.ini", zlecenie({{1, piecPol, {}, {}}})},
                                   {"123-3.ini", zlecenie({{1, {}, {}, {}}})},
                                   {"bez-numeru.ini", zlecenie({})}});
    const TRaportZlecenDane::TWynik w = dane.CzytajZlecenia(s);
    EXPECT_EQ(w.przeczytane, 2);
    EXPECT_EQ(w.bledne, 2);
    ASSERT_EQ(w.bledy.size(), 2);
    // The message starts with the file's name, so a failure in a stream of many files can be
    // traced to its file.
    EXPECT_TRUE(w.bledy[0].startsWith(u"123-2.ini: ")) << w.bledy[0].toStdString();
    ASSERT_EQ(dane.Zlecenia().size(), 2u);
    EXPECT_EQ(dane.Zlecenia()[0].Uid, 1);
    EXPECT_EQ(dane.Zlecenia()[1].Uid, 3) << "read on after the bad file";

    // the same in the results: a five-field value leaves its order as the first reading made it
    const QByteArray wyniki
            = strumien({{"123-1.ini", wynik({{1, wartosc("261229080000"), piecPol, {}}})},
                        {"123-3.ini", wynik({{1, wartosc("261229080000"), {}, {}}})}});
    const TRaportZlecenDane::TWynik w2 = dane.CzytajWyniki(
            wyniki, {"ZleceniaRaporty\\261229;123-1.ini", "ZleceniaRaporty\\261229;123-3.ini"});
    EXPECT_EQ(w2.bledne, 1);
    EXPECT_EQ(w2.przeczytane, 1);
    // The order counts as new while its stage is started, because the order's status follows the
    // number of finished stages, here 0 of 1.
    EXPECT_EQ(dane.Zlecenia()[0].Status, 1);
    EXPECT_EQ(dane.Zlecenia()[0].Stages[0].Status, 2) << "the first reading's Start stays";
    EXPECT_EQ(dane.Zlecenia()[1].Stages[0].Status, 2);

    // a damaged stream reads nothing and says so
    const TRaportZlecenDane::TWynik w3 = dane.CzytajZlecenia(s.left(s.size() - 5));
    EXPECT_EQ(w3.bledne, 1);
    EXPECT_TRUE(dane.Zlecenia().empty());
}

TEST_F(RaportZlecenDane, ResultsOfTheDaysAroundAFailedDayLandOnTheirOwnOrders)
{
    // orders of three days; the result download of the middle day failed after its listing
    const struct
    {
        const char *dzien, *plik;
        int uid;
    } zlecenia[] = {{"261201", "123-1.ini", 1},
                    {"261201", "124-2.ini", 2},
                    {"261202", "123-3.ini", 3},
                    {"261203", "124-4.ini", 4}};
    // All four orders and all four listing lines are built, but just three results. Pairing by
    // position would give the third result, 124-4.ini, the line of 123-3.ini.
    std::vector<std::pair<QByteArray, QByteArray>> pliki;
    QList<QByteArray> lista;
    std::vector<std::pair<QByteArray, QByteArray>> wyniki;
    for (const auto &z : zlecenia) {
        // The day has to come from the number, since the order builder writes the same Date into
        // every file. Order 1 gets 0001/261201.
        const QByteArray numer = QByteArray::number(z.uid).rightJustified(4, '0') + '/' + z.dzien;
        pliki.emplace_back(z.plik, zlecenie({{1, {}, {}, {}}}, numer));
        lista << "ZleceniaRaporty\\" + QByteArray(z.dzien) + ';' + z.plik;
        if (QByteArray(z.dzien) != "261202") {
            // each result ends its stage at its own hour
            const QByteArray koniec = QByteArray(z.dzien) + QByteArray::number(10 + z.uid) + "0000";
            wyniki.emplace_back(z.plik, wynik({{1, wartosc("261201080000"), wartosc(koniec), {}}}));
        }
    }
    // The builder writes vehicle 123 into every order, so the two files named after vehicle 124
    // are changed to agree with their names.
    pliki[1].second.replace("VehicleId=123", "VehicleId=124");
    pliki[3].second.replace("VehicleId=123", "VehicleId=124");
    ASSERT_EQ(dane.CzytajZlecenia(strumien(pliki)).przeczytane, 4);
    const TRaportZlecenDane::TWynik w = dane.CzytajWyniki(strumien(wyniki), lista);
    // No result may be counted as skipped: a wrong pairing would make a key that no order has, or
    // change another order.
    EXPECT_EQ(w.przeczytane, 3);
    EXPECT_EQ(w.pominiete, 0);
    const auto &rows = dane.Zlecenia();
    ASSERT_EQ(rows.size(), 4u);
    for (const auto &z : zlecenia) {
        // Rows are looked up by number, so the test does not depend on the order in which the
        // reader keeps them.
        const auto it = std::find_if(rows.begin(), rows.end(),
                                     [&z](const TCommisionRec &c) { return c.Uid == z.uid; });
        ASSERT_NE(it, rows.end());
        if (QByteArray(z.dzien) == "261202") {
            EXPECT_EQ(it->Status, 1) << "the failed day's order has no result";
            continue;
        }
        EXPECT_EQ(it->Status, 3) << z.plik;
        const QByteArray koniec = QByteArray(z.dzien) + QByteArray::number(10 + z.uid) + "0000";
        EXPECT_DOUBLE_EQ(it->End, czas(koniec.constData())) << z.plik;
    }
}

// The answer has one entry per file, the index of its listing line or -1. Names repeat between
// days, so the place in the listing matters as well as the name.
TEST_F(RaportZlecenDane, PairingByNameInOrder)
{
    const QList<QByteArray> lista = {"A\\1;a.ini", "A\\1;b.ini", "A\\2;a.ini", "A\\3;c.ini"};
    const struct
    {
        const char *co;
        std::vector<QByteArray> pliki;
        std::vector<int> pary;
    } przypadki[] = {
            {"all in order", {"a.ini", "b.ini", "a.ini", "c.ini"}, {0, 1, 2, 3}},
            {"a day without files", {"a.ini", "b.ini", "c.ini"}, {0, 1, 3}},
            {"swapped within a day", {"b.ini", "a.ini", "a.ini"}, {1, 0, 2}},
            {"a file without a line", {"x.ini", "c.ini"}, {-1, 3}},
            {"more files than lines", {"c.ini", "c.ini"}, {3, -1}},
    };
    for (const auto &p : przypadki)
        EXPECT_EQ(TRaportZlecenDane::ParujZListaPlikow(p.pliki, lista), p.pary) << p.co;
}

} // namespace

TEST_F(RaportZlecenDane, ReadingInSlicesEqualsTheWholeReading)
{
    std::vector<std::pair<QByteArray, QByteArray>> pliki;
    // Order i uses 10 * i tenths of a litre, that is i litres, so each row can be told from its
    // neighbours by its fuel.
    for (int i = 1; i <= 7; ++i)
        pliki.emplace_back("123-" + QByteArray::number(i) + ".ini",
                           zlecenie({{1,
                                      wartosc("261229080000", 0, 0),
                                      wartosc("261229090000", 10 * std::uint64_t(i), 2000),
                                      {}}}));
    const QByteArray s = strumien(pliki);
    // Starting splits the stream and makes the total known at once; the rows are then read by the
    // calls that follow.
    dane.Rozpocznij(TRaportZlecenDane::Rodzaj::Zlecenia, s);
    EXPECT_EQ(dane.Wszystkie(), 7);
    int kawalki = 0;
    // Seven files in slices of three are read as 3, 3 and 1. The call that reads the last one
    // returns true, so the loop body runs twice.
    while (!dane.CzytajDalej(3)) {
        ++kawalki;
        EXPECT_TRUE(dane.Zlecenia().empty()) << "the rows are replaced only when all are read";
    }
    EXPECT_EQ(kawalki, 2);
    EXPECT_EQ(dane.Przeczytane(), 7);
    EXPECT_EQ(dane.Wszystkie(), 7);
    EXPECT_TRUE(dane.CzytajDalej(3)) << "done stays done";
    ASSERT_EQ(dane.Zlecenia().size(), 7u);
    // A copy is needed here, because the whole reading on the next line replaces the reader's own
    // rows.
    const std::vector<TCommisionRec> wKawalkach = dane.Zlecenia();
    dane.CzytajZlecenia(s);
    ASSERT_EQ(dane.Zlecenia().size(), wKawalkach.size());
    for (std::size_t i = 0; i < wKawalkach.size(); ++i) {
        EXPECT_EQ(dane.Zlecenia()[i].OrderKey, wKawalkach[i].OrderKey);
        EXPECT_FLOAT_EQ(dane.Zlecenia()[i].FuelUsed, float(i + 1));
    }
}
