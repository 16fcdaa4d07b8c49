// The two zone alarm windows around their logic: the current view's timer drawing a new alarm
// white on red with its sound until a click, the failure line, the restriction and showing a
// vehicle; the history window's note dialog, vehicle box, map and a failed run.
#include "core/Cp1250.h"
#include "platform/ScriptedUiServices.h"
#include "reporting/common/CacheUwag.h"
#include "reporting/output/FunkcjaKomorki.h"
#include "reporting/ui/zonealarms/Strefy_RaportAkt.h"
#include "reporting/ui/zonealarms/Strefy_RaportHist.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QLabel>
#include <QLineEdit>

namespace {

// One AALS block with everything fixed but the serial and IS. Colours keep red in the low byte: K1
// 16711680 is 0xFF0000, which reads as QColor(0, 0, 255), the background the first test expects in
// the description cell.
QByteArray alarm(int sn, int is)
{
    return "\r\n<AALS>\r\n\t<SN>" + QByteArray::number(sn) + "</SN>\r\n\t<IS>"
           + QByteArray::number(is)
           + "</IS>\r\n\t<IO>7</IO>\r\n\t<CZ>260310101500</CZ>"
             "\r\n\t<OP1>Wjazd</OP1>\r\n\t<K1>16711680</K1>\r\n\t<K2>65280</K2>\r\n\t<B1>2</B1>"
             "\r\n</AALS>";
}

// The services capture `this`, so the fixture has to stay where it was constructed; a copy would
// leave them pointing at the old object.
struct Okno
{
    TOStrefy_RaportAkt w;
    QList<std::pair<int, QByteArray>> odpowiedzi;
    QList<QByteArray> zapytania;
    int dzwieki = 0;
    std::vector<std::int32_t> pokazane;

    Okno()
    {
        auto &u = w.Logika().Uslugi;
        u.Zapytanie = [this](const QByteArray &sn, QByteArray &t) {
            zapytania.append(sn);
            // With the queue used up a request answers 212 and leaves the text alone, so an
            // unplanned refresh counts as a failure instead of repeating old alarms.
            if (odpowiedzi.isEmpty())
                return 212;
            const auto o = odpowiedzi.takeFirst();
            t = o.second;
            return o.first;
        };
        // Serial and id differ by 1000 in both directions: alarm(1001, 5) belongs to vehicle 1.
        u.IdZSN = [](std::int32_t sn) {
            return sn - 1000;
        };
        u.SNPojazdu = [](std::int32_t id) {
            return id + 1000;
        };
        u.NazwaPojazdu = [](std::int32_t id) {
            return QStringLiteral("Auto %1").arg(id);
        };
        u.NazwaObiektu = [](std::int32_t, std::int32_t) {
            return QStringLiteral("Plac");
        };
        u.Pojazdy = [] {
            return std::vector<Strefy_RaportAkt::TStrefyRaportAkt::TPojazd>{};
        };
        u.Pozycje = {};
        w.Dzwiek = [this] {
            ++dzwieki;
        };
        w.PokazPojazd = [this](std::int32_t id) {
            pokazane.push_back(id);
        };
    }
    // Calls the timer's handler directly, so no real time passes and the number of ticks decides
    // what happens.
    void tykaj(int n)
    {
        for (int i = 0; i < n; ++i)
            w.Timer1Timer();
    }
    // Rows count from 1 here, as in EkranClick and EkranDblClick, while the model counts from 0:
    // tlo(1, 0) reads model row 0.
    QColor tlo(int wiersz, int kolumna)
    {
        return w.ModelEkranu->data(w.ModelEkranu->index(wiersz - 1, kolumna), Qt::BackgroundRole)
                .value<QColor>();
    }
};

} // namespace

TEST(ZoneAlarmWindows, TheCurrentViewDrawsANewAlarmOnRedAndSoundsUntilAClick)
{
    velmo::test::ScopedScriptedUi ui;
    Okno o;
    // One answer for each refresh below, in order: after showing, after the first "Odśwież" and
    // after the second, which is refused.
    o.odpowiedzi = {{200, alarm(1001, 5)}, {200, alarm(1001, 5)}, {503, {}}};
    o.w.Logika().Pokazano();
    o.tykaj(6);
    ASSERT_EQ(o.zapytania.size(), 1);
    ASSERT_EQ(o.w.ModelEkranu->LiczbaWierszy(), 1);
    EXPECT_EQ(o.tlo(1, 0), QColor(255, 0, 0)) << "a new alarm on red";
    EXPECT_EQ(o.tlo(1, 2), QColor(0, 0, 255)) << "the description in the zone's colours";
    // Counting from 0 at Pokazano, the refresh was tick 5 and these are ticks 6 to 17; the sound
    // comes at 10 and 16.
    o.tykaj(12);
    EXPECT_EQ(o.dzwieki, 2);
    o.w.EkranClick(1);
    EXPECT_EQ(o.tlo(1, 0), QColor(255, 251, 240)) << "the click clears the mark";
    // Ticks 18 to 29 would have sounded at 22 and 28, so the unchanged count shows that the click
    // silenced the alarm.
    o.tykaj(12);
    EXPECT_EQ(o.dzwieki, 2);

    // "Odśwież": the known alarm again, then a refused refresh keeps it and says so
    o.w.Button1Click();
    o.tykaj(4);
    EXPECT_EQ(o.zapytania.size(), 2);
    // isHidden tells the label's own state; isVisible would be false in either case, as the test
    // does not show the window.
    EXPECT_TRUE(o.w.lBlad->isHidden());
    o.w.Button1Click();
    o.tykaj(4);
    EXPECT_EQ(o.zapytania.size(), 3);
    EXPECT_EQ(o.w.ModelEkranu->LiczbaWierszy(), 1);
    EXPECT_FALSE(o.w.lBlad->isHidden());
    EXPECT_TRUE(o.w.lBlad->text().contains(QStringLiteral("503")));

    // showing a vehicle: a data row only
    o.w.EkranDblClick(1);
    o.w.EkranDblClick(2);
    EXPECT_EQ(o.pokazane, std::vector<std::int32_t>({1}));
}

TEST(ZoneAlarmWindows, TheRestrictionAndShowingAVehicleWithoutTrackingWindows)
{
    velmo::test::ScopedScriptedUi ui;
    Okno o;
    std::vector<std::vector<std::int32_t>> pokazaneWybory;
    // The picker captures this by reference, so the reset further down turns the next choice into
    // a cancelled one.
    std::optional<std::vector<std::int32_t>> odpowiedz = std::vector<std::int32_t>{2, 5};
    o.w.WybierzPojazdy = [&](const std::vector<std::int32_t> &obecne) {
        pokazaneWybory.push_back(obecne);
        return odpowiedz;
    };
    o.w.Button3Click();
    EXPECT_EQ(o.w.Logika().Filtr, std::vector<std::int32_t>({2, 5}));
    EXPECT_EQ(o.w.Logika().Licznik(), Strefy_RaportAkt::kPoZadaniu);
    odpowiedz.reset(); // cancelled: the filter stays
    o.w.Button3Click();
    EXPECT_EQ(o.w.Logika().Filtr, std::vector<std::int32_t>({2, 5}));
    ASSERT_EQ(pokazaneWybory.size(), 2u);
    EXPECT_EQ(pokazaneWybory[1], std::vector<std::int32_t>({2, 5})) << "preset with the filter";

    TOStrefy_RaportAkt bez;
    // The copied callbacks still point at `o`, so this second window's requests take their answers
    // from o.odpowiedzi. It gets no PokazPojazd of its own and depends on the static handler.
    bez.Logika().Uslugi = o.w.Logika().Uslugi;
    o.odpowiedzi = {{200, alarm(1003, 9)}};
    bez.Logika().OdswiezAlarmy();
    TOStrefy_RaportAkt::UstawPokazywaniePojazdu({});
    bez.EkranDblClick(1);
    EXPECT_EQ(ui->messages(),
              QStringList(QStringLiteral("Okna śledzenia pojazdów nie są dostępne")));
    std::vector<std::int32_t> przez;
    TOStrefy_RaportAkt::UstawPokazywaniePojazdu([&](std::int32_t id) { przez.push_back(id); });
    bez.EkranDblClick(1);
    EXPECT_EQ(przez, std::vector<std::int32_t>({3}));
    // The handler refers to the local `przez`; left in place, it would dangle for whatever runs
    // after this test.
    TOStrefy_RaportAkt::UstawPokazywaniePojazdu({});
}

TEST(ZoneAlarmWindows, TheHistoryWindowsNoteDialogVehicleBoxMapAndAFailedRun)
{
    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    TOCacheUwag uwagi;
    TOStrefy_RaportHist w;
    auto &r = w.Raport();
    int status = 200;
    // `status` is captured by reference, so setting it to 503 further down makes the same window's
    // next run fail.
    r.Uslugi.Pobierz = [&](const QString &, TDateTime, TDateTime,
                           std::vector<TRekAlarmuStrefy> &wynik, int &s) {
        s = status;
        if (status != 200)
            return false;
        TRekAlarmuStrefy a;
        a.IdPojazdu = 4;
        a.IS = 5;
        a.IO = 7;
        // Noon of the day given to UstawOkres. The note saved below is looked up by this time
        // together with vehicle 4.
        a.Czas = 46091.5;
        a.B1 = 2;
        a.OP1 = velmo::toCp1250(QStringLiteral("Brama główna: wjazd"));
        a.LON = 19.5;
        a.LAT = 51.7;
        wynik = {a};
        return true;
    };
    r.Uslugi.NazwaPojazdu = [](std::int32_t) {
        return QStringLiteral("WE 1");
    };
    r.Uslugi.NazwaObiektu = [](std::int32_t, std::int32_t) {
        return QStringLiteral("Brama");
    };
    r.Uslugi.Uwagi = &uwagi;
    w.UstawOkres(46091, 46091);
    w.Button2Click();
    ASSERT_EQ(w.ModelEkranu->LiczbaWierszy(), 1);

    int dialogi = 0;
    w.EdytujUwage = [&](const TOStrefy_RaportHist::TUwaga &u) {
        ++dialogi;
        EXPECT_TRUE(u.Tekst.isEmpty());
        return std::optional<TOStrefy_RaportHist::TUwaga>(
                {QStringLiteral("sprawdzić"), velmo::kolorRGB(0, 0, 200), velmo::kKolorBialy});
    };
    w.EkranDblClick(1, Strefy_RaportHist::kOpis);
    EXPECT_EQ(dialogi, 0) << "only the notes column opens the dialog";
    w.EkranDblClick(1, Strefy_RaportHist::kUwagi);
    EXPECT_EQ(dialogi, 1);
    EXPECT_EQ(w.ModelEkranu->displayText(0, Strefy_RaportHist::kUwagi),
              QStringLiteral("sprawdzić"));
    EXPECT_EQ(uwagi.PobierzUwage(Strefy_RaportHist::kRodzajUwag, 4, 46091.5, 0).tekst,
              QStringLiteral("sprawdzić"));

    w.WybierzPojazdy = [](const std::vector<std::int32_t> &) {
        return std::optional<std::vector<std::int32_t>>({4, 6});
    };
    w.ePojazdClick();
    EXPECT_EQ(w.ePojazd->text(), QStringLiteral("Ilość wybranych: 2"));
    EXPECT_EQ(r.WybranePojazdy, std::vector<std::int32_t>({4, 6}));

    std::vector<Strefy_RaportHist::TSymbol> naMapie;
    w.PokazMape = [&](const std::vector<Strefy_RaportHist::TSymbol> &s) {
        naMapie = s;
    };
    w.BitBtn1Click();
    ASSERT_EQ(naMapie.size(), 1u);
    EXPECT_TRUE(naMapie[0].Tekst.contains(QStringLiteral("<b>Brama</b>")));

    status = 503;
    w.Button2Click();
    // The count is 1 after the good run as well, so it is the empty vehicle cell that shows the
    // old alarm is gone.
    EXPECT_EQ(w.ModelEkranu->LiczbaWierszy(), 1) << "one empty row";
    EXPECT_TRUE(w.ModelEkranu->displayText(0, Strefy_RaportHist::kPojazd).isEmpty());
    ASSERT_FALSE(ui->messages().isEmpty());
    EXPECT_TRUE(ui->messages().back().contains(QStringLiteral("503")));
}
