// The coverage request: groups and lines (5-day and zero-movement rules, the 31-day window,
// positions counting the stays left out), the request text, the statuses of a series (201 with
// one new login, a dropped connection, cancel, exceptions) and the reading of hand-made answers
// with the arithmetic of the figures.
#include "agriculture/Qarn_LiczPokrycie.h"

#include "core/RoboczeDaty.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <deque>
#include <stdexcept>
#include <vector>

using namespace Qarn_LiczPokrycie;

namespace {

// Runs the coverage code from stays to figures without a server. Stays built in LpPobyty are
// grouped by ZbudujZapytaniaPokrycia, wrapped by TekstZapytania, sent by WyslijLiczPokrycie
// through the callbacks of LpKanal, and hand-made answers are turned into figures by
// CzytajWynikPokrycia. The figures land in result rows which the stays only point to, so an
// LpPobyty has to outlive the calls made on its list. Times are counted in days throughout, with
// kLpDay a midnight.
constexpr double kLpDay = 46006;
constexpr double kLpHour = 1.0 / 24;

struct LpPobyty
{
    std::vector<TRekRolPodsumowanie> wyniki;
    std::vector<TPobytPokrycia> lista;
    // The rows are allocated here once and never grow, because each stay keeps a pointer into
    // them. So n is the upper limit of dodaj calls; one more would index past the end. A copy of
    // the whole struct would still point to the rows of the original.
    explicit LpPobyty(std::size_t n) : wyniki(n) {}
    void dodaj(double start, double trwanie, std::int32_t pole = 5, std::uint8_t ruch = 1,
               std::int32_t pojazd = 15001)
    {
        TPobytPokrycia p;
        p.Czas = start;
        p.CzasTrwania = trwanie;
        p.IdPola = pole;
        p.Ruch = ruch;
        p.IdPojazdu = pojazd;
        // Taken before push_back, while the list size is still the index of the new stay, so stay
        // i gets row i.
        p.Wynik = &wyniki[lista.size()];
        lista.push_back(p);
    }
};

// Builds the expected line of a stay of the default vehicle; the two zeros stand where A and B of
// the result row go, so it fits only rows which leave those at 0.
QByteArray lpLinia(int n, double s, double e, int pole = 5)
{
    return "<WYLICZ>" + QByteArray::number(n) + ";15001;0;0;" + QByteArray::number(pole) + ';'
           + Robocze::DataCzasTekstXML(s) + ';' + Robocze::DataCzasTekstXML(e) + "</WYLICZ>\r\n";
}

// Takes the values as text so that a case can pass decimal commas or unreadable words. INNE is an
// extra tag which must not disturb the reading.
QByteArray lpWynik(const char *nr, const char *g, const char *d)
{
    return QByteArray("<WYNIK>\r\n<NR>") + nr + "</NR>\r\n<GrObsPokr>" + g
           + "</GrObsPokr>\r\n<Dyst>" + d + "</Dyst>\r\n<INNE>1</INNE>\r\n</WYNIK>\r\n";
}

// A channel answering from a queue of answers and recording what it was given.
struct LpKanal
{
    std::deque<TOdpowiedzPOST> odpowiedzi;
    std::vector<QByteArray> wyslane;
    QByteArray sesja = "S1";
    int logowania = 0, kroki = 0, liczbaKrokow = -1;
    // Steps are counted from 1, so -1 never matches and means no cancel.
    int anulujPoKroku = -1;
    bool rzuc = false;
    TKanalPokrycia k;
    LpKanal()
    {
        // The callbacks hold the address of this object, so an LpKanal must stay where it was
        // made: a copy would still answer from, and record into, the first one.
        k.Wyslij = [this](const QByteArray &t) {
            // Throws before the text is recorded, so a failed post leaves nothing in wyslane.
            if (rzuc)
                throw std::runtime_error("zepsute gniazdo");
            wyslane.push_back(t);
            // With the queue used up the answer stays default-made, the same form the series cases
            // write as {} for a dropped connection.
            TOdpowiedzPOST o;
            if (!odpowiedzi.empty()) {
                o = odpowiedzi.front();
                odpowiedzi.pop_front();
            }
            return o;
        };
        k.IdSesji = [this] { return sesja; };
        // The session changes from S1 to S2, which lets a test see that the repeated post carries
        // the new one.
        k.ZalogujPonownie = [this] {
            ++logowania;
            sesja = "S2";
        };
        k.UstawLiczbeKrokow = [this](int n) { liczbaKrokow = n; };
        k.Krok = [this] { return ++kroki == anulujPoKroku; };
    }
};

TOdpowiedzPOST lpOdp(int status, QByteArray tresc = {})
{
    return {true, status, std::move(tresc)};
}

} // namespace

// The window is measured from the start of the group's first stay, and the duration limit looks at
// whole days: 6 days and 1 hour counts as 6 and is dropped, while 5 days and 23 hours counts as 5
// and passes.
TEST(LiczPokrycie, GroupsAndLines)
{
    LpPobyty p(6);
    p.dodaj(kLpDay + 8 * kLpHour, 2 * kLpHour);                 // 1: opens group 1
    p.dodaj(kLpDay + 1, 6 * 1.0 + kLpHour);                     // 2: over 5 whole days: never sent
    p.dodaj(kLpDay + 2, kLpHour, 6, 0);                         // 3: no movement
    p.dodaj(kLpDay + 8 * kLpHour + 31, kLpHour);                // 4: exactly 31 days: same group
    p.dodaj(kLpDay + 8 * kLpHour + 31 + 1.0 / 86400, kLpHour);  // 5: one second more: next group
    p.dodaj(kLpDay + 40, 5 * 1.0 + 23 * kLpHour);               // 6: 5 whole days: sent
    const auto g = ZbudujZapytaniaPokrycia(p.lista, {});
    // Stay 6 starts under 9 days after stay 5, so it joins the second group. The lines are
    // numbered 1, 4 and 5, 6, since the dropped stays keep their positions.
    ASSERT_EQ(g.size(), 2u);
    const auto &l = p.lista;
    EXPECT_EQ(g[0].Tekst, lpLinia(1, l[0].Czas, l[0].Czas + l[0].CzasTrwania)
                                  + lpLinia(4, l[3].Czas, l[3].Czas + l[3].CzasTrwania));
    EXPECT_EQ(g[1].Tekst, lpLinia(5, l[4].Czas, l[4].Czas + l[4].CzasTrwania)
                                  + lpLinia(6, l[5].Czas, l[5].Czas + l[5].CzasTrwania));
    EXPECT_DOUBLE_EQ(g[0].NajwczesniejszyStart, l[0].Czas);
    EXPECT_DOUBLE_EQ(g[0].NajpozniejszyKoniec, l[3].Czas + l[3].CzasTrwania);
    // with the zero-distance option the stay without movement is sent under its own position
    TOpcjePokrycia o;
    o.ZeroweDystanse = true;
    const auto z = ZbudujZapytaniaPokrycia(p.lista, o);
    EXPECT_TRUE(z[0].Tekst.contains(lpLinia(3, l[2].Czas, l[2].Czas + l[2].CzasTrwania, 6)));
    // the summary's switches: a group per vehicle and the positions of its rows
    LpPobyty q(2);
    q.dodaj(kLpDay, kLpHour);
    // Both stays start at the same moment, so the window alone would keep them together and only
    // the vehicle can split them.
    q.dodaj(kLpDay, kLpHour, 5, 1, 15002);
    // Nr 7 has to appear in the line in place of position 2.
    q.lista[1].Nr = 7;
    q.wyniki[1].A = 3;
    q.wyniki[1].B = 4;
    TOpcjePokrycia s;
    s.GrupaNaPojazd = true;
    const auto v = ZbudujZapytaniaPokrycia(q.lista, s);
    ASSERT_EQ(v.size(), 2u);
    EXPECT_TRUE(v[1].Tekst.startsWith("<WYLICZ>7;15002;3;4;5;"));
}

TEST(LiczPokrycie, RequestText)
{
    LpPobyty p(2);
    p.dodaj(kLpDay + 8 * kLpHour, 2 * kLpHour);
    p.dodaj(kLpDay + 3 + 23 * kLpHour, 2 * kLpHour); // ends on the next day
    const auto g = ZbudujZapytaniaPokrycia(p.lista, {});
    ASSERT_EQ(g.size(), 1u);
    // The period is widened to whole days: the last stay ends at 01:00 on day + 4, so OKRESDO is
    // day + 5. The last CR LF of the group's text is cut off, hence chopped(2).
    const QByteArray want = "\r\n<IDSESJI>abc</IDSESJI>\r\n<ROZKAZ>QarnLiczPokrycie2</ROZKAZ>"
                            "\r\n<OKRESOD>"
                            + Robocze::DataCzasTekstXML(kLpDay) + "</OKRESOD>\r\n<OKRESDO>"
                            + Robocze::DataCzasTekstXML(kLpDay + 5) + "</OKRESDO>\r\n"
                            + g[0].Tekst.chopped(2);
    EXPECT_EQ(TekstZapytania(g[0], "abc"), want);
}

TEST(LiczPokrycie, StatusesOfASeries)
{
    // The status is that of the last group handled, while the text of good answers is kept: "A"
    // followed by a dropped connection gives 212 with "A" still there. A group gets one new login
    // at most, and a drop after it still reports 201.
    struct Case
    {
        const char *nazwa;
        std::vector<TOdpowiedzPOST> odpowiedzi; // one group per 40 days below
        int grupy;
        int anulujPoKroku;
        int status;
        int logowania;
        const char *tekst;
        QByteArray odpowiedz;
    } cases[] = {
            {"200", {lpOdp(200, "A")}, 1, -1, 200, 0, "", "A"},
            {"201 then 200 after the new login", {lpOdp(201), lpOdp(200, "B")}, 1, -1, 200, 1, "",
             "B"},
            {"201 twice", {lpOdp(201), lpOdp(201)}, 1, -1, 201, 1, "Błąd autoryzacji", ""},
            {"201 then dropped", {lpOdp(201), {}}, 1, -1, 201, 1, "Błąd autoryzacji", ""},
            {"dropped connection", {{}}, 1, -1, 212, 0, "Błąd podczas zapytania do serwera", ""},
            {"a later group replaces", {lpOdp(200, "A"), {}}, 2, -1, 212, 0,
             "Błąd podczas zapytania do serwera", "A"},
            {"and the other way", {{}, lpOdp(200, "B")}, 2, -1, 200, 0, "", "B"},
            {"another status", {lpOdp(207)}, 1, -1, 207, 0, "Nieznany", ""},
            {"cancelled after the first", {lpOdp(200, "A"), lpOdp(200, "B")}, 2, 1, 0, 0,
             "Nieznany", "A"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nazwa);
        LpPobyty p(std::size_t(c.grupy));
        // Starts 40 days apart exceed the 31-day window, so each stay makes a group and a post of
        // its own.
        for (int i = 0; i < c.grupy; ++i)
            p.dodaj(kLpDay + 40 * i, kLpHour);
        LpKanal k;
        k.odpowiedzi.assign(c.odpowiedzi.begin(), c.odpowiedzi.end());
        k.anulujPoKroku = c.anulujPoKroku;
        QByteArray odp;
        EXPECT_EQ(WyslijLiczPokrycie(p.lista, {}, k.k, odp), c.status);
        EXPECT_EQ(k.logowania, c.logowania);
        EXPECT_EQ(TekstStatusu(c.status, {}), QString::fromUtf8(c.tekst));
        EXPECT_EQ(odp, c.odpowiedz);
        // The number of steps is the number of groups, also when a post is repeated or the series
        // is cancelled early.
        EXPECT_EQ(k.liczbaKrokow, c.grupy);
        if (c.logowania) {
            // The cases with a login have one group each, so two posts mean the first try and its
            // repeat.
            ASSERT_EQ(k.wyslane.size(), 2u);
            EXPECT_TRUE(k.wyslane[0].contains("<IDSESJI>S1</IDSESJI>"));
            EXPECT_TRUE(k.wyslane[1].contains("<IDSESJI>S2</IDSESJI>"));
        }
    }
    // nothing to send: 213 without a post, shown as nothing
    LpPobyty p(1);
    // Seven whole days are over the limit, so no group is formed.
    p.dodaj(kLpDay, 7);
    LpKanal k;
    QByteArray odp;
    EXPECT_EQ(WyslijLiczPokrycie(p.lista, {}, k.k, odp), 213);
    EXPECT_TRUE(k.wyslane.empty());
    EXPECT_EQ(TekstStatusu(213, {}), QString());
    TOpcjePokrycia cichy;
    // Turns the text for a cancelled series, otherwise "Nieznany", into nothing.
    cichy.CichyPrzyAnulowaniu = true;
    EXPECT_EQ(TekstStatusu(0, cichy), QString());
}

TEST(LiczPokrycie, AnExceptionGives211AndALogLine)
{
    QTemporaryDir dir;
    LpPobyty p(1);
    p.dodaj(kLpDay, kLpHour);
    LpKanal k;
    k.rzuc = true;
    // Sends the log to the temporary folder, which is removed with dir.
    k.k.FolderLogu = dir.path();
    QByteArray odp;
    EXPECT_EQ(WyslijLiczPokrycie(p.lista, {}, k.k, odp), 211);
    QFile f(QDir(dir.path()).filePath("Excn.log"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("zepsute gniazdo"));
}

TEST(LiczPokrycie, ReadingAnswers)
{
    struct Case
    {
        const char *nazwa;
        QByteArray odpowiedz;
        // Width is in centimetres, the areas below in square metres and the distance in
        // kilometres. In the plain case 6 m x 2500 m = 15000 m2, which is 15 % of gross and 30 %
        // of net; 1.5 ha against 1.2 ha covered would be 125 % and is capped at 100.
        std::int32_t szerokosc;
        double brutto, netto;
        // When false, a distance of 0 leaves the stay without a result; when true, even unreadable
        // values, read as 0, count as one.
        bool wynikBezDystansu;
        // expected for stay 1
        int jestWynik, wyliczone;
        double g, d, a, procBez, procZ, efekt, dystNaHa;
    } cases[] = {
            // 600 cm x 2.5 km = 1.5 ha of 10 ha gross, 5 ha net; covered 1.2 ha
            {"plain", lpWynik("1", "12000", "2.5"), 600, 100000, 50000, true, 1, 1, 12000, 2.5,
             1.5, 15, 30, 100, 2.5 / 1.5},
            {"comma decimals", lpWynik("1", "30000,5", "2,5"), 600, 100000, 50000, true, 1, 1,
             30000.5, 2.5, 1.5, 15, 30, 1.5 * 100 / 3.00005, 2.5 / 1.5},
            {"NR 0 and n + 1 skipped", lpWynik("0", "1", "1") + lpWynik("3", "1", "1"), 600,
             100000, 50000, true, 0, 0, 0, 0, 0, 0, 0, 0, 0},
            {"a later block overwrites", lpWynik("1", "1000", "1") + lpWynik("1", "30000", "2.5"),
             600, 100000, 50000, true, 1, 1, 30000, 2.5, 1.5, 15, 30, 50, 2.5 / 1.5},
            {"gross area 0", lpWynik("1", "12000", "2.5"), 600, 0, 50000, true, 0, 0, 12000, 2.5,
             0, 0, 0, 0, 0},
            {"net area 0", lpWynik("1", "12000", "2.5"), 600, 100000, 0, true, 0, 0, 12000, 2.5,
             0, 0, 0, 0, 0},
            {"width 0", lpWynik("1", "12000", "2.5"), 0, 100000, 50000, true, 1, 1, 12000, 2.5, 0,
             0, 0, 0, 0},
            {"width -1", lpWynik("1", "12000", "2.5"), -1, 100000, 50000, true, 1, 1, 12000, 2.5,
             0, 0, 0, 0, 0},
            // 2000 cm x 3 km = 6 ha over 5 ha gross and 4 ha net
            {"per cents capped", lpWynik("1", "80000", "3"), 2000, 50000, 40000, true, 1, 1,
             80000, 3, 6, 100, 100, 75, 0.5},
            {"G of 0", lpWynik("1", "0", "2.5"), 600, 100000, 50000, true, 1, 1, 0, 2.5, 1.5, 15,
             30, 0, 2.5 / 1.5},
            {"unreadable values", lpWynik("1", "abc", "x1"), 600, 100000, 50000, true, 1, 1, 0, 0,
             0, 0, 0, 0, 0},
            {"summary without distance", lpWynik("1", "12000", "0"), 600, 100000, 50000, false, 0,
             0, 12000, 0, 0, 0, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nazwa);
        // Two stays make NR 3 the first number past the end.
        LpPobyty p(2);
        p.dodaj(kLpDay, kLpHour);
        p.dodaj(kLpDay, kLpHour);
        TRekRolPodsumowanie &w = p.wyniki[0];
        w.Szerokosc = c.szerokosc;
        w.PowBrutto = c.brutto;
        w.PowNetto = c.netto;
        // The two fuel amounts differ so that a mix-up would show: over 1.5 ha they give 20 and 30
        // per hectare.
        w.Podsumowanie.UstawZuzycieLicznik(30);
        w.Podsumowanie.UstawZuzyciePoziom(45);
        // Starts away from 0 so that the clearing on a computed result can be seen.
        w.Zapas = 9;
        TOpcjePokrycia o;
        o.WynikBezDystansu = c.wynikBezDystansu;
        CzytajWynikPokrycia(p.lista, c.odpowiedz, o);
        EXPECT_EQ(w.JestWynik, c.jestWynik);
        EXPECT_EQ(w.Wyliczone, c.wyliczone);
        // The covered area and the distance are stored even where a zero gross or net area
        // prevents the result.
        EXPECT_DOUBLE_EQ(w.PowPokryta, c.g);
        EXPECT_DOUBLE_EQ(w.Dystans, c.d);
        EXPECT_NEAR(w.PowPrzyrzadu, c.a, 1e-12);
        EXPECT_NEAR(w.ProcentBez, c.procBez, 1e-9);
        EXPECT_NEAR(w.ProcentZ, c.procZ, 1e-9);
        EXPECT_NEAR(w.Efektywnosc, c.efekt, 1e-9);
        EXPECT_NEAR(w.DystansNaHa, c.dystNaHa, 1e-12);
        EXPECT_NEAR(w.PaliwoCANNaHa, c.a > 0 ? 30 / c.a : 0, 1e-12);
        EXPECT_NEAR(w.PaliwoNaHa, c.a > 0 ? 45 / c.a : 0, 1e-12);
        if (c.wyliczone) {
            EXPECT_EQ(w.Zapas, 0);
        }
        // the other stay was not answered
        EXPECT_EQ(p.wyniki[1].PowPokryta, 0);
    }
    EXPECT_EQ(LiczbaZKropka("1,5"), 1.5);
    EXPECT_EQ(LiczbaZKropka("zły"), 0);
    // The area comes first and is the divisor; an area of 0 gives 0 instead of a division by zero.
    EXPECT_EQ(NaHektar(0, 5), 0);
    EXPECT_EQ(NaHektar(2, 5), 2.5);
}
