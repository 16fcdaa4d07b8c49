// The route plan realisation report's cells and outputs: the plan line of a row without a plan,
// the headers of each mode and of the area filter, the checkpoint lines of the ordered mode with
// their lateness, the transits against their allowed distance, the areas page, both CSV files and
// a write that fails, and the periods the hand-offs use.
#include "core/DateTime.h"
#include "core/RoboczeBitmapy.h"
#include "core/RoboczeDaty.h"
#include "planning/PlanyTras_RaportLogika.h"
#include "support/TestSupport.h"

#include <QDate>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using namespace PlanyTras_Realizacja;

// Hand-built rows go into the report logic, and the cells, headers, CSV text and periods it
// returns are compared with fixed expectations. The fixture installs hooks for vehicle names, area
// names and the clock, so a wanted text such as "Auto1" or "Baza7" follows directly from an id.
// The realisation itself is not computed here: a test that needs arrivals, transit figures or day
// numbers writes them into the points before it reads a cell. The rows belong to the logic object,
// and the raw pointers to them are valid only until the row list is cleared or rebuilt.
class PlanyTrasRaport : public ::testing::Test
{
protected:
    PlanyTrasRaport()
    {
        TPlanyTras_RaportLogika::THaki h;
        h.nazwaPojazdu = [](std::int32_t id) {
            return QStringLiteral("Auto%1").arg(id);
        };
        h.nazwaObszaru = [](std::int32_t id) {
            return QStringLiteral("Baza%1").arg(id);
        };
        // Reads the member at the time of the call, so a test that changes it before asking for a
        // cell also moves the clock.
        h.teraz = [this] {
            return now;
        };
        l = std::make_unique<TPlanyTras_RaportLogika>(h);
    }

    // Times are minutes after midnight of the plan's day, so 480 is 08:00 and 1500 is 01:00 on the
    // next day; -1 means that this side has no planned time. The last two arguments are the
    // tolerated minutes for the arrival and for the departure.
    static TRekBXML_Checkpoint cp(std::int32_t area, std::int32_t in, std::int32_t out,
                                  std::int32_t late = 0, std::int32_t delay = 0)
    {
        TRekBXML_Checkpoint c;
        c.I_O = area;
        c.I_P = in;
        c.I_K = out;
        c.I_S = late;
        c.I_Z = delay;
        return c;
    }
    // a row of a timed plan on 2024-10-15 with the given checkpoints, transits between them
    TRekEkran *row(std::vector<TRekBXML_Checkpoint> points, bool transits = true)
    {
        auto w = std::make_unique<TRekEkran>();
        w->IdPojazdu = 1;
        w->SN = 1001;
        w->DzienPlanu = planDay;
        w->IdPlanu = 5;
        w->NazwaPlanu = QStringLiteral("Trasa");
        w->DataPlanu = velmo::fromQDate(QDate(2024, 9, 1));
        w->IloscDni = 1;
        for (const auto &c : points) {
            TRekPunktRealizacji p = InicjujPunkt();
            p.Rodzaj = 1;
            p.Checkpoint = c;
            w->Punkty.push_back(p);
        }
        // With transits, checkpoint n (from 0) sits at point 2n and in grid column 2n + 1, because
        // column 0 holds the vehicle. The tests index points and columns by this rule.
        if (transits)
            WstawPrzejazdy(*w);
        l->Wiersze.push_back(std::move(w));
        // The list holds owning pointers, so this address survives later calls that append more
        // rows.
        return l->Wiersze.back().get();
    }
    TDateTime at(int h, int m, int s = 0) const
    {
        return planDay + (h * 3600 + m * 60 + s) / 86400.0;
    }
    // Row 0 is the header and row r shows the report row r - 1.
    TRekDrukZaawWysw cell(int c, int r) const
    {
        TRekDrukZaawWysw k;
        l->OpisKomorki(c, r, k);
        return k;
    }
    // Uses the program's own duration formatter, so the tests fix the text around a duration and
    // not its format.
    static QString dur(int seconds)
    {
        return QString::fromLatin1(Robocze::CzasTrwaniaTekst(seconds / 86400.0));
    }

    TDateTime now = velmo::fromQDateTime(QDateTime(QDate(2024, 10, 15), QTime(12, 0)));
    TDateTime planDay = velmo::fromQDate(QDate(2024, 10, 15));
    std::unique_ptr<TPlanyTras_RaportLogika> l;
};

TEST_F(PlanyTrasRaport, VehicleWithoutAPlanReadsBrakWithTodaysDate)
{
    l->UstawPojazdy({{1, 1001}});
    TOBXML_PlanyTras none;
    // With no plan day in the row, the date in the text can come only from the moment passed to
    // the next call.
    l->Wiersze[0]->DzienPlanu = 0;
    WczytajPlanWiersza(*l->Wiersze[0], none, now);
    // A row without points still gets one column beside the vehicle, which gives the BRAK text its
    // place.
    EXPECT_EQ(l->LiczbaKolumn(), 2);
    EXPECT_EQ(l->LiczbaWierszy(), 2);
    const auto k = cell(0, 1);
    EXPECT_EQ(k.Teksty[0].Tekst, QStringLiteral("Auto1    0/0"));
    EXPECT_EQ(k.Teksty[1].Tekst, QStringLiteral("BRAK (2024-10-15)"));
    EXPECT_TRUE(k.Teksty[1].Pogrubiony);
    EXPECT_EQ(k.LiczbaTekstow, 2);
    EXPECT_EQ(l->OpisWyboru(), QStringLiteral("Ilość wybranych: 1"));
    EXPECT_EQ(l->ListaSN(), QStringLiteral("1001"));
}

TEST_F(PlanyTrasRaport, PlanLineShowsTheServersStampOnlyAndTheDaysOfLongerPlans)
{
    TRekEkran *w = row({cp(7, 60, 90)});
    // Both ends of the range are counted: three days from the 15th end on the 17th.
    w->IloscDni = 3;
    EXPECT_EQ(cell(0, 1).Teksty[1].Tekst, QStringLiteral("Trasa (2024-09-01)"));
    EXPECT_EQ(cell(0, 1).Teksty[2].Tekst, QStringLiteral("2024-10-15 - 2024-10-17"));
    w->DataPlanu = 0; // never sent to the server
    EXPECT_EQ(cell(0, 1).Teksty[1].Tekst, QStringLiteral("Trasa"));
}

TEST_F(PlanyTrasRaport, HeadersOfEachMode)
{
    row({cp(7, 60, 90), cp(8, 120, 150), cp(9, 200, 220)});
    // Walks the columns up to the reported count, so each comparison checks the number of columns
    // as well as their texts.
    const auto headers = [this] {
        QStringList h;
        for (int c = 0; c < l->LiczbaKolumn(); ++c)
            h << cell(c, 0).Teksty[0].Tekst;
        return h;
    };
    EXPECT_EQ(headers(),
              QStringList({"Pojazd", "Baza: 1", "Przejazd", "Baza: 2", "Przejazd", "Baza: 3"}));
    l->Opcje.BrakKolej = true;
    l->Opcje.Przejazdy = true;
    EXPECT_EQ(headers().at(2), QStringLiteral("Przejazd"));
    // The row still holds its five points, transits included. Without transits in the unordered
    // mode each point column is numbered as an area, hence "Baza: 5" for three checkpoints.
    l->Opcje.Przejazdy = false;
    EXPECT_EQ(headers(),
              QStringList({"Pojazd", "Baza: 1", "Baza: 2", "Baza: 3", "Baza: 4", "Baza: 5"}));
    // Back to the ordered mode, so that the change of header below comes from the filter alone.
    l->Opcje = {};
    l->Filtr = {8};
    EXPECT_EQ(headers().at(2), QStringLiteral("Baza: 2"));
    // Point 1 of this unfiltered row is a transit, so the cell has the plain row background and
    // not the red of a checkpoint without a stay.
    EXPECT_EQ(cell(2, 1).Tlo, TPlanyTras_RaportLogika::kTloNieparzyste);
}

TEST_F(PlanyTrasRaport, OrderedCheckpointLines)
{
    const QColor black(0, 0, 0);
    struct Case
    {
        const char *name;
        TRekBXML_Checkpoint c;
        TDateTime in, out;
        QString line2, line3;
        bool red2 = false, red3 = false;
    };
    // Lateness is judged in whole minutes but printed in full: 08:30:59 against 08:00 counts as
    // 30, which does not exceed the tolerance of 30, while 08:31 does and turns red. Early times
    // get a minus and stay uncoloured even with a tolerance of 0. A departure equal to the arrival
    // sets no departure limit, so 08:40 against 480/480 has no difference behind it. A side
    // planned as -1 leaves its line empty although the point has a time.
    const Case cases[] = {
            {"end point", cp(7, 480, -1), at(8, 0), at(9, 0), "[->08:00]", ""},
            {"start point", cp(7, -1, 510), at(7, 0), at(8, 30), "", "[08:30->]"},
            {"on time, no departure limit", cp(7, 480, 480), at(8, 0), at(8, 40), "[->08:00]",
             "[08:40->]"},
            {"31 minutes late against 30", cp(7, 480, 600, 30, 30), at(8, 31), at(10, 31),
             "[->08:31] +" + dur(31 * 60), "[10:31->] +" + dur(31 * 60), true, true},
            {"30 minutes 59 seconds late", cp(7, 480, 600, 30, 30), at(8, 30, 59), at(10, 30, 59),
             "[->08:30] +" + dur(30 * 60 + 59), "[10:30->] +" + dur(30 * 60 + 59)},
            {"early", cp(7, 480, 600, 0, 0), at(7, 50), at(9, 45), "[->07:50] -" + dur(600),
             "[09:45->] -" + dur(900)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case must be the only row, since the cell is read from grid row 1.
        l->Wiersze.clear();
        TRekEkran *w = row({c.c}, false);
        w->Punkty[0].Przyjazd = c.in;
        w->Punkty[0].Wyjazd = c.out;
        w->Punkty[0].IloscPobytow = 1;
        const auto k = cell(1, 1);
        // The count stays at three even when a line is empty, so the departure keeps its position.
        EXPECT_EQ(k.LiczbaTekstow, 3);
        EXPECT_TRUE(k.Teksty[0].Pogrubiony);
        EXPECT_EQ(k.Teksty[1].Tekst, c.line2);
        EXPECT_EQ(k.Teksty[2].Tekst, c.line3);
        // Comparing two booleans also catches a red that should not be there.
        EXPECT_EQ(k.Teksty[1].Kolor == TPlanyTras_RaportLogika::kCzerwony, c.red2);
        EXPECT_EQ(k.Teksty[2].Kolor == TPlanyTras_RaportLogika::kCzerwony, c.red3);
        EXPECT_EQ(k.Tlo, TPlanyTras_RaportLogika::kTloNieparzyste);
    }
}

TEST_F(PlanyTrasRaport, UnmatchedCheckpointsShowThePlannedWindowOnRed)
{
    struct Case
    {
        TRekBXML_Checkpoint c;
        // A side planned as -1 prints as an arrow, while a departure equal to the arrival prints
        // as nothing.
        QString window;
    } cases[] = {
            {cp(7, 480, 540), "[08:00 - 09:00]"},
            {cp(7, -1, 540), "[-> - 09:00]"},
            {cp(7, 480, -1), "[08:00 - ->]"},
            {cp(7, 480, 480), "[08:00 - ]"},
    };
    for (const Case &c : cases) {
        l->Wiersze.clear();
        row({c.c}, false);
        const auto k = cell(1, 1);
        EXPECT_EQ(k.Tlo, TPlanyTras_RaportLogika::kCzerwony);
        EXPECT_EQ(k.Teksty[0].Tekst, QStringLiteral("Baza7"));
        EXPECT_EQ(k.Teksty[0].Kolor, velmo::kolorRGB(255, 255, 255));
        EXPECT_EQ(k.Teksty[1].Tekst, QStringLiteral("BRAK"));
        EXPECT_EQ(k.Teksty[1].Kolor, TPlanyTras_RaportLogika::kZolty);
        EXPECT_EQ(k.Teksty[2].Tekst, c.window);
    }
}

TEST_F(PlanyTrasRaport, TransitsAgainstTheirAllowedDistance)
{
    struct Case
    {
        // The distance is in metres and the limit in kilometres. Only whole kilometres are
        // compared: 120900 m reads as 120 and is not over 120, while 132400 m reads as 132 and is.
        // A limit of 0 means none, so neither the bracket nor the red appears.
        std::int32_t metres, allowed;
        double driving, other; // minutes
        bool unordered;
        QString line2;
        bool red;
    } cases[] = {
            {132400, 120, 100, 20, false, "132km (>120km)", true},
            {132400, 0, 100, 20, false, "132km", false},
            {120900, 120, 100, 0, false, "120km", false},
            {132400, 120, 0, 0, false, "", false},   // no total time: empty
            {132400, 120, 100, 20, true, "", false}, // not in the unordered mode
    };
    for (const Case &c : cases) {
        l->Wiersze.clear();
        l->Opcje.BrakKolej = c.unordered;
        l->Opcje.Przejazdy = true;
        TRekEkran *w = row({cp(7, 60, 90), cp(8, 300, 330)});
        TRekPunktRealizacji &t = w->Punkty[1];
        // The limit is read from the transit's own checkpoint record, not from the checkpoints on
        // either side.
        t.Checkpoint.I_D = c.allowed;
        t.Dystans = c.metres;
        t.CzasJazdy = c.driving / 1440.0;
        t.CzasPozaJazda = c.other / 1440.0;
        const auto k = cell(2, 1);
        EXPECT_EQ(k.Teksty[1].Tekst, c.line2) << c.metres << " " << c.allowed;
        EXPECT_EQ(k.Teksty[1].Kolor == TPlanyTras_RaportLogika::kCzerwony, c.red);
        // Where no distance is expected the first line is not checked. Otherwise it is the whole
        // time followed by the driving part: 100 + 20 minutes gives 120 in front and 100 in the
        // brackets.
        if (!c.line2.isEmpty()) {
            const QString total = QString::fromLatin1(
                    Robocze::CzasTrwaniaTekst((c.driving + c.other) / 1440.0));
            const QString driving
                    = QString::fromLatin1(Robocze::CzasTrwaniaTekst(c.driving / 1440.0));
            EXPECT_EQ(k.Teksty[0].Tekst, total + "  [" + driving + "]");
        }
    }
}

TEST_F(PlanyTrasRaport, DayBandsDarkenOddDaysInTheOrderedMode)
{
    TRekEkran *w = row({cp(7, 60, 90), cp(8, 1500, 1530)});
    // Set by hand because no computation runs here; minute 1500 lies on the second day, whose
    // number is 1.
    w->Punkty[2].NumerDnia = 1;
    // Neither checkpoint has a stay, so both are red and only the shade tells the days apart.
    EXPECT_EQ(cell(3, 1).Tlo, Robocze::SkalujKolor(velmo::kolorRGB(255, 0, 0), 90));
    EXPECT_EQ(cell(1, 1).Tlo, TPlanyTras_RaportLogika::kCzerwony);
}

TEST_F(PlanyTrasRaport, AreasPageCells)
{
    using R = TRekWierszObszaru;
    // After the names come lateness, delay, the two flags for exceeding the tolerance and the flag
    // for no stay.
    R detail{R::Szczegoly, 1, 7, "Auto1", "Baza7", 31 / 1440.0, 0, true, false, false};
    R missing{R::Szczegoly, 1, 8, "Auto1", "Baza8", 0, 0, false, false, true};
    R areaSum{R::SumaObszaru, 0, 7, "", "Baza7", 31 / 1440.0, 5 / 1440.0, false, false, false};
    R sep{R::SeparatorObszarow};
    R total{R::SumaCalkowita};
    // The header takes grid row 0, so entry n of this list is read as row n + 1.
    l->Obszary = {detail, missing, areaSum, sep, total};
    const auto c = [this](int col, int r) {
        return l->OpisKomorkiObszarow(col, r);
    };
    EXPECT_EQ(c(2, 0).tekst, QStringLiteral("Spóźnienie"));
    EXPECT_EQ(c(3, 0).tekst, QStringLiteral("Opoźnienie"));
    EXPECT_EQ(c(0, 1).tekst, QStringLiteral("Auto1"));
    EXPECT_EQ(c(2, 1).tekst, dur(31 * 60));
    EXPECT_EQ(c(2, 1).tlo, TPlanyTras_RaportLogika::kCzerwony);
    EXPECT_EQ(c(2, 1).kolor, TPlanyTras_RaportLogika::kZolty);
    // A zero delay is left blank instead of being printed as a zero duration.
    EXPECT_EQ(c(3, 1).tekst, QString());
    EXPECT_EQ(c(3, 1).tlo, TPlanyTras_RaportLogika::kTlo);
    // A missing stay fills both time columns, which tells it apart from a stay that was on time.
    EXPECT_EQ(c(2, 2).tekst, QStringLiteral("Brak pobytu"));
    EXPECT_EQ(c(3, 2).tekst, QStringLiteral("Brak pobytu"));
    EXPECT_EQ(c(0, 3).tekst, QStringLiteral("Sumarycznie"));
    EXPECT_EQ(c(3, 3).tekst, dur(5 * 60));
    EXPECT_EQ(c(0, 4).tekst, QString());
    EXPECT_EQ(c(0, 4).tlo, TPlanyTras_RaportLogika::kSeparator);
    EXPECT_EQ(c(0, 5).tekst, QStringLiteral("Sumarycznie"));
    EXPECT_EQ(c(1, 5).tekst, QStringLiteral("(Dla wszystkich)"));
    EXPECT_EQ(c(1, 5).rozmiar, 10);
}

TEST_F(PlanyTrasRaport, CsvFilesHoldTheirLines)
{
    row({cp(7, 60, 90), cp(8, 300, 330)});
    row({cp(9, 60, 90)});
    l->Od = planDay;
    l->Do = planDay + 1;
    // Counts line ends: the piece after the last newline is not a line, hence the minus one.
    const auto lines = [](const QByteArray &t) {
        return t.split('\n').size() - 1;
    };
    const QByteArray detailed = l->TekstCSVSzczegolowy();
    // Two heading lines, then four lines for each row, one of them the blank line that closes its
    // block.
    EXPECT_EQ(lines(detailed), 2 + 2 * 4);
    // The expected title holds its accented letter as the single byte F3, so UTF-8 output would
    // not match.
    EXPECT_TRUE(detailed.startsWith(
            "Raport realizacji plan\xF3w pracy za okres: od 2024-10-15 do 2024-10-16\r\n"
            "Pojazd;Baza: 1;Przejazd;Baza: 2;\r\n"));
    EXPECT_TRUE(detailed.contains("\r\nAuto1    0/0;Baza7;;Baza8;\r\n"));
    // The shorter row is padded to the widest one: one checkpoint still gets three point fields.
    EXPECT_TRUE(detailed.contains(";\r\n\r\nAuto1    0/0;Baza9;;;\r\n"));

    l->Opcje.BrakKolej = true;
    const QByteArray simple = l->TekstCSVProsty();
    // One title line and one line for each row, with no line of column names.
    EXPECT_EQ(lines(simple), 1 + 2);
    EXPECT_FALSE(simple.contains("Pojazd;"));
    EXPECT_TRUE(simple.contains(
            "\r\nAuto1    0/0;Trasa (2024-09-01);2024-10-15;;Baza9;BRAK;;;;;;\r\n"));
}

TEST_F(PlanyTrasRaport, FailedCsvWriteIsReported)
{
    velmo::test::TempProgramFolder dir;
    row({cp(7, 60, 90)});
    QString error;
    // Opening a file for writing does not create its parent folders, so this path has to fail.
    EXPECT_FALSE(l->ZapiszCSV(dir.path() + QStringLiteral("missing/folder/plany.csv"), &error));
    EXPECT_FALSE(error.isEmpty());
    const QString ok = dir.path() + QStringLiteral("plany.csv");
    ASSERT_TRUE(l->ZapiszCSV(ok));
    QFile f(ok);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The options are at their defaults, the ordered mode, so the file must hold the detailed
    // text.
    EXPECT_EQ(f.readAll(), l->TekstCSVSzczegolowy());
}

TEST_F(PlanyTrasRaport, HandOffPeriods)
{
    // The latest planned time is the arrival at minute 1500, in the middle of the plan. The period
    // therefore runs to the last second of the second day, although the last checkpoint leaves at
    // minute 700.
    TRekEkran *timed = row({cp(7, 60, 90), cp(8, 1500, -1), cp(9, -1, 700)});
    TDateTime od = 0, do_ = 0;
    TPlanyTras_RaportLogika::OkresWiersza(*timed, od, do_);
    EXPECT_EQ(od, planDay);
    EXPECT_EQ(Robocze::DataCzasTekst(do_), "2024-10-16 23:59:59");
    TRekEkran *untimed = row({cp(7, 0, 0)});
    untimed->BezCzasow = true;
    untimed->IloscDni = 3;
    TPlanyTras_RaportLogika::OkresWiersza(*untimed, od, do_);
    // Without times the number of days decides, and the end is the midnight after the last day,
    // not the second before it.
    EXPECT_EQ(do_, planDay + 3);

    // a transit with its own drive, one without, and a cell that is no transit
    timed->Punkty[1].Przyjazd = at(1, 40);
    timed->Punkty[1].Wyjazd = at(2, 10);
    ASSERT_TRUE(l->OkresPrzejazdu(2, 1, od, do_));
    EXPECT_EQ(od, at(1, 40));
    EXPECT_EQ(do_, at(2, 10));
    // Column 4 is the transit at point 3, which has no times, so the whole period of the row is
    // used instead.
    ASSERT_TRUE(l->OkresPrzejazdu(4, 1, od, do_));
    EXPECT_EQ(od, planDay);
    EXPECT_EQ(Robocze::DataCzasTekst(do_), "2024-10-16 23:59:59");
    EXPECT_FALSE(l->OkresPrzejazdu(1, 1, od, do_));
}

} // namespace

namespace {

TEST_F(PlanyTrasRaport, AreaFilterWorksOnTheKeptCopyAndAnEmptyOneShowsAllAgain)
{
    row({cp(7, 60, 90), cp(8, 300, 330), cp(7, 600, 630)});
    // Filtering removes points from the rows on show, so the full copy has to exist before the
    // first filter.
    l->Kopia = KopiujWiersze(l->Wiersze);
    // Area 3 is not in the plan; it still counts in the description's "(2)" but adds no point.
    l->ZastosujFiltr({8, 3});
    EXPECT_EQ(l->OpisFiltru(), QStringLiteral("Pokaż tylko obszary (2)"));
    ASSERT_EQ(l->Wiersze[0]->Punkty.size(), 1u);
    EXPECT_EQ(cell(1, 1).Teksty[0].Tekst, QStringLiteral("Baza8"));
    // Columns are numbered over what is left, so the plan's second checkpoint becomes "Baza: 1".
    EXPECT_EQ(cell(1, 0).Teksty[0].Tekst, QStringLiteral("Baza: 1"));
    EXPECT_EQ(l->LiczbaKolumn(), 2);
    l->ZastosujFiltr({});
    EXPECT_EQ(l->OpisFiltru(), QStringLiteral("Pokaż tylko obszary (0)"));
    EXPECT_EQ(l->Wiersze[0]->Punkty.size(), 5u);
    EXPECT_EQ(cell(2, 0).Teksty[0].Tekst, QStringLiteral("Przejazd"));
}

} // namespace
