// The week view's logic: the day table of a year, the window's week numbering, the columns'
// headers and slots with the add prompt, the order of a day's orders, the times texts, adding on
// a past day, the vehicle filter, the automatic import's timing and the realisation check over the
// server's order states.
#include "core/Cp1250.h"
#include "core/RoboczeDaty.h"
#include "orders/Zlec24_KalTydz.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <map>

namespace {

constexpr double kMin = 1.0 / 1440;

TDateTime data(int y, int m, int d)
{
    TDateTime t = 0;
    // The outcome of the call isn't looked at, so the tests have to pass dates that exist.
    velmo::tryEncodeDate(y, m, d, t);
    return t;
}

QString nazwa(std::int32_t sn)
{
    // The names run against the ids, Alfa being 2 and Beta 1, so sorting by name can be told from
    // sorting by id.
    static const std::map<std::int32_t, QString> n{
            {1, QStringLiteral("Beta")}, {2, QStringLiteral("Alfa")}, {3, QStringLiteral("Gamma")}};
    const auto it = n.find(sn);
    return it != n.end() ? it->second : QStringLiteral("Brak:%1").arg(sn);
}

TRekPunktTrasyZlec24 punkt(const char *area, TDateTime przyjazd, TDateTime wyjazd,
                           bool realizacja = false)
{
    // In these tests a time of -1 stands for a point without that arrival or departure.
    TRekPunktTrasyZlec24 p;
    p.S_PA = QString::fromUtf8(area);
    p.D_PB = przyjazd;
    p.D_PC = wyjazd;
    p.I_PD = realizacja;
    return p;
}

struct Tabela
{
    // The records are held by pointer, so the references returned by dodaj and the addresses kept
    // in the slots stay valid while the vector grows. The table has to outlive the view made from
    // it.
    std::vector<std::unique_ptr<TRekBXML_Zlec24_Zlec>> rekordy;
    TRekBXML_Zlec24_Zlec &dodaj(std::int32_t sn, TDateTime dzien, const char *numer,
                                std::vector<TRekPunktTrasyZlec24> punkty = {})
    {
        auto r = std::make_unique<TRekBXML_Zlec24_Zlec>();
        r->SN = sn;
        // The order's date carries a time, 06:00, so the day table has to place it by the date
        // part alone.
        r->DATA = dzien + 6 * 60 * kMin;
        r->NAZWA = QString::fromUtf8(numer);
        r->Punkty = std::move(punkty);
        rekordy.push_back(std::move(r));
        return *rekordy.back();
    }
};

TZlec24KalTydz widok(int rok, int tydzien, const Tabela &t)
{
    TZlec24KalTydz w(&nazwa);
    w.Rok = rok;
    w.Tydzien = tydzien;
    // The year has to be set before the day table is built. The week just picks the columns, which
    // is why the tests can change Tydzien later without building again.
    w.PrzygotujRok(t.rekordy);
    return w;
}

} // namespace

TEST(Zlec24Tydzien, WeekNumberingHeadersAndTheEdgesOfTheYear)
{
    Tabela t;
    // 2013 begins on a Tuesday: week 1 shows Monday 31 December 2012 as an empty column
    TZlec24KalTydz w = widok(2013, 1, t);
    EXPECT_EQ(w.DzienTygodnia1Stycznia, 2);
    // Columns count from 1, Monday, and day 0 means outside the year. 1 January 2013 falls in
    // column 2, which leaves Monday without a day.
    EXPECT_EQ(w.DzienKolumny(1), 0);
    EXPECT_EQ(w.Naglowek(1), QString());
    for (const auto &s : w.Sloty(1, 0)) {
        EXPECT_EQ(s.Styl, TZlec24KalTydz::StylPusty);
        EXPECT_TRUE(s.Linia2.isEmpty());
    }
    EXPECT_EQ(w.Naglowek(2), QStringLiteral("Wtorek 2013-01-01"));
    EXPECT_EQ(w.Sloty(2, 0)[0].Linia2, TZlec24KalTydz::kZacheta);
    EXPECT_EQ(w.Naglowek(7), QStringLiteral("Niedziela 2013-01-06"));

    // "<" on week 1 and ">" on week 65 stay; weeks past the year show empty columns
    w.TydzienWstecz();
    EXPECT_EQ(w.Tydzien, 1);
    w.Tydzien = 65;
    w.TydzienNaprzod();
    EXPECT_EQ(w.Tydzien, 65);
    for (int c = 1; c <= 7; ++c) {
        EXPECT_TRUE(w.Naglowek(c).isEmpty()) << c;
        EXPECT_TRUE(w.LinieListy(c).isEmpty());
        EXPECT_EQ(w.Sloty(c, 0)[0].Styl, TZlec24KalTydz::StylPusty);
    }

    // opening on 20 December 2026 (ISO week 51) shows week 52: 21 to 27 December
    TZlec24KalTydz d(&nazwa);
    // Noon is passed, so the time of day must not shift the week. This call sets year and week;
    // the day table still has to be built after it.
    d.UstawNaDzis(data(2026, 12, 20) + 0.5);
    EXPECT_EQ(d.Rok, 2026);
    EXPECT_EQ(d.Tydzien, 52);
    d.PrzygotujRok(t.rekordy);
    EXPECT_EQ(d.Naglowek(1), QStringLiteral("Poniedziałek 2026-12-21"));
    EXPECT_EQ(d.Naglowek(7), QStringLiteral("Niedziela 2026-12-27"));
    EXPECT_DOUBLE_EQ(d.PoniedzialekTygodnia(), data(2026, 12, 21));

    // header colours: today, a weekday, Saturday
    velmo::TColor tekst = 0;
    // Column 3 is Wednesday 23 December, and the added 0.3 shows that today is recognised by its
    // date, whatever the time. The text colour comes back through the third parameter.
    auto k = d.KoloryNaglowka(3, data(2026, 12, 23) + 0.3, tekst);
    EXPECT_EQ(k.Od, velmo::kolorRGB(105, 148, 183));
    EXPECT_EQ(k.Do, velmo::kolorRGB(25, 112, 119));
    EXPECT_EQ(tekst, velmo::kolorRGB(255, 255, 0));
    k = d.KoloryNaglowka(2, data(2026, 12, 23), tekst);
    EXPECT_EQ(k.Od, velmo::kolorRGB(155, 198, 233));
    EXPECT_EQ(tekst, velmo::kolorRGB(255, 255, 255));
    k = d.KoloryNaglowka(6, data(2026, 12, 23), tekst);
    EXPECT_EQ(k.Od, velmo::kolorRGB(225, 191, 35));
    EXPECT_EQ(k.Do, velmo::kolorRGB(225, 107, 35));
}

TEST(Zlec24Tydzien, SlotsShowTheDayFromTheListsLineWithTheAddPrompt)
{
    // 2026-03-10 is the Tuesday of week 11 in the window's numbering
    const TDateTime wtorek = data(2026, 3, 10);
    struct Case
    {
        int orders, line;
        std::vector<int> shown; // order index per slot, -1 the prompt, -2 empty
    };
    const Case cases[] = {
            {0, 0, {-1, -2, -2, -2, -2, -2, -2}}, {6, 0, {0, 1, 2, 3, 4, 5, -1}},
            {9, 0, {0, 1, 2, 3, 4, 5, -1}},       {9, 4, {4, 5, 6, 7, 8, -1, -2}},
            {3, 0, {0, 1, 2, -1, -2, -2, -2}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.orders << " orders from line " << c.line);
        Tabela t;
        for (int i = 0; i < c.orders; ++i) {
            // starts 06:00, 06:10, ... keep them in this order
            t.dodaj(1, wtorek, QByteArray::number(i).constData(),
                    {punkt("A", -1, (6 * 60 + 10 * i) * kMin)});
        }
        const TZlec24KalTydz w = widok(2026, 11, t);
        // With a wrong week number the checks below would look at another day, so the column's
        // date is settled first.
        ASSERT_EQ(w.DataDnia(w.DzienKolumny(2)), wtorek);
        EXPECT_EQ(w.LinieListy(2).size(), c.orders);
        const auto s = w.Sloty(2, c.line);
        for (int k = 0; k < 7; ++k) {
            const int e = c.shown[std::size_t(k)];
            const auto &slot = s[std::size_t(k)];
            if (e >= 0) {
                EXPECT_EQ(slot.Styl, TZlec24KalTydz::StylZlecenie) << k;
                // The slot points to the table's own record; addresses are compared, so a copy
                // would fail.
                EXPECT_EQ(slot.Zlecenie, t.rekordy[std::size_t(e)].get()) << k;
            } else {
                EXPECT_EQ(slot.Zlecenie, nullptr) << k;
                EXPECT_EQ(slot.Styl,
                          e == -1 ? TZlec24KalTydz::StylZacheta : TZlec24KalTydz::StylPusty)
                        << k;
                EXPECT_EQ(slot.Linia2, e == -1 ? TZlec24KalTydz::kZacheta : QString()) << k;
            }
        }
    }
}

TEST(Zlec24Tydzien, ADaysOrdersByStartThenVehicleNameAndTheSlotsTexts)
{
    const TDateTime dzien = data(2026, 3, 10);
    Tabela t;
    auto &beta = t.dodaj(1, dzien, "00003/2026", {punkt("A", -1, 7 * 60 * kMin)});
    auto &alfa = t.dodaj(2, dzien, "00002/2026", {punkt("A", -1, 7 * 60 * kMin)});
    auto &bez = t.dodaj(3, dzien, "00004/2026");
    auto &wczesne = t.dodaj(1, dzien, "00001/2026", {punkt("A", -1, 6 * 60 * kMin)});
    bez.S_NKR = QStringLiteral("Jan Nowak");
    bez.S_OPS = QString(120, QLatin1Char('x'));
    const TZlec24KalTydz w = widok(2026, 11, t);
    // IndeksDnia counts from 1 and Dni from 0, hence the - 1.
    const auto &lista = w.Dni[std::size_t(w.IndeksDnia(dzien) - 1)].Zlecenia;
    ASSERT_EQ(lista.size(), 4u);
    // no points: an empty start text, first; then 06:00; two at 07:00 by the vehicle's name
    EXPECT_EQ(lista[0], &bez);
    EXPECT_EQ(lista[1], &wczesne);
    EXPECT_EQ(lista[2], &alfa);
    EXPECT_EQ(lista[3], &beta);
    EXPECT_TRUE(w.WpisWczesniej(alfa, beta));
    EXPECT_FALSE(w.WpisWczesniej(beta, alfa));
    // An entry must not come before itself, which a comparison used for sorting has to guarantee.
    EXPECT_FALSE(w.WpisWczesniej(alfa, alfa));

    EXPECT_EQ(w.LinieListy(2).front(), QStringLiteral("Gamma|00004/2026"));
    const auto s = w.Sloty(2, 0);
    EXPECT_EQ(s[0].Linia1, QStringLiteral("Gamma (Jan Nowak)"));
    EXPECT_EQ(s[0].Linia2, QStringLiteral("-:- - -:-"));
    // Number, blank and 120 letters make 131 characters, cut to 105, so 94 of the x remain.
    EXPECT_EQ(s[0].Linia3.size(), 105);
    EXPECT_TRUE(s[0].Linia3.startsWith(QStringLiteral("00004/2026 xxx")));

    // the slot styles' gradients; the selected slot at 90 %
    TZlec24KalTydz::TSlot z = s[1];
    // z is a copy of the slot, but its pointer leads to the record in the table, so the colour is
    // set there.
    z.Zlecenie->I_CLR = velmo::kolorRGB(46, 227, 114);
    auto k = TZlec24KalTydz::KoloryStylu(z, false);
    // The first colour is the order's own raised by 125 and stopped at 255: 46 gives 171, 227
    // gives 255 and 114 gives 239.
    EXPECT_EQ(k.Od, velmo::kolorRGB(171, 255, 239));
    EXPECT_EQ(k.Do, velmo::kolorRGB(46, 227, 114));
    // Both ends of the gradient are taken at 90 % with the fraction dropped: 171 gives 153.9 and
    // so 153, 227 gives 204.3 and so 204.
    k = TZlec24KalTydz::KoloryStylu(z, true);
    EXPECT_EQ(k.Od, velmo::kolorRGB(153, 229, 215));
    EXPECT_EQ(k.Do, velmo::kolorRGB(41, 204, 102));
    // The four orders fill slots 0 to 3, so slot 4 is the one with the prompt.
    EXPECT_EQ(TZlec24KalTydz::KoloryStylu(s[4], false).Do, velmo::kolorRGB(166, 202, 240));
    EXPECT_EQ(TZlec24KalTydz::KoloryStylu(TZlec24KalTydz::TSlot{}, false).Od,
              velmo::kolorRGB(212, 236, 224));
}

TEST(Zlec24Tydzien, TheTimesText)
{
    auto h = [](int hh, int mm) {
        return (hh * 60 + mm) * kMin;
    };
    struct Case
    {
        const char *name;
        std::vector<TRekPunktTrasyZlec24> points;
        const char *text;
    };
    // The start is the first departure found and the end the last arrival found; a missing one is
    // shown as -:-. The time in parentheses is the arrival of the last point marked as fulfilment.
    // Blanks count in the comparison: three stand on either side of the parentheses.
    const Case cases[] = {
            {"full",
             {punkt("A", -1, h(7, 0)), punkt("B", h(15, 0), h(15, 30), true),
              punkt("C", h(19, 15), -1)},
             "07:00 -   (15:00)   - 19:15"},
            {"no points", {}, "-:- - -:-"},
            {"the fulfilment point without an arrival: no parenthesis",
             {punkt("A", -1, h(7, 0)), punkt("B", -1, -1, true), punkt("C", h(18, 0), -1)},
             "07:00 - 18:00"},
            {"the start from the first point with a departure, the end from the last arrival",
             {punkt("A", -1, -1), punkt("B", h(8, 0), h(8, 20)), punkt("C", h(12, 5), -1),
              punkt("D", -1, -1)},
             "08:20 - 12:05"},
            {"the last fulfilment point counts",
             {punkt("A", h(9, 0), h(9, 10), true), punkt("B", h(11, 0), -1, true)},
             "09:10 -   (11:00)   - 11:00"},
            {"no departure anywhere", {punkt("A", h(9, 0), -1)}, "-:- - 09:00"},
    };
    for (const Case &c : cases) {
        TRekBXML_Zlec24_Zlec z;
        z.Punkty = c.points;
        EXPECT_EQ(TZlec24KalTydz::TekstCzasow(z), QString::fromLatin1(c.text)) << c.name;
    }
}

TEST(Zlec24Tydzien, AddingOnAPastDayIsRefusedAndTheFilterHidesOtherVehicles)
{
    Tabela t;
    const TDateTime pon = data(2026, 3, 9);
    t.dodaj(1, pon, "a");
    t.dodaj(2, pon, "b");
    t.dodaj(2, pon + 1, "c");
    TZlec24KalTydz w = widok(2026, 11, t);
    TDateTime d = 0;
    // today Tuesday 10 March 15:00: Monday refused, Tuesday and Wednesday allowed
    const TDateTime teraz = pon + 1 + 15 * 60 * kMin;
    EXPECT_EQ(w.MoznaDodac(1, teraz, d), TZlec24KalTydz::Dodanie::DzienWczesniejszy);
    // Tuesday's midnight is already past at 15:00, yet the day is allowed: days are compared, not
    // moments.
    EXPECT_EQ(w.MoznaDodac(2, teraz, d), TZlec24KalTydz::Dodanie::Mozna);
    EXPECT_DOUBLE_EQ(d, pon + 1);
    EXPECT_EQ(w.MoznaDodac(3, teraz, d), TZlec24KalTydz::Dodanie::Mozna);
    // Week 65 holds no day of 2026, so there is no date to add on, and the refusal differs from
    // the one for a past day.
    w.Tydzien = 65;
    EXPECT_EQ(w.MoznaDodac(7, teraz, d), TZlec24KalTydz::Dodanie::PozaRokiem);

    w.Tydzien = 11;
    EXPECT_EQ(w.LinieListy(1).size(), 2);
    // The filter holds vehicle ids and takes effect when the day table is built, hence the second
    // PrzygotujRok.
    w.Filtr = {2};
    w.PrzygotujRok(t.rekordy);
    EXPECT_EQ(w.LinieListy(1), QStringList{QStringLiteral("Alfa|b")});
    EXPECT_EQ(w.LinieListy(2), QStringList{QStringLiteral("Alfa|c")});
    EXPECT_EQ(t.rekordy.size(), 3u) << "the table keeps every order";
    // orders of other years are not in the day table
    t.dodaj(2, data(2025, 3, 9), "d");
    // The new order has vehicle 2, which the filter lets through, and falls on 9 March, the day
    // and month of Monday's column. Its year alone keeps it out.
    w.PrzygotujRok(t.rekordy);
    EXPECT_EQ(w.LinieListy(1).size(), 1);
}

TEST(Zlec24Tydzien, TheAutomaticImportsTimingAndWindow)
{
    const TDateTime teraz = data(2026, 3, 10) + 0.5;
    struct Case
    {
        bool autoSyn;
        int interval;
        TDateTime last;
        bool due;
    };
    // With an interval of 15, exactly 15 minutes since the last import is too early and 16 is
    // enough. With the switch off nothing is due, even if no import has been done yet.
    const Case cases[] = {
            {false, 15, 0, false},
            {true, 15, 0, true}, // never done in this run
            {true, 15, teraz - 10 * kMin, false},
            {true, 15, teraz - 15 * kMin, false}, // more minutes than the interval, not as many
            {true, 15, teraz - 16 * kMin, true},
            {true, 5, teraz - 6 * kMin, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TZlec24KalTydz::CzasNaImport(c.autoSyn, c.interval, c.last, teraz), c.due)
                << c.autoSyn << " " << c.interval << " " << (teraz - c.last) * 1440;
    TDateTime od = 0, do_ = 0;
    // The window runs from one month before to two months after, with the time of day kept.
    // February has no 31st, so the start falls back to the 28th.
    TZlec24KalTydz::OknoImportu(data(2026, 3, 31) + 0.5, od, do_);
    EXPECT_DOUBLE_EQ(od, data(2026, 2, 28) + 0.5);
    EXPECT_DOUBLE_EQ(do_, data(2026, 5, 31) + 0.5);
    TZlec24KalTydz::OknoImportu(data(2026, 12, 15), od, do_);
    EXPECT_DOUBLE_EQ(od, data(2026, 11, 15));
    EXPECT_DOUBLE_EQ(do_, data(2027, 2, 15));
}

TEST(Zlec24Tydzien, TheRealisationCheckColoursTheOrdersCarriedOut)
{
    // The folder is declared before the table built on it, so it is destroyed after the table.
    velmo::test::TempProgramFolder dir;
    TOBXML_Zlec24_Zlec tabela(nullptr, dir.path());
    for (std::int32_t xid : {11, 12, 13}) {
        auto r = tabela.NowyRekord();
        r->XID = xid;
        r->NAZWA = QString::number(xid);
        tabela.Dodaj(std::move(r));
    }
    // Builds one order block with two points; an empty second time makes the order one that is
    // still under way.
    auto z24 = [](int xid, const char *pb1, const char *pb2) -> QByteArray {
        return QByteArray("<Z24>\r\n<XID>") + QByteArray::number(xid) + "</XID>\r\n<SN>5</SN>\r\n"
               + "<OL></OL>\r\n<PKT>\r\n<OB>A</OB>\r\n<PB>" + pb1 + "</PB>\r\n</PKT>\r\n<PKT>\r\n"
               + "<OB>B</OB>\r\n<PB>" + pb2 + "</PB>\r\n</PKT>\r\n</Z24>\r\n";
    };
    // Block 13 repeats its XID, and its single point has a time, so it would look carried out if
    // the decoder let it pass.
    const QByteArray answer = z24(11, "260310080000", "260310093000")   // carried out
                              + z24(12, "260310080000", "")             // under way
                              + z24(99, "260310080000", "260310093000") // not in the table
                              + "<Z24>\r\n<XID>13</XID>\r\n<XID>13</XID>\r\n<OL></OL>\r\n<PKT>\r\n"
                                "<OB>A</OB>\r\n<PB>260310080000</PB>\r\n</PKT>\r\n</Z24>\r\n";
    // The result counts newly coloured orders, here just 11. The moment passed, 0.6 of the day, is
    // 14:24 and so later than both times of that order.
    EXPECT_EQ(TZlec24KalTydz::OznaczZrealizowane(tabela, answer, data(2026, 3, 10) + 0.6), 1);
    EXPECT_EQ(tabela.Rekord(tabela.IndeksWgXID(11))->I_CLR, velmo::kolorRGB(0, 128, 0));
    EXPECT_EQ(tabela.Rekord(tabela.IndeksWgXID(12))->I_CLR, velmo::kolorRGB(46, 227, 114));
    // a block the decoder refuses changes nothing
    EXPECT_EQ(tabela.Rekord(tabela.IndeksWgXID(13))->I_CLR, velmo::kolorRGB(46, 227, 114));
    // already green: nothing more to save
    EXPECT_EQ(TZlec24KalTydz::OznaczZrealizowane(tabela, answer, data(2026, 3, 10) + 0.6), 0);
}

TEST(Zlec24Tydzien, TheSubLicenceListStartsWithTheOwnAccount)
{
    const QByteArray answer
            = "<SUBLICENCJA>\r\n <ID>7</ID>\r\n <NAZWA>oddzial</NAZWA>\r\n <OP>Oddział "
              "Łódź</OP>\r\n</SUBLICENCJA>\r\n<SUBLICENCJA>\r\n <ID>8</ID>\r\n "
              "<NAZWA>serwis</NAZWA>\r\n</SUBLICENCJA>\r\n";
    // The list is read from code page bytes, so the UTF-8 text is converted first; the check of
    // the Polish letters in OP depends on it.
    const QByteArray cp = velmo::toCp1250(QString::fromUtf8(answer));
    auto l = TZlec24KalTydz::ListaSublicencji(42, &cp);
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[0].ID, 42);
    EXPECT_EQ(l[0].NAZWA, QStringLiteral("Własna licencja"));
    EXPECT_EQ(l[1].ID, 7);
    EXPECT_EQ(l[1].OP, QStringLiteral("Oddział Łódź"));
    EXPECT_EQ(l[2].NAZWA, QStringLiteral("serwis"));
    // Id 0 adds no own entry and a null answer adds no others, so the two parts of the list don't
    // depend on each other.
    EXPECT_TRUE(TZlec24KalTydz::ListaSublicencji(0, nullptr).empty());
    EXPECT_EQ(TZlec24KalTydz::ListaSublicencji(0, &cp).size(), 2u);
}
