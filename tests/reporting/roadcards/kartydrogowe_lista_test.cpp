// The road-card list without its window: the cells of cards, communicator rows and headings with
// their colours, the costs text, the totals page, the order file (reading, dragging, a failed
// write), the chooser's compaction, folding and the anomaly filter across folds, and the CSV.
#include "core/DateTime.h"
#include "reporting/roadcards/EV_KartyDrogowe_Lista.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace EV_KartyDrogowe;
using velmo::test::TempProgramFolder;

namespace {

// Gives a time on the chosen day of March 2024.
TDateTime kdlt_czas(int dzien, int godz, int min)
{
    return velmo::fromQDateTime(QDateTime(QDate(2024, 3, dzien), QTime(godz, min)));
}

// Three cards of "Bus 7": 7 collapsed with two communicator entries (one checked, "Tankowanie"),
// 8 with a broken start, 9 with a broken end.
class KdListaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        l.Wyroznione = {QStringLiteral("Tankowanie")};
        TRekEkran *k7 = karta(7);
        // Distances and meters are in metres, fuel in litres. The values carry more digits than
        // the list shows, so the tests also see how each one is cut.
        k7->Podsumowanie.UstawDystans(123456);
        k7->Podsumowanie.UstawDystansWKraju(100000);
        k7->Podsumowanie.UstawLicznikPoczatek(1000000);
        k7->Podsumowanie.UstawLicznikKoniec(1123456);
        k7->Podsumowanie.UstawZuzycieLicznik(31.34);
        k7->Podsumowanie.UstawSrednieZuzycieLicznik(25.3);
        k7->Podsumowanie.UstawTankowania(50);
        k7->Podsumowanie.UstawSerwer96(48.5);
        k7->Pustobiegi = 23456;
        // Amounts are in hundredths of the currency: 12050 is 120.50 PLN.
        DodajKoszt(k7->InneKoszty, 12050, QStringLiteral("PLN"));
        DodajKoszt(k7->InneKoszty, 3550, QStringLiteral("EUR"));
        naglowek(k7);
        wpis(k7, QStringLiteral("Tankowanie"), QStringLiteral("Orlen"));
        // This entry is not in Wyroznione and so stays hidden when card 7 is unfolded, unless a
        // test supplies its own entry list.
        wpis(k7, QStringLiteral("Przerwa"), QStringLiteral("Obiad"));
        karta(8)->StartZgodny = false;
        karta(9)->KoniecZgodny = false;
        // Fills the visible rows. The column order is not read here, because several tests must
        // first put their own order file in place.
        l.Przebuduj();
    }

    TRekEkran *dodaj(std::unique_ptr<TRekEkran> r)
    {
        // The pointer is taken before the move hands the row to the list; afterwards r is empty.
        // The row keeps its address when the vector grows.
        TRekEkran *p = r.get();
        l.Stan.Wszystkie.push_back(std::move(r));
        return p;
    }
    // Only cards go into KartyLista as well; headings and entries live in Wszystkie alone. The
    // hours follow the number: card 7 runs 13:05 to 14:40, card 9 15:05 to 16:40.
    TRekEkran *karta(int lp)
    {
        auto r = std::make_unique<TRekEkran>();
        r->Lp = lp;
        r->NazwaPojazdu = QStringLiteral("Bus 7");
        r->Kierowcy = QStringLiteral("Jan Nowak");
        r->Etykieta = QStringLiteral("Bus 7_20240304_0%1").arg(lp - 6);
        r->MiejsceStart = QStringLiteral("Kraków, Długa 1");
        r->MiejsceKoniec = QStringLiteral("Tarnów, Rynek 2");
        r->Podsumowanie.UstawPoczatek(kdlt_czas(4, 6 + lp, 5));
        r->Podsumowanie.UstawKoniec(kdlt_czas(4, 7 + lp, 40));
        TRekEkran *p = dodaj(std::move(r));
        l.Stan.KartyLista.push_back(p);
        return p;
    }
    void naglowek(TRekEkran *k)
    {
        // Just the kind and the card above are set; the words of a heading row come from the list
        // itself.
        auto r = std::make_unique<TRekEkran>();
        r->Rodzaj = NaglowekRQ;
        r->KartaNad = k;
        dodaj(std::move(r));
    }
    void wpis(TRekEkran *k, const QString &nazwa, const QString &tresc)
    {
        // An entry borrows the card's fields: its name is in Etykieta, its content in
        // MiejsceKoniec and its place in MiejsceStart. The content then appears under "Pojazd" and
        // the name under "Kierowca".
        auto r = std::make_unique<TRekEkran>();
        r->Rodzaj = WpisRQ;
        r->KartaNad = k;
        r->Etykieta = nazwa;
        r->MiejsceKoniec = tresc;
        r->MiejsceStart = QStringLiteral("Bochnia");
        r->Czas = kdlt_czas(4, 8, 30);
        r->Licznik = 1050500;
        dodaj(std::move(r));
    }
    // the text of a logical column in a grid row through the current order
    QString tekst(int kolumna, int wiersz)
    {
        TKomorkaDruku k;
        // Komorka() wants a shown position, so the logical column is translated first. This lets a
        // check name a column and hold for whatever order is set.
        l.Komorka(l.Kolejnosc.PozycjaKolumny(kolumna), wiersz, k);
        return k.Tekst;
    }
    QStringList pierwszaKolumna()
    {
        // Row 0, the header, is left out. Each text joins the fold mark and number with the
        // driver, as in "[+] 8/Jan Nowak".
        QStringList t;
        for (int w = 1; w <= l.LiczbaWierszy(); ++w)
            t << tekst(KolLp, w) + u'/' + tekst(KolKierowca, w);
        return t;
    }

    TempProgramFolder dir;
    TListaKart l;
};

} // namespace

TEST_F(KdListaTest, ACardRowShowsEveryColumnInItsUnits)
{
    l.WczytajKolejnoscKolumn();
    // Kilometres are cut, not rounded: 123456 m gives 123.4 and the meter 1123456 gives 1123.
    // Abroad is 123456 - 100000 = 23456, and loaded is 123456 - 23456 = 100000. The bar in a text
    // parts the cell's lines, and the blanks after some distances belong to the text.
    const QStringList oczekiwane = {
            "[+] 7",
            "Bus 7_20240304_01",
            "Jan Nowak",
            "Bus 7",
            "2024-03-04 13:05|Kraków, Długa 1",
            "2024-03-04 14:40|Tarnów, Rynek 2",
            "123.4km   ",
            "1000km",
            "1123km",
            "31.3L",
            "25.3L/100km",
            "100km   ",
            "23.4km   ",
            "23.4km   ",
            "100km   ",
            "50.0L",
            "48.5L",
            "",
            "120.50PLN; 35.50EUR",
    };
    for (int c = 0; c < kKolumnListy; ++c)
        EXPECT_EQ(tekst(c, 1), oczekiwane[c]) << NaglowekKolumny(c).toStdString();
    // a vehicle of type 14 gives its CAN average per hour
    l.Stan.Widoczne[0]->TP1 = 14;
    EXPECT_EQ(tekst(KolSrednieZuzycieCAN, 1), "25.3L/h");
}

TEST_F(KdListaTest, HeadersEntriesAndBrokenContinuityHaveTheirColours)
{
    l.WczytajKolejnoscKolumn();
    struct Przypadek
    {
        int wiersz, kolumna;
        velmo::TColor tlo, kolor;
    } przypadki[] = {
            {0, KolLp, kTloNaglowkaListy, velmo::kKolorBialy},
            {1, KolStart, kTloKarty, velmo::kKolorCzarny},
            {2, KolStart, kTloAnomalii, kTekstAnomalii}, // card 8: start broken
            {2, KolKoniec, kTloKarty, velmo::kKolorCzarny},
            {3, KolStart, kTloKarty, velmo::kKolorCzarny}, // card 9: end broken
            {3, KolKoniec, kTloAnomalii, kTekstAnomalii},
    };
    for (const Przypadek &p : przypadki) {
        TKomorkaDruku k;
        // The column is passed as a position, which is right only because no order file exists and
        // the default order is in force.
        l.Komorka(p.kolumna, p.wiersz, k);
        EXPECT_EQ(k.Tlo, p.tlo) << p.wiersz << "," << p.kolumna;
        EXPECT_EQ(k.Kolor, p.kolor) << p.wiersz << "," << p.kolumna;
        EXPECT_EQ(k.Rozmiar, 10);
    }
    // The grid's heading breaks at the bar; the chooser's name for the same column has a blank
    // there.
    EXPECT_EQ(tekst(KolLicznikPoczatkowy, 0), "Licznik|początkowy");
    EXPECT_EQ(NazwaKolumnyWyboru(KolLicznikPoczatkowy), "Licznik początkowy");
    EXPECT_EQ(l.Wysokosc(0), 40);
    EXPECT_EQ(l.Wysokosc(1), 32);
    // a position outside the list shows column 0
    TKomorkaDruku k;
    l.Komorka(25, 1, k);
    EXPECT_EQ(k.Tekst, "[+] 7");
}

TEST_F(KdListaTest, UnfoldingACardShowsItsHeadingAndCheckedEntries)
{
    l.WczytajKolejnoscKolumn();
    EXPECT_EQ(l.LiczbaWierszy(), 3);
    EXPECT_FALSE(l.PrzelaczZwiniecie(0)); // the header
    // Adds the heading and the one checked entry below the card, so the three rows become five and
    // cards 8 and 9 move to rows 4 and 5.
    ASSERT_TRUE(l.PrzelaczZwiniecie(1));
    EXPECT_EQ(tekst(KolLp, 1), "[-] 7");
    ASSERT_EQ(l.LiczbaWierszy(), 5); // card, heading, "Tankowanie", cards 8 and 9
    // the heading row
    EXPECT_EQ(tekst(KolNrKarty, 2), "Czas");
    EXPECT_EQ(tekst(KolKierowca, 2), "Status");
    EXPECT_EQ(tekst(KolPojazd, 2), "Dane");
    EXPECT_EQ(tekst(KolStart, 2), "Lokalizacja");
    EXPECT_EQ(tekst(KolLicznikPoczatkowy, 2), "Licznik pocz.");
    EXPECT_EQ(tekst(KolDystans, 2), "");
    EXPECT_EQ(l.Wysokosc(2), 16);
    // the checked entry
    EXPECT_EQ(tekst(KolNrKarty, 3), "2024-03-04 08:30:00");
    EXPECT_EQ(tekst(KolKierowca, 3), "Tankowanie");
    EXPECT_EQ(tekst(KolPojazd, 3), "Orlen");
    EXPECT_EQ(tekst(KolStart, 3), "Bochnia");
    // The entry's meter of 1050500 m is cut to whole kilometres.
    EXPECT_EQ(tekst(KolLicznikPoczatkowy, 3), "1050km");
    EXPECT_EQ(tekst(KolLp, 3), "");
    TKomorkaDruku k;
    l.Komorka(1, 3, k);
    EXPECT_EQ(k.Tlo, kTloWpisu);
    l.Komorka(1, 2, k);
    EXPECT_EQ(k.Tlo, kTloNaglowkaListy);
    // False means that nothing was changed, as for the header above; only a row that is a card can
    // fold.
    EXPECT_FALSE(l.PrzelaczZwiniecie(3)); // an entry folds nothing
    ASSERT_TRUE(l.PrzelaczZwiniecie(1));
    EXPECT_EQ(l.LiczbaWierszy(), 3);
}

TEST_F(KdListaTest, TheAnomalyFilterHoldsAcrossFoldsAndComesOffAsFoldedNow)
{
    ASSERT_TRUE(l.PrzelaczZwiniecie(1)); // card 7 unfolded
    l.UstawTylkoAnomalie(true);
    // Card 7 is sound and leaves with the rows below it. Card 8 counts for its start and card 9
    // for its end.
    EXPECT_EQ(pierwszaKolumna(), (QStringList{"[+] 8/Jan Nowak", "[+] 9/Jan Nowak"}));
    EXPECT_EQ(l.Stan.Migawka, l.Stan.Widoczne);
    // folding a shown card and "Opcje" rebuild with the filter kept
    ASSERT_TRUE(l.PrzelaczZwiniecie(2));
    EXPECT_EQ(pierwszaKolumna(), (QStringList{"[+] 8/Jan Nowak", "[-] 9/Jan Nowak"}));
    // With false every card is folded, including card 7, which the filter hides at this moment.
    l.UstawZwiniecieKart(false);
    EXPECT_EQ(pierwszaKolumna(), (QStringList{"[+] 8/Jan Nowak", "[+] 9/Jan Nowak"}));
    // Row 1 is card 8. It has no heading or entries, so only its mark changes and the final list
    // still has three rows.
    ASSERT_TRUE(l.PrzelaczZwiniecie(1));
    l.UstawTylkoAnomalie(false);
    // card 7 folded by "Opcje" while filtered stays folded
    EXPECT_EQ(pierwszaKolumna(),
              (QStringList{"[+] 7/Jan Nowak", "[-] 8/Jan Nowak", "[+] 9/Jan Nowak"}));
    EXPECT_EQ(l.Stan.Migawka, l.Stan.Widoczne);
}

TEST_F(KdListaTest, CostsAndTotalsTexts)
{
    TKoszty k;
    EXPECT_EQ(TekstKosztow(k), "");
    // The slot for USD is taken first, yet the text begins with PLN: the zero amount leaves
    // neither a value nor a separator behind.
    DodajKoszt(k, 0, QStringLiteral("USD")); // a used slot without an amount is left out
    DodajKoszt(k, 20000, QStringLiteral("PLN"));
    DodajKoszt(k, 3550, QStringLiteral("EUR"));
    EXPECT_EQ(TekstKosztow(k), "200.00PLN; 35.50EUR");

    TSumy s;
    s.Pojazdy = 2;
    s.Karty = 5;
    // Two of the rows are differences: loaded is 10000 - 1500 = 8500 m, shown as 8.5 km, and
    // abroad is 10000 - 7000 = 3000 m, shown as 3 km without a decimal.
    s.Pustobiegi = 1500;
    s.Dystans = 10000;
    s.DystansWKraju = 7000;
    s.Zatankowano = 40.34;
    s.Faktury = 12;
    s.InneKoszty = k;
    const char *const oczekiwane[][2] = {
            {"Ilość pojazdów", "2"},
            {"Ilość kart", "5"},
            {"Pustobiegi", "1.5km   "},
            {"Km załadowane", "8.5km   "},
            {"Kraj (km)", "7km   "},
            {"Zagranica (km)", "3km   "},
            {"Suma tankowań GPS", "40.3L"},
            {"Suma tankowań (f.vat)", "12.0L"},
            {"Inne koszty (f.vat)", "200.00PLN; 35.50EUR"},
    };
    for (int w = 0; w < kWierszePodsumowania; ++w) {
        TKomorkaDruku a, b;
        // Column 0 is the name and column 1 the value. Rows count from 0 here, while the window's
        // totals grid has its headings in row 0 and these rows one lower.
        TekstPodsumowania(s, 0, w, a);
        TekstPodsumowania(s, 1, w, b);
        EXPECT_EQ(a.Tekst, QString::fromUtf8(oczekiwane[w][0])) << w;
        EXPECT_EQ(b.Tekst, QString::fromUtf8(oczekiwane[w][1])) << w;
        EXPECT_EQ(a.Kolor, velmo::kKolorBialy);
        EXPECT_EQ(b.Tlo, kTloKarty);
    }
}

TEST_F(KdListaTest, TheOrderFileIsReadSkippingBadLinesAndCompleted)
{
    struct Przypadek
    {
        const char *plik; // nullptr: no file
        std::vector<int> poczatek;
    } przypadki[] = {
            {nullptr, {0, 1, 2, 3, 4}},
            {"3\r\n0\r\n99\r\n1\r\n", {3, 0, 1, 2, 4, 5}},
            {"x\n-1\n18\n18\n5\n", {18, 5, 0, 1, 2}},
    };
    for (const Przypadek &p : przypadki) {
        // Clears what the previous case wrote, so the case without a file really has none.
        QFile::remove(dir.file(QString::fromLatin1(kPlikKolejnosci)));
        if (p.plik) {
            ASSERT_TRUE(dir.write(QString::fromLatin1(kPlikKolejnosci), p.plik));
        }
        // The same list object serves all cases, so each reading must replace the whole order. In
        // the second case 99 is out of range and 2, 4, 5 and on are appended; in the third "x", -1
        // and the repeated 18 are skipped.
        l.WczytajKolejnoscKolumn();
        EXPECT_EQ(l.LiczbaKolumn(), kKolumnListy) << p.plik;
        for (std::size_t i = 0; i < p.poczatek.size(); ++i)
            EXPECT_EQ(l.KolumnaNaPozycji(int(i)), p.poczatek[i]) << p.plik << " " << i;
        EXPECT_EQ(l.Kolejnosc.Lista()[kKolumnListy], -1); // the 20th position stays unused
    }
}

TEST_F(KdListaTest, DraggingPojazdFirstWritesTheOrderWithThreeFirst)
{
    l.WczytajKolejnoscKolumn();
    bool zapisano = false;
    // The result tells whether the column moved, and zapisano whether the order reached the file.
    // The two are separate, since a move can stand without being saved.
    ASSERT_TRUE(l.PrzesunKolumne(KolPojazd, 0, &zapisano));
    EXPECT_TRUE(zapisano);
    const QList<QByteArray> linie = dir.read(QString::fromLatin1(kPlikKolejnosci)).split('\n');
    ASSERT_GE(linie.size(), 19);
    EXPECT_EQ(linie[0].trimmed(), "3");
    EXPECT_EQ(linie[1].trimmed(), "0");
    EXPECT_EQ(linie[4].trimmed(), "4");
    // The logical column is still found after the move, while position 0, read directly below, has
    // become "Pojazd".
    EXPECT_EQ(tekst(KolPojazd, 1), "Bus 7");
    TKomorkaDruku k;
    l.Komorka(0, 0, k);
    EXPECT_EQ(k.Tekst, "Pojazd");
    EXPECT_FALSE(l.PrzesunKolumne(0, 40, &zapisano)); // outside the shown columns
}

TEST_F(KdListaTest, AnOrderThatCannotBeWrittenIsTold)
{
    // a folder in the file's place: the rename over it fails whoever runs the test
    ASSERT_TRUE(QDir(dir.path()).mkdir(QString::fromLatin1(kPlikKolejnosci)));
    // A folder in place of the file reads like no file at all, and the default order follows.
    l.WczytajKolejnoscKolumn();
    EXPECT_EQ(l.KolumnaNaPozycji(0), 0);
    // Starts as true, so that the false below must have been set by the call.
    bool zapisano = true;
    EXPECT_TRUE(l.PrzesunKolumne(KolPojazd, 0, &zapisano));
    EXPECT_FALSE(zapisano);
    EXPECT_EQ(l.KolumnaNaPozycji(0), KolPojazd); // the move itself stands
    EXPECT_TRUE(QFileInfo(dir.file(QString::fromLatin1(kPlikKolejnosci))).isDir());
}

TEST_F(KdListaTest, TheChooserKeepsItsCheckedColumnsInOrderAndTheFirstFourFixed)
{
    ASSERT_TRUE(dir.write(QString::fromLatin1(kPlikKolejnosci), "6\n3\n0\n"));
    // the chooser's file as its window writes it: the fixed four, 6 and 18
    ASSERT_TRUE(dir.write(QString::fromLatin1(kPlikWyboru), "0\r\n1\r\n2\r\n3\r\n6\r\n18\r\n"));
    l.WczytajKolejnoscKolumn();
    // Reading completes the order to 6, 3, 0, 1, 2, 4, 5 and on. Keeping the six checked columns
    // in that sequence gives 6, 3, 0, 1, 2, 18, and their number is returned.
    EXPECT_EQ(l.UstalWidoczneKolumny(), 6);
    std::vector<int> pokazane;
    for (int p = 0; p < l.LiczbaKolumn(); ++p)
        pokazane.push_back(l.KolumnaNaPozycji(p));
    EXPECT_EQ(pokazane, (std::vector<int>{6, 3, 0, 1, 2, 18}));
    EXPECT_TRUE(l.Wybor.Pozycja(0).fixed);
    EXPECT_TRUE(l.Wybor.Pozycja(3).fixed);
    EXPECT_FALSE(l.Wybor.Pozycja(4).fixed);
    EXPECT_EQ(l.Wybor.Pozycja(7).name, "Licznik początkowy");
    // after the chooser checks everything the missing columns come back at the end
    QFile::remove(dir.file(QString::fromLatin1(kPlikWyboru)));
    // Without the chooser's file every column counts as checked. The six shown ones keep their
    // places, so 18 stays at position 5 and the returning columns follow from 4 upwards.
    EXPECT_EQ(l.PrzywrocKolumny(), kKolumnListy);
    EXPECT_EQ(l.KolumnaNaPozycji(5), 18);
    EXPECT_EQ(l.KolumnaNaPozycji(6), 4);
}

TEST_F(KdListaTest, TheCsvHasTheHeaderAndOneLinePerShownRowEntriesIncluded)
{
    l.WczytajKolejnoscKolumn();
    ASSERT_TRUE(l.PrzelaczZwiniecie(1));
    // Catches the message of the failed export at the end, so that it can be counted.
    velmo::test::ScopedScriptedUi ui;
    const QString plik = dir.file(QStringLiteral("karty.csv"));
    ASSERT_EQ(l.EksportCSV(plik), WynikEksportu::Zapisany);
    QFile f(plik);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> linie = f.readAll().split('\n');
    ASSERT_EQ(linie.size(),
              1 + 5 + 1); // the header, five rows, the empty rest after the last break
    EXPECT_TRUE(linie[0].startsWith("Lp;Nr karty;Kierowca;Pojazd;"));
    EXPECT_TRUE(linie[1].startsWith("[-] 7;Bus 7_20240304_01;"));
    EXPECT_TRUE(linie[2].startsWith(";Czas;Status;Dane;Lokalizacja;"));
    EXPECT_TRUE(linie[3].contains(";Tankowanie;Orlen;Bochnia;"));
    // Every column is followed by a separator, the last one too, which makes 19. The heading row
    // is used for the count because the costs of a card's row hold a ";" of their own.
    EXPECT_EQ(linie[2].count(';'), kKolumnListy);
    // the costs' "; " quoted (the decimal separator is the CSV setting's)
    EXPECT_TRUE(linie[1].contains(";\"120,50PLN; 35,50EUR\";"));
    // a file that cannot be written is told, not passed over
    EXPECT_EQ(l.EksportCSV(dir.file(QStringLiteral("brak/karty.csv"))), WynikEksportu::Blad);
    EXPECT_EQ(ui->messages().size(), 1);
}

TEST_F(KdListaTest, WithTheListsEntriesTheFirstEntryOfARowsNameDecides)
{
    // Unfolded once for all cases: the rebuilds below keep the fold, so only the number of entries
    // under card 7 varies.
    ASSERT_TRUE(l.PrzelaczZwiniecie(1));
    ASSERT_EQ(l.LiczbaWierszy(), 5);
    struct Przypadek
    {
        QStringList wpisy;
        std::vector<bool> zaznaczone;
        int wiersze;
    } przypadki[] = {
            {{"Przerwa", "Tankowanie"}, {true, true}, 6},
            {{"TANKOWANIE", "Tankowanie"}, {false, true}, 4}, // the first equal entry unchecked
            {{"tankowanie"}, {true}, 5},
    };
    for (const Przypadek &p : przypadki) {
        l.WpisyRQ = p.wpisy;
        l.ZaznaczoneRQ = p.zaznaczone;
        // Three cards and the heading make 4; each shown entry adds one. Names compare without
        // regard to case, and an entry missing from the list, like "Przerwa" in the last two
        // cases, is hidden. Wyroznione still names "Tankowanie", but in the second case the
        // unchecked entry of the list prevails.
        l.Przebuduj();
        EXPECT_EQ(l.LiczbaWierszy(), p.wiersze) << p.wpisy.join(u',').toStdString();
    }
}
