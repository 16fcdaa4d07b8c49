// The machine-operation report window's logic without widgets: the chooser's parameters, the
// start boundary of a period whose data begin on a later day, the kinds of data, the "Sumy" boxes
// of "Pos_Sumy_fiszki.ini" and the placing of the run's check boxes.
#include "agriculture/Qarn_EV_RaportOgRolnictwoOdczyt.h"
#include "agriculture/Qarn_EV_RaportOgRolnictwoOkno.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>

#include <algorithm>

using namespace Qarn_ROgRol_Okno;
using R = TRekZdarzenie;

namespace {

// A whole day number, so it stands for midnight; the tests add hours as fractions such as 8.0 /
// 24.
constexpr double kEoDay = 46000;

// Both drive flags are written each time: F1_StanJazdy is set for driving and standing alike, and
// only F1_Jazda carries the value. An event with jazda false therefore states a standstill instead
// of leaving the state open.
R eoEv(double t, bool jazda)
{
    R r;
    r.UstawSN(4711);
    r.UstawCzas(t);
    r.UstawFlage1(R::F1_StanJazdy, true);
    r.UstawFlage1(R::F1_Jazda, jazda);
    return r;
}

} // namespace

TEST(EksploatacjaMaszynOknoLogika, ChooserParametersInTheirOrder)
{
    const QStringList &n = NazwyParametrow();
    // The size alone would miss a swap. With one name added before index 23 and another dropped
    // after it, the list still has 44 entries, but "Jazda / postój" moves and the check below
    // fails.
    ASSERT_EQ(n.size(), 44);
    EXPECT_EQ(n.front(), QStringLiteral("Czas"));
    EXPECT_EQ(n[23], QStringLiteral("Jazda / postój"));
    EXPECT_EQ(n.back(), QStringLiteral("Obroty jałowe"));
    // removeDuplicates() edits the list it is called on and returns how many entries it took out,
    // so it runs on a copy of the const list; 0 means that no name repeats.
    QStringList kopia = n;
    EXPECT_EQ(kopia.removeDuplicates(), 0);
    // The loop would also pass over an empty list; the size check after it closes that gap.
    for (const QString &u : DomyslnieUkryteParametry())
        EXPECT_TRUE(n.contains(u)) << u.toStdString();
    EXPECT_EQ(DomyslnieUkryteParametry().size(), 4);
}

// The period begins at 45999, a day before kEoDay. A first event at 45999.33 falls on the start
// day, so the list must open with an event at exactly 45999; a first event at 46000.33 falls a day
// later, and nothing may stand at 45999.
TEST(EksploatacjaMaszynOknoLogika, StartBoundaryBeforeDataOfALaterDayIsNotKept)
{
    struct Case
    {
        const char *what;
        double first;     // the first event's time
        bool copyAtStart; // an event at the start moment after the reading
    };
    const double start = kEoDay - 1; // the day before the cached day, from midnight
    const Case cases[] = {
            {"data begin on the next day: the day before holds nothing", kEoDay + 8.0 / 24, false},
            {"data begin later that day: the copy states the start", start + 8.0 / 24, true},
            {"an event at the start itself", start, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        velmo::FarmReportOptions opcje;
        Qarn_EV_ROgol_Opcje::OpcjeDomyslne(opcje.Rekord);
        // These switches and the two limits below are cleared after the defaults are loaded, so
        // the cases run without them and differ only in the time of the first event.
        for (int off : {TRekOpcjeRolnictwo::PominObsZACC, TRekOpcjeRolnictwo::MinTObs1,
                        TRekOpcjeRolnictwo::Okres})
            opcje.Rekord.ustawPrzelacznik(off, false);
        opcje.Rekord.ustawLiczbe(TRekOpcjeRolnictwo::JazdaMinV, 0);
        opcje.Rekord.ustawLiczbe(TRekOpcjeRolnictwo::MinCzasOpuszczenia, 0);
        Qarn_ROgRol_Odczyt::TParametryOdczytu par;
        // Both callbacks do nothing, so changes to the list come from FiltrujZdarzenia alone.
        par.OznaczDniSpecjalne = [](std::int32_t, Qarn_ROgRol_Odczyt::ListaZdarzen &) {
        };
        par.PrzetworzWejsciaWirtualne = [](std::int32_t, Qarn_ROgRol_Odczyt::ListaZdarzen &) {
        };
        par.Od = start;
        // The last second of day 46001, which makes a period of three whole days: 45999, 46000 and
        // 46001.
        par.Do = kEoDay + 1 + 86399.0 / 86400;
        // The list is in time order in every case: the second event comes at 46000.375 at the
        // latest, before the third at 46000.8.
        Qarn_ROgRol_Odczyt::ListaZdarzen list
                = {eoEv(c.first, true), eoEv(c.first + 1.0 / 24, false), eoEv(kEoDay + 0.8, false)};
        Qarn_ROgRol_Odczyt::FiltrujZdarzenia(list, 4711, opcje, par);
        ASSERT_FALSE(list.empty());
        // Exact comparison of doubles works here because the start is a whole number. In the last
        // case the event's own time already equals it.
        EXPECT_EQ(list.front().Czas() == start, c.copyAtStart);
        // the end boundary is there in every case
        EXPECT_TRUE(std::any_of(list.begin(), list.end(),
                                [](const R &r) { return r.Flaga1(R::F1_KoniecOkresu); }));
    }
}

TEST(EksploatacjaMaszynOknoLogika, KindsOfDataWithTheVehicleSettings)
{
    R paliwo = eoEv(kEoDay, false);
    paliwo.UstawPaliwo(120.0);
    const std::vector<R> z{paliwo, eoEv(kEoDay + 0.1, false)};
    // The answer from the events alone serves as the expected fuel value wherever the vehicle
    // settings must not change it.
    const bool przed = EV_ROgol_Podsumowanie::OkreslDostepneDane(z).Paliwo;
    struct Case
    {
        const char *what;
        TUstawieniaDanych pojazd;
        bool faktury, paliwo, can;
    };
    // The first setting says whether there is a vehicle. In the first row it is false, so bit 10
    // and the CAN flag beside it must have no effect; the second row shows the same bit clearing
    // the fuel once the vehicle is there.
    const Case cases[] = {
            {"no vehicle: the events alone", {false, 1 << 10, true}, false, przed, false},
            {"bit 10 of KSY2 clears the fuel level", {true, 1 << 10, false}, true, false, false},
            {"KSY21 gives CAN fuel", {true, 0, true}, false, przed, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto d = DostepnoscDanych(z, c.faktury, c.pojazd);
        // The invoice flag is expected to come through just as it was passed in, whatever the
        // vehicle settings.
        EXPECT_EQ(d.Faktury, c.faktury);
        EXPECT_EQ(d.Paliwo, c.paliwo);
        EXPECT_EQ(d.PaliwoCAN, c.can);
    }
}

TEST(EksploatacjaMaszynOknoLogika, SumsBoxesFile)
{
    velmo::test::TempProgramFolder dir;
    const QString plik = dir.file(QStringLiteral("cfg/Pos_Sumy_fiszki.ini"));
    const QString log = dir.file(QStringLiteral("log"));
    // no file: "Obszary" alone
    EXPECT_EQ(WczytajFiszkiSum(plik, log), TFiszkiSum{});
    struct Case
    {
        const char *text;
        TFiszkiSum expected;
    };
    // The expected values stand in the order Obszary, Identy, Okresy, KrajZagr. A key that is
    // absent from an existing file counts as ticked, even when the whole section is absent, and
    // Okresy=2 counts as unticked.
    const Case cases[] = {
            {"[OknoSumy]\r\nOkresy=0\r\n", {true, true, false, true}},
            {"[OknoSumy]\r\nObszary=0\r\nIdenty=1\r\nOkresy=2\r\nKrajZagr=1\r\n",
             {false, true, false, true}},
            {"[Inna]\r\nObszary=0\r\n", {true, true, true, true}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // Each pass overwrites the same path, so a result remembered from the previous read would
        // fail the next case.
        ASSERT_TRUE(dir.write(QStringLiteral("cfg/Pos_Sumy_fiszki.ini"), c.text));
        EXPECT_EQ(WczytajFiszkiSum(plik, log), c.expected);
    }
    // written and read back; the keys are "1" or "0"
    const TFiszkiSum f{false, true, true, false};
    ASSERT_TRUE(ZapiszFiszkiSum(plik, f, log));
    EXPECT_EQ(WczytajFiszkiSum(plik, log), f);
    // The raw bytes are checked too, because reading back would accept any spelling that the
    // reader understands.
    const QByteArray bytes = dir.read(QStringLiteral("cfg/Pos_Sumy_fiszki.ini"));
    EXPECT_TRUE(bytes.contains("Obszary=0")) << bytes.constData();
    EXPECT_TRUE(bytes.contains("Identy=1"));
    EXPECT_TRUE(bytes.contains("KrajZagr=0"));
    // Two boxes are ticked and two are not, so a box passed on to the wrong split shows up unless
    // both have the same value.
    const auto g = f.Grupowanie();
    EXPECT_TRUE(g.Identyfikatory && g.Okresy && !g.Obszary && !g.KrajZagr);
}

TEST(EksploatacjaMaszynOknoLogika, CheckBoxesRunLeftwardsFromX)
{
    struct Case
    {
        const char *what;
        // Each entry is a visibility flag and a width.
        std::vector<TPoleWyboru> pola; // "Z serwera", "Automatycznie", "Przelicz", "Ignoruj braki"
        std::vector<int> lewe;
    };
    // The first visible box starts at x itself; each further one starts its own width plus 5 to
    // the left of the one before: 900, 900 - 95 - 5 = 800, 800 - 70 - 5 = 725, 725 - 100 - 5 =
    // 620. A hidden box gets -1 and takes no room, so in the second case the last box lands at 900
    // - 100 - 5 = 795.
    const Case cases[] = {
            {"all four", {{true, 80}, {true, 95}, {true, 70}, {true, 100}}, {900, 800, 725, 620}},
            {"without the metadata cache",
             {{false, 80}, {false, 95}, {true, 70}, {true, 100}},
             {-1, -1, 900, 795}},
            {"\"Ignoruj braki\" hidden",
             {{true, 80}, {true, 95}, {true, 70}, {false, 100}},
             {900, 800, 725, -1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(UlozPolaWyboru(900, c.pola), c.lewe);
    }
}

TEST(EksploatacjaMaszynOknoLogika, LayoutFilesOfEightLists)
{
    const auto &p = PlikiUkladu();
    ASSERT_EQ(p.size(), 8u);
    std::vector<int> listy;
    for (const TPlikUkladu &u : p) {
        EXPECT_TRUE(QByteArray(u.Plik).startsWith("Pos_"));
        listy.push_back(u.Lista);
    }
    // Sorting leaves the order of the table open, while the comparison still catches a list that
    // is named twice or left out.
    std::sort(listy.begin(), listy.end());
    // neither the input list (1) nor the period list (3) keeps one
    EXPECT_EQ(listy, (std::vector<int>{0, 2, 4, 5, 6, 7, 8, 9}));
}

TEST(EksploatacjaMaszynOknoLogika, InvoicesOfAMissingTableAreNone)
{
    velmo::test::TempProgramFolder dir;
    // The list starts with two entries, so the call has to empty it and not merely add nothing. A
    // missing table counts as success and leaves no entry in the error log.
    std::vector<EV_ROgol_Przedzial::TFakturaPaliwa> lista(2);
    EXPECT_TRUE(WczytajFaktury(5007, kEoDay, kEoDay + 7, dir.file(QStringLiteral("log")), lista,
                               dir.path()));
    EXPECT_TRUE(lista.empty());
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("log/Excn.log"))));
}

