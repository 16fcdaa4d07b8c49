// The download console's grid texts, its highlight of overdue rows and its column widths file.
#include "tacho/PobieranieDDDEkran.h"

#include "events/PomoceEVTacho.h"
#include "support/TestSupport.h"
#include "tacho/PobieranieDDDOpcje.h"
#include "tacho/RamkiDDD.h"
#include "tacho/ZadaniaDDD.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

namespace E = PobieranieDDDEkran;
using Z = TRekZadanieDDD;

// 2026-12-28 12:00
constexpr TDateTime kTeraz = 46384.5;
// One minute as a fraction of a day, since TDateTime counts days: kTeraz + kMin is 12:01.
constexpr double kMin = 1.0 / 1440;

// One row of a column test: ustaw changes a default job record, and oczekiwany is the whole cell
// text, trailing spaces included. nazwa only labels a failure.
struct Przypadek
{
    const char *nazwa;
    std::function<void(Z &)> ustaw;
    QString oczekiwany;
};

// Runs every case against one grid column at the fixed time kTeraz. EXPECT rather than ASSERT lets
// the remaining cases run after a mismatch, and the message carries the column header so that
// shared case names can be told apart.
void sprawdzKolumne(int kolumna, const std::vector<Przypadek> &przypadki)
{
    for (const Przypadek &p : przypadki) {
        // A fresh record for each case, so fields a case does not set keep their defaults and
        // nothing leaks from the case before.
        Z z;
        p.ustaw(z);
        EXPECT_EQ(E::TekstKomorki(z, kolumna, kTeraz), p.oczekiwany)
                << E::Naglowek(kolumna).toStdString() << ": " << p.nazwa;
    }
}

} // namespace

TEST(PobieranieDDDEkran, Headers)
{
    // The order here is the column index order. The loop below indexes this list up to
    // LiczbaKolumn, so a new column needs its header added here too.
    const QStringList oczekiwane = {"Pojazd", "Kontakt",  "Slot1",
                                    "Slot2",  "Zlecenie", QStringLiteral("Próba"),
                                    "Stan",   "Status",   "Ostatnie pobranie",
                                    "Plik"};
    for (int k = 0; k < E::LiczbaKolumn; ++k)
        EXPECT_EQ(E::Naglowek(k), oczekiwane[k]);
    EXPECT_EQ(E::NaglowekKierowcy(0), QStringLiteral("Kierowca"));
    EXPECT_EQ(E::NaglowekKierowcy(1), QStringLiteral("Ostatnie pobranie"));
}

TEST(PobieranieDDDEkran, PlainColumns)
{
    sprawdzKolumne(E::KolPojazd,
                   {{"name", [](Z &z) { z.NazwaPojazdu = "WZ 4521K Scania"; }, "WZ 4521K Scania"}});
    sprawdzKolumne(E::KolSlot1, {{"driver 1", [](Z &z) { z.Kier1 = QStringLiteral("Nowak Jan"); },
                                  "Nowak Jan"}});
    sprawdzKolumne(E::KolSlot2,
                   {{"driver 2", [](Z &z) { z.Kier2 = QStringLiteral("Łęcki Ryszard"); },
                     QStringLiteral("Łęcki Ryszard")}});
    // A default record has no download time and gives an empty cell, not the date of day zero. In
    // the second case 46380 is 2026-12-24, four days before kTeraz, and 8.5 / 24 of a day is
    // 08:30.
    sprawdzKolumne(E::KolOstatniePobranie,
                   {{"never", [](Z &) {}, ""},
                    {"a download", [](Z &z) { z.OstatniePobranie = 46380 + 8.5 / 24; },
                     "2026-12-24 08:30:00"}});
}

TEST(PobieranieDDDEkran, Kontakt)
{
    // The ignition part is eight characters wide either way ("ACC ON" has two spaces after it), so
    // the ages line up. The age then changes form with its size: 185 seconds read 3:05, two hours
    // read 0d. 2h, and 365 days read as days alone. An age over 365 days, a time in the future or
    // no time at all leaves just the ignition part.
    sprawdzKolumne(
            E::KolKontakt,
            {{"no state time", [](Z &) {}, "ACC OFF "},
             {"on, 3 min 5 s ago",
              [](Z &z) {
                  z.Stacyjka = true;
                  z.CzasStanu = kTeraz - (3 * 60 + 5) / 86400.0;
              },
              "ACC ON  3:05"},
             {"off, 2 hours ago", [](Z &z) { z.CzasStanu = kTeraz - 2.0 / 24; }, "ACC OFF 0d. 2h"},
             {"just now", [](Z &z) { z.CzasStanu = kTeraz; }, "ACC OFF 0:00"},
             {"365 days back", [](Z &z) { z.CzasStanu = kTeraz - 365; }, "ACC OFF 365dni"},
             {"366 days back", [](Z &z) { z.CzasStanu = kTeraz - 366; }, "ACC OFF "},
             {"in the future", [](Z &z) { z.CzasStanu = kTeraz + kMin; }, "ACC OFF "}});
}

TEST(PobieranieDDDEkran, Zlecenie)
{
    const std::int32_t wszystkie = RamkiDDD::MaskaZadania(0x1F);
    // The text is built from pieces: a letter for each data bit, then the kind, then the
    // conditions. Letters and kinds end with a space while conditions start with one, which is why
    // two spaces stand before !ACC_ON and !ACC_OFF. The mask 0x1F shows all five letters and 0x03
    // only D and O. Kinds 4 and 5 add no word, yet the letters and conditions still appear.
    sprawdzKolumne(E::KolZlecenie, {{"vehicle data once",
                                     [=](Z &z) {
                                         z.Maska = wszystkie;
                                         z.Rodzaj = 1;
                                     },
                                     "D O Z V T Jednokrotnie "},
                                    {"a test",
                                     [](Z &z) {
                                         z.Maska = RamkiDDD::MaskaZadania(0x03);
                                         z.Rodzaj = 3;
                                     },
                                     "D O Test "},
                                    {"every 7 days, card 1, ignition on",
                                     [](Z &z) {
                                         z.Maska = RamkiDDD::MaskaZadania(RamkiDDD::BitKartaSlot1);
                                         z.Rodzaj = 2;
                                         z.Dni = 7;
                                         z.TylkoStacyjkaWl = true;
                                     },
                                     "K1 Co 7d.  !ACC_ON"},
                                    {"kind 4 names no kind",
                                     [](Z &z) {
                                         z.Maska = RamkiDDD::MaskaZadania(RamkiDDD::BitKartaSlot2);
                                         z.Rodzaj = 4;
                                     },
                                     "K2 "},
                                    {"kind 5: only letters and conditions",
                                     [](Z &z) {
                                         z.Maska = RamkiDDD::MaskaZadania(
                                                 RamkiDDD::BitPrzeglad | RamkiDDD::BitTechniczne);
                                         z.Rodzaj = 5;
                                         z.TylkoStacyjkaWyl = true;
                                         z.TylkoZKierowca = true;
                                     },
                                     "D T  !ACC_OFF !Kier"},
                                    {"bit 30 and bit 29 show nothing",
                                     [](Z &z) {
                                         // Set directly, without MaskaZadania, so that only the
                                         // two high bits are on. The value still fits a signed
                                         // 32-bit integer because bit 31 is clear.
                                         z.Maska = 0x60000000;
                                         z.Rodzaj = 4;
                                     },
                                     ""}});
}

TEST(PobieranieDDDEkran, Proba)
{
    // Three forms share this cell. A download shows protocol, order number with its sign, and
    // attempts out of the limit. A non-zero pause replaces all of that, so 1/3 is not shown beside
    // "Przerwa: 27". A test stays empty even with a pause of 30, so the kind has to be checked
    // before the pause.
    sprawdzKolumne(E::KolProba, {{"a download",
                                  [](Z &z) {
                                      z.Rodzaj = 1;
                                      z.Protokol = 0;
                                      z.Kolejnosc = -4;
                                      z.Proby = 2;
                                      z.LimitProb = 3;
                                  },
                                  "[T0] (-4) 2/3"},
                                 {"a test is empty",
                                  [](Z &z) {
                                      z.Rodzaj = 3;
                                      z.Przerwa = 30;
                                  },
                                  ""},
                                 {"a running pause shows only the pause",
                                  [](Z &z) {
                                      z.Rodzaj = 2;
                                      z.Proby = 1;
                                      z.LimitProb = 3;
                                      z.Przerwa = 27;
                                  },
                                  "Przerwa: 27"}});
}

TEST(PobieranieDDDEkran, Stan)
{
    // Builds the setup for a running job. The returned lambda captures by value because it is
    // called after this one has returned, when references to the parameters would dangle.
    auto aktywne = [](int rodzaj, int faza, int licznik) {
        return [=](Z &z) {
            z.Aktywne = true;
            z.Rodzaj = rodzaj;
            z.Faza = faza;
            z.Licznik = licznik;
        };
    };
    // Builds the setup for a test that is not running: Aktywne keeps its default, so the text
    // comes from Wynik and Kod instead of the phase.
    auto test = [](int wynik, int kod) {
        return [=](Z &z) {
            z.Rodzaj = 3;
            z.Wynik = wynik;
            z.Kod = kod;
        };
    };
    // For a running job the kind decides first: a test reads "Trwa test..." even in phase 1, where
    // a download shows its counter. In phase 2 the counter is bytes, with 1000 to a kB and the
    // tenths cut: 12399 gives 12.3, not 12.4. For a test that has ended with result 1 the code
    // decides: 255 is good, 16 means no tachograph, and 13 is shown as its error text. An idle
    // download reads "STOP" whatever its result, which belongs to the status column.
    sprawdzKolumne(
            E::KolStan,
            {{"a test running", aktywne(3, 1, 4), "Trwa test..."},
             {"authenticating", aktywne(1, 1, 14), "Uwierzytelnianie 14"},
             {"12345 bytes", aktywne(1, 2, 12345), "Transmisja 12.3kB"},
             {"999 bytes are cut", aktywne(2, 2, 999), "Transmisja 0.9kB"},
             {"1000 bytes", aktywne(2, 2, 1000), "Transmisja 1.0kB"},
             {"12399 bytes are not rounded up", aktywne(2, 2, 12399), "Transmisja 12.3kB"},
             {"nothing yet", aktywne(2, 2, 0), "Transmisja 0.0kB"},
             {"another phase", aktywne(2, 0, 5), ""},
             {"test waiting", test(0, 255), "Oczekiwanie na test"},
             {"test ok", test(1, 255), "TEST OK"},
             {"no tachograph", test(1, 16), "Tacho BAD"},
             {"test error", test(1, 13), "Error: " + PomoceEV::TekstBleduPobraniaKarty(13)},
             {"test time-out", test(2, 0), "Czytnik BAD"},
             {"test card", test(3, 0), "TEST BAD"},
             {"test protocol", test(4, 0), QStringLiteral("Błąd przełączenia protokołu na karcie")},
             {"an inactive download",
              [](Z &z) {
                  z.Rodzaj = 2;
                  z.Wynik = 1;
              },
              "STOP"}});
}

TEST(PobieranieDDDEkran, Status)
{
    // Builds an inactive download that ended with result w. The code stays the same in all these
    // cases, so the texts differ by Wynik alone.
    auto wynik = [](int w) {
        return [=](Z &z) {
            z.Rodzaj = 1;
            z.Wynik = w;
            z.Kod = 13; // a failed end still reads "OK" here
        };
    };
    // The result shows only for a download that is not running. The active case keeps an old
    // time-out in Wynik and must still be blank, and a test is blank because its result is shown
    // in the state column.
    sprawdzKolumne(E::KolStatus,
                   {{"waiting", wynik(0), ""},
                    {"finished", wynik(1), "OK"},
                    {"time-out", wynik(2), "Timeout"},
                    {"card", wynik(3), QStringLiteral("Błąd karty przedsiębiorstwa")},
                    {"protocol", wynik(4), QStringLiteral("Błąd przełączenia protokołu na karcie")},
                    {"active",
                     [](Z &z) {
                         z.Rodzaj = 1;
                         z.Wynik = 2;
                         z.Aktywne = true;
                     },
                     ""},
                    {"a test",
                     [](Z &z) {
                         z.Rodzaj = 3;
                         z.Wynik = 1;
                     },
                     ""}});
}

TEST(PobieranieDDDEkran, Plik)
{
    // The lambda copies the pointer, not the characters, so plik must outlive it. The string
    // literals used here do.
    auto koniec = [](int wynik, int kod, const char *plik) {
        return [=](Z &z) {
            z.Rodzaj = 1;
            z.Wynik = wynik;
            z.Kod = kod;
            z.PlikSerwera = QString::fromLatin1(plik);
        };
    };
    sprawdzKolumne(E::KolPlik,
                   {{"the server's file", koniec(1, 0, "10234_501_M_20261228_1130_WZ4521K_VIN.DDD"),
                     "10234_501_M_20261228_1130_WZ4521K_VIN.DDD"},
                    {"finished without a name", koniec(1, 0, ""), "???"},
                    {"a failed end: the code's text", koniec(1, 15, "x.DDD"),
                     PomoceEV::TekstBleduPobraniaKarty(15)},
                    {"a time-out shows nothing", koniec(2, 0, "x.DDD"), ""},
                    {"not finished", koniec(0, 255, "x.DDD"), ""}});
    // "OK" beside the code's text: the edge case of a failed end of transmission
    Z z;
    // The setup is applied by hand here because two columns of the same record are compared, while
    // sprawdzKolumne looks at one column at a time.
    koniec(1, 13, "")(z);
    EXPECT_EQ(E::TekstStatusu(z), QStringLiteral("OK"));
    EXPECT_EQ(E::TekstPliku(z), PomoceEV::TekstBleduPobraniaKarty(13));
    // The line above compares with the same helper the screen text is expected to match, so it
    // would also pass if that helper returned the bare number. This check rules that out.
    EXPECT_NE(E::TekstPliku(z), QStringLiteral("13"));
}

// Checks the colour of a job row, where -1 means no highlight. The order of precedence is
// statutory period exceeded, own period exceeded, then near the statutory limit.
TEST(PobieranieDDDEkran, JobHighlight)
{
    TRekOpcjeDDD o;
    // With 28 and 5 the near warning starts once more than 28 - 5 = 23 days have passed, so 24
    // days is near and 23 is not.
    o.OkresUstawPojazd = 28;
    o.DniPrzedUst = 5;
    o.WyrKolPoUst = o.WyrKolPoOkr = o.WyrKolPrzedUst = true;
    const std::int32_t pojazd = RamkiDDD::MaskaZadania(0x1F);
    const std::int32_t karta = RamkiDDD::MaskaZadania(RamkiDDD::BitKartaSlot1);
    struct P
    {
        const char *nazwa;
        std::int32_t maska;
        int rodzaj;
        int dni;
        double dniTemu; // the last download, days before now (0: none)
        velmo::TColor kolor;
    };
    // Limits must be passed, not just reached: 29 days exceeds 28, but 28 does not. At 28 days the
    // row is also near the statutory limit, yet the own period of 7 wins. Only periodic vehicle
    // jobs are coloured, so a one-time job and a card job stay plain even after 40 days. In the
    // last case the time falls on day 46383 against 46384, a difference of 1, which exceeds an own
    // period of 0.
    const std::vector<P> przypadki = {
            {"statutory exceeded", pojazd, 2, 7, 29, o.KolPoUst},
            {"statutory reached, own exceeded", pojazd, 2, 7, 28, o.KolPoOkr},
            {"own reached, near statutory", pojazd, 2, 30, 24, o.KolPrzedUst},
            {"not near yet", pojazd, 2, 30, 23, -1},
            {"own exceeded only", pojazd, 2, 3, 4, o.KolPoOkr},
            {"no past download", pojazd, 2, 3, 0, -1},
            {"not periodic", pojazd, 1, 3, 40, -1},
            {"a card job", karta, 2, 3, 40, -1},
            // calendar days count, not hours: 23:59 yesterday is one day back
            {"day numbers", pojazd, 2, 0, 0.5 + 1.0 / 1440, o.KolPoOkr},
    };
    for (const P &p : przypadki) {
        Z z;
        z.Maska = p.maska;
        z.Rodzaj = p.rodzaj;
        z.Dni = p.dni;
        // Zero stands for no download. Subtracting 0 from kTeraz would instead mean a download
        // made right now.
        z.OstatniePobranie = p.dniTemu > 0 ? kTeraz - p.dniTemu : 0;
        EXPECT_EQ(E::KolorZadania(z, o, kTeraz), p.kolor) << p.nazwa;
    }
    // every highlight off: none
    Z z;
    z.Maska = pojazd;
    z.Rodzaj = 2;
    z.Dni = 1;
    z.OstatniePobranie = kTeraz - 100;
    // A default options record has every highlight switched off, so 100 days against an own period
    // of 1 still gives no colour.
    TRekOpcjeDDD wylaczone;
    EXPECT_EQ(E::KolorZadania(z, wylaczone, kTeraz), -1);
    // only the near warning on, with the statutory period long exceeded: the near colour
    TRekOpcjeDDD blisko;
    // The near warning has no upper end; it is normally hidden by the stronger colours tested
    // before it. The periods are the defaults here, so this case relies on them putting the near
    // threshold below 100 days.
    blisko.WyrKolPrzedUst = true;
    EXPECT_EQ(E::KolorZadania(z, blisko, kTeraz), blisko.KolPrzedUst);
}

// The text colour is worked out from the background alone. With the default colours, both exceeded
// highlights need white text and the near warning needs black.
TEST(PobieranieDDDEkran, HighlightTextReads)
{
    const TRekOpcjeDDD o;
    const velmo::TColor bialy = velmo::kolorRGB(255, 255, 255);
    EXPECT_EQ(E::KolorTekstuPodswietlenia(o.KolPoUst), bialy);
    EXPECT_EQ(E::KolorTekstuPodswietlenia(o.KolPoOkr), bialy);
    EXPECT_EQ(E::KolorTekstuPodswietlenia(o.KolPrzedUst), velmo::kolorRGB(0, 0, 0));
}

TEST(PobieranieDDDEkran, DriverHighlightAndTexts)
{
    TRekOpcjeDDD o;
    o.OkresUstawKierowca = 28;
    // A deliberately different vehicle period. If it were used by mistake, 29 days would count
    // only as the own period exceeded, and 24 days would be far from the limit of 90 and give no
    // colour.
    o.OkresUstawPojazd = 90; // not the one that counts for drivers
    o.DniPrzedUst = 5;
    o.WyrKolPoUst = o.WyrKolPoOkr = o.WyrKolPrzedUst = true;
    struct P
    {
        const char *nazwa;
        int dni;
        double dniTemu;
        velmo::TColor kolor;
    };
    // The same precedence as for jobs, but a driver record has no kind or mask to check. With 10
    // days the own period of 7 is exceeded while the near threshold of 23 is not. A driver never
    // downloaded stays plain even with a period of 1.
    for (const P &p : std::vector<P>{{"statutory exceeded", 7, 29, o.KolPoUst},
                                     {"own exceeded", 7, 10, o.KolPoOkr},
                                     {"near statutory", 30, 24, o.KolPrzedUst},
                                     {"fresh", 30, 2, -1},
                                     {"never downloaded", 1, 0, -1}}) {
        TRekKierowcaDDD k;
        k.Dni = p.dni;
        k.OstatniePobranie = p.dniTemu > 0 ? kTeraz - p.dniTemu : 0;
        EXPECT_EQ(E::KolorKierowcy(k, o, kTeraz), p.kolor) << p.nazwa;
    }
    TRekKierowcaDDD k;
    k.Nazwa = QStringLiteral("Wiśniewski Paweł");
    EXPECT_EQ(E::TekstKierowcy(k, E::KolKierowca), k.Nazwa);
    EXPECT_EQ(E::TekstKierowcy(k, E::KolKierowcaPobranie), QString());
    // Day 46377 is 2026-12-21, and 14.25 / 24 of a day is 14:15.
    k.OstatniePobranie = 46377 + 14.25 / 24;
    EXPECT_EQ(E::TekstKierowcy(k, E::KolKierowcaPobranie), QStringLiteral("2026-12-21 14:15:00"));
}

TEST(PobieranieDDDEkran, SaveDialogNameIsThePlainFileName)
{
    // The name comes from the server, so it must not choose a folder. Everything up to the last
    // slash, backslash or drive colon is dropped, whichever platform's style is used. What is left
    // may be empty: "katalog/" has nothing after the slash, and ".." names a folder rather than a
    // file.
    const std::vector<std::pair<QString, QString>> przypadki
            = {{"10234_501_M_20261228_1130_WZ4521K_VIN.DDD",
                "10234_501_M_20261228_1130_WZ4521K_VIN.DDD"},
               {"../../etc/passwd", "passwd"},
               {"..\\..\\Windows\\win.ini", "win.ini"},
               {"C:plik.DDD", "plik.DDD"},
               {"katalog/", ""},
               {"..", ""},
               {"", ""}};
    for (const auto &[serwer, nazwa] : przypadki)
        EXPECT_EQ(E::NazwaDoZapisu(serwer), nazwa) << serwer.toStdString();
}

TEST(PobieranieDDDEkran, ColumnWidthsFile)
{
    // Must be created before PlikSzerokosci is called, since the path is expected to lie inside
    // this temporary program folder.
    velmo::test::TempProgramFolder folder;
    const QString plik = E::PlikSzerokosci();
    EXPECT_EQ(plik, folder.file("dddszerkol.txt"));

    std::vector<int> w(E::LiczbaKolumn, 64);
    EXPECT_FALSE(E::CzytajSzerokosci(plik, w)); // no file: the form's widths stay
    EXPECT_EQ(w, std::vector<int>(E::LiczbaKolumn, 64));

    // line by line into the columns; a line that is no number gives 100; short file: the rest stay
    ASSERT_TRUE(folder.write("dddszerkol.txt", "120\r\nabc\r\n\r\n 80 \r\n"));
    // Both "abc" and the empty third line give 100, and the spaces around 80 are ignored. The line
    // break that ends the file does not count as a fifth line, otherwise the fifth column would be
    // 100 instead of 64.
    EXPECT_TRUE(E::CzytajSzerokosci(plik, w));
    EXPECT_EQ(w, (std::vector<int>{120, 100, 100, 80, 64, 64, 64, 64, 64, 64}));

    // more lines than columns: the extra ones are ignored
    ASSERT_TRUE(folder.write("dddszerkol.txt", QByteArray("50\r\n").repeated(12)));
    EXPECT_TRUE(E::CzytajSzerokosci(plik, w));
    // The vector comparison checks the size too, so the two surplus lines must not have made it
    // longer.
    EXPECT_EQ(w, std::vector<int>(E::LiczbaKolumn, 50));

    // One width for each column. The last check needs exactly LiczbaKolumn values, because the
    // vector read back has that size.
    const std::vector<int> zapis = {140, 110, 130, 130, 160, 120, 150, 170, 140, 320};
    // ASSERT, because the checks below would read a missing file if this write failed.
    ASSERT_TRUE(E::ZapiszSzerokosci(plik, zapis));
    EXPECT_EQ(folder.read("dddszerkol.txt"),
              QByteArray("140\r\n110\r\n130\r\n130\r\n160\r\n120\r\n150\r\n170\r\n140\r\n320\r\n"));
    // Starts at zero, a width that is not in the file, so a column that was not read would show up
    // in the comparison.
    std::vector<int> odczyt(E::LiczbaKolumn, 0);
    EXPECT_TRUE(E::CzytajSzerokosci(plik, odczyt));
    EXPECT_EQ(odczyt, zapis);
    // a folder in the way: the write fails and says so
    EXPECT_FALSE(E::ZapiszSzerokosci(folder.file("brak/dddszerkol.txt"), zapis));
}
