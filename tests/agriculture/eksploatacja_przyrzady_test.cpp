// The work of implements on fields: stays split by implement periods with their names, widths and
// summaries, what is sent for coverage, the minimum-stay and undefined-pattern rules, the
// regrouping under the field headers (kind-3 entries keep their places) and the status boxes.
#include "agriculture/Qarn_EV_RaportOgRolnictwoPrzyrzady.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace Qarn_ROgRol_Przyrzady;
using Qarn_ROgRol_Strony::PoleKod;
using Qarn_ROgRol_Strony::PoleNaglowek;
using Qarn_ROgRol_Strony::PolePobyt;

namespace {

// Field n's stay starts at kEpDay + n, so the fields lie a whole day apart and the start alone
// tells which field a period lookup is for.
constexpr double kEpDay = 46006;
// One minute as a fraction of a day, the unit of Czas and CzasTrwania here.
constexpr double kEpMin = 1.0 / 1440;

std::unique_ptr<TRekRolPodsObszar> epRek(std::uint8_t rodzaj, std::int32_t pole, double czas,
                                         double trwanie = 0)
{
    auto r = std::make_unique<TRekRolPodsObszar>();
    r->Rodzaj = rodzaj;
    r->IdPola = pole;
    r->Czas = czas;
    r->CzasTrwania = trwanie;
    return r;
}

// One implement period: a component (id > 0), a defined virtual input (name) or an undefined
// pattern (bits).
struct EpOkres
{
    int numer;
    double od, doKonca; // minutes after the stay's start
    int komponent = 0;
    QString wejscie;
    std::int32_t bity = -1;
};

// Builds the period record from a table row, its minute offsets counted from the given start. A
// positive component number wins; the name and the bits are then not looked at.
TGRekKomponentRoln epOkres(const EpOkres &o, double start)
{
    TGRekKomponentRoln p;
    p.Numer = std::uint8_t(o.numer);
    p.Poczatek = start + o.od * kEpMin;
    p.Koniec = start + o.doKonca * kEpMin;
    p.Ruch = 1;
    p.Podsumowanie = std::make_unique<TGRekEV_PodsumowanieOgolne>();
    // The counter differs by period, 10 for period 0 and 20 for period 1, so a test can see which
    // period's summary reached which stay.
    p.Podsumowanie->UstawZuzycieLicznik(10 * (o.numer + 1));
    if (o.komponent > 0) {
        p.Rodzaj = 1;
        p.Id = o.komponent;
    } else {
        TRekBXML_WejscieWirtualne w;
        // The test is >= 0 because a pattern of 0 is valid too; the default -1 means the row gives
        // a named input instead.
        if (o.bity >= 0) {
            w.I_LI = o.bity;
            // All twelve inputs take part in the mask, so the bits 0x5 come out as inputs 1 and 3.
            w.I_MA = 0xFFF;
            p.ZnacznikWejscia = 2;
            p.Id = -1;
        } else {
            w.NAZWA = o.wejscie;
            p.ZnacznikWejscia = 1;
        }
        p.WejscieWirtualne = w;
    }
    return p;
}

// The surroundings of one pass: the tables that feed the callbacks and a record of what was sent
// and shown. Several callbacks in k capture this, so a copied or moved object would still read and
// write the old one; each test makes its own in place.
struct EpSwiat
{
    std::map<std::int32_t, std::vector<EpOkres>> okresy; // by field
    std::vector<QByteArray> wyslane;
    QByteArray odpowiedz;
    // Zero stands for a request that never went out: Wyslij then answers with Wyslane false.
    int status = 200;
    std::vector<QString> komunikaty;
    TKontekstPrzyrzadow k;

    EpSwiat()
    {
        k.ZnajdzPole = [](std::int32_t id) -> std::optional<TPolePrzyrzadow> {
            if (id == 9)
                return std::nullopt; // a plain area
            return TPolePrzyrzadow{100000, 80000};
        };
        // Finds the field by the start it is asked for, within 1e-9 of a day (under 0.1 ms) to
        // absorb rounding. The end is ignored, so each period listed for the field comes back. The
        // pair {-1, -1} goes with an empty result.
        k.Okresy = [this](TDateTime od, TDateTime, Qarn_EVObliczenia::ListaOkresow &wynik) {
            for (const auto &[pole, lista] : okresy)
                for (const EpOkres &o : lista)
                    if (std::abs(od - (kEpDay + pole)) < 1e-9)
                        wynik.push_back(epOkres(o, od));
            return wynik.empty() ? std::pair<int, int>{-1, -1} : std::pair<int, int>{0, 10};
        };
        k.NazwaKomponentu = [](std::int32_t id) { return QStringLiteral("Siewnik %1").arg(id); };
        // Widths in cm by implement name; 0 means the name is not known here.
        k.Szerokosc = [](const QString &n) {
            return n == QStringLiteral("Opryskiwacz") ? 1800 : n.startsWith("Siewnik") ? 400 : 0;
        };
        // The minimum, in minutes, that the cases with MinTObs1 set are measured against.
        k.MinimalnyCzasPola = [](std::int32_t) { return 10; };
        k.IdPojazdu = 15001;
        // Keeps each request before answering, so what was sent can be checked for failing
        // statuses as well.
        k.Kanal.Wyslij = [this](const QByteArray &t) {
            wyslane.push_back(t);
            Qarn_LiczPokrycie::TOdpowiedzPOST o;
            o.Wyslane = status != 0;
            o.Status = status;
            o.Tresc = odpowiedz;
            return o;
        };
        k.Kanal.IdSesji = [] { return QByteArray("S1"); };
        k.Komunikat = [this](const QString &t) { komunikaty.push_back(t); };
    }
    // A field header and its one stay of 60 minutes, the stay's start a day-fraction away so
    // that the fake finds the field's periods by it.
    static void pole(ListaPobytow &l, std::int32_t id)
    {
        // The header has to come before its stay, because grouping takes the entries after a
        // header as belonging to it.
        l.push_back(epRek(PoleNaglowek, id, kEpDay + id, 60 * kEpMin));
        l.push_back(epRek(PolePobyt, id, kEpDay + id, 60 * kEpMin));
    }
    // Counts the lines over all requests together, so the tests do not depend on how the lines are
    // shared out among requests.
    int liczbaLinii() const
    {
        int n = 0;
        for (const QByteArray &t : wyslane)
            n += int(t.count("<WYLICZ>"));
        return n;
    }
};

// The pointers are borrowed from the list and hold only while it keeps those records, so call this
// after the pass, not before.
std::vector<const TRekRolPodsObszar *> epPobyty(const ListaPobytow &l)
{
    std::vector<const TRekRolPodsObszar *> w;
    for (const auto &r : l)
        if (r->Rodzaj == PolePobyt)
            w.push_back(r.get());
    return w;
}

} // namespace

// Only bits present in both the pattern and the mask are named, counted from 1: 0x5 under mask 0x4
// leaves bit 2, hence [3]. With no bit left the name shows [0].
TEST(EksploatacjaPrzyrzady, NameOfAnUndefinedPattern)
{
    struct Case
    {
        std::int32_t bity, maska;
        const char *nazwa;
    } cases[] = {
            {0x5, 0xFFF, "Niezdefiniowane [1,3]"},
            {0x5, 0x4, "Niezdefiniowane [3]"},
            {0, 0xFFF, "Niezdefiniowane [0]"},
            {0x1000 | 0x800, 0xFFFF, "Niezdefiniowane [12]"}, // bit 12 is beyond the twelve
    };
    for (const Case &c : cases)
        EXPECT_EQ(NazwaNiezdefiniowanego(c.bity, c.maska), QString::fromUtf8(c.nazwa));
}

TEST(EksploatacjaPrzyrzady, StayWorkedWithASprayerThenASeederGivesTwoRecordsBothSent)
{
    EpSwiat w;
    // The periods cover minutes 0-25 and 30-60 of the hour, leaving a gap of five minutes between
    // them.
    w.okresy[1] = {{0, 0, 25, 0, QStringLiteral("Opryskiwacz")}, {1, 30, 60, 77}};
    w.odpowiedz = "<WYNIK>\r\n<NR>1</NR>\r\n<GrObsPokr>20000</GrObsPokr>\r\n<Dyst>2</Dyst>\r\n"
                  "</WYNIK>\r\n<WYNIK>\r\n<NR>2</NR>\r\n<GrObsPokr>800</GrObsPokr>\r\n"
                  "<Dyst>1</Dyst>\r\n</WYNIK>\r\n";
    ListaPobytow l;
    EpSwiat::pole(l, 1);
    EXPECT_EQ(ObliczPracePrzyrzadow(l, w.k), 200);
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[0]->Rodzaj, PoleNaglowek);
    // The header counts the stays now under it, and its duration is their sum, 25 + 30 = 55
    // minutes: the gap is left out of the original 60.
    EXPECT_EQ(l[0]->Numer, 2);
    EXPECT_NEAR(l[0]->CzasTrwania, 55 * kEpMin, 1e-9);
    const auto s = epPobyty(l);
    // the first keeps the stay's record with the first period's times
    EXPECT_EQ(s[0]->Rol.NazwaPrzyrzadu, QStringLiteral("Opryskiwacz"));
    EXPECT_NEAR(s[0]->CzasTrwania, 25 * kEpMin, 1e-9);
    EXPECT_EQ(s[0]->Rol.Szerokosc, 1800);
    EXPECT_EQ(s[0]->RodzajPrzyrzadu, 0);
    EXPECT_EQ(s[0]->RodzajWejscia, 1);
    EXPECT_EQ(s[0]->Rol.Podsumowanie.ZuzycieLicznik(), 10);
    EXPECT_EQ(s[1]->Rol.NazwaPrzyrzadu, QStringLiteral("Siewnik 77"));
    EXPECT_NEAR(s[1]->Czas, kEpDay + 1 + 30 * kEpMin, 1e-9);
    EXPECT_EQ(s[1]->Rol.Szerokosc, 400);
    EXPECT_EQ(s[1]->RodzajPrzyrzadu, 1);
    EXPECT_EQ(s[1]->Rol.Podsumowanie.ZuzycieLicznik(), 20);
    // both sent, in end order; the answer reached both
    EXPECT_EQ(w.liczbaLinii(), 2);
    // The expected figure is the width times the answer's Dyst over 1000: 1800 * 2 / 1000 = 3.6
    // and 400 * 1 / 1000 = 0.4. Different Dyst values show that each result went to its own stay.
    EXPECT_NEAR(s[0]->Rol.PowPrzyrzadu, 1800 * 2 / 1000.0, 1e-9);
    EXPECT_NEAR(s[1]->Rol.PowPrzyrzadu, 400 * 1 / 1000.0, 1e-9);
    EXPECT_TRUE(w.komunikaty.empty());
}

// The minimum is ten minutes and a period must exceed it: 50-60 lasts exactly ten and is dropped,
// 49-60 lasts eleven and stays.
TEST(EksploatacjaPrzyrzady, UndefinedPatternsMinimumStaysAndPlainAreas)
{
    struct Case
    {
        const char *nazwa;
        std::vector<EpOkres> okresy;
        bool minTObs, niezdefiniowane;
        std::vector<const char *> nazwy; // the field's stays after the pass
        int linie;                       // WYLICZ lines sent
    } cases[] = {
            {"undefined second period dropped",
             {{0, 0, 30, 0, QStringLiteral("Opryskiwacz")}, {1, 30, 60, 0, {}, 0x5}}, false, false,
             {"Opryskiwacz"}, 1},
            {"undefined kept with the option, not sent",
             {{0, 0, 30, 0, QStringLiteral("Opryskiwacz")}, {1, 30, 60, 0, {}, 0x5}}, false, true,
             {"Opryskiwacz", "Niezdefiniowane [1,3]"}, 1},
            {"second period at the minimum leaves no trace",
             {{0, 0, 50, 0, QStringLiteral("Opryskiwacz")}, {1, 50, 60, 77}}, true, false,
             {"Opryskiwacz"}, 1},
            {"second period above the minimum stays",
             {{0, 0, 49, 0, QStringLiteral("Opryskiwacz")}, {1, 49, 60, 77}}, true, false,
             {"Opryskiwacz", "Siewnik 77"}, 2},
            {"an empty name", {{0, 0, 60, 0, QString()}}, false, false, {"Niezdefiniowane"}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nazwa);
        EpSwiat w;
        w.k.MinTObs1 = c.minTObs;
        w.k.NiezdefiniowaneWejscia = c.niezdefiniowane;
        w.okresy[1] = c.okresy;
        ListaPobytow l;
        EpSwiat::pole(l, 1);
        ObliczPracePrzyrzadow(l, w.k);
        const auto s = epPobyty(l);
        // Has to stop the test on a mismatch, since the loop below indexes both lists with the
        // same i.
        ASSERT_EQ(s.size(), c.nazwy.size());
        for (std::size_t i = 0; i < s.size(); ++i)
            EXPECT_EQ(s[i]->Rol.NazwaPrzyrzadu, QString::fromUtf8(c.nazwy[i]));
        EXPECT_EQ(w.liczbaLinii(), c.linie);
        if (std::string(c.nazwa) == "an empty name") {
            EXPECT_EQ(s[0]->Rol.Szerokosc, 1); // no lookup name: 1 cm
        }
    }
}

TEST(EksploatacjaPrzyrzady, StaysWithoutPeriodsGoWithTheirHeadersPlainAreasAreKept)
{
    EpSwiat w;
    w.okresy[2] = {{0, 0, 60, 0, QStringLiteral("Opryskiwacz")}};
    ListaPobytow l;
    EpSwiat::pole(l, 1); // a field without any implement period
    EpSwiat::pole(l, 2);
    EpSwiat::pole(l, 9); // not a field of the list: neither split nor sent
    ObliczPracePrzyrzadow(l, w.k);
    // Field 1 loses both header and stay. Field 2 and area 9 keep two entries each, in their old
    // order, so area 9 starts at index 2.
    ASSERT_EQ(l.size(), 4u);
    EXPECT_EQ(l[0]->IdPola, 2);
    EXPECT_EQ(l[2]->IdPola, 9);
    EXPECT_EQ(l[3]->Rodzaj, PolePobyt);
    EXPECT_NEAR(l[3]->CzasTrwania, 60 * kEpMin, 1e-9);
    EXPECT_EQ(w.liczbaLinii(), 1);
}

TEST(EksploatacjaPrzyrzady, StatusBoxesAndTheFinishingAfterAFailure)
{
    struct Case
    {
        int status;
        const char *box; // "" none
    } cases[] = {{201, "Błąd autoryzacji"}, {0, "Błąd podczas zapytania do serwera"},
                 {207, "Nieznany"}, {200, ""}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.status);
        EpSwiat w;
        w.status = c.status;
        // The second period is an undefined pattern and the option to keep such patterns is not
        // set, so one stay should remain for every status.
        w.okresy[1] = {{0, 0, 30, 0, QStringLiteral("Opryskiwacz")}, {1, 30, 60, 0, {}, 0x5}};
        ListaPobytow l;
        EpSwiat::pole(l, 1);
        ObliczPracePrzyrzadow(l, w.k);
        // An empty text starts with the terminating zero, which selects the branch without a box.
        if (*c.box) {
            ASSERT_EQ(w.komunikaty.size(), 1u);
            EXPECT_EQ(w.komunikaty[0], QString::fromUtf8(c.box));
        } else {
            EXPECT_TRUE(w.komunikaty.empty());
        }
        // the undefined pattern goes whatever the server said
        EXPECT_EQ(epPobyty(l).size(), 1u);
    }
    // nothing to send (only a plain area): no request, no box
    EpSwiat w;
    ListaPobytow l;
    EpSwiat::pole(l, 9);
    // The fake's status is still 200 here, so 213 comes from the pass itself and not from an
    // answer.
    EXPECT_EQ(ObliczPracePrzyrzadow(l, w.k), 213);
    EXPECT_TRUE(w.wyslane.empty());
    EXPECT_TRUE(w.komunikaty.empty());
}

// Stays are sorted by start among the positions that stays already hold, separately under each
// header. In the first group positions 2, 4, 5 and 7 hold starts 3, 1, 2, 1 and end up with 1, 1,
// 2, 3, while the kind-3 entries at 3 and 6 do not move, even though their times are out of order.
TEST(EksploatacjaPrzyrzady, GroupSortMovesOnlyStaysKind3EntriesKeepTheirPlaces)
{
    ListaPobytow l;
    l.push_back(epRek(PoleKod, 0, 5)); // before any header: untouched
    l.push_back(epRek(PoleNaglowek, 1, 0));
    l.push_back(epRek(PolePobyt, 1, 3));
    l.push_back(epRek(PoleKod, 1, 0.5));
    l.push_back(epRek(PolePobyt, 1, 1));
    l.push_back(epRek(PolePobyt, 1, 2));
    l.push_back(epRek(PoleKod, 1, 9));
    l.push_back(epRek(PolePobyt, 1, 1)); // equal start: stable
    // Marks the later of the two stays starting at 1; kind and time alone could not show whether
    // they were swapped.
    l[7]->Numer = 7;
    l.push_back(epRek(PoleNaglowek, 2, 0));
    l.push_back(epRek(PolePobyt, 2, 8));
    l.push_back(epRek(PolePobyt, 2, 4));
    UporzadkujGrupy(l);
    std::vector<std::pair<int, double>> got;
    for (const auto &r : l)
        got.emplace_back(r->Rodzaj, r->Czas);
    const std::vector<std::pair<int, double>> want{
            {3, 5}, {1, 0}, {2, 1}, {3, 0.5}, {2, 1}, {2, 2}, {3, 9}, {2, 3}, {1, 0}, {2, 4}, {2, 8}};
    EXPECT_EQ(got, want);
    EXPECT_EQ(l[4]->Numer, 7); // the later of the two equal starts stays second
}
