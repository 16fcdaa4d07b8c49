// The eco-driving report's CSV export: the file of a group of four rows byte for byte (the header,
// the number forms, a name with ";", an empty name, a row without routes, a row without a value
// of parameter 1, no drive time, no "Hamulec nożny" input, the speed bands written back), the cell
// joiner by position, and the failed writes that must leave no file behind and say so.
#include "core/Cp1250.h"
#include "ecodriving/eco/EksportCsvEco.h"
#include "support/FileSizeLimit.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <map>
#include <optional>

namespace {

constexpr double kCsvMinuta = 1.0 / 1440;

// The figures of one row of the fixture group; everything else of its summary is 0.
struct CsvWiersz
{
    const char *nazwa;
    std::int32_t id;
    double ocena;
    std::int32_t miejsce;
    std::int32_t dystans;
    int jazdaMin;
    std::int32_t procentDanych;
    std::array<TKlasaJazd, 5> klasy{};
    double wartosc1 = TParametrEco::kBrak;
    std::array<std::int32_t, 9> punkty{};
    std::int32_t ham = 0, przysp = 0; // braking and acceleration seconds
    int hamulecMin = 0;               // active minutes of input 3
    std::int32_t gazK = 0, gazD = 0;  // the two kinds of full-throttle seconds
    std::array<std::int32_t, 3> pasma{};
    std::int32_t vmax = 0;
    std::array<std::int32_t, 5> obroty{};
};

std::unique_ptr<TRekWybPojazd> csvWiersz(const CsvWiersz &v)
{
    auto r = std::make_unique<TRekWybPojazd>();
    r->Nazwa = QString::fromUtf8(v.nazwa);
    r->IdPojazdu = v.id;
    r->Ocena = v.ocena;
    r->Miejsce = v.miejsce;
    r->Parametr(1).Wartosc = v.wartosc1;
    for (int k = 1; k <= 9; ++k)
        r->Parametr(k).Punkty = v.punkty[std::size_t(k - 1)];
    r->Parametr(10).Punkty = 10; // cruise control has no columns
    TRekEV_PodsumowanieOgolne &s = r->Podsumowanie;
    s.UstawDystans(v.dystans);
    // a span of whole minutes that stays whole after the conversion to days
    s.UstawCzasJazdy(v.jazdaMin > 0 ? v.jazdaMin * kCsvMinuta + 1e-9 : 0);
    s.UstawProcentDanych(v.procentDanych);
    for (int i = 1; i <= 5; ++i)
        s.UstawKlasaJazd(i, v.klasy[std::size_t(i - 1)]);
    s.UstawSumaLicznik494(v.ham);
    s.UstawSumaLicznik492(v.przysp);
    TStatystykaWejscia we;
    we.CzasWlaczenia = v.hamulecMin * kCsvMinuta + 1e-9;
    s.UstawStatystykaWejscia(3, we);
    s.UstawPedalKrotkoCzas(v.gazK);
    s.UstawPedalDlugoCzas(v.gazD);
    for (int b = 1; b <= 3; ++b)
        s.UstawCzasWPrzedziale(b, v.pasma[std::size_t(b - 1)]);
    s.UstawCzasWPrzedziale(0, 99999); // made consistent by the export
    s.UstawMaxPredkosc(v.vmax);
    for (int c = 1; c <= 5; ++c)
        s.UstawCzasWKategorii(c, v.obroty[std::size_t(c - 1)]);
    return r;
}

// The names cache of the group: "Hamulec nożny" is input 3 of every vehicle but 4; the norm is
// 30 L/100km but 30.5 for vehicle 1 and none for 3; the speed limit 90 km/h but 120 for 2.
TKontekstTabelEco csvKontekst()
{
    TKontekstTabelEco k;
    k.Norma = [](std::int32_t id) -> std::uint16_t {
        static const std::map<std::int32_t, std::uint16_t> normy{{1, 305}, {3, 0}};
        const auto it = normy.find(id);
        return it == normy.end() ? 300 : it->second;
    };
    k.Limity = [](std::int32_t id) {
        return id == 2 ? TLimityPredkosciEco{50, 72, 120} : TLimityPredkosciEco{50, 72, 90};
    };
    k.NumerWejscia = [](const QString &nazwa, std::int32_t id) {
        return nazwa == QStringLiteral("Hamulec nożny") && id != 4 ? 3 : 0;
    };
    return k;
}

ListaWierszyEco csvGrupa()
{
    ListaWierszyEco w;
    // D = 7680 s, S = 128 km: every ratio below is exact in binary
    w.push_back(csvWiersz(
            {.nazwa = "Bus; 12",
             .id = 1,
             .ocena = 7.456,
             .miejsce = 2,
             .dystans = 128000,
             .jazdaMin = 128,
             .procentDanych = 95,
             .klasy = {TKlasaJazd{10, 12000, 2400}, TKlasaJazd{5, 30000, 2700},
                       TKlasaJazd{3, 60000, 3000}, TKlasaJazd{1, 21456, 900}, TKlasaJazd{}},
             .wartosc1 = 98.76,
             .punkty = {3, 7, 5, 10, 8, 6, 4, 9, 2},
             .ham = 1920,
             .przysp = 960,
             .hamulecMin = 8,
             .gazK = 240,
             .gazD = 240,
             .pasma = {1000, 2000, 960},
             .vmax = 97,
             .obroty = {1000, 2000, 4567, 1433, 1000}}));
    // no routes, no value of parameter 1, no braking at all
    w.push_back(csvWiersz({.nazwa = "Bus 7",
                           .id = 2,
                           .ocena = 10,
                           .miejsce = 1,
                           .dystans = 50000,
                           .jazdaMin = 50,
                           .procentDanych = 40,
                           .punkty = {-1, 0, 0, 0, 0, 0, 0, 0, 0},
                           .przysp = 750}));
    // an empty name, unranked, no drive time (though braking was counted)
    w.push_back(csvWiersz({.nazwa = "",
                           .id = 3,
                           .ocena = -1,
                           .miejsce = 0,
                           .dystans = 5000,
                           .jazdaMin = 0,
                           .procentDanych = 10,
                           .klasy = {TKlasaJazd{2, 5000, 0}},
                           .wartosc1 = 0,
                           .punkty = {1, 1, 1, 1, 1, 1, 1, 1, 1},
                           .ham = 100,
                           .hamulecMin = 1,
                           .vmax = 30,
                           .obroty = {1, 0, 0, 0, 0}}));
    // braking without a "Hamulec nożny" input
    w.push_back(csvWiersz({.nazwa = "Solaris Urbino",
                           .id = 4,
                           .ocena = 0,
                           .miejsce = 3,
                           .dystans = 10000,
                           .jazdaMin = 50,
                           .procentDanych = 80,
                           .wartosc1 = 50,
                           .ham = 750,
                           .hamulecMin = 20,
                           .pasma = {0, 0, 1500},
                           .vmax = 60}));
    return w;
}

const char *const kCsvNaglowek
        = "Nazwa;Ocena;Przebieg;% danych;   ;przeb <2km;przeb 2-10km;przeb 10-50km;przeb 50-100km;"
          "przeb >100km;   ;il. <2km;il. 2-10km;il. 10-50km;il. 50-100km;il. >100km;suma tras;   ;"
          "% <2km;% 2-10km;% 10-50km;% 50-100km;% >100km;   ;śr.d. <2km;śr.d. 2-10km;"
          "śr.d. 10-50km;śr.d. 50-100km;śr.d. >100km;   ;śr.V <2km;śr.V 2-10km;śr.V 10-50km;"
          "śr.V 50-100km;śr.V >100km;   ;norma zuż. pal.;wynik % pojazdu;Ocena;   ;"
          "dyst Ham. Cał.;dyst Ham. Głów.;dyst Ham. Alter.;% ham. Ham. Głów.;% ham ham. Alter.;"
          "Ocena;   ;droga jazdy płynnej w km;droga jazdy płynnej w %;Ocena;   ;dyst 80% gazu;"
          "suma drogi 80% gazu w %;Ocena;   ;dyst. Z V>140 km/h w km;dyst. Z V>140 km/h w %;"
          "Ocena;   ;V graniczn.;V max.;Ocena;   ;% obr. optym.;Ocena;   ;% obr. Alarm;Ocena;"
          "   ;%obr. Jałow.;Ocena spalania Jałow.";

const char *const kCsvLinie[4] = {
        "Bus 12;7.46;128;95;   ;12;30;60;21;0;   ;10;5;3;1;0;19;   ;52;26;15;5;0;   ;"
        "1.20;6.00;20.0;21.5;;   ;18.0;40.0;72.0;85.8;;;30.5;98.8;3;;32.0;8.00;24.0;25.0;75.0;7;;"
        "80.0;62.5;5;;8.00;6.25;10;;16.0;12.5;8;;90;97;6;;45.7;4;;10.00;9;;10.00;2",
        "Bus 7;10.00;50;40;   ;0;0;0;0;0;   ;0;0;0;0;0;0;   ;0;0;0;0;0;   ;;;;;;   ;;;;;;;"
        "30.0;-;-1;;0.00;0.00;0.00;;;0;;37.5;75.0;0;;0.00;0.00;0;;0.00;0.00;0;;120;0;0;;;0;;;0;;;0",
        ";-1.00;5;10;   ;5;0;0;0;0;   ;2;0;0;0;0;2;   ;100;0;0;0;0;   ;2.50;;;;;   ;;;;;;;"
        "0.00;0.00;1;;0.00;0.00;0.00;;;1;;0.00;0.00;1;;0.00;0.00;1;;0.00;0.00;1;;90;30;1;;"
        "0.00;1;;0.00;1;;100.0;1",
        "Solaris Urbino;0.00;10;80;   ;0;0;0;0;0;   ;0;0;0;0;0;0;   ;0;0;0;0;0;   ;;;;;;   ;;;;;;;"
        "30.0;50.0;0;;0.00;0.00;0.00;;;0;;7.50;75.0;0;;0.00;0.00;0;;5.00;50.0;0;;90;60;0;;;0;;;0;;;"
        "0"};

QByteArray csvOczekiwany()
{
    QByteArray b = velmo::toCp1250(QString::fromUtf8(kCsvNaglowek)) + "\r\n";
    for (const char *l : kCsvLinie)
        b += QByteArray(l) + "\r\n";
    return b;
}

} // namespace

// The file of the group replaces what was there, in the list's order whatever the places, every
// line 71 cells, the texts in code page 1250, each row's first speed band written back.
TEST(EksportCsvEco, TheGroupsFileByteForByte)
{
    velmo::test::TempProgramFolder dir;
    const QString plik = dir.file(QStringLiteral("eco.csv"));
    ASSERT_TRUE(dir.write(QStringLiteral("eco.csv"), QByteArray(5000, 'x')));
    ListaWierszyEco w = csvGrupa();

    EXPECT_EQ(EksportCsvEco::Zapisz(plik, w, csvKontekst()), QString());

    const QByteArray csv = dir.read(QStringLiteral("eco.csv"));
    EXPECT_EQ(csv, csvOczekiwany());
    const QList<QByteArray> linie = csv.split('\n');
    ASSERT_EQ(linie.size(), 6); // five lines and nothing after the last line end
    EXPECT_TRUE(linie.last().isEmpty());
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(linie[i].endsWith('\r')) << i;
        EXPECT_EQ(linie[i].count(';'), EksportCsvEco::kKolumny - 1) << i;
    }
    // "ś" and "ż" as the code page has them
    EXPECT_TRUE(linie[0].contains("\x9Cr.d. <2km")) << linie[0].constData();
    EXPECT_TRUE(linie[0].contains("norma zu\xBF. pal.")) << linie[0].constData();
    EXPECT_EQ(w[0]->Podsumowanie.CzasWPrzedziale(0), 7680 - 3960);
    EXPECT_EQ(w[3]->Podsumowanie.CzasWPrzedziale(0), 3000 - 1500);
    // no temporary file stays beside it
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("eco.csv*")}, QDir::Files),
              QStringList{QStringLiteral("eco.csv")});
}

// A name in the code page keeps its letters; without rows only the header is written.
TEST(EksportCsvEco, PolishNameAndNoRows)
{
    ListaWierszyEco w;
    w.push_back(csvWiersz({.nazwa = "Łódź;Żuraw",
                           .id = 2,
                           .ocena = 5,
                           .miejsce = 1,
                           .dystans = 0,
                           .jazdaMin = 0,
                           .procentDanych = 0}));
    const QByteArray linia = EksportCsvEco::LiniaWiersza(*w[0], csvKontekst());
    EXPECT_TRUE(linia.startsWith("\xA3\xF3\x64\x9F\xAF\x75raw;5.00;0;0;")) << linia.constData();
    EXPECT_EQ(linia.count(';'), EksportCsvEco::kKolumny - 1);

    EXPECT_EQ(EksportCsvEco::Tresc({}, csvKontekst()),
              velmo::toCp1250(QString::fromUtf8(kCsvNaglowek)) + "\r\n");
}

// The joiner counts cells, not bytes: empty cells take their place wherever they stand.
TEST(EksportCsvEco, TheJoinerPutsTheSeparatorByPosition)
{
    struct Przypadek
    {
        std::vector<const char *> komorki;
        const char *linia;
    };
    const Przypadek przypadki[] = {
            {{"a"}, "a"},
            {{""}, ""},
            {{"", "a"}, ";a"},
            {{"", ""}, ";"},
            {{"a", "", "", "b"}, "a;;;b"},
            {{"", "", "   "}, ";;   "},
    };
    for (const Przypadek &p : przypadki) {
        TLiniaCsvEco l;
        for (const char *k : p.komorki)
            l.DodajKomorke(k);
        EXPECT_EQ(l.Tekst(), QByteArray(p.linia));
        EXPECT_EQ(l.LiczbaKomorek(), int(p.komorki.size()));
    }
}

// A write that fails, before or during the writing, is told with the file's name, and leaves
// neither a partial file nor a temporary one; a previous file stays as it was.
TEST(EksportCsvEco, AFailedWriteLeavesNoFileAndIsTold)
{
    enum class Blad { BrakKatalogu, NazwaKatalogu, PelnyDysk };
    const struct
    {
        Blad blad;
        const char *plik;
    } przypadki[] = {
            {Blad::BrakKatalogu, "brak/eco.csv"},
            {Blad::NazwaKatalogu, "katalog"},
            {Blad::PelnyDysk, "eco.csv"},
    };
    for (const auto &p : przypadki) {
        velmo::test::TempProgramFolder dir;
        const QString plik = dir.file(QString::fromLatin1(p.plik));
        const QByteArray poprzedni("poprzedni eksport\r\n");
        if (p.blad == Blad::NazwaKatalogu) {
            ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("katalog")));
        }
        if (p.blad == Blad::PelnyDysk) {
            ASSERT_TRUE(dir.write(QStringLiteral("eco.csv"), poprzedni));
        }
        const QStringList przed
                = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        ListaWierszyEco w = csvGrupa();

        QString blad;
        {
            // a file may grow to 100 bytes only: the write fails part way, as on a full disk
            std::optional<velmo::test::ScopedFileSizeLimit> limit;
            if (p.blad == Blad::PelnyDysk) {
                limit.emplace(100);
                ASSERT_TRUE(limit->active());
            }
            blad = EksportCsvEco::Zapisz(plik, w, csvKontekst());
        }

        // the file's name and the reason
        const QString poczatek = QStringLiteral("Nie udało się zapisać pliku ") + plik + u": ";
        EXPECT_TRUE(blad.startsWith(poczatek)) << int(p.blad) << " " << blad.toStdString();
        EXPECT_GT(blad.size(), poczatek.size()) << int(p.blad);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), przed)
                << int(p.blad);
        if (p.blad == Blad::PelnyDysk) {
            EXPECT_EQ(dir.read(QStringLiteral("eco.csv")), poprzedni);
        }
    }
}
