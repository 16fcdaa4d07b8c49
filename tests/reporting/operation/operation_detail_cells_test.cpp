// The cells of the operation report's detail grid: texts and colours by column and row kind, and
// which report option shows which column.
#include "core/Cp1250.h"
#include "core/RoboczeDaty.h"
#include "reporting/operation/EV_ROgol_Szczegoly.h"

#include <gtest/gtest.h>

namespace {

namespace K = RodzajWiersza;
namespace S = EV_ROgol_Szczegoly;

// The time becomes a fraction of the day: 8:05:09 is 29109 s, added as 29109 / 86400.
TDateTime at(int y, int m, int d, int h = 0, int min = 0, int s = 0)
{
    TDateTime v = 0;
    velmo::tryEncodeDate(y, m, d, v);
    return v + (h * 3600 + min * 60 + s) / 86400.0;
}

// Expected durations come from the program's own formatter, so these tests check where a duration
// stands and not how it is written.
QString span(TDateTime days)
{
    return velmo::fromCp1250(Robocze::CzasTrwaniaTekst(days));
}

// Puts the requested id into the name, so a cell's text shows which id was looked up.
class FixedNames : public NazwyWierszySzczegolow
{
public:
    QString NazwaObszaru(std::int32_t id) override { return QStringLiteral("Obszar %1").arg(id); }
    QString NazwaKierowcyPojazdu(std::int32_t, std::int32_t id) override
    {
        return QStringLiteral("Kierowca %1").arg(id);
    }
};

struct Cells
{
    // The context points at this object's own names, so a copied Cells would still refer to the
    // names of the first one.
    Cells() { k.Nazwy = &names; }
    QString text(int column, const TRekWierszSzczegolow &w)
    {
        return S::Komorka(column, w, k).Tekst;
    }
    FixedNames names;
    S::TKontekstKomorek k;
};

// Monday 13 May 2024 at 8:00 unless a time is given; the other fields keep their initial values.
TRekWierszSzczegolow row(std::int32_t kind, TDateTime t = at(2024, 5, 13, 8))
{
    TRekWierszSzczegolow w;
    w.Rodzaj = kind;
    w.Czas = t;
    return w;
}

} // namespace

TEST(OperationDetailCells, TheTimeColumnNamesTheDayAndTheCountry)
{
    Cells c;
    struct Case
    {
        TDateTime t;
        std::uint8_t home;
        const char *text;
        // Kraj 1 puts "K" in front, 0 puts "Z" and 255 no letter. A row at exact midnight shows
        // the date alone. Monday, Tuesday and Sunday each have their own background.
        velmo::TColor background;
    } cases[] = {
            {at(2024, 5, 13, 8, 5, 9), 1, "K Pn 2024-05-13 08:05:09",
             velmo::kolorRGB(255, 254, 253)},
            {at(2024, 5, 14), 0, "Z Wt 2024-05-14", velmo::kolorRGB(255, 251, 240)},
            {at(2024, 5, 19, 23, 59, 59), 255, "Nd 2024-05-19 23:59:59",
             velmo::kolorRGB(255, 239, 238)},
    };
    for (const Case &cs : cases) {
        TRekWierszSzczegolow w = row(K::Jazda, cs.t);
        w.Kraj = cs.home;
        const S::TKomorka cell = S::Komorka(S::Czas, w, c.k);
        EXPECT_EQ(cell.Tekst, QString::fromUtf8(cs.text));
        EXPECT_EQ(cell.Tlo, cs.background) << cs.text;
    }
}

TEST(OperationDetailCells, EventTextsByKind)
{
    Cells c;
    // Reference point for the gap cases: 17:01 and 18:59 lie 59 minutes from it and stay blank,
    // while 16:59 lies 61 minutes away and gets its text.
    c.k.KoniecOkresu = at(2024, 5, 13, 18);
    struct Case
    {
        std::int32_t kind;
        TDateTime t;
        std::int32_t rpm;
        const char *line;
        // A closing "|" stands for "a duration follows" and is completed in the loop. The idle
        // engine cases turn on the speed: 0 is no revolutions, 899 idle and 900 working.
        const char *expected;
    } cases[] = {
            {K::BiegJalowy, at(2024, 5, 13, 8), 899, "", "Obroty jałowe"},
            {K::BiegJalowy, at(2024, 5, 13, 8), 900, "", "Obroty robocze"},
            {K::BiegJalowy, at(2024, 5, 13, 8), 0, "", "Brak obrotów"},
            // a gap within the hour around the period's end is no missing data yet
            {K::BrakDanych, at(2024, 5, 13, 17, 1), 0, "", ""},
            {K::BrakDanych, at(2024, 5, 13, 18, 59), 0, "", ""},
            {K::BrakDanych, at(2024, 5, 13, 16, 59), 0, "", "Brak danych"},
            {K::WejscieAktywne, at(2024, 5, 13, 8), 0, "Norm hamowanie", "Linia ON Norm hamowanie"},
            {K::WejscieAktywne, at(2024, 5, 13, 8), 0, "Pompa", "Linia ON Pompa|"},
            {K::Jazda, at(2024, 5, 13, 8), 0, "", ""},
    };
    for (const Case &cs : cases) {
        TRekWierszSzczegolow w = row(cs.kind, cs.t);
        w.Obroty = cs.rpm;
        w.UstawTekstWejscia(QString::fromUtf8(cs.line));
        // Gaps get no end time. The other rows last 30 minutes, so a text expected without "|"
        // shows that the kind, or the braking input, leaves its duration out.
        w.CzasKonca = cs.kind == K::BrakDanych ? 0 : cs.t + 30.0 / 1440;
        QString expected = QString::fromUtf8(cs.expected);
        if (expected.endsWith(u'|'))
            expected += span(30.0 / 1440);
        EXPECT_EQ(c.text(S::Zdarzenie, w), expected) << cs.kind << " " << cs.line;
    }
    TRekWierszSzczegolow tank = row(K::Tankowanie);
    // One decimal place is shown: 45.34 becomes 45.3. The full cell adds the litres after "|",
    // while TekstZdarzenia gives the name alone.
    tank.ZmianaPaliwa = 45.34;
    EXPECT_EQ(c.text(S::Zdarzenie, tank), QStringLiteral("Tankowanie|45.3L"));
    EXPECT_EQ(S::TekstZdarzenia(tank, c.k), QStringLiteral("Tankowanie"));

    // an impact: the strength texts of both directions under its name
    TRekWierszSzczegolow impact = row(K::Uderzenie);
    // Two bits per direction: 14 is binary 1110, so the low pair is 2 (medium along) and the next
    // pair is 3 (strong across). The texts scale the raw values by 0.016, giving 0.48 for 30 and
    // 0.64 for -40; the sign only picks the side.
    impact.KlasyPrzeciazen = 14; // medium along, strong across
    impact.PrzeciazenieA = 30;
    impact.PrzeciazenieB = -40;
    EXPECT_EQ(c.text(S::Zdarzenie, impact),
              QString::fromUtf8("Uderzenie|Przód: średnie(0.48G) Lewo: silne(0.64G)"));
    // The across class is now 0, so its part disappears although PrzeciazenieB still holds -40.
    // The space after the first part remains.
    impact.KlasyPrzeciazen = 1; // weak along only
    EXPECT_EQ(c.text(S::Zdarzenie, impact), QString::fromUtf8("Uderzenie|Przód: słabe(0.48G) "));
}

TEST(OperationDetailCells, DriveAreaAndMeasureColumns)
{
    Cells c;
    TRekWierszSzczegolow drive = row(K::Jazda);
    drive.CzasKonca = drive.Czas + 34.0 / 1440;
    drive.UstawDystans2(12345);
    drive.UstawZuzyciePaliwa(2.04);
    drive.UstawGPSSrednia(97);
    drive.UstawVSrednia(21);
    drive.UstawVMax(64);
    drive.KolorTla = velmo::kolorRGB(200, 230, 200);
    // The row that opens a drive is its own drive row; the mode column takes its background
    // through this link.
    drive.WierszJazdy = &drive;
    drive.UstawObszarWMocy(0, {11, velmo::kolorRGB(10, 20, 30)});
    drive.UstawObszarWMocy(1, {12, velmo::kolorRGB(40, 50, 60)});
    // In metres. The digits are cut, not rounded: 123456789 gives 123456, and 123456.7 with the
    // hundreds.
    drive.Licznik2 = 123'456'789;
    const S::TKomorka mode = S::Komorka(S::TrybJazdy, drive, c.k);
    EXPECT_EQ(mode.Tekst, QStringLiteral("Jazda   12.3km   2.0L   97%|") + span(34.0 / 1440)
                                  + QStringLiteral("   21/64km/h"));
    EXPECT_EQ(mode.Tlo, drive.KolorTla);
    // a stay: the names of the areas in force, in the first one's colour
    const S::TKomorka area = S::Komorka(S::Obszar, drive, c.k);
    EXPECT_EQ(area.Tekst, QStringLiteral("Obszar 11 / Obszar 12"));
    EXPECT_EQ(area.Tlo, velmo::kolorRGB(10, 20, 30));
    TRekWierszSzczegolow entry = row(K::WjazdDoObszaru);
    entry.UstawNazwaObszaru(QStringLiteral("Baza"));
    entry.CzasKonca = entry.Czas + 2.0 / 24;
    EXPECT_EQ(c.text(S::Obszar, entry), QStringLiteral("Baza|") + span(2.0 / 24));
    // whole kilometres, or with the hundreds of metres when some counter is not whole
    EXPECT_EQ(c.text(S::Licznik, drive), QStringLiteral("123456"));
    c.k.LicznikNiepelny = true;
    EXPECT_EQ(c.text(S::Licznik, drive), QStringLiteral("123456.7"));
    // The byte 0xF6 is 246 unsigned and -10 as a signed temperature.
    drive.Temperatura3 = std::int8_t(0xF6);
    EXPECT_EQ(c.text(S::Temp3, drive), QStringLiteral("-10"));
    EXPECT_EQ(S::Komorka(S::Temp3, drive, c.k).Tlo, S::kTloPomiarow);
    EXPECT_EQ(c.text(S::Pozycja, drive), QStringLiteral("0  0"));
}

TEST(OperationDetailCells, EachColumnFollowsItsOption)
{
    TRekOpcjeROgol o;
    // The defaults switch every column on, so each later refusal comes from the one switch turned
    // off.
    EV_ROgol_Opcje::OpcjeDomyslne(o);
    for (int id = 0; id < S::LiczbaKolumn; ++id)
        EXPECT_TRUE(S::KolumnaWlaczona(id, o)) << id;
    const std::pair<int, int> switches[] = {
            {S::TrybJazdy, TRekOpcjeROgol::Jazda},     {S::Obszar, TRekOpcjeROgol::Obszar},
            {S::Identyfikacja, TRekOpcjeROgol::Ident}, {S::Okres, TRekOpcjeROgol::Okres},
            {S::Zdarzenie, TRekOpcjeROgol::Zdarzenie}, {S::Pozycja, TRekOpcjeROgol::Pozycja},
            {S::LiczPal, TRekOpcjeROgol::LicznikPal},  {S::Temp6, TRekOpcjeROgol::Temp3 + 3},
    };
    for (const auto &[column, offset] : switches) {
        TRekOpcjeROgol off = o;
        off.ustawPrzelacznik(offset, false);
        EXPECT_FALSE(S::KolumnaWlaczona(column, off)) << column;
    }
    // Taken straight from the constructor, without the defaults: these four columns are shown
    // regardless of the options.
    TRekOpcjeROgol none;
    for (int always : {S::Czas, S::Motogodziny, S::Predkosc, S::Obroty})
        EXPECT_TRUE(S::KolumnaWlaczona(always, none)) << always;
    // The text heading goes without Polish letters; the grid's heading keeps them.
    EXPECT_EQ(S::NaglowekTekstowy(S::Predkosc), QStringLiteral("Predkosc"));
    EXPECT_EQ(S::Naglowek(S::Predkosc), QStringLiteral("Prędkość"));
}
