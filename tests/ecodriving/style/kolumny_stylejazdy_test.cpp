// The driving-style report's grids: cell texts and colours of the 38 columns, the order file and
// the layout step, header sorting with its shared state, the default row order and the summary
// grid's texts.
#include "ecodriving/style/KolumnyStyliJazdy.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace KolumnySJ;

// A TDateTime counts days, so one minute is 1/1440 of its unit.
constexpr TDateTime kMin = 1.0 / 1440.0;
constexpr TDateTime kWtorek = 45370.0; // 2024-03-19, a Tuesday

using TWiersz = std::unique_ptr<TRekRpEVStylJazdy>;

// The length is a double so that rides shorter than a whole minute can be built. The end is
// derived from the start, which keeps both consistent for the duration and speed columns.
TWiersz jazdaSJ(const QString &pojazd, TDateTime start, double minuty, std::int32_t km)
{
    auto w = std::make_unique<TRekRpEVStylJazdy>();
    w->Pojazd = 7;
    w->Rodzaj = TRekRpEVStylJazdy::kJazda;
    w->NazwaPojazdu = pojazd;
    w->Jazda.Pojazd = 7;
    w->Jazda.Start = start;
    w->Jazda.Koniec = start + minuty * kMin;
    w->Jazda.Dystans = km;
    return w;
}

// A summary has no start time of its own: the Start field carries a duration, so 90 minutes is
// stored as 0.0625 of a day and shown as 1h:30m. Code that reads Start has to look at Rodzaj
// first.
TWiersz podsumowanieSJ(const QString &pojazd, const QString &styl, double minuty, std::int32_t km)
{
    auto w = std::make_unique<TRekRpEVStylJazdy>();
    w->Pojazd = 7;
    w->Rodzaj = TRekRpEVStylJazdy::kPodsumowanie;
    w->NazwaPojazdu = pojazd;
    w->Styl = styl;
    w->Jazda.Start = minuty * kMin; // the summed duration
    w->Jazda.Dystans = km;
    return w;
}

// A ride with a value in every column.
TWiersz pelnaJazda()
{
    // Starts at 08:05 on the Tuesday and covers 9 km in 12 minutes, which gives the 45km/h
    // expected in the speed column.
    TWiersz w = jazdaSJ(QStringLiteral("WX 1"), kWtorek + 8 * 60 * kMin + 5 * kMin, 12, 9);
    TRekJazdaSJ &j = w->Jazda;
    j.PredkoscMax = 97;
    // The base of the percentages in columns 4 to 8. The five times below add up to it: 5 + 7 +
    // 150 + 38 + 0 = 200, so 150 reads as 75% and 38 as 19%.
    j.CzasObrotow = 200;
    j.CzasAlarm = 5;   // 2.5 % -> 2 (halves to even)
    j.CzasWysokie = 7; // 3.5 % -> 4
    j.CzasOptymalne = 150;
    j.CzasNiskie = 38;
    j.CzasJalowe = 0;
    j.Przekroczenia = 3;
    j.UzyciaHamulca = 11;
    j.HamowaniaNormalne = 12;
    j.HamowaniaAgresywne = 13;
    j.PrzyspieszeniaNormalne = 14;
    j.PrzyspieszeniaAgresywne = 15;
    j.AktywacjeABS = 16;
    w->PAL = 200, w->PWS = 80, w->POP = -75, w->PNS = 0, w->PJL = 0, w->PV = 120;
    // PSM is entered by hand and matches the parts: 200 + 80 - 75 + 120 + 44 + 5 + 6 - 7 = 373.
    // Negative parts are allowed, as the -7 in column 24 shows.
    w->PE1 = 44, w->PE2 = 5, w->PE3 = 6, w->PE4 = -7, w->PSM = 373;
    w->Styl = QStringLiteral("Agresywny");
    w->KolorStylu = velmo::kolorRGB(248, 218, 152);
    w->Dominujacy = 8; // PE2: the event row 2
    w->SzablonJazdy = u'M';
    w->UstawMiejsca(QStringLiteral("Łódź"), QStringLiteral("Kutno"));
    // Shown with one decimal, so 27.46 becomes 27.5L/100km.
    w->SrednieZuzycie = 27.46;
    w->SrednieZuzycieCAN = 0;
    w->LimitPredkosci = 90, w->ProgJalowy = 700, w->ProgDolny = 1100, w->ProgGorny = 1600;
    w->ProgAlarmowy = 2200;
    return w;
}

// The number picks the value, the position in the list picks the column: the first row feeds
// column 10, the second column 11, and so on. A "|" in a caption breaks a heading into lines and
// turns into a space in running text.
TKolumnyStyliJazdy::TWierszeZdarzen zdarzeniaSJ()
{
    // kinds 1 brake uses, 3 aggressive brakings, 6 ABS, and a row without a caption (kind 4)
    return {{{1, QStringLiteral("Hamulec")},
             {3, QStringLiteral("Hamowanie|Agresywne")},
             {6, QStringLiteral("ABS")},
             {4, QString()}}};
}

class KolumnySJTest : public ::testing::Test
{
protected:
    // The sort state is shared by all grids and would outlive a test, so it is reset before and
    // after each one; otherwise the result would depend on which test ran earlier.
    void SetUp() override { StanSortowaniaSJ() = {}; }
    void TearDown() override { StanSortowaniaSJ() = {}; }

    // the logical column shown at each display position
    static std::vector<int> pokazane(const TKolumnyStyliJazdy &k)
    {
        std::vector<int> v;
        for (int p = 0; p < k.LiczbaKolumn(); ++p)
            v.push_back(k.Kolejnosc().KolumnaNaPozycji(p));
        return v;
    }
    // the vehicle names (or styles) of the rows in their shown order
    static QStringList kolumna(const TKolumnyStyliJazdy &k, int logiczna)
    {
        QStringList out;
        for (int r = 1; r <= k.LiczbaWierszy(); ++r) {
            if (const TRekRpEVStylJazdy *w = k.Wiersz(r)) {
                TKomorkaDruku c;
                k.Komorka(logiczna, *w, c);
                out << c.Tekst;
            }
        }
        return out;
    }

    // The grids read their order file and the chooser file from here. Each test gets a fresh
    // folder and so begins without either file.
    velmo::test::TempProgramFolder dir;
};

std::vector<int> domyslna()
{
    const auto &d = DomyslnaKolejnosc();
    return {d.begin(), d.end()};
}

TEST_F(KolumnySJTest, CellTextsOfARideAndASummary)
{
    TKolumnyStyliJazdy k;
    // Columns 10 to 13 have no fixed meaning and depend on this list, so it must be set before
    // their cells are asked for.
    k.Kontekst.Zdarzenia = zdarzeniaSJ();
    const TWiersz jazda = pelnaJazda();
    TWiersz pods = podsumowanieSJ(QStringLiteral("WX 1"), QStringLiteral("Spokojny"), 90, 75);
    pods->JazdyDrogowe = 4; // a summary's road-ride count is never shown
    pods->NormaZuzycia = 25;
    pods->KlasaEkonomii = 3;
    // Columns are addressed by their logical number, independent of where they are displayed. The
    // summary has 75 km in 90 minutes, hence 50km/h, and shows no template letter, places or main
    // factor, while a ride leaves the norm and the economy class empty.
    const struct
    {
        int kolumna;
        const char *jazda;
        const char *podsumowanie;
    } cases[] = {
            {Poczatek, "Wtorek \\ 24-03-19 08:05", "Podsumowanie okresu"},
            {Czas, "12m:00s", "1h:30m"},
            {Dystans, "9km", "75km"},
            {4, "2%", ""}, // no engine-speed time in the summary: no percentages
            {5, "4%", ""},
            {6, "75%", ""},
            {7, "19%", ""},
            {8, "0%", ""},
            {Przekroczenia, "3", "0"},
            {10, "11", "0"}, // kind 1: brake uses
            {11, "13", "0"}, // kind 3: aggressive brakings
            {12, "16", "0"}, // kind 6: ABS
            {13, "14", "0"}, // kind 4: normal accelerations
            {SkadDokad, "Łódź - Kutno", ""},
            {15, "200", "0"},
            {20, "120", "0"},
            {21, "44", "0"},
            {24, "-7", "0"},
            {Suma, "373", "0"},
            {Styl, "Agresywny", "Spokojny"},
            {GlownyCzynnik, "Hamowanie Agresywne", ""},
            {PredkoscSrednia, "45km/h (M)", "50km/h"},
            {SrednieZuzycie, "27.5L/100km", "0.0L/100km"},
            {SrednieZuzycieCAN, "0.0L/100km", "0.0L/100km"},
            {Norma, "", "25.0L/100km"},
            {Ekonomika, "", "Ekonomiczny"},
            {PredkoscMaksymalna, "97km/h", "0km/h"},
            {LimitPredkosci, "90", "0"},
            {ProgJalowych, "700", "0"},
            {ProgDolny, "1100", "0"},
            {ProgGorny, "1600", "0"},
            {ProgAlarmowy, "2200", "0"},
    };
    for (const auto &c : cases) {
        TKomorkaDruku a, b;
        k.Komorka(c.kolumna, *jazda, a);
        k.Komorka(c.kolumna, *pods, b);
        EXPECT_EQ(a.Tekst, QString::fromUtf8(c.jazda)) << "ride, column " << c.kolumna;
        EXPECT_EQ(b.Tekst, QString::fromUtf8(c.podsumowanie)) << "summary, column " << c.kolumna;
    }

    // several vehicles without ride details: the summary names its vehicle
    k.Kontekst.LiczbaPojazdow = 3;
    TKomorkaDruku c;
    k.Komorka(Poczatek, *pods, c);
    EXPECT_EQ(c.Tekst, QStringLiteral("WX 1"));
    k.Kontekst.SzczegolyWielu = true;
    k.Komorka(Poczatek, *pods, c);
    EXPECT_EQ(c.Tekst, QStringLiteral("Podsumowanie okresu"));
}

TEST_F(KolumnySJTest, AverageSpeedNeedsWholeMinutesAndShowsTheTemplateOfARide)
{
    TKolumnyStyliJazdy k;
    // The speed is the distance times 60 over the minutes: 5 km in 8 minutes is 37.5 and 3 km is
    // 22.5. Rounding halves to the even neighbour gives 38 and 22, where rounding up would give 23
    // for the second.
    const struct
    {
        double minuty;
        std::int32_t km;
        const char *szablon;
        const char *tekst;
    } cases[] = {
            {60, 45, "M", "45km/h (M)"}, {60, 45, "D", "45km/h (D)"}, {60, 45, "", "45km/h"},
            {0.5, 1, "M", " (M)"},     // no whole minute: no speed, the template still told
            {8, 5, "D", "38km/h (D)"}, // 37.5 -> 38 (halves to even)
            {8, 3, "D", "22km/h (D)"}, // 22.5 -> 22
    };
    for (const auto &c : cases) {
        TWiersz w = jazdaSJ(QString(), kWtorek, c.minuty, c.km);
        // For an empty string the first character is the terminating zero, which the cell treats
        // as no template and so leaves the brackets out.
        w->SzablonJazdy = char16_t(c.szablon[0]);
        TKomorkaDruku t;
        k.Komorka(PredkoscSrednia, *w, t);
        EXPECT_EQ(t.Tekst, QString::fromLatin1(c.tekst)) << c.minuty << " min, " << c.km << " km";
    }
    // a summary of less than one minute has none
    TWiersz p = podsumowanieSJ(QString(), QString(), 0.9, 3);
    TKomorkaDruku t;
    k.Komorka(PredkoscSrednia, *p, t);
    EXPECT_TRUE(t.Tekst.isEmpty());
}

TEST_F(KolumnySJTest, RowColoursByKindDayAndStyle)
{
    TKolumnyStyliJazdy k;
    // a ride's first column by the day of its start, the rest of the row in the row colour
    const struct
    {
        TDateTime dzien;
        velmo::TColor tlo;
    } dni[] = {
            {kWtorek - 1, kTloDniaPnSrPt}, {kWtorek, kTloDniaWtCzSo},
            {kWtorek + 1, kTloDniaPnSrPt}, {kWtorek + 2, kTloDniaWtCzSo},
            {kWtorek + 3, kTloDniaPnSrPt}, {kWtorek + 4, kTloDniaWtCzSo},
            {kWtorek + 5, kTloNiedzieli},
    };
    for (const auto &d : dni) {
        // Half a day is added so that the start is noon; the weekday has to come from the whole
        // part of the date alone.
        TWiersz w = jazdaSJ(QString(), d.dzien + 0.5, 10, 5);
        TKomorkaDruku c, druga;
        k.Komorka(Poczatek, *w, c);
        k.Komorka(Dystans, *w, druga);
        EXPECT_EQ(c.Tlo, d.tlo) << c.Tekst.toStdString();
        EXPECT_EQ(c.Kolor, velmo::kKolorCzarny);
        EXPECT_EQ(druga.Tlo, kTloWiersza);
    }

    // the style and the economy class colour their own cells only
    TWiersz p = podsumowanieSJ(QStringLiteral("A"), QStringLiteral("Brak"), 0, 0);
    p->KolorStylu = velmo::kKolorBialy;
    TKomorkaDruku c;
    k.Komorka(Styl, *p, c);
    EXPECT_EQ(c.Tlo, velmo::kKolorBialy);
    // Classes count from 1 while the parameter table counts from 0, so class 1 takes its colour
    // from entry 0.
    p->KlasaEkonomii = 1;
    k.Komorka(Ekonomika, *p, c);
    EXPECT_EQ(c.Tekst, QStringLiteral("Wysokie spalanie"));
    EXPECT_EQ(c.Tlo, p->Parametry->Ekonomia[0].Kolor);
    // With -1 there is no class. The cell record c still holds the text and colour of the call
    // before, so this also checks that Komorka overwrites both.
    p->KlasaEkonomii = -1;
    k.Komorka(Ekonomika, *p, c);
    EXPECT_TRUE(c.Tekst.isEmpty());
    EXPECT_EQ(c.Tlo, kTloWiersza);
}

TEST_F(KolumnySJTest, AHeadingRowIsWhiteOnDarkRedWithItsTextInTheFirstColumnOnly)
{
    TKolumnyStyliJazdy k;
    TRekRpEVStylJazdy w;
    w.Rodzaj = TRekRpEVStylJazdy::kNaglowek;
    w.NazwaPojazdu = QStringLiteral("Scania WX 1234A");
    // The style and the distance are filled in to show that a heading row ignores its data: apart
    // from the first column the texts stay empty, yet the colours run across the whole row.
    w.Styl = QStringLiteral("never shown");
    w.Jazda.Dystans = 12;
    for (int kol = 1; kol <= kLiczbaKolumn; ++kol) {
        TKomorkaDruku c;
        k.Komorka(kol, w, c);
        EXPECT_EQ(c.Tlo, velmo::kolorRGB(158, 4, 0)) << kol;
        EXPECT_EQ(c.Kolor, velmo::kKolorBialy) << kol;
        EXPECT_EQ(c.Tekst, kol == 1 ? QStringLiteral("Pojazd: Scania WX 1234A") : QString()) << kol;
    }
}

TEST_F(KolumnySJTest, HeadersCaptionsAndColours)
{
    TKolumnyStyliJazdy k;
    k.Kontekst.Zdarzenia = zdarzeniaSJ();
    // The captions of the event list appear twice, in columns 10 to 13 as they are and in 21 to 24
    // behind "Punkty|". The row without a caption falls back to "Definiowalne4" in both groups.
    const struct
    {
        int kolumna;
        const char *naglowek;
        velmo::TColor kolor;
    } cases[] = {
            {1, "Początek", kNaglowekA},
            {4, "Obroty|Alarmowe", kNaglowekB},
            {8, "Obroty|Jałowe", kNaglowekB},
            {9, "Przekr.|Prędkości", kNaglowekC},
            {11, "Hamowanie|Agresywne", kNaglowekC},
            {13, "Definiowalne4", kNaglowekC},
            {14, "Skąd|Dokąd", kNaglowekC},
            {15, "Punkty|Obroty|Alarmowe", kNaglowekD},
            {20, "Punkty|MaxV", kNaglowekD},
            {22, "Punkty|Hamowanie|Agresywne", kNaglowekD},
            {24, "Punkty|Definiowalne4", kNaglowekD},
            {25, "Suma", kNaglowekA},
            {30, "Średnie|Zużycie (CAN)", kNaglowekA},
            {32, "Ekonomika", kNaglowekA},
            {33, "Prędkość|Maksymalna", kNaglowekC},
            {34, "Limit|Prędkości", kNaglowekE},
            {38, "Próg obrotów|Alarmowych", kNaglowekE},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(k.Naglowek(c.kolumna), QString::fromUtf8(c.naglowek)) << c.kolumna;
        EXPECT_EQ(KolorNaglowka(c.kolumna), c.kolor) << c.kolumna;
    }
    // the cell function's header row: white text on the column's colour
    TKomorkaDruku c;
    // TekstKomorki takes a display position and a grid row, unlike Komorka with its logical
    // column. The position of column 34 is therefore looked up first; row 0 asks for the header.
    k.TekstKomorki(k.Kolejnosc().PozycjaKolumny(34), 0, c);
    EXPECT_EQ(c.Tekst, QStringLiteral("Limit|Prędkości"));
    EXPECT_EQ(c.Tlo, kNaglowekE);
    EXPECT_EQ(c.Kolor, velmo::kKolorBialy);
}

TEST_F(KolumnySJTest, TheOrderFileIsReadCompletedAndRewrittenAfterAMove)
{
    {
        // The order file is read when the object is constructed, so each case below writes the
        // file first and then builds a new object.
        TKolumnyStyliJazdy k;
        EXPECT_EQ(pokazane(k), domyslna()) << "no file: the default order";
    }
    // A file that exists but holds no usable line is not the same as a missing one: it gives the
    // columns 1 to 38 in number order and not the default order. Both kinds of line ending are
    // accepted.
    const struct
    {
        const char *plik;
        std::vector<int> poczatek; // what the file decides; the rest follow in number order
    } cases[] = {
            // some columns: the missing ones appended in number order
            {"38\r\n5\r\n1\r\n", {38, 5, 1}},
            // a number above 38 takes no position; nor do 0, a repeat or a line that is no number
            {"39\n2\n0\n2\nxx\n7\n", {2, 7}},
            {"-1\n-1\n", {}},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(dir.write(QString::fromLatin1(kPlikKolejnosci), c.plik));
        TKolumnyStyliJazdy k;
        std::vector<int> oczekiwane = c.poczatek;
        // Builds the expected order by the same rule: the columns named by the file first, then
        // the remaining ones by rising number. For "39, 2, 0, 2, xx, 7" that is 2, 7, 1, 3, 4 and
        // so on.
        for (int kol = 1; kol <= kLiczbaKolumn; ++kol) {
            if (std::find(c.poczatek.begin(), c.poczatek.end(), kol) == c.poczatek.end())
                oczekiwane.push_back(kol);
        }
        EXPECT_EQ(pokazane(k), oczekiwane) << c.plik;
        EXPECT_EQ(k.Kolejnosc().Lista().size(), 39u);
        EXPECT_EQ(k.Kolejnosc().Lista().back(), -1) << "position 38 stays unused";
    }

    // a saved order of every column keeps each at its place, column 38 too
    QByteArray pelny;
    std::vector<int> zapisana;
    // The reverse order, 38 down to 1, differs from both the default and the number order, so
    // neither can pass for the saved one.
    for (int kol = kLiczbaKolumn; kol >= 1; --kol) {
        pelny += QByteArray::number(kol) + "\r\n";
        zapisana.push_back(kol);
    }
    ASSERT_TRUE(dir.write(QString::fromLatin1(kPlikKolejnosci), pelny));
    TKolumnyStyliJazdy k;
    EXPECT_EQ(pokazane(k), zapisana);

    // moving a column rewrites the file: 38 lines, the display positions' columns
    k.Kontekst.LiczbaPojazdow = 2;
    // Several vehicles and this option are both needed to show the two consumption columns;
    // without them the layout would leave 36 columns and not 38.
    k.Kontekst.SrednieZuzycie = true;
    ASSERT_EQ(k.UlozKolumny(), 38);
    // The first two arguments count display positions from 0. The order 38, 37, 36 becomes 37, 36,
    // 38, and the lines read back below confirm that the move itself saves the file.
    ASSERT_TRUE(k.PrzesunKolumne(0, 2)); // 38 goes behind 37 and 36
    const QList<QByteArray> linie = dir.read(QString::fromLatin1(kPlikKolejnosci)).split('\n');
    ASSERT_EQ(linie.size(), 39); // 38 lines and the empty tail after the last line break
    EXPECT_EQ(linie[0].trimmed(), "37");
    EXPECT_EQ(linie[1].trimmed(), "36");
    EXPECT_EQ(linie[2].trimmed(), "38");
    EXPECT_EQ(linie[37].trimmed(), "1");
    // Valid positions are 0 to 37. A target outside them is refused with false.
    EXPECT_FALSE(k.PrzesunKolumne(0, 38)) << "no display column 38";

    // with some columns hidden the unused positions are written as -1
    k.Kontekst.LiczbaPojazdow = 1;
    ASSERT_EQ(k.UlozKolumny(), 36);
    ASSERT_TRUE(k.PrzesunKolumne(1, 0));
    const QList<QByteArray> krotsze = dir.read(QString::fromLatin1(kPlikKolejnosci)).split('\n');
    EXPECT_EQ(krotsze[0].trimmed(), "36");
    EXPECT_EQ(krotsze[36].trimmed(), "-1");
    EXPECT_EQ(krotsze[37].trimmed(), "-1");
    TKolumnyStyliJazdy ponownie;
    EXPECT_EQ(pokazane(ponownie).front(), 36) << "read back in the moved order";
}

TEST_F(KolumnySJTest, TheLayoutStepShowsConsumptionOnlyForSeveralVehiclesWithTheOption)
{
    TKolumnyStyliJazdy k;
    // Captures k by reference and reads the order anew on each call, so it reflects the latest
    // UlozKolumny.
    auto pokazuje = [&](int kol) {
        const std::vector<int> v = pokazane(k);
        return std::find(v.begin(), v.end(), kol) != v.end();
    };
    const struct
    {
        int pojazdy;
        bool zuzycie;
        bool pokazane;
    } cases[] = {
            {1, true, false}, // one vehicle: hidden whatever the chooser says
            {1, false, false}, {0, true, false}, {2, false, false}, {2, true, true},
    };
    for (const auto &c : cases) {
        k.Kontekst.LiczbaPojazdow = c.pojazdy;
        k.Kontekst.SrednieZuzycie = c.zuzycie;
        // The chooser selects everything before each case, so a missing consumption column can
        // only be due to the number of vehicles and the option.
        k.Wybor().Wszystko();
        k.UlozKolumny();
        EXPECT_EQ(pokazuje(SrednieZuzycie), c.pokazane) << c.pojazdy << c.zuzycie;
        EXPECT_EQ(pokazuje(SrednieZuzycieCAN), c.pokazane) << c.pojazdy << c.zuzycie;
        // Norma does not depend on either condition and has to stay when the two consumption
        // columns go, hence 36 and not 35.
        EXPECT_TRUE(pokazuje(Norma));
        EXPECT_EQ(k.LiczbaKolumn(), c.pokazane ? 38 : 36);
    }
}

TEST_F(KolumnySJTest, AColumnHiddenAndShownAgainMovesToTheEnd)
{
    TKolumnyStyliJazdy k;
    k.Kontekst.LiczbaPojazdow = 2;
    k.Kontekst.SrednieZuzycie = true;
    k.UlozKolumny();
    ASSERT_EQ(pokazane(k).front(), Poczatek);
    ASSERT_EQ(pokazane(k).back(), SkadDokad);

    // Changing the chooser does not move anything by itself; the columns change with the next
    // UlozKolumny.
    k.Wybor().Ustaw(Dystans - 1, false); // the chooser keeps 0-based items
    k.UlozKolumny();
    EXPECT_EQ(k.LiczbaKolumn(), 37);
    // A hidden column has the position -1, so callers must test for it before using the result as
    // an index.
    EXPECT_EQ(k.Kolejnosc().PozycjaKolumny(Dystans), -1);

    k.Wybor().Ustaw(Dystans - 1, true);
    k.UlozKolumny();
    EXPECT_EQ(k.LiczbaKolumn(), 38);
    // A column that was hidden has lost its old place. The layout appends it behind SkadDokad,
    // which was last until then, instead of restoring it to its default position.
    EXPECT_EQ(pokazane(k).back(), Dystans);
    EXPECT_EQ(pokazane(k)[2], PredkoscMaksymalna) << "the others keep their sequence";

    // the chooser's file, as the chooser writes it, decides at the next window too
    ASSERT_TRUE(k.Wybor().Zapisz());
    k.Wybor().Ustaw(Poczatek - 1, false);
    ASSERT_TRUE(k.Wybor().Zapisz());
    // A new object stands for the next window: it shares nothing with k but the files in the
    // folder, so the missing first column can only come from the saved choice.
    TKolumnyStyliJazdy inne;
    inne.Kontekst.LiczbaPojazdow = 2;
    inne.UlozKolumny();
    EXPECT_EQ(inne.Kolejnosc().PozycjaKolumny(Poczatek), -1);
    // The chooser lists the headings on one line, so the "|" between their parts is replaced by a
    // space.
    EXPECT_EQ(inne.Wybor().Pozycja(Ekonomika - 1).name, QStringLiteral("Ekonomika"));
    EXPECT_EQ(inne.Wybor().Pozycja(ProgAlarmowy - 1).name,
              QStringLiteral("Próg obrotów Alarmowych"));
}

class SortowanieSJ : public KolumnySJTest
{
protected:
    void SetUp() override
    {
        // The base resets the shared sort state, so each sorting test starts from the initial key
        // and direction.
        KolumnySJTest::SetUp();
        // several vehicles, one summary each, in an order that is neither by name nor by style
        const struct
        {
            const char *pojazd;
            const char *styl;
            std::int32_t km;
            double zuzycie;
        } w[] = {
                {"Bravo", "Spokojny", 30, 31.25},  {"Alfa", "Brak", 0, 0},
                {"Delta", "agresywny", 300, 27.5}, {"Charlie", "Dynamiczny", 120, 29.0},
                {"Echo", "Spokojny", 80, 29.0},
        };
        for (const auto &x : w) {
            // Each summary lasts 60 minutes, which makes the average speed in km/h equal to the
            // distance in km.
            wiersze.push_back(podsumowanieSJ(QString::fromLatin1(x.pojazd),
                                             QString::fromLatin1(x.styl), 60, x.km));
            wiersze.back()->SrednieZuzycie = x.zuzycie;
        }
        // Five vehicles without ride details make the first column show the vehicle name, which
        // nazwy() relies on; the option below keeps the consumption column visible, so that it has
        // a position to sort by.
        k.Kontekst.LiczbaPojazdow = 5;
        k.Kontekst.SrednieZuzycie = true;
        k.UstawWiersze(&wiersze);
        k.UlozKolumny();
    }
    // SortujWgKolumny works on display positions, as a click on a header does, so the logical
    // column is translated first.
    bool sortuj(int logiczna) { return k.SortujWgKolumny(k.Kolejnosc().PozycjaKolumny(logiczna)); }
    QStringList nazwy() const { return kolumna(k, Poczatek); }

    // Owns the rows, while the grid only gets a pointer to this vector. It is declared before k
    // and therefore outlives it.
    TKolumnyStyliJazdy::TWiersze wiersze;
    TKolumnyStyliJazdy k;
};

TEST_F(SortowanieSJ, StyleSortedTwiceWithBrakLastAscending)
{
    // "Brak" is moved behind the real styles, although by letters it would stand second. Case is
    // ignored too: compared by character code, "agresywny" would come after "Spokojny".
    ASSERT_TRUE(sortuj(Styl));
    EXPECT_EQ(kolumna(k, Styl),
              QStringList({"agresywny", "Dynamiczny", "Spokojny", "Spokojny", "Brak"}));
    EXPECT_EQ(nazwy()[2], QStringLiteral("Bravo")) << "equal styles by vehicle name";
    EXPECT_FALSE(StanSortowaniaSJ().Malejaco);

    // Sorting by the same column again flips the direction of the whole comparison, so "Brak" goes
    // to the front and the vehicle names inside equal styles are reversed as well.
    ASSERT_TRUE(sortuj(Styl));
    EXPECT_EQ(kolumna(k, Styl),
              QStringList({"Brak", "Spokojny", "Spokojny", "Dynamiczny", "agresywny"}));
    EXPECT_EQ(nazwy()[1], QStringLiteral("Echo")) << "names in the same direction";
    EXPECT_TRUE(StanSortowaniaSJ().Malejaco);
}

TEST_F(SortowanieSJ, EachColumnSortsByItsOwnValue)
{
    // The numbers are compared as values and not as shown texts: by text 120 km would come before
    // 30 km. The consumption runs 0, 27.5, 29.0, 29.0, 31.25, with Charlie before Echo in the tie.
    const struct
    {
        int kolumna;
        std::vector<const char *> rosnaco;
    } cases[] = {
            {Poczatek, {"Alfa", "Bravo", "Charlie", "Delta", "Echo"}},
            {Dystans, {"Alfa", "Bravo", "Echo", "Charlie", "Delta"}},
            // equal consumption (Charlie, Echo) by name
            {SrednieZuzycie, {"Alfa", "Delta", "Charlie", "Echo", "Bravo"}},
            // 60 minutes: the speed is the distance
            {PredkoscSrednia, {"Alfa", "Bravo", "Echo", "Charlie", "Delta"}},
    };
    for (const auto &c : cases) {
        // Without the reset each case would continue from the state of the one before, and a
        // repeated key would sort descending.
        StanSortowaniaSJ() = {};
        ASSERT_TRUE(sortuj(c.kolumna)) << c.kolumna;
        QStringList oczekiwane;
        for (const char *n : c.rosnaco)
            oczekiwane << QString::fromLatin1(n);
        EXPECT_EQ(nazwy(), oczekiwane) << c.kolumna;
    }
    // the first column is the initial key (descending): its first double-click flips it to
    // ascending, the next one back
    StanSortowaniaSJ() = {};
    ASSERT_TRUE(sortuj(Poczatek));
    EXPECT_EQ(nazwy().front(), QStringLiteral("Alfa"));
    ASSERT_TRUE(sortuj(Poczatek));
    EXPECT_EQ(nazwy().front(), QStringLiteral("Echo"));
}

TEST_F(SortowanieSJ, ColumnsWithoutAKeyLeaveOrderAndStateAlone)
{
    ASSERT_TRUE(sortuj(Dystans));
    const QStringList przed = nazwy();
    // A refused sort must leave the key alone too; otherwise the next sort by distance would start
    // ascending again instead of flipping its direction.
    for (int kol : {GlownyCzynnik, Norma, Ekonomika}) {
        EXPECT_FALSE(sortuj(kol)) << kol;
        EXPECT_EQ(nazwy(), przed) << kol;
        EXPECT_EQ(StanSortowaniaSJ().Klucz, Dystans);
    }
    // The positions just outside the range are refused. The -1 matters because it is also what
    // PozycjaKolumny returns for a hidden column.
    EXPECT_FALSE(k.SortujWgKolumny(-1));
    EXPECT_FALSE(k.SortujWgKolumny(k.LiczbaKolumn()));
}

TEST_F(SortowanieSJ, TheSortStateIsSharedByEveryWindow)
{
    ASSERT_TRUE(sortuj(Dystans)); // ascending
    TKolumnyStyliJazdy drugie;
    drugie.Kontekst.LiczbaPojazdow = 5;
    drugie.UstawWiersze(&wiersze);
    drugie.UlozKolumny();
    // The second grid has never been sorted, but the shared state already names Dystans ascending,
    // so this sort turns to descending and Delta with its 300 km comes first.
    ASSERT_TRUE(drugie.SortujWgKolumny(drugie.Kolejnosc().PozycjaKolumny(Dystans)));
    EXPECT_TRUE(StanSortowaniaSJ().Malejaco) << "the second window continued the first's state";
    EXPECT_EQ(kolumna(drugie, Poczatek).front(), QStringLiteral("Delta"));
}

TEST_F(KolumnySJTest, TheDefaultOrderIsByNameThenKindThenStart)
{
    // The distances 1 to 5 serve as tags for the rows; the heading has none and shows up as 0 in
    // the check.
    TKolumnyStyliJazdy::TWiersze w;
    w.push_back(podsumowanieSJ(QStringLiteral("Bravo"), QStringLiteral("Spokojny"), 30, 1));
    w.push_back(jazdaSJ(QStringLiteral("Bravo"), kWtorek + 0.6, 10, 2));
    w.push_back(jazdaSJ(QStringLiteral("Alfa"), kWtorek + 0.3, 10, 3));
    w.push_back(jazdaSJ(QStringLiteral("Bravo"), kWtorek + 0.2, 10, 4));
    auto naglowek = std::make_unique<TRekRpEVStylJazdy>();
    naglowek->Rodzaj = TRekRpEVStylJazdy::kNaglowek;
    naglowek->NazwaPojazdu = QStringLiteral("Bravo");
    w.push_back(std::move(naglowek));
    w.push_back(podsumowanieSJ(QStringLiteral("Alfa"), QStringLiteral("Spokojny"), 10, 5));

    TKolumnyStyliJazdy k;
    k.Kontekst.LiczbaPojazdow = 2;
    k.Kontekst.SzczegolyWielu = true;
    k.UstawWiersze(&w);
    // A key left over from a header sort is set on purpose: by distance the heading with 0 would
    // come first, which would be visible in the result.
    StanSortowaniaSJ().Klucz = Dystans; // a header sort of before does not matter
    k.SortujDomyslnie();
    std::vector<std::int32_t> km;
    std::vector<std::int32_t> rodzaje;
    for (int r = 1; r <= k.LiczbaWierszy(); ++r) {
        km.push_back(k.Wiersz(r)->Jazda.Dystans);
        rodzaje.push_back(k.Wiersz(r)->Rodzaj);
    }
    // Alfa gives its ride (3) and its summary (5). Bravo follows with the heading (0), the ride
    // starting at 0.2 of the day (4), the one at 0.6 (2) and the summary (1), as the kinds rank 0,
    // 1, 2.
    EXPECT_EQ(km, std::vector<std::int32_t>({3, 5, 0, 4, 2, 1}));
    EXPECT_EQ(rodzaje, std::vector<std::int32_t>({1, 2, 0, 1, 1, 2}));
    EXPECT_EQ(w[0]->Jazda.Dystans, 1) << "the window's own rows stay as they are";

    // rows freed by the window before it hands over new ones draw as empty rows
    w.clear();
    EXPECT_EQ(k.Wiersz(1), nullptr);
    TKomorkaDruku c;
    k.TekstKomorki(0, 1, c);
    EXPECT_TRUE(c.Tekst.isEmpty());
    k.UstawWiersze(nullptr);
    EXPECT_EQ(k.LiczbaWierszy(), 1) << "an empty grid keeps one empty row";
}

TEST_F(KolumnySJTest, TheSummaryOfOneVehicle)
{
    TKolumnyStyliJazdy k;
    k.Kontekst.LiczbaPojazdow = 1;
    k.Kontekst.Zdarzenia = zdarzeniaSJ();
    // 100 km in 125 minutes gives the 48km/h of row 17; the duration is written 2h:5m, without a
    // leading zero.
    TWiersz p = podsumowanieSJ(QString(), QStringLiteral("Neutralny"), 125, 100);
    p->KolorStylu = velmo::kolorRGB(229, 246, 220);
    // Base of the percentages: 10 of 400 is 2.5 % and 300 of 400 is 75 %. The times not set stay
    // at zero and show as 0%.
    p->Jazda.CzasObrotow = 400;
    p->Jazda.CzasAlarm = 10;
    p->Jazda.CzasOptymalne = 300;
    p->Jazda.Przekroczenia = 4;
    p->Jazda.UzyciaHamulca = 8;
    p->Jazda.AktywacjeABS = 1;
    p->PSM = 61;
    // Counts the header row as well, so the valid rows are 0 to 18.
    ASSERT_EQ(k.WierszePodsumowania(), 19);

    auto tekst = [&](int kol, int r) {
        TKomorkaDruku c;
        k.TekstPodsumowania(kol, r, c);
        return c;
    };
    // without the summary row: the labels, no values
    EXPECT_EQ(tekst(0, 1).Tekst, QStringLiteral("Ogólny styl"));
    EXPECT_TRUE(tekst(1, 1).Tekst.isEmpty());
    // Hands over a plain pointer; p keeps the ownership and has to live as long as k uses it.
    k.UstawPodsumowanie(p.get());
    // Rows 2, 5 and 11 are blank separators. Rows 13 to 16 follow the event list of the context in
    // its order, so row 15 shows the ABS count 1 for kind 6, and the row without a caption uses
    // its fallback name.
    const struct
    {
        int wiersz;
        const char *etykieta;
        const char *wartosc;
    } cases[] = {
            {0, "Parametr", "Wartość"},
            {1, "Ogólny styl", "Neutralny"},
            {2, "", ""},
            {3, "Łączny czas jazd", "2h:5m"},
            {4, "Łączny dystans jazd", "100km"},
            {5, "", ""},
            {6, "% obrotów alarmowych", "2%"}, // 2.5 % -> 2 (halves to even)
            {8, "% obrotów optymalnych", "75%"},
            {10, "% obrotów jałowych", "0%"},
            {11, "", ""},
            {12, "Ilość przekroczeń prędkości", "4"},
            {13, "Hamulec", "8"},
            {14, "Hamowanie Agresywne", "0"},
            {15, "ABS", "1"},
            {16, "Definiowalne4", "0"},
            {17, "Średnia prędkość", "48km/h"},
            {18, "Średnia suma punktów", "61"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(tekst(0, c.wiersz).Tekst, QString::fromUtf8(c.etykieta)) << c.wiersz;
        EXPECT_EQ(tekst(1, c.wiersz).Tekst, QString::fromUtf8(c.wartosc)) << c.wiersz;
    }
    EXPECT_EQ(tekst(0, 0).Tlo, kNaglowekA);
    EXPECT_EQ(tekst(1, 0).Kolor, velmo::kKolorBialy);
    // A separator has no text but keeps the colours of its two columns, so the label column runs
    // through without a gap.
    EXPECT_EQ(tekst(0, 5).Tlo, kTloEtykiety);
    EXPECT_EQ(tekst(1, 5).Tlo, kTloWiersza);
    EXPECT_EQ(tekst(1, 1).Tlo, p->KolorStylu);
}

TEST_F(KolumnySJTest, TheSummaryOfSeveralVehiclesIsTheTally)
{
    TKolumnyStyliJazdy k;
    k.Kontekst.LiczbaPojazdow = 4;
    const std::vector<TPozycjaStyluSJ> style = {
            {QStringLiteral("Spokojny"), 3, velmo::kolorRGB(203, 223, 239)},
            {QStringLiteral("Agresywny"), 1, velmo::kolorRGB(248, 218, 152)},
    };
    // Without a tally only the header row is left; with two styles it becomes 1 + 2 rows.
    EXPECT_EQ(k.WierszePodsumowania(), 1);
    k.UstawStyle(&style);
    ASSERT_EQ(k.WierszePodsumowania(), 3);
    // The style colour fills the name cell only, the count keeps the ordinary row colour. The rows
    // appear in the order of the list handed over, and a row beyond it is drawn empty.
    const struct
    {
        int kolumna, wiersz;
        const char *tekst;
        velmo::TColor tlo;
    } cases[] = {
            {0, 0, "Styl", kNaglowekA},
            {1, 0, "Ilość", kNaglowekA},
            {0, 1, "Spokojny", velmo::kolorRGB(203, 223, 239)},
            {1, 1, "3", kTloWiersza},
            {0, 2, "Agresywny", velmo::kolorRGB(248, 218, 152)},
            {1, 2, "1", kTloWiersza},
            {1, 3, "", kTloWiersza}, // past the tally
    };
    for (const auto &c : cases) {
        TKomorkaDruku t;
        k.TekstPodsumowania(c.kolumna, c.wiersz, t);
        EXPECT_EQ(t.Tekst, QString::fromUtf8(c.tekst)) << c.kolumna << "," << c.wiersz;
        EXPECT_EQ(t.Tlo, c.tlo) << c.kolumna << "," << c.wiersz;
    }
}

} // namespace
