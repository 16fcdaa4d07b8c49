// The rich cell of the details grid (texts with their places, sizes and colours, background and
// bars) and the plain cell of the text outputs, as tables per row kind; the search marker's match.
#include "core/Cp1250.h"
#include "core/RoboczeBitmapy.h"
#include "core/RoboczeDaty.h"
#include "events/PomoceEVTacho.h"
#include "reporting/operation/EV_ROgol_Ramka.h"
#include "reporting/operation/EV_ROgol_Szczegoly.h"

#include <gtest/gtest.h>

namespace {

namespace K = RodzajWiersza;
namespace S = EV_ROgol_Szczegoly;

TDateTime at(int y, int m, int d, int h = 0, int min = 0)
{
    TDateTime v = 0;
    velmo::tryEncodeDate(y, m, d, v);
    return v + (h * 60 + min) / 1440.0;
}

QString span(TDateTime days)
{
    return velmo::fromCp1250(Robocze::CzasTrwaniaTekst(days));
}

class FixedNames : public NazwyWierszySzczegolow
{
public:
    QString NazwaObszaru(std::int32_t id) override { return QStringLiteral("Obszar %1").arg(id); }
    QString NazwaKierowcyPojazdu(std::int32_t, std::int32_t id) override
    {
        return QStringLiteral("Kierowca %1").arg(id);
    }
};

// Context shared by both kinds of cell: the period ends at 18:00 and only country code 7 has a
// name. The context points at this object's names, so it must not outlive the object.
struct Cells
{
    Cells()
    {
        k.Nazwy = &names;
        k.KoniecOkresu = at(2024, 5, 13, 18);
        k.NazwaKraju = [](int code) {
            return code == 7 ? QStringLiteral("Niemcy") : QString();
        };
    }
    // The width matters to cells that draw across the column, such as the strip of an area exit.
    TRekDrukZaawWysw rich(int column, const TRekWierszSzczegolow &w, int width = 200)
    {
        TRekDrukZaawWysw c;
        S::KomorkaSzczegolow(column, &w, false, k, width, c);
        return c;
    }
    QString plain(int column, const TRekWierszSzczegolow &w)
    {
        return S::TekstSzczegolow(column, &w, false, k).Tekst;
    }
    FixedNames names;
    S::TKontekstKomorek k;
};

// Background and text colours differ from each other and from the defaults, so a test can tell
// which one a cell took.
TRekWierszSzczegolow row(std::int32_t kind, TDateTime t = at(2024, 5, 13, 8))
{
    TRekWierszSzczegolow w;
    w.Rodzaj = kind;
    w.Czas = t;
    w.KolorTla = velmo::kolorRGB(1, 2, 3);
    w.KolorNapisu = velmo::kolorRGB(4, 5, 6);
    return w;
}

struct Item
{
    int x, y, size;
    QString text;
};

// Copies only the first LiczbaTekstow entries, the ones the cell counts as its texts, for
// comparison in one step.
std::vector<Item> items(const TRekDrukZaawWysw &c)
{
    std::vector<Item> v;
    for (int i = 0; i < c.LiczbaTekstow; ++i) {
        const auto &t = c.Teksty[size_t(i)];
        v.push_back({t.X, t.Y, t.Rozmiar, t.Tekst});
    }
    return v;
}

// Lets whole vectors of items be compared, with place and size counting as much as the text.
bool operator==(const Item &a, const Item &b)
{
    return a.x == b.x && a.y == b.y && a.size == b.size && a.text == b.text;
}

// GoogleTest finds this by its argument's type and prints a failed item readably instead of as raw
// bytes.
void PrintTo(const Item &i, std::ostream *os)
{
    *os << "(" << i.x << "," << i.y << " s" << i.size << " \"" << i.text.toStdString() << "\")";
}

} // namespace

TEST(OperationDetailRichCells, EventTextsStandAtTheirPlacesBySize)
{
    Cells c;
    struct Case
    {
        std::int32_t kind;
        // Each item is x, y, size and text. A coded event has its name small above its larger
        // text, while the other two-line events put the larger line first.
        std::vector<Item> expected;
    } cases[] = {
            // the report's marks sit at the default place
            {K::PoczatekRaportu, {{-10, -10, 8, QString::fromUtf8("Początek raportu")}}},
            {K::Pomiar, {{-10, -10, 8, QStringLiteral("Pomiar okresowy")}}},
            {K::ZanikZasilania, {{1, 1, 8, QStringLiteral("Zanik zasilania")}}},
            {K::Kodowane,
             {{1, 1, 6, QStringLiteral("Alarm")}, {1, 11, 8, QStringLiteral("Drzwi otwarte")}}},
            {K::ZmianaKraju,
             {{1, 1, 8, QStringLiteral("Zmiana kraju")}, {1, 15, 6, QStringLiteral("Niemcy")}}},
            {K::TankowanieAdBlue,
             {{1, 1, 8, QStringLiteral("Tankowanie AdBlue")}, {1, 15, 6, QStringLiteral("12.0L")}}},
            {K::KierowcaTacho,
             {{1, 1, 6, QString::fromUtf8("Kier:1 Jest Jazda  Ponad 4.5h")},
              {1, 12, 6, QString::fromUtf8("Kier:2 Brak Odpoczynek  Krótko")}}},
            {K::Tankowanie,
             {{1, 1, 8, QStringLiteral("Tankowanie")}, {1, 15, 6, QStringLiteral("45.3L")}}},
            // a gap near the period's end has no text, but its cell is still the gap's
            {K::BrakDanych, {{1, 15, 6, span(1.0 / 24)}}},
    };
    for (const Case &cs : cases) {
        // The gap starts at 18:59, within an hour of the period's end, which removes its text but
        // not its duration.
        TRekWierszSzczegolow w = row(cs.kind, cs.kind == K::BrakDanych ? at(2024, 5, 13, 18, 59)
                                                                       : at(2024, 5, 13, 8));
        // Every row gets all of these fields, so each case also shows that a kind ignores the
        // values belonging to the others.
        w.UstawNazwaZdarzenia(QStringLiteral("Alarm"));
        w.UstawTekstZdarzenia(QStringLiteral("Drzwi otwarte"));
        w.CKR = 7;
        w.TankowanieAdBlue = 12;
        w.ZmianaPaliwa = 45.34;
        // The second group becomes driver 1: present, driving, over 4.5 h. The first, all zeros,
        // becomes driver 2: absent, resting, short.
        w.IdSpecjalny = std::int32_t(PomoceEV::SpakujStanTachografu({0, 0, 0}, {1, 3, 2}));
        if (cs.kind == K::BrakDanych)
            w.CzasKonca = w.Czas + 1.0 / 24;
        const TRekDrukZaawWysw cell = c.rich(S::Zdarzenie, w);
        std::vector<Item> got = items(cell);
        // a first item left empty is no text of the cell
        if (!got.empty() && got.front().text.isEmpty() && got.size() > 1)
            got.erase(got.begin());
        EXPECT_EQ(got, cs.expected) << cs.kind;
        // Holds for each kind in the table, even the gap whose name is left out.
        EXPECT_EQ(cell.Tlo, w.KolorTla) << cs.kind;
        EXPECT_EQ(cell.Teksty[0].Kolor, w.KolorNapisu) << cs.kind;
    }
}

TEST(OperationDetailRichCells, DriveAreaAndIdentifierCellsWithTheirBars)
{
    Cells c;
    TRekWierszSzczegolow drive = row(K::Jazda);
    drive.CzasKonca = drive.Czas + 34.0 / 1440;
    drive.UstawDystans2(12345);
    // With the fuel gone, the distance and the percentage close up; no empty place is kept between
    // them.
    drive.UstawZuzyciePaliwa(-1); // unknown: left out
    drive.UstawGPSSrednia(97);
    drive.UstawVSrednia(21);
    drive.UstawVMax(64);
    drive.UstawObrotyMax(2100);
    drive.WierszJazdy = &drive;
    // Slots 1 and 3 are filled and 0 and 2 left empty, to show that a bar's place follows its slot
    // and not its turn.
    drive.UstawObszarWMocy(1, {12, velmo::kolorRGB(40, 50, 60)});
    drive.UstawObszarWMocy(3, {14, velmo::kolorRGB(70, 80, 90)});
    const TRekDrukZaawWysw mode = c.rich(S::TrybJazdy, drive);
    EXPECT_EQ(items(mode),
              (std::vector<Item>{
                      {1, 1, 8, QStringLiteral("Jazda")},
                      {50, 3, 6, QStringLiteral("12.3km   97%")},
                      {1, 15, 6, span(34.0 / 1440) + QStringLiteral("   21/64km/h   2100rpm max")},
              }));
    EXPECT_EQ(mode.Tlo, drive.KolorTla);

    // a row inside the drive: its colour only; a street pass a shade lighter
    TRekWierszSzczegolow inside = row(K::Tankowanie);
    // The link alone gives this refuelling row the drive's colour; the drive's texts stay on the
    // drive's own row.
    inside.WierszJazdy = &drive;
    EXPECT_EQ(c.rich(S::TrybJazdy, inside).Teksty[0].Tekst, QString());
    EXPECT_EQ(c.rich(S::TrybJazdy, inside).Tlo, drive.KolorTla);
    TRekWierszSzczegolow pass = row(K::PrzejazdUlica);
    EXPECT_EQ(c.rich(S::TrybJazdy, pass).Tlo, S::kTloDomyslne); // no drive: the default

    // the areas in force stand as bars at 130..150 and 190..210 over the row's height
    const TRekDrukZaawWysw areas = c.rich(S::Obszar, drive);
    // Empty slots produce no bar, so two remain. Slot i starts at 130 + 20 * i and is 20 wide:
    // slot 1 covers 150 to 170 and slot 3 covers 190 to 210.
    ASSERT_EQ(areas.LiczbaPaskow, 2);
    EXPECT_EQ(areas.Paski[0].Lewa, 150);
    EXPECT_EQ(areas.Paski[0].Prawa, 170);
    EXPECT_EQ(areas.Paski[0].Kolor, velmo::kolorRGB(40, 50, 60));
    EXPECT_EQ(areas.Paski[1].Lewa, 190);
    EXPECT_EQ(areas.Paski[1].Dol, S::kWysokoscWiersza);

    // an exit: a strip of the row's colour across the column with the name small on it
    TRekWierszSzczegolow exit = row(K::WyjazdZObszaru);
    exit.UstawNazwaObszaru(QStringLiteral("Baza"));
    // The strip ends at the width passed in, 210, and at a height of 15, so the cell around it
    // keeps the default background.
    const TRekDrukZaawWysw ex = c.rich(S::Obszar, exit, 210);
    EXPECT_EQ(items(ex), (std::vector<Item>{{1, 2, 6, QStringLiteral("Baza")}}));
    ASSERT_EQ(ex.LiczbaPaskow, 1);
    EXPECT_EQ(ex.Paski[0].Prawa, 210);
    EXPECT_EQ(ex.Paski[0].Dol, 15);
    EXPECT_EQ(ex.Tlo, S::kTloDomyslne);
    // an identifier's end takes the row's colour as its background too
    TRekWierszSzczegolow idEnd = row(K::KoniecIdentyfikacji);
    EXPECT_EQ(c.rich(S::Identyfikacja, idEnd).Tlo, idEnd.KolorTla);

    // the header and a row past the list
    TRekDrukZaawWysw h;
    // A header is asked for without a row, through the flag. A null row without the flag means a
    // place past the list and gives a blank cell.
    S::KomorkaSzczegolow(S::Predkosc, nullptr, true, c.k, 70, h);
    EXPECT_EQ(h.Teksty[0].Tekst, QString::fromUtf8("Prędkość"));
    EXPECT_EQ(h.Tlo, S::kTloNaglowka);
    EXPECT_EQ(h.WysokoscPusta, S::kWysokoscNaglowka);
    TRekDrukZaawWysw past;
    S::KomorkaSzczegolow(S::Zdarzenie, nullptr, false, c.k, 70, past);
    EXPECT_EQ(past.Teksty[0].Tekst, QString());
    EXPECT_EQ(past.Tlo, S::kTloDomyslne);
}

TEST(OperationDetailRichCells, ThePlainCellHasTheTextOutputsOwnTexts)
{
    Cells c;
    // Supplies the mode column's text: the tested rows link to it, so a refuelling row shows
    // "Postój". The Okres column works the same way through the period row below.
    TRekWierszSzczegolow drive = row(K::Postoj);
    TRekWierszSzczegolow period = row(K::Okres);
    period.UstawNazwaOkresu(QStringLiteral("Praca"));
    struct Case
    {
        int column;
        std::int32_t kind;
        // For the active input this text is only a placeholder, since the loop puts in the
        // duration from the program's own formatter.
        const char *expected;
    } cases[] = {
            {S::Zdarzenie, K::Tankowanie, "Tankowanie 45.3"},
            {S::Zdarzenie, K::TemperaturaMax, "Max temp3: -10"},
            {S::Zdarzenie, K::WejscieAktywne, "ON Pompa 0:30:00"},
            {S::Zdarzenie, K::Uderzenie, "Uderzenie: 30 -40"},
            {S::Zdarzenie, K::ZmianaKraju, "Wjazd do kraju: Niemcy"},
            {S::Zdarzenie, K::BiegJalowy, "Zmiana obrotów"},
            // the grid shows these, the text output does not
            {S::Zdarzenie, K::KierowcaTacho, ""},
            {S::Zdarzenie, K::TankowanieAdBlue, ""},
            {S::TrybJazdy, K::Tankowanie, "Postój"},
            {S::Okres, K::Tankowanie, "Praca"},
            {S::Obszar, K::Tankowanie, "Obszar 11 / Obszar 13"},
            {S::Stan, K::Tankowanie, "ACC 3 12 "},
            {S::Licznik, K::Tankowanie, "123456"},
    };
    for (const Case &cs : cases) {
        TRekWierszSzczegolow w = row(cs.kind);
        w.ZmianaPaliwa = 45.34;
        // Picks which temperature the maximum refers to: sensor 3 gives "temp3" and the value of
        // Temperatura3, -10.
        w.NumerCzujnika = 3;
        w.Temperatura3 = std::int8_t(0xF6);
        w.UstawTekstWejscia(QStringLiteral("Pompa"));
        w.CzasKonca = w.Czas + 30.0 / 1440;
        w.PrzeciazenieA = 30;
        w.PrzeciazenieB = -40;
        w.CKR = 7;
        w.WierszJazdy = &drive;
        w.WierszOkresu = &period;
        // Slots 0 and 2 are joined by a slash; the empty slot between them leaves no trace in the
        // text.
        w.UstawObszarWMocy(0, {11, 0});
        w.UstawObszarWMocy(2, {13, 0});
        // Bit 0 is written as "ACC" and bit n as the number n + 1, so bits 0, 2 and 11 give "ACC 3
        // 12 " with a space after each.
        w.Wejscia = 1u | (1u << 2) | (1u << 11);
        w.Licznik2 = 123'456'789;
        c.k.LicznikNiepelny = true; // the grid's hundreds of metres stay out of the text
        const QString got = c.plain(cs.column, w);
        QString expected = QString::fromUtf8(cs.expected);
        if (cs.kind == K::WejscieAktywne)
            expected = QStringLiteral("ON Pompa ") + span(30.0 / 1440);
        EXPECT_EQ(got, expected) << cs.column << " " << cs.kind;
    }
    // The text heading also needs no row, and it has its own size.
    const TKomorkaDruku h = S::TekstSzczegolow(S::Obroty, nullptr, true, c.k);
    EXPECT_EQ(h.Tekst, QStringLiteral("RPM"));
    EXPECT_EQ(h.Rozmiar, 10);
}

TEST(OperationDetailRichCells, TheSearchMarksEveryCellHoldingItsTextAndTheDaysShade)
{
    namespace R = EV_ROgol_Ramka;
    struct Case
    {
        const char *cell;
        const char *search;
        bool match;
    } cases[] = {
            {"Tankowanie", "tank", true},
            {"Tankowanie AdBlue", "tank", true},
            {"Ubytek", "tank", false},
            {"Dane istnieją", "ISTNIEJ", true},
            // only a-z are made capitals: a Polish capital does not match its small letter
            {"Zanik zasilania", "", false},
            {"Żuraw", "żuraw", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(R::PasujeDoWyszukiwania(QString::fromUtf8(c.cell), QString::fromUtf8(c.search)),
                  c.match)
                << c.cell << " / " << c.search;

    // a Monday's day column and its shade inside the selection
    const auto plainDay = S::GradientDnia(at(2024, 5, 13, 8), false);
    EXPECT_EQ(plainDay.first, velmo::kolorRGB(255, 254, 253));
    EXPECT_EQ(plainDay.second, velmo::kolorRGB(250, 246, 235));
    const auto selected = S::GradientDnia(at(2024, 5, 13, 8), true);
    // The selection darkens the plain colour by scaling it to 90, so the expected value follows
    // from the unselected one.
    EXPECT_EQ(selected.first, Robocze::SkalujKolor(plainDay.first, 90));
    EXPECT_EQ(S::GradientDnia(at(2024, 5, 19), false).second, velmo::kolorRGB(255, 234, 232));
}
