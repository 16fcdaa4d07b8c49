// The summary page's event list: the invoices matched with their neighbouring refuellings, the
// durations and the switch-offs of the input lists, the chosen period, the counted code's sum,
// the tachograph states, the highest values, the drive-time alerts, the temperature preview, the
// cells and the stretch a double click shows.
#include "core/RoboczeBitmapy.h"
#include "core/RoboczeDaty.h"
#include "events/PomoceEVTacho.h"
#include "reporting/operation/EV_ROgol_ListaPodsumowania.h"
#include "reporting/operation/EV_ROgol_Wiersze.h"

#include <gtest/gtest.h>

namespace {

using namespace EV_ROgol_ListaPodsumowania;
namespace K = RodzajWiersza;

// TDateTime values here count days, so a minute is 1/1440. Times in these tests are a day plus
// minutes times kMin.
constexpr double kMin = 1.0 / 1440;
// A whole number, hence midnight. The weekday matters too: CellsOfTheList expects the "Pn " prefix
// for a row on this day, so moving the date means changing that text.
constexpr TDateTime kDzien = 46083; // a Monday
constexpr TDateTime kRano = kDzien + 8.0 / 24;

// Detail rows made by the tests, with the context that reads them.
struct Wiersze
{
    // Owns the rows; widoczne holds plain pointers to the same objects. The rows live on the heap,
    // so both the pointers and the references returned by dodaj stay valid while the containers
    // grow.
    TListaWierszySzczegolow wszystkie;
    std::vector<TRekWierszSzczegolow *> widoczne;
    std::vector<EV_ROgol_Przedzial::TFakturaPaliwa> faktury;
    // Points at the members above, so a copied or moved Wiersze would still read the rows of the
    // object it came from. The tests build it in place and change k directly.
    TKontekstListy k;

    Wiersze()
    {
        k.Wiersze = &widoczne;
        k.WszystkieWiersze = &wszystkie;
        // The report period covers two days from midnight. Tests that need a row outside it place
        // one three days after kRano.
        k.Od = kDzien;
        k.Do = kDzien + 2;
        k.Faktury = &faktury;
    }
    // Adds a row at kRano plus the given minutes, negative for earlier. Rows are kept in the order
    // of the calls and are not sorted, so a test wanting them by time has to add them that way.
    TRekWierszSzczegolow &dodaj(std::int32_t rodzaj, double minuty)
    {
        auto w = std::make_unique<TRekWierszSzczegolow>();
        w->Rodzaj = rodzaj;
        w->Czas = kRano + minuty * kMin;
        // Numbered by the size before insertion, so the first row is "poz 0" and the number equals
        // the row's index in widoczne. Tests rely on this to tell which row a place came from.
        w->Lokalizacja = QStringLiteral("poz %1").arg(wszystkie.size());
        w->Dlugosc = 19.0;
        w->Szerokosc = 52.0;
        // The pointer has to be taken here, before the move below leaves w empty.
        widoczne.push_back(w.get());
        wszystkie.push_back(std::move(w));
        return *wszystkie.back();
    }
    // A switch-on or switch-off row of one input line. The line number is stored in a single byte.
    TRekWierszSzczegolow &wejscie(bool wl, int linia, double minuty, const char *nazwa = "")
    {
        TRekWierszSzczegolow &w = dodaj(wl ? K::WejscieAktywne : K::WejscieNieaktywne, minuty);
        w.NumerWejscia = std::uint8_t(linia);
        w.UstawTekstWejscia(QString::fromUtf8(nazwa));
        return w;
    }
    void tankowanie(double litry, double minuty) { dodaj(K::Tankowanie, minuty).ZmianaPaliwa = litry; }
    // Litres and hundredths are separate whole numbers: 38 and 50 mean 38.50 L. Every invoice gets
    // the place "Stacja", which is how the tests recognise an invoice's place.
    void faktura(std::int32_t l, std::int32_t ls, double minuty)
    {
        faktury.push_back({kRano + minuty * kMin, l, ls, QStringLiteral("Stacja")});
    }
};

// Expected duration text, opening with a space because it follows a name directly. It goes through
// Robocze::CzasTrwaniaTekst, so the tests check which stretch is measured and not how a duration
// is spelled.
QString trwa(double minuty)
{
    return QStringLiteral(" (") + QString::fromLatin1(Robocze::CzasTrwaniaTekst(minuty * kMin))
           + u')';
}

// Runs one refuelling against one or two invoices per case. The refuelling is rounded to whole
// litres before comparing: 50.4 becomes 50, and a 62 L invoice is 12 L more, shown as (-12L) in
// the missing colour. An invoice lower than the refuelling gives a plus sign and the surplus
// colour.
TEST(SummaryEventList, InvoicesAreMatchedWithTheirNeighbours)
{
    // Zero stands for "no mark" in the table, and the checks below then expect the ordinary
    // background instead.
    const velmo::TColor czerwony = kZnakBrak, niebieski = kZnakNadmiar, brak = 0;
    struct Przypadek
    {
        const char *opis;
        double litry;
        std::vector<std::tuple<int, int, double>> faktury; // litres, hundredths, minutes
        std::int32_t ksy11;
        QString oczekiwany;
        velmo::TColor znak; // 0: unmarked
        int faktura;        // the invoice marked with it (index among the invoices), -1 none
    };
    // The limits are strict. With 51.5 rounded to 52, a 62 L invoice differs by exactly 10 and
    // stays unmarked, and with KSY11 set an invoice exactly 10 minutes away is already outside. In
    // 0x0205 the byte 2 gives the 2 x 5 minutes and the byte 5 the 5 L. When the nearest invoice
    // agrees, a farther one that differs is not tried: 50 L at 19 minutes wins over 62 L at 20.
    const Przypadek przypadki[] = {
            {"12 L more on the invoice 20 minutes later", 50.4, {{62, 0, 20}}, 0,
             "+50.4L (-12L)", czerwony, 0},
            {"within the 10 L tolerance", 50.4, {{55, 0, 20}}, 0, "+50.4L", brak, -1},
            {"75 minutes away, outside the hour", 50.4, {{62, 0, 75}}, 0, "+50.4L", brak, -1},
            {"less on the invoice", 50.4, {{38, 50, -20}}, 0, "+50.4L (+12L)", niebieski, 0},
            {"equal distance: the preceding invoice", 50.4, {{62, 0, -20}, {50, 0, 20}}, 0,
             "+50.4L (-12L)", czerwony, 0},
            {"the following invoice when strictly nearer", 50.4, {{62, 0, -20}, {50, 0, 19}}, 0,
             "+50.4L", brak, -1},
            {"a half litre rounds to even (50.5 -> 50)", 50.5, {{61, 0, 5}}, 0, "+50.5L (-11L)",
             czerwony, 0},
            {"51.5 rounds to 52: 10 L is no excess", 51.5, {{62, 0, 5}}, 0, "+51.5L", brak, -1},
            {"KSY11: 5 L within 2 x 5 minutes", 50.4, {{56, 0, 9}}, 0x0205, "+50.4L (-6L)",
             czerwony, 0},
            {"KSY11: the invoice outside its 10 minutes", 50.4, {{56, 0, 10}}, 0x0205, "+50.4L",
             brak, -1},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.opis);
        Wiersze w;
        // A standstill before the refuelling. It must not reach the list, so the size expected
        // below counts the refuelling and the invoices alone.
        w.dodaj(K::Postoj, -30);
        w.tankowanie(p.litry, 0);
        for (auto [l, ls, m] : p.faktury)
            w.faktura(l, ls, m);
        w.k.KSY11 = p.ksy11;
        TListaPodsumowania lista;
        lista.ListaDlaParametru(14, false, w.k);
        EXPECT_EQ(lista.RodzajListy, 14);
        // Stops the case here on a wrong size, since the loops below index the items and the
        // invoices found among them.
        ASSERT_EQ(lista.Pozycje().size(), 1 + p.faktury.size());
        std::vector<const TRekPozycjaPodsumowania *> faktury;
        const TRekPozycjaPodsumowania *t = nullptr;
        // Separates the items: kind 22 is an invoice, anything else is taken as the refuelling.
        // The pointers go into the list's own items and hold because the list is not rebuilt in
        // this case.
        for (std::size_t i = 0; i < lista.Pozycje().size(); ++i) {
            const TRekPozycjaPodsumowania &q = lista.Pozycje()[i];
            if (i > 0) {
                EXPECT_GE(q.Czas, lista.Pozycje()[i - 1].Czas); // inserted by time
            }
            (q.Rodzaj == 22 ? faktury.push_back(&q) : void(t = &q));
        }
        ASSERT_TRUE(t);
        EXPECT_EQ(t->Opis(), p.oczekiwany);
        EXPECT_EQ(t->KolorTla, p.znak ? p.znak : kTloPozycji);
        // The invoices come out in time order, which is also their order in each case of the
        // table, so the index can be compared with p.faktura. An invoice that was not matched
        // keeps its usual background and black text.
        for (int i = 0; i < int(faktury.size()); ++i) {
            const bool oznaczona = i == p.faktura;
            EXPECT_EQ(faktury[size_t(i)]->KolorTla, oznaczona ? p.znak : kTloFaktury);
            EXPECT_EQ(faktury[size_t(i)]->KolorNapisu,
                      oznaczona ? velmo::kKolorBialy : velmo::kKolorCzarny);
            EXPECT_EQ(faktury[size_t(i)]->Lokalizacja(), QStringLiteral("Stacja"));
        }
    }
}

// Checks where invoices land among the fuel items. At equal times the refuelling comes first and
// its invoice second; an invoice later than every item goes to the end.
TEST(SummaryEventList, InvoiceItemsAndTheirPlaceInTime)
{
    Wiersze w;
    w.tankowanie(40, 10);
    // The change is given as a positive number; the minus sign in "-5.0L" comes from the row being
    // a loss.
    w.dodaj(K::Ubytek, 30).ZmianaPaliwa = 5;
    w.faktura(40, 50, 10); // same time as the refuelling: after it
    w.faktura(12, 0, 99);  // after every item: appended
    TListaPodsumowania lista;
    lista.ListaDlaParametru(14, false, w.k);
    ASSERT_EQ(lista.Pozycje().size(), 4u);
    EXPECT_EQ(lista.Pozycje()[0].Opis(), QStringLiteral("+40.0L"));
    EXPECT_EQ(lista.Pozycje()[0].Ilosc, 40);
    EXPECT_EQ(lista.Pozycje()[1].Opis(), QStringLiteral("40.5L"));
    // Ilosc holds whole litres, so the 50 hundredths of the 40.50 L invoice show in the text but
    // not in the number.
    EXPECT_EQ(lista.Pozycje()[1].Ilosc, 40);
    EXPECT_EQ(lista.Pozycje()[2].Opis(), QStringLiteral("-5.0L"));
    EXPECT_EQ(lista.Pozycje()[2].Rodzaj, 15);
    EXPECT_EQ(lista.Pozycje()[3].Opis(), QStringLiteral("12L"));
    // the loss list holds refuellings and losses, without invoices
    lista.ListaDlaParametru(15, false, w.k);
    EXPECT_EQ(lista.Pozycje().size(), 2u);
}

// An item's duration runs to the next item of the list, whichever state that is: on at 0, off at
// 60, on at 90 and off at 210 give 60, 30 and 120 minutes, and nothing for the last one.
TEST(SummaryEventList, IgnitionDurationsAndSwitchOffs)
{
    Wiersze w;
    w.wejscie(true, 1, 0);
    w.wejscie(false, 1, 60);
    // Falls between the switch-off at 60 and the switch-on at 90. It must neither appear nor cut
    // the 30 minutes between them.
    w.dodaj(K::Postoj, 70);
    w.wejscie(true, 1, 90);
    w.wejscie(false, 1, 210);
    w.wejscie(true, 2, 100, "Drzwi"); // another line: not in the ignition list

    TListaPodsumowania lista;
    lista.ListaDlaParametru(1, false, w.k);
    ASSERT_EQ(lista.Pozycje().size(), 4u);
    EXPECT_EQ(lista.Pozycje()[0].Opis(), trwa(60));
    EXPECT_EQ(lista.Pozycje()[0].Cieniowanie, 0);
    EXPECT_EQ(lista.Pozycje()[1].Opis(), trwa(30));
    EXPECT_EQ(lista.Pozycje()[1].Cieniowanie, 1); // "Stacyjka OFF" shaded
    EXPECT_EQ(lista.Pozycje()[3].Opis(), QString()); // the last item: no duration
    TKomorkaDruku c;
    // Grid row 0 is the header, so row 2 shows Pozycje()[1]. The expected text has two spaces
    // before the bracket: the one joining name and description, and the one trwa starts with.
    lista.Komorka(1, 2, false, c);
    EXPECT_EQ(c.Tekst, QStringLiteral("Stacyjka OFF") + u' ' + trwa(30));
    // The shaded item's background is the plain one scaled with 95.
    EXPECT_EQ(c.Tlo, Robocze::SkalujKolor(kTloPozycji, 95));

    // the same kind again is not rebuilt unless forced
    lista.UstawPozycje({});
    lista.ListaDlaParametru(1, false, w.k);
    EXPECT_TRUE(lista.Pozycje().empty());

    // without the switch-offs the switch-ons keep the length of their switched-on stretch
    w.k.PominWylaczenia = true;
    lista.ListaDlaParametru(1, true, w.k);
    ASSERT_EQ(lista.Pozycje().size(), 2u);
    EXPECT_EQ(lista.Pozycje()[0].Opis(), trwa(60));
    EXPECT_EQ(lista.Pozycje()[1].Opis(), trwa(120));
    EXPECT_EQ(lista.Pozycje()[1].Rodzaj, 1);
}

// Takes input lines with and without durations and shading through the same on, off, on sequence
// at 0, 45 and 60 minutes. Unlike the ignition list, the items start with the name of the input.
TEST(SummaryEventList, InputLinesDurationsAndShading)
{
    struct Przypadek
    {
        const char *opis;
        int linia;
        const char *nazwa;
        int rodzajListy;
        bool czasy;
        bool cieniowanie;
    };
    const Przypadek przypadki[] = {
            {"line 2", 2, "Drzwi", 3, true, true},
            {"line 12", 12, "Pompa", 13, true, true},
            {"a braking line has no durations", 3, "Norm hamowanie", 4, false, true},
            {"an acceleration line neither", 5, "Agres przyspieszanie", 6, false, true},
            {"line 20: no durations, no shading", 20, "Winda", 35, false, false},
            {"line 14", 14, "Drzwi", 29, false, false},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.opis);
        Wiersze w;
        w.wejscie(true, p.linia, 0, p.nazwa);
        w.wejscie(false, p.linia, 45, p.nazwa);
        w.wejscie(true, p.linia, 60, p.nazwa);
        // A row of another line, picked so that it differs from the line under test. Its time lies
        // inside the sequence; it must stay out of the list, which is expected to hold three
        // items.
        w.wejscie(true, p.linia == 2 ? 4 : 2, 50, "Inna");
        TListaPodsumowania lista;
        EXPECT_EQ(RodzajListyWejscia(p.linia), p.rodzajListy);
        // The line number is accepted plain or with 100 added, and both give the same list kind.
        // The click below uses the raised form.
        EXPECT_EQ(RodzajListyWejscia(100 + p.linia), p.rodzajListy);
        ASSERT_TRUE(lista.KlikWejscia(100 + p.linia, false, w.k));
        ASSERT_EQ(lista.Pozycje().size(), 3u);
        const QString nazwa = QString::fromUtf8(p.nazwa);
        // The first switch-on lasts until the switch-off at 45 where the line shows durations;
        // elsewhere the bare name is expected.
        EXPECT_EQ(lista.Pozycje()[0].Opis(), p.czasy ? nazwa + trwa(45) : nazwa);
        // Item 1 is the switch-off, the one that carries shading on lines that have it.
        EXPECT_EQ(lista.Pozycje()[1].Cieniowanie, p.cieniowanie ? 1 : 0);
        EXPECT_EQ(lista.Pozycje()[2].Opis(), nazwa);
        EXPECT_EQ(lista.Pozycje()[0].Rodzaj, p.rodzajListy);
    }
    // lines 13 and 16 have no list
    TListaPodsumowania lista;
    Wiersze w;
    // One number in the plain form and one with 100 added, so a refusal is checked for both ways
    // of naming a line.
    EXPECT_FALSE(lista.KlikWejscia(13, false, w.k));
    EXPECT_FALSE(lista.KlikWejscia(116, false, w.k));
}

// Filters speed rows first by the report period and then by a named period. A row that points to
// no period row counts under the last one named before it, which is why 91 and 92 belong to "Trasa
// A".
TEST(SummaryEventList, TheChosenPeriodAndTheReportPeriodFilterTheRows)
{
    Wiersze w;
    TRekWierszSzczegolow &a = w.dodaj(K::Okres, 0);
    a.UstawNazwaOkresu(QStringLiteral("Trasa A"));
    // A period row is its own period row; v below points to b in the same way.
    a.WierszOkresu = &a;
    w.dodaj(K::Predkosc, 5).Predkosc = 91;
    w.dodaj(K::Predkosc, 6).Predkosc = 92; // no period row of its own: keeps "Trasa A"
    TRekWierszSzczegolow &b = w.dodaj(K::Okres, 10);
    b.UstawNazwaOkresu(QStringLiteral("Trasa B"));
    b.WierszOkresu = &b;
    TRekWierszSzczegolow &v = w.dodaj(K::Predkosc, 15);
    v.Predkosc = 93;
    v.WierszOkresu = &b;
    // Three days after 08:00 of the first day, past the end at two days, so 130 is missing from
    // all the lists below.
    w.dodaj(K::Predkosc, 60 * 24 * 3).Predkosc = 130; // after the report period

    TListaPodsumowania lista;
    // Parameter 16 opens list 17, the kind the later calls name directly. No period is chosen yet,
    // so all three speed rows inside the report period are listed.
    ASSERT_TRUE(lista.KlikParametru(16, w.k, {}));
    ASSERT_EQ(lista.Pozycje().size(), 3u);
    EXPECT_EQ(lista.Pozycje()[2].Opis(), QStringLiteral("93km/h"));
    w.k.Okres = QStringLiteral("Trasa A");
    // Forced, because changing the chosen period leaves the kind the same and an unforced call
    // would keep the old items.
    lista.ListaDlaParametru(17, true, w.k);
    ASSERT_EQ(lista.Pozycje().size(), 2u);
    EXPECT_EQ(lista.Pozycje()[1].Opis(), QStringLiteral("92km/h"));
    w.k.Okres = QStringLiteral("Trasa B");
    lista.ListaDlaParametru(17, true, w.k);
    ASSERT_EQ(lista.Pozycje().size(), 1u);
    EXPECT_EQ(lista.Pozycje()[0].Opis(), QStringLiteral("93km/h"));
    EXPECT_EQ(lista.Pozycje()[0].Lokalizacja(), v.Lokalizacja);
}

// Parameters and list kinds are numbered separately: parameter 16 opens list 17, while list 16
// belongs to parameters 2 and 3. Kind 0 means the parameter has no list.
TEST(SummaryEventList, ParameterClicksChooseTheirLists)
{
    const std::pair<int, int> rodzaje[] = {{12, 14}, {37, 14}, {13, 15}, {2, 16}, {3, 16},
                                           {16, 17}, {18, 18}, {20, 19}, {23, 20}, {24, 21},
                                           {26, 23}, {41, 27}, {91, 28}, {1, 0},   {99, 0}};
    for (auto [parametr, lista] : rodzaje)
        EXPECT_EQ(RodzajListyParametru(parametr), lista) << parametr;
    // a parameter without a list leaves the list as it is
    Wiersze w;
    w.dodaj(K::ZanikZasilania, 0);
    TListaPodsumowania lista;
    ASSERT_TRUE(lista.KlikParametru(20, w.k, {}));
    ASSERT_EQ(lista.Pozycje().size(), 1u);
    // A refused click returns false and leaves both the items and the kind in place, so the user's
    // current list survives it.
    EXPECT_FALSE(lista.KlikParametru(1, w.k, {}));
    EXPECT_EQ(lista.Pozycje().size(), 1u);
    EXPECT_EQ(lista.RodzajListy, 19);
    // The button's text depends on the list having something to show, and returns to the short
    // form once it is cleared.
    EXPECT_EQ(lista.OpisPrzyciskuLokalizacji(), QStringLiteral("Lokalizacja - zobacz"));
    lista.Wyczysc();
    EXPECT_EQ(lista.OpisPrzyciskuLokalizacji(), QStringLiteral("Lokalizacja"));
    // The grid keeps two rows even when empty: the header and one blank row.
    EXPECT_EQ(lista.LiczbaWierszySiatki(), 2);
}

// Builds a single row per case and checks its description, its cell in column 1 and its shading. A
// cell joins the kind's name and the description with a space, so kinds without a name of their
// own start with that space.
TEST(SummaryEventList, RowTextsOfTheOtherKinds)
{
    struct Przypadek
    {
        int rodzajListy;
        std::function<void(TRekWierszSzczegolow &)> ustaw;
        std::int32_t rodzajWiersza;
        const char *opis;
        const char *komorka;
    };
    // Counter jumps are cut to whole units, not rounded: 12999 gives 12 km and 159 gives 15 L. A
    // temperature alarm with sensor number 9 gives an empty description, leaving just the joining
    // space in the cell.
    const Przypadek przypadki[] = {
            {16, [](auto &w) { w.Kraj = 1; }, K::Granica, "Wjazd", " Wjazd"},
            {16, [](auto &w) { w.Kraj = 0; }, K::Granica, "Wyjazd", " Wyjazd"},
            {18, [](auto &w) { w.Obroty = 2810; }, K::Obroty, "2810rpm", "Przekr. RPM: 2810rpm"},
            {20, [](auto &w) { w.SkokLicznika = 12999; }, K::SkokLicznika, "12km",
             "Skok licznika km 12km"},
            {21, [](auto &w) { w.SkokLicznikaPaliwa = 159; }, K::SkokLicznikaPaliwa, "15L",
             "Skok licznika paliwa 15L"},
            {23, [](auto &w) { w.NumerCzujnika = 2; w.Temperatura2 = -18; }, K::TemperaturaMin,
             "Min Temp2: -18", " Min Temp2: -18"},
            {23, [](auto &w) { w.NumerCzujnika = 9; }, K::TemperaturaMax, "", " "},
            {27, [](auto &w) { w.DystansNaMagnesie = 4200; w.CzasNaMagnesie = 95; },
             K::AlarmLicznika, nullptr, nullptr},
            {28, [](auto &w) { w.TankowanieAdBlue = 20; }, K::TankowanieAdBlue, "+20.0L",
             "Tankowanie AdBlue +20.0L"},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.rodzajListy);
        Wiersze w;
        TRekWierszSzczegolow &r = w.dodaj(p.rodzajWiersza, 0);
        p.ustaw(r);
        // Set on every row, though the check is made for temperature alarms, whose items take over
        // the colours of the row.
        r.KolorTla = velmo::kolorRGB(1, 2, 3);
        TListaPodsumowania lista;
        lista.ListaDlaParametru(p.rodzajListy, false, w.k);
        ASSERT_EQ(lista.Pozycje().size(), 1u);
        const TRekPozycjaPodsumowania &q = lista.Pozycje()[0];
        // This kind has no texts in the table. The minutes go to Ilosc, which OkresNaMapie later
        // uses as the length of the failure, and the description is checked just for opening with
        // a bracket.
        if (p.rodzajListy == 27) {
            EXPECT_EQ(q.Ilosc, 95);
            EXPECT_TRUE(q.Opis().startsWith(u'(')) << q.Opis().toStdString();
            continue;
        }
        EXPECT_EQ(q.Opis(), QString::fromUtf8(p.opis));
        TKomorkaDruku c;
        lista.Komorka(1, 1, false, c);
        EXPECT_EQ(c.Tekst, QString::fromUtf8(p.komorka));
        // Reads as three cases: 255 for temperature alarms, 1 for a border row whose Kraj is not 1
        // (an exit), and 0 for the rest.
        EXPECT_EQ(q.Cieniowanie, p.rodzajListy == 23 ? 255 : p.rodzajListy == 16 && r.Kraj != 1);
        if (p.rodzajListy == 23) {
            EXPECT_EQ(c.Tlo, velmo::kolorRGB(1, 2, 3)); // the row's own colours
        }
    }
}

// Lists the rows of one event code and closes with a sum of the bracketed numbers: 12 + 30 gives
// "Waga [42] kg". The row with code 8 must stay out of both, otherwise the sum would be 47.
TEST(SummaryEventList, CountedCodeWithItsSum)
{
    Wiersze w;
    const auto kod = [&](std::int32_t c, const char *tekst, double m) {
        TRekWierszSzczegolow &r = w.dodaj(K::Kodowane, m);
        r.KodZdarzenia = c;
        r.UstawTekstZdarzenia(QString::fromUtf8(tekst));
    };
    kod(7, "Waga [12] kg", 0);
    kod(8, "Inny [5]", 1);
    kod(7, "Waga [30] kg", 2);
    TListaPodsumowania lista;
    // The sum item is stamped with the context's clock, so the test supplies a fixed one. The
    // moment lies beyond the report period, which does not keep the sum out of the list.
    const TDateTime teraz = kDzien + 5;
    w.k.Teraz = [&] { return teraz; };
    // Parameter 93 must ask the callback for number 2; for another number it would get code 0,
    // which changes nothing.
    lista.KlikParametru(93, w.k, [](int n) { return n == 2 ? 7 : 0; });
    EXPECT_EQ(lista.RodzajListy, 25);
    EXPECT_EQ(lista.KodListy, 7);
    ASSERT_EQ(lista.Pozycje().size(), 3u);
    EXPECT_EQ(lista.Pozycje()[1].Opis(), QStringLiteral("Waga [30] kg"));
    EXPECT_EQ(lista.Pozycje()[2].Opis(), QStringLiteral("Suma: Waga [42] kg"));
    EXPECT_EQ(lista.Pozycje()[2].Czas, teraz);
    EXPECT_TRUE(lista.Pozycje()[2].Lokalizacja().isEmpty());
    // code 0 changes nothing; the rebuild keeps the code
    lista.ListaKoduZdarzenia(0, w.k);
    EXPECT_EQ(lista.Pozycje().size(), 3u);
    // Rebuilding uses the remembered code and replaces the items, so there are still two rows and
    // one sum, not a second sum added below.
    lista.Przebuduj({}, false, false, w.k);
    EXPECT_EQ(lista.Pozycje().size(), 3u);
    EXPECT_EQ(lista.KodListy, 7);
}

// Each slot has its own run of states, and an item appears when that slot's state changes. A
// duration runs to the next change in the same slot: slot 1 changes at 20 and slot 2 at 50, so the
// two opening items last 20 and 50 minutes.
TEST(SummaryEventList, TachographStatesPerSlotWithDurations)
{
    // Packs one activity per slot into the word a row stores, with card state 1 in both. The
    // packing function takes slot 2 first, while this helper takes slot 1 first.
    const auto slowo = [](int czynnosc1, int czynnosc2) {
        PomoceEV::TStanSlotuTacho k1, k2;
        k1.Karta = k2.Karta = 1;
        k1.Czynnosc = std::uint8_t(czynnosc1);
        k2.Czynnosc = std::uint8_t(czynnosc2);
        return std::int32_t(PomoceEV::SpakujStanTachografu(k2, k1));
    };
    Wiersze w;
    w.dodaj(K::Jazda, 0).IdSpecjalny = slowo(3, 0);
    w.dodaj(K::Postoj, 10).IdSpecjalny = slowo(3, 0); // no change: no item
    w.dodaj(K::Jazda, 20).IdSpecjalny = slowo(2, 0);
    w.dodaj(K::Jazda, 50).IdSpecjalny = slowo(2, 1);
    // Being outside the report period, this row adds no items and does not end the last states,
    // which therefore show no duration.
    w.dodaj(K::Jazda, 60 * 24 * 3).IdSpecjalny = slowo(0, 0); // after the report period
    TListaPodsumowania lista;
    lista.KlikParametru(40, w.k, {});
    EXPECT_EQ(lista.RodzajListy, 26);
    ASSERT_EQ(lista.Pozycje().size(), 4u);
    // Expected text for a slot, taken from the word of the row at index i. Durations are added by
    // the caller.
    const auto opis = [&](int slot, int i) -> QString {
        return QStringLiteral("K%1: ").arg(slot)
               + PomoceEV::OpisStanuTachografu(std::uint32_t(w.widoczne[size_t(i)]->IdSpecjalny),
                                               slot);
    };
    EXPECT_EQ(lista.Pozycje()[0].Opis(), opis(1, 0) + trwa(20));
    EXPECT_EQ(lista.Pozycje()[1].Opis(), opis(2, 0) + trwa(50));
    EXPECT_EQ(lista.Pozycje()[2].Opis(), opis(1, 2)); // the last of each slot: no duration
    EXPECT_EQ(lista.Pozycje()[3].Opis(), opis(2, 3));
    // Makes sure the two slot 1 states have different texts; otherwise the comparisons above would
    // pass with the rows mixed up.
    EXPECT_NE(opis(1, 0), opis(1, 2));
}

// Picks the single row with the highest value. Speed rows and K::Przeliczenie rows take part, so
// 104 wins, while the 150 on a plain driving row is ignored.
TEST(SummaryEventList, FastestAndHighestRpmMoments)
{
    Wiersze w;
    w.dodaj(K::Jazda, 0).Predkosc = 150; // not a speed row
    w.dodaj(K::Predkosc, 5).Predkosc = 96;
    TRekWierszSzczegolow &max = w.dodaj(K::Przeliczenie, 6);
    max.Predkosc = 104;
    w.dodaj(K::Predkosc, 7).Predkosc = 104; // equal: the first stays
    w.dodaj(K::Obroty, 8).Obroty = 3100;
    TListaPodsumowania lista;
    ASSERT_TRUE(lista.ListaMaksPredkosci(w.k));
    ASSERT_EQ(lista.Pozycje().size(), 1u);
    EXPECT_EQ(lista.Pozycje()[0].Opis(), QStringLiteral("Prędkość max: 104 km/h"));
    EXPECT_EQ(lista.Pozycje()[0].Czas, max.Czas);
    EXPECT_EQ(lista.Pozycje()[0].Lokalizacja(), max.Lokalizacja);
    // Kind 0, since this single item is not one of the parameter lists.
    EXPECT_EQ(lista.RodzajListy, 0);
    // Here 17 is a parameter number, the one for the highest RPM, and not the speed list of the
    // same number.
    ASSERT_TRUE(lista.KlikParametru(17, w.k, {}));
    EXPECT_EQ(lista.Pozycje()[0].Opis(), QStringLiteral("RPM max: 3100"));

    // rows of the kind without speed: the first, without its place; none: the list stays
    Wiersze z;
    // Both rows keep the default speed of 0. The item is still made but without the row's place,
    // and its Dlugosc is 0 although dodaj set 19.
    z.dodaj(K::Predkosc, 0);
    z.dodaj(K::Predkosc, 1);
    ASSERT_TRUE(lista.ListaMaksPredkosci(z.k));
    EXPECT_EQ(lista.Pozycje()[0].Opis(), QStringLiteral("Prędkość max: 0 km/h"));
    EXPECT_TRUE(lista.Pozycje()[0].Lokalizacja().isEmpty());
    EXPECT_EQ(lista.Pozycje()[0].Dlugosc, 0);
    Wiersze pusty;
    pusty.dodaj(K::Jazda, 0);
    // With no row of the kind the call returns false and the earlier item remains, which the size
    // below confirms.
    EXPECT_FALSE(lista.ListaMaksPredkosci(pusty.k));
    EXPECT_EQ(lista.Pozycje().size(), 1u);
}

// Turns crossed drive-time thresholds into items. The threshold gives the text and the place,
// while the event it refers to gives the time and the position.
TEST(SummaryEventList, DriveTimeAlerts)
{
    std::vector<TRekZdarzenie> zdarzenia(3);
    for (int i = 0; i < 3; ++i) {
        zdarzenia[size_t(i)].UstawCzas(kRano + i * 60 * kMin);
        zdarzenia[size_t(i)].UstawDlugosc(19 + i);
    }
    // The fields are the threshold number, the index into zdarzenia, the drive time and the place.
    // Number 0 marks the end of driving, whose text carries the time driven instead of a number.
    std::vector<EV_ROgol_ProgiJazdy::TRekProgJazdy> progi
            = {{1, 0, 121 * kMin, QStringLiteral("A")},
               {2, 1, 241 * kMin, QStringLiteral("B")},
               {0, 2, 245 * kMin, QStringLiteral("C")}};
    Wiersze w;
    w.k.Progi = &progi;
    w.k.Zdarzenia = &zdarzenia;
    TListaPodsumowania lista;
    lista.KlikParametru(55, w.k, {});
    ASSERT_EQ(lista.Pozycje().size(), 3u);
    EXPECT_EQ(lista.Pozycje()[0].Opis(), QStringLiteral("Przekroczenie progu 1"));
    EXPECT_EQ(lista.Pozycje()[1].Opis(), QStringLiteral("Przekroczenie progu 2"));
    EXPECT_EQ(lista.Pozycje()[2].Opis(),
              QStringLiteral("Koniec (jazda: ")
                      + QString::fromLatin1(Robocze::CzasTrwaniaTekst(245 * kMin)) + u')');
    EXPECT_EQ(lista.Pozycje()[1].Lokalizacja(), QStringLiteral("B"));
    // Event 2 was given 19 + 2, which shows the position was read through the index and not from
    // the first event.
    EXPECT_EQ(lista.Pozycje()[2].Dlugosc, 21);
    EXPECT_EQ(lista.Pozycje()[2].Czas, zdarzenia[2].Czas());
    EXPECT_EQ(lista.RodzajListy, 0);
}

// Finds the period in which each threshold's event falls. An event a minute before "A" gets an
// empty name, one at 50 minutes gets "A", and one exactly at the start of "B" already counts as
// "B".
TEST(SummaryEventList, AlertPeriodsForTheSummaryCount)
{
    Wiersze w;
    TRekWierszSzczegolow &a = w.dodaj(K::Okres, 0);
    a.UstawNazwaOkresu(QStringLiteral("A"));
    a.WierszOkresu = &a;
    TRekWierszSzczegolow &b = w.dodaj(K::Okres, 100);
    b.UstawNazwaOkresu(QStringLiteral("B"));
    b.WierszOkresu = &b;
    std::vector<TRekZdarzenie> z(3);
    z[0].UstawCzas(kRano - kMin);
    z[1].UstawCzas(kRano + 50 * kMin);
    z[2].UstawCzas(kRano + 100 * kMin);
    const std::vector<EV_ROgol_ProgiJazdy::TRekProgJazdy> progi = {{1, 0}, {1, 1}, {2, 2}};
    const std::vector<QString> okresy = OkresyProgow(progi, z, w.widoczne);
    EXPECT_EQ(okresy, (std::vector<QString>{{}, QStringLiteral("A"), QStringLiteral("B")}));
}

// Thins the readings to a minimum interval, measured from the last one taken. With 3 minutes and
// readings at 0, 2, 4 and 8, the one at 2 is skipped and 4 and 8 follow, giving three items.
TEST(SummaryEventList, TemperaturePreview)
{
    Wiersze w;
    for (double m : {0, 2, 4, 8}) {
        TRekWierszSzczegolow &r = w.dodaj(K::Pomiar, 120 + m);
        r.Temperatura1 = int(m);
        r.Temperatura3 = std::int8_t(-m);
    }
    // The row at 4 minutes becomes an alarm but still counts as a reading, so it is listed even
    // when alarms are not asked for.
    w.widoczne[2]->Rodzaj = K::TemperaturaMax;
    w.widoczne[2]->NumerCzujnika = 3;
    w.widoczne[2]->KolorTla = velmo::kolorRGB(9, 9, 9);
    // Selects temperatures 1 and 3. Each chosen one adds its value and a space, hence "4 -4 " with
    // a space at the end.
    w.k.Temperatury = {true, false, true, false, false, false};
    TListaPodsumowania lista;
    lista.PodgladTemperatury(QStringLiteral("3"), false, false, w.k);
    EXPECT_EQ(lista.RodzajListy, 24);
    ASSERT_EQ(lista.Pozycje().size(), 3u);
    EXPECT_EQ(lista.Pozycje()[0].Czas, w.widoczne[0]->Czas);
    EXPECT_EQ(lista.Pozycje()[1].Opis(), QStringLiteral("4 -4 "));
    EXPECT_EQ(lista.Pozycje()[2].Czas, w.widoczne[3]->Czas);

    // "INV": newest first; "Również alarmy": the alarm after its reading
    lista.PodgladTemperatury(QStringLiteral("3"), true, true, w.k);
    ASSERT_EQ(lista.Pozycje().size(), 4u);
    EXPECT_EQ(lista.Pozycje()[0].Czas, w.widoczne[3]->Czas);
    EXPECT_EQ(lista.Pozycje()[2].Rodzaj, 23);
    EXPECT_EQ(lista.Pozycje()[2].Opis(), QStringLiteral("Max Temp3: -4"));
    EXPECT_EQ(lista.Pozycje()[2].KolorTla, velmo::kolorRGB(9, 9, 9));

    // not a number: 3 minutes; 1 minute takes every row
    lista.PodgladTemperatury(QStringLiteral("x"), false, false, w.k);
    EXPECT_EQ(lista.Pozycje().size(), 3u);
    lista.PodgladTemperatury(QStringLiteral("1"), false, false, w.k);
    EXPECT_EQ(lista.Pozycje().size(), 4u);
}

// Every field of a preview item and of the alarm after it: the reading's time, place and
// position, the item background, a place over 250 characters cut.
TEST(SummaryEventList, TemperaturePreviewItemFields)
{
    Wiersze w;
    // Longer than the 250 characters a place may keep, so the first item shows the cut.
    const QString dlugie(300, u'x');
    for (int i = 0; i < 2; ++i) {
        TRekWierszSzczegolow &r = w.dodaj(i ? K::TemperaturaMin : K::Pomiar, 120 + 5 * i);
        r.Temperatura1 = 3 + i;
        r.Lokalizacja = i ? QStringLiteral("Radom, ul. Słowackiego") : dlugie;
        r.Dlugosc = 21.1 + i;
        r.Szerokosc = 52.2 + i;
        r.NumerCzujnika = 1;
        r.KolorNapisu = velmo::kolorRGB(1, 2, 3);
        r.KolorTla = velmo::kolorRGB(4, 5, 6);
    }
    w.k.Temperatury = {true, false, false, false, false, false};
    TListaPodsumowania lista;
    lista.PodgladTemperatury(QStringLiteral("3"), true, false, w.k);
    ASSERT_EQ(lista.Pozycje().size(), 3u);
    // Expected kind of each item, and below it the row it comes from. The second row supplies both
    // a reading (24) and its alarm (23).
    const int rodzaje[] = {24, 24, 23};
    const int wiersze[] = {0, 1, 1};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const TRekPozycjaPodsumowania &p = lista.Pozycje()[i];
        const TRekWierszSzczegolow &r = *w.widoczne[std::size_t(wiersze[i])];
        EXPECT_EQ(p.Rodzaj, rodzaje[i]);
        EXPECT_EQ(p.RodzajWiersza, 0);
        EXPECT_EQ(p.Czas, r.Czas);
        EXPECT_EQ(p.Lokalizacja(), r.Lokalizacja.left(250));
        EXPECT_EQ(p.Dlugosc, r.Dlugosc);
        EXPECT_EQ(p.Szerokosc, r.Szerokosc);
        EXPECT_EQ(p.Ilosc, 0);
        // 255 goes together with the row's own colours in the next two checks; a reading keeps
        // black text on the ordinary background.
        EXPECT_EQ(p.Cieniowanie, i == 2 ? 255 : 0);
        EXPECT_EQ(p.KolorNapisu, i == 2 ? velmo::kolorRGB(1, 2, 3) : velmo::kKolorCzarny);
        EXPECT_EQ(p.KolorTla, i == 2 ? velmo::kolorRGB(4, 5, 6) : kTloPozycji);
    }
    EXPECT_EQ(lista.Pozycje()[1].Opis(), QStringLiteral("4 "));
    EXPECT_EQ(lista.Pozycje()[2].Opis(), QStringLiteral("Min Temp1: 4"));
}

// The preview's items point into texts their list keeps: the list moved keeps them; copies
// taken out (and one assigned over another item) keep their places and readings after the list
// is built again over changed rows, cleared and gone.
TEST(SummaryEventList, TemperaturePreviewTextsStayRightInCopiesAndMoves)
{
    Wiersze w;
    for (int i = 0; i < 3; ++i) {
        TRekWierszSzczegolow &r = w.dodaj(i == 2 ? K::TemperaturaMin : K::Pomiar, 120 + 5 * i);
        r.Temperatura1 = 7; // equal readings: one text for the three
        r.NumerCzujnika = 1;
    }
    w.k.Temperatury = {true, false, false, false, false, false};
    const std::pair<const char *, const char *> oczekiwane[] = {
            {"poz 0", "7 "}, {"poz 1", "7 "}, {"poz 2", "7 "}, {"poz 2", "Min Temp1: 7"}};
    // A failed ASSERT leaves just this lambda, and the test goes on after it. The size check still
    // protects the indexing that follows.
    const auto sprawdz = [&](const std::vector<TRekPozycjaPodsumowania> &pozycje) {
        ASSERT_EQ(pozycje.size(), std::size(oczekiwane));
        for (std::size_t i = 0; i < pozycje.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(pozycje[i].Lokalizacja(), QString::fromLatin1(oczekiwane[i].first));
            EXPECT_EQ(pozycje[i].Opis(), QString::fromLatin1(oczekiwane[i].second));
        }
    };
    std::vector<TRekPozycjaPodsumowania> kopie;
    TRekPozycjaPodsumowania przypisana;
    // Gives the target a text of its own first, so the assignment below has to replace it.
    przypisana.UstawLokalizacje(QStringLiteral("stara"));
    {
        // The inner block ends the lists' lifetime, so the checks after it read the copies with no
        // list left behind them.
        TListaPodsumowania lista;
        lista.PodgladTemperatury(QStringLiteral("3"), true, false, w.k);
        sprawdz(lista.Pozycje());
        TListaPodsumowania przeniesiona = std::move(lista);
        sprawdz(przeniesiona.Pozycje());
        TKomorkaDruku c;
        // Column 2 is the place, and grid row 4 is item 3 because of the header: the alarm, placed
        // at "poz 2".
        przeniesiona.Komorka(2, 4, false, c);
        EXPECT_EQ(c.Tekst, QStringLiteral("poz 2"));
        kopie = przeniesiona.Pozycje();
        przypisana = przeniesiona.Pozycje()[3];

        // Changes the source rows, so a copy that still looked at them, or at texts reused by the
        // rebuild, would show "inna" or -5.
        for (std::size_t i = 0; i < w.widoczne.size(); ++i) {
            w.widoczne[i]->Lokalizacja = QStringLiteral("inna %1").arg(i);
            w.widoczne[i]->Temperatura1 = -5;
        }
        przeniesiona.PodgladTemperatury(QStringLiteral("3"), true, false, w.k);
        ASSERT_EQ(przeniesiona.Pozycje().size(), 4u);
        EXPECT_EQ(przeniesiona.Pozycje()[1].Lokalizacja(), QStringLiteral("inna 1"));
        EXPECT_EQ(przeniesiona.Pozycje()[1].Opis(), QStringLiteral("-5 "));
        sprawdz(kopie);
        przeniesiona.Wyczysc();
    }
    sprawdz(kopie);
    EXPECT_EQ(przypisana.Lokalizacja(), QStringLiteral("poz 2"));
    EXPECT_EQ(przypisana.Opis(), QStringLiteral("Min Temp1: 7"));

    // the items handed back to a list keep their texts there
    TListaPodsumowania lista;
    lista.UstawPozycje(kopie);
    // Clearing the copies after handing them over shows that the list does not depend on the
    // vector it was given.
    kopie.clear();
    sprawdz(lista.Pozycje());
}

// The interval is counted in whole minutes of the milliseconds between the readings, so a
// reading a hair short of the interval stays out and one that rounds up to it comes in; equal
// readings in a row show the same text as the first.
TEST(SummaryEventList, TemperaturePreviewIntervalEdgesAndRepeatedReadings)
{
    struct Odczyt
    {
        double sekundy;
        int temp1;
        bool wziety;
        const char *opis;
    };
    // Intervals count from the last reading taken, not from the previous row: 180 is compared with
    // 0 because 179.4 was left out, and 539.999 with 359.9996. The value 5 comes back at the end
    // after other readings, so its text must not be confused with theirs.
    const Odczyt odczyty[] = {
            {0, 5, true, "5 "},
            {179.4, 5, false, ""},          // 2:59.4 after the first
            {180, 5, true, "5 "},            // exactly 3 minutes
            {359.9996, 7, true, "7 "},       // 179.9996 s rounds to 3:00.000
            {539.999, 7, false, ""},         // 179.9994 s rounds to 2:59.999
            {720, 7, true, "7 "},
            {900, 7, true, "7 "},            // repeated reading after a taken one
            {1080, -3, true, "-3 "},
            {1260, 5, true, "5 "},
    };
    Wiersze w;
    for (const Odczyt &o : odczyty)
        w.dodaj(K::Pomiar, 120 + o.sekundy / 60).Temperatura1 = o.temp1;
    w.k.Temperatury = {true, false, false, false, false, false};
    TListaPodsumowania lista;
    lista.PodgladTemperatury(QStringLiteral("3"), false, false, w.k);
    std::vector<std::pair<TDateTime, QString>> oczekiwane;
    // Rows were added in table order, so index i names the same reading in odczyty and in
    // w.widoczne. Expected times come from the rows themselves, which avoids computing them a
    // second time.
    for (std::size_t i = 0; i < std::size(odczyty); ++i) {
        if (odczyty[i].wziety)
            oczekiwane.emplace_back(w.widoczne[i]->Czas, QString::fromLatin1(odczyty[i].opis));
    }
    ASSERT_EQ(lista.Pozycje().size(), oczekiwane.size());
    for (std::size_t i = 0; i < oczekiwane.size(); ++i) {
        EXPECT_EQ(lista.Pozycje()[i].Czas, oczekiwane[i].first) << i;
        EXPECT_EQ(lista.Pozycje()[i].Opis(), oczekiwane[i].second) << i;
    }
}

// Reads cells by column, grid row and a flag. Column 0 is the time, 1 the description and 2 the
// place; row 0 is the header, set in size 10 against 8 for the items.
TEST(SummaryEventList, CellsOfTheList)
{
    Wiersze w;
    w.tankowanie(50.4, 0);
    w.faktura(62, 0, 20);
    // Not a fuel row, so the list holds two items and grid row 3 below is already past its end.
    w.wejscie(false, 1, 30);
    TListaPodsumowania lista;
    lista.ListaDlaParametru(14, false, w.k);
    TKomorkaDruku c;
    lista.Komorka(0, 0, false, c);
    EXPECT_EQ(c.Tekst, QStringLiteral("Czas"));
    EXPECT_EQ(c.Tlo, kTloNaglowka);
    EXPECT_EQ(c.Rozmiar, 10);
    lista.Komorka(1, 0, false, c);
    EXPECT_EQ(c.Tekst, QStringLiteral("Opis"));
    lista.Komorka(2, 0, false, c);
    EXPECT_EQ(c.Tekst, QString());

    lista.Komorka(0, 1, false, c);
    EXPECT_EQ(c.Tekst, QStringLiteral("Pn ") + QString::fromLatin1(Robocze::DataCzasTekstKrotki(
                                                        w.widoczne[0]->Czas)));
    EXPECT_EQ(c.Tlo, kTloPozycji); // column 0 keeps the plain background
    EXPECT_EQ(c.Rozmiar, 8);
    lista.Komorka(1, 1, false, c);
    EXPECT_EQ(c.Tekst, QStringLiteral("Tankowanie +50.4L (-12L)"));
    EXPECT_EQ(c.Tlo, kZnakBrak);
    EXPECT_EQ(c.Kolor, velmo::kKolorBialy);
    lista.Komorka(1, 2, false, c);
    EXPECT_EQ(c.Tekst, QStringLiteral("Faktura: 62L"));
    lista.Komorka(2, 2, false, c);
    EXPECT_EQ(c.Tekst, QStringLiteral("Stacja"));
    // The matched invoice carries the mark of its refuelling, and the colour reaches the place
    // column as well as the description.
    EXPECT_EQ(c.Tlo, kZnakBrak);
    // past the items and before any run: the plain empty cell
    lista.Komorka(1, 3, false, c);
    EXPECT_TRUE(c.Tekst.isEmpty());
    // The flag overrides an existing item: this cell showed marked text a moment ago and must now
    // be blank on the plain background.
    lista.Komorka(1, 1, true, c);
    EXPECT_TRUE(c.Tekst.isEmpty());
    EXPECT_EQ(c.Tlo, kTloPozycji);
}

// Works out the stretch around an item: usually its whole day from one second after midnight to
// one second before the next. Close to midnight it reaches three hours into the neighbouring day.
// Kind 27 is taken exactly, from its time for Ilosc minutes: 600 + 95 = 695.
TEST(SummaryEventList, TheStretchADoubleClickShows)
{
    struct Przypadek
    {
        const char *opis;
        double czas; // minutes after midnight
        int rodzaj, ilosc;
        double od, doKonca; // minutes after midnight
    };
    // One second expressed in minutes, the unit of the table.
    constexpr double s = 1.0 / 60;
    const Przypadek przypadki[] = {
            {"00:10: three hours before midnight", 10, 14, 0, -180 + s, 1440 - s},
            {"00:16: the plain day", 16, 14, 0, s, 1440 - s},
            {"23:50: three hours into the next day", 1430, 1, 0, s, 1440 - s + 180},
            {"noon", 720, 22, 0, s, 1440 - s},
            {"an odometer failure: exactly its minutes", 600, 27, 95, 600, 695},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.opis);
        TRekPozycjaPodsumowania q;
        q.Czas = kDzien + p.czas * kMin;
        q.Rodzaj = p.rodzaj;
        q.Ilosc = p.ilosc;
        const auto [od, doKonca] = OkresNaMapie(q);
        // Compared in minutes with a small tolerance, because day fractions added to a number as
        // large as kDzien do not come back exact.
        EXPECT_NEAR((od - kDzien) * 1440, p.od, 1e-6);
        EXPECT_NEAR((doKonca - kDzien) * 1440, p.doKonca, 1e-6);
    }
}

} // namespace
