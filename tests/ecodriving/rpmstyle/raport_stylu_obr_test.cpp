// The engine-speed style report without its window: the analysis of a vehicle through a scripted
// reading (a failed read, Esc), the results brought in line with the chosen vehicles, the cell
// texts, the sorting and the export.
#include "ecodriving/rpmstyle/RaportStyluObr.h"
#include "ecodriving/rpmstyle/OdczytStyluObrSkrypt.h"

#include "core/Cp1250.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace RaportStyluObr;
using namespace rso_test;

namespace {

// The four names go in before UstawDomyslne runs. Tests that classify rides rely on their order: a
// vehicle of class 1 is expected to come out as K1.
KonfiguracjaStyluObr rsoKonfiguracja()
{
    KonfiguracjaStyluObr k;
    k.NazwyDomyslne = {QStringLiteral("K1"), QStringLiteral("K2"), QStringLiteral("K3"),
                       QStringLiteral("K4")};
    k.UstawDomyslne();
    return k;
}

// Three different texts, so a test can tell which one was shown: the first two come back in
// Statusy, the third only inside a warning, as "Warning|blad".
const TTekstyStatusu kRsoStatus{QStringLiteral("odczyt"), QStringLiteral("obrobka"),
                                QStringLiteral("blad")};

// Two rides 20 minutes apart: one with high engine speeds (class 1), one with normal ones
// (class 4).
AnalizaStyluObr::ListaZdarzen rsoDwieJazdy()
{
    AnalizaStyluObr::ListaZdarzen l;
    dodajJazde(l, 0, std::vector<std::int32_t>(12, 4200));
    // The offset is in seconds: 1200 puts the second ride 20 minutes after the first, a gap wide
    // enough for the analysis to return two rides and not one.
    dodajJazde(l, 1200, std::vector<std::int32_t>(12, 2500));
    return l;
}

// Builds a finished result by hand, without any analysis. Only the id, the first share and the
// style are set, so Jazdy stays empty; that is enough for reconciling, sorting and exporting,
// which are tested on such rows.
std::unique_ptr<TRekWynikStyluPojazdu> rsoWynik(std::int32_t id, std::int32_t jalowe,
                                                const QString &styl)
{
    auto w = std::make_unique<TRekWynikStyluPojazdu>();
    w->IdPojazdu = id;
    w->Udzialy[0] = jalowe;
    w->Styl = styl;
    return w;
}

} // namespace

TEST(RaportStyluObrTest, AnalysisOfAVehicleShowsTheStatusAndAppendsItsResult)
{
    // The scripted reading is keyed by vehicle id, so events stored under 7 are what
    // AnalizujPojazd gets when it asks for vehicle 7.
    OdczytSkrypt o;
    o.Zdarzenia[7] = rsoDwieJazdy();
    ListaWynikow w;
    ASSERT_TRUE(AnalizujPojazd(o, 7, 0, 1, rsoKonfiguracja(), kRsoStatus, w));
    ASSERT_EQ(w.size(), 1u);
    EXPECT_EQ(w[0]->IdPojazdu, 7);
    ASSERT_EQ(w[0]->Jazdy.size(), 2u);
    EXPECT_EQ(w[0]->Jazdy[0].KlasaStylu, 1);
    EXPECT_EQ(w[0]->Jazdy[1].KlasaStylu, 4);
    EXPECT_EQ(w[0]->Styl, QStringLiteral("K1")); // a tie of classes 1 and 4: the lower class
    // The list pins both the texts and their order: reading is announced before processing, once
    // each, with the vehicle in front. Widoczny must be false afterwards, so the status does not
    // stay on screen.
    EXPECT_EQ(o.Statusy, (QStringList{"P7|odczyt", "P7|obrobka"}));
    EXPECT_TRUE(o.Ostrzezenia.isEmpty());
    EXPECT_FALSE(o.Widoczny);
}

TEST(RaportStyluObrTest, FailedReadWarnsThenAnalysesTheEventsRead)
{
    OdczytSkrypt o;
    o.Zdarzenia[7] = rsoDwieJazdy();
    // A non-zero entry makes the read report an error although the events are still delivered.
    // Vehicle 7 therefore warns and yet ends up with its two rides.
    o.Bledy[7] = 3;
    o.Zdarzenia[8] = {};
    o.Bledy[8] = 5;
    ListaWynikow w;
    ASSERT_TRUE(Wyznacz(o, {7, 8}, 0, 1, rsoKonfiguracja(), kRsoStatus, w));
    // One warning for each failed vehicle, and the computation still returns true: a read error
    // does not end the loop over the vehicles.
    EXPECT_EQ(o.Ostrzezenia, (QStringList{"Warning|blad", "Warning|blad"}));
    ASSERT_EQ(w.size(), 2u);
    EXPECT_EQ(w[0]->Jazdy.size(), 2u);
    EXPECT_EQ(w[1]->Styl, QStringLiteral("???")); // nothing read: no ride to classify
    EXPECT_FALSE(o.Widoczny);
}

TEST(RaportStyluObrTest, EscStopsTheComputationKeepingTheVehiclesBefore)
{
    // Esc during the second reading, once with a failed read (no warning then) and once without
    for (const int blad : {0, 2}) {
        SCOPED_TRACE(blad);
        OdczytSkrypt o;
        for (const std::int32_t id : {1, 2, 3})
            o.Zdarzenia[id] = rsoDwieJazdy();
        o.Bledy[2] = blad;
        // Readings are counted from 1, so Esc falls into the reading of vehicle 2. Its result is
        // dropped although its events exist, and vehicle 3 is not read at all, which is why
        // Odczyty stays at 2.
        o.EscPrzyOdczycie = 2;
        ListaWynikow w;
        // A leftover of an earlier computation. Only vehicle 1 may remain afterwards, so Wyznacz
        // has to empty the list before it appends, even when it is interrupted later.
        w.push_back(rsoWynik(9, 0, QStringLiteral("stary")));
        EXPECT_FALSE(Wyznacz(o, {1, 2, 3}, 0, 1, rsoKonfiguracja(), kRsoStatus, w));
        ASSERT_EQ(w.size(), 1u);
        EXPECT_EQ(w[0]->IdPojazdu, 1);
        EXPECT_EQ(o.Odczyty, 2);
        EXPECT_TRUE(o.Ostrzezenia.isEmpty());
        EXPECT_FALSE(o.Widoczny);
    }
}

TEST(RaportStyluObrTest, ResultsFollowTheChosenVehicles)
{
    ListaWynikow w;
    w.push_back(rsoWynik(1, 0, QStringLiteral("A")));
    w.push_back(rsoWynik(2, 0, QStringLiteral("B")));
    // Vehicle 1 is no longer chosen and drops out, 2 keeps its computed row, and 3 is added once
    // although it is listed twice. The added row carries ten dots as its style until it is
    // computed.
    UzgodnijWyniki(w, {2, 3, 3});
    ASSERT_EQ(w.size(), 2u);
    EXPECT_EQ(w[0]->IdPojazdu, 2);
    EXPECT_EQ(w[0]->Styl, QStringLiteral("B")); // a computed result stays
    EXPECT_EQ(w[1]->IdPojazdu, 3);
    EXPECT_EQ(w[1]->Styl, QStringLiteral(".........."));
}

TEST(RaportStyluObrTest, RideLengthAndIdleShareTexts)
{
    // Up to 99 seconds the text is in seconds; from 100 on it is hours and minutes with the
    // seconds cut off. So 3599 s gives 0:59, and 37260 s = 10 h + 1260 s gives 10:21.
    const std::pair<std::int64_t, const char *> dlugosci[] = {
            {0, "0s"}, {99, "99s"}, {100, "0:01"}, {3599, "0:59"}, {3600, "1:00"}, {37260, "10:21"}};
    for (const auto &[s, tekst] : dlugosci)
        EXPECT_EQ(DlugoscJazdy(s), QString::fromLatin1(tekst)) << s;

    TTekstyRaportu t;
    t.Brak = QStringLiteral("brak");
    t.Wszystko = QStringLiteral("całość");
    // The values sit on both sides of each threshold, for example 12 and 13 or 95 and 96, so a
    // limit moved by one fails. The two end texts come from the caller, the fractions are fixed.
    const std::pair<int, const char *> udzialy[] = {
            {0, "brak"}, {12, "brak"}, {13, "1/4"},  {38, "1/4"},  {39, "1/2"},  {64, "1/2"},
            {65, "3/4"}, {95, "3/4"},  {96, "9/10"}, {99, "9/10"}, {100, "całość"}};
    for (const auto &[u, tekst] : udzialy)
        EXPECT_EQ(UdzialJalowych(u, t), QString::fromUtf8(tekst)) << u;
}

TEST(RaportStyluObrTest, RideAndSegmentCells)
{
    AnalizaStyluObr::TRekJazdaObr j;
    j.Zdarzenia = {zdarzenie(3600, true, 2000), zdarzenie(3699, true, 2000)};
    // The two share arrays differ on purpose. Column 1 turns the first entry of Udzialy (13) into
    // 1/4, while columns 2 to 4 must show 23, 69 and 8 from UdzialyBezJalowych, not 20, 60 and 7.
    j.Udzialy = {13, 20, 60, 7};
    j.UdzialyBezJalowych = {0, 23, 69, 8};
    j.Styl = QStringLiteral("Spokojny");
    TTekstyRaportu t;
    EXPECT_EQ(TekstJazdy(j, 0, t), QStringLiteral("2025-12-09\t07:00:00  99s"));
    EXPECT_EQ(TekstJazdy(j, 1, t), QStringLiteral("1/4"));
    EXPECT_EQ(TekstJazdy(j, 2, t), QStringLiteral("23%"));
    EXPECT_EQ(TekstJazdy(j, 3, t), QStringLiteral("69%"));
    EXPECT_EQ(TekstJazdy(j, 4, t), QStringLiteral("8%"));
    EXPECT_EQ(TekstJazdy(j, 5, t), QStringLiteral("Spokojny"));

    // the seconds to the next segment; the last one its own duration
    const std::vector<AnalizaStyluObr::TRekOdcinekObr> o = {
            {kT0, 3, 1, AnalizaStyluObr::Niskie}, {kT0 + 75 * kSekunda, 2, 40, AnalizaStyluObr::Wysokie}};
    EXPECT_EQ(TekstOdcinka(o, 0, 0), QStringLiteral("25-12-09\t06:00:00"));
    // The first segment shows the 75 seconds up to the start of the second, not the 1 stored in
    // it. The last has no successor and falls back to its stored 40.
    EXPECT_EQ(TekstOdcinka(o, 0, 1), QStringLiteral("00:01:15"));
    EXPECT_EQ(TekstOdcinka(o, 1, 1), QStringLiteral("00:00:40"));
    EXPECT_EQ(TekstOdcinka(o, 1, 2), QStringLiteral("Wysokie"));
    // A row past the last segment gives an empty text instead of reading beyond the vector.
    EXPECT_EQ(TekstOdcinka(o, 2, 0), QString());
}

TEST(RaportStyluObrTest, SortingByColumnWithTies)
{
    ListaWynikow w;
    w.push_back(rsoWynik(1, 30, QStringLiteral("x")));
    w.push_back(rsoWynik(2, 10, QStringLiteral("x")));
    w.push_back(rsoWynik(3, 30, QStringLiteral("x")));
    // Results hold only ids, so the sort gets its names through this callback. By name the order
    // is Auto (3), Cegła (1), Zubr (2); the same order settles the tie of 1 and 3 at share 30.
    const NazwaPojazdu nazwa = [](std::int32_t id) {
        return QStringList{"", "Cegła", "Zubr", "Auto"}[id];
    };
    const auto ids = [&] {
        std::vector<std::int32_t> v;
        for (const auto &r : w)
            v.push_back(r->IdPojazdu);
        return v;
    };
    SortujPojazdy(w, 0, nazwa);
    EXPECT_EQ(ids(), (std::vector<std::int32_t>{3, 1, 2}));
    SortujPojazdy(w, 1, nazwa); // idle share, ties by name
    EXPECT_EQ(ids(), (std::vector<std::int32_t>{2, 3, 1}));

    TRekWynikStyluPojazdu r;
    // Rides a, b, c start at 3000, 2000 and 1000 s with low shares 10, 50 and 10. By start that is
    // cba; by share a and c tie and the earlier c goes first, hence cab.
    for (int k = 0; k < 3; ++k) {
        AnalizaStyluObr::TRekJazdaObr j;
        j.Zdarzenia = {zdarzenie(1000 * (3 - k), true, 2000)};
        j.UdzialyBezJalowych = {0, k == 1 ? 50 : 10, 0, 0};
        j.Styl = QString(QChar(u'a' + k));
        r.Jazdy.push_back(j);
    }
    const auto styl = [&] {
        QString s;
        for (const auto &j : r.Jazdy)
            s += j.Styl;
        return s;
    };
    SortujJazdy(r, 0);
    EXPECT_EQ(styl(), QStringLiteral("cba"));
    SortujJazdy(r, 2); // the low share, ties by start time
    EXPECT_EQ(styl(), QStringLiteral("cab"));
    SortujJazdy(r, 5);
    EXPECT_EQ(styl(), QStringLiteral("abc"));
}

TEST(RaportStyluObrTest, ExportOfThreeVehiclesWritesFourLines)
{
    ListaWynikow w;
    w.push_back(rsoWynik(1, 0, QStringLiteral("Agresywny")));
    w.push_back(rsoWynik(2, 0, QStringLiteral("Spokojny")));
    w.push_back(rsoWynik(3, 0, QStringLiteral("..........")));
    const QByteArray tekst = TekstEksportu(w, {QStringLiteral("Pojazd"), QStringLiteral("Styl jazdy")},
                                           [](std::int32_t id) { return QStringLiteral("Łódź %1").arg(id); });
    QTemporaryDir dir;
    const QString plik = dir.filePath(QStringLiteral("style.txt"));
    ASSERT_EQ(ZapiszEksport(plik, tekst), WynikEksportu::OK);
    QFile f(plik);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file is opened without text mode, so the CR before each line feed survives and can be
    // checked.
    const QByteArray zapisane = f.readAll();
    const QList<QByteArray> linie = zapisane.split('\n');
    ASSERT_EQ(linie.size(), 5); // four lines, each ended by CR LF
    EXPECT_EQ(linie[0], QByteArray("Pojazd\tStyl jazdy\r"));
    // The expected bytes are built with the Cp1250 conversion, because the export is written in
    // that code page and not in UTF-8.
    EXPECT_EQ(linie[1], velmo::toCp1250(u"Łódź 1\tAgresywny\r"));
    EXPECT_EQ(linie[3], velmo::toCp1250(u"Łódź 3\t..........\r"));
    EXPECT_TRUE(linie[4].isEmpty());
}

TEST(RaportStyluObrTest, ExportThatCannotBeCreatedLeavesNoFile)
{
    QTemporaryDir dir;
    const QString plik = dir.filePath(QStringLiteral("brak/style.txt"));
    EXPECT_EQ(ZapiszEksport(plik, "x"), WynikEksportu::NieUtworzono);
    EXPECT_FALSE(QFile::exists(plik));
    // Hidden files are listed too, so a temporary file left behind by the failed export would also
    // be noticed.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}
