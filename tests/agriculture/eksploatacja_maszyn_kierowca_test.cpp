// The machine-operation report's driving thresholds from the farm options, the messenger groups,
// the line cells and the driver's page read with the farm options.
#include "agriculture/Qarn_EV_RaportOgRolnictwoKierowca.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

using namespace Qarn_ROgRol_Kierowca;
using R = TRekZdarzenie;
using O = TRekOpcjeRolnictwo;

namespace {

// Times are counted in days: the whole part is the day, the fraction the time of day, so one
// minute is 1/1440.
constexpr double kEkDay = 46006;
constexpr double kEkMin = 1.0 / 1440;

// An event `min` minutes after 6:00 of the test day. F1_StanJazdy is set in both cases, and
// F1_Jazda tells driving from a stop.
R ekEv(double min, bool driving)
{
    R r;
    r.UstawSN(4711);
    r.UstawCzas(kEkDay + 6.0 / 24 + min * kEkMin);
    r.UstawFlage1(R::F1_StanJazdy, true);
    r.UstawFlage1(R::F1_Jazda, driving);
    return r;
}

// Driving and stopping in blocks of minutes (positive: driving, negative: a stop), an event
// every 10 minutes of driving.
std::vector<R> ekBlocks(std::initializer_list<int> blocks)
{
    std::vector<R> list;
    // Minutes from the start, carried from block to block. {130, -20, 130} gives driving events at
    // 0 to 120, a stop at 130, driving at 150 to 270 and the closing stop at 280.
    double t = 0;
    for (int b : blocks) {
        if (b > 0) {
            for (int m = 0; m < b; m += 10)
                list.push_back(ekEv(t + m, true));
            t += b;
        } else {
            list.push_back(ekEv(t, false));
            // The block is negative here, so its length is subtracted to move the time forward.
            t += -b;
        }
    }
    // Closes the last block. Without it 130 minutes of driving would end at the event of minute
    // 120.
    list.push_back(ekEv(t, false));
    return list;
}

} // namespace

TEST(EksploatacjaMaszynKierowca, DrivingThresholds)
{
    struct Case
    {
        const char *what;
        std::vector<R> events;
        std::vector<std::int32_t> kinds;
    };
    // Level 1 is reached by 130 minutes but not by 100, level 2 by 250. Level 0 marks the end of a
    // block, after which counting starts again at 1. In the last case 200 minutes of driving in
    // total would have earned a mark, so an empty list shows that the stop reset the count.
    const std::vector<Case> cases = {
            {"130 minutes: one mark", ekBlocks({130}), {1}},
            {"250 minutes: two marks", ekBlocks({250}), {1, 2}},
            {"a 20-minute stop after a mark does not end the block", ekBlocks({130, -20, 130}),
             {1, 2}},
            {"a 30-minute stop after a mark ends it", ekBlocks({130, -30, 130}), {1, 0, 1}},
            {"a 20-minute stop before any mark resets the driving", ekBlocks({100, -20, 100}), {}},
    };
    for (const Case &c : cases) {
        TRekOpcjeRolnictwo o;
        // Defaults go in first, since filling them later would overwrite the switch being tested.
        Qarn_EV_ROgol_Opcje::OpcjeDomyslne(o);
        o.ustawPrzelacznik(O::ProgiJazd, true);
        TWierszeSzczegolow rows;
        std::vector<EV_ROgol_ProgiJazdy::TRekProgJazdy> marks;
        // The later date is passed before the earlier one.
        ASSERT_TRUE(ProgiJazdy(o, c.events, rows, kEkDay + 1, kEkDay, marks));
        std::vector<std::int32_t> kinds;
        for (const auto &m : marks)
            kinds.push_back(m.Poziom);
        EXPECT_EQ(kinds, c.kinds) << c.what;
    }
    // the option off leaves the list as it was
    TRekOpcjeRolnictwo o;
    Qarn_EV_ROgol_Opcje::OpcjeDomyslne(o);
    o.ustawPrzelacznik(O::ProgiJazd, false);
    // Three entries put in beforehand, so that a call which clears or extends the list is noticed
    // even though it returns false.
    std::vector<EV_ROgol_ProgiJazdy::TRekProgJazdy> marks(3);
    TWierszeSzczegolow rows;
    EXPECT_FALSE(ProgiJazdy(o, ekBlocks({250}), rows, kEkDay + 1, kEkDay, marks));
    EXPECT_EQ(marks.size(), 3u);
    // an invalid row range runs nothing
    o.ustawPrzelacznik(O::ProgiJazd, true);
    // The switch is on again, so the refusal comes from the range: the row list is empty and row 0
    // does not exist.
    EXPECT_FALSE(ProgiJazdyOkresu(o, ekBlocks({250}), rows, 0, 0, marks));
    EXPECT_EQ(marks.size(), 3u);
}

TEST(EksploatacjaMaszynKierowca, MessengerStretches)
{
    std::vector<R> list;
    // Starts from a stop event and clears F1_StanJazdy, so the event carries a code and its text
    // but no driving state.
    auto code = [&list](double min, std::int32_t c, const char *text) {
        R r = ekEv(min, false);
        r.UstawFlage1(R::F1_StanJazdy, false);
        r.UstawKodZdarzenia(c);
        r.UstawTekstZdarzenia(QByteArray(text));
        list.push_back(r);
    };
    // code 5 changes its text three times; "A" comes back
    code(0, 5, "A");
    code(10, 5, "B");
    code(20, 5, "A");
    code(30, 5, "C");
    // 70 other codes: those past the 64 slots are not counted
    for (int k = 0; k < 70; ++k)
        code(40 + k, 100 + k, "X");
    // An event without a code, which gives the last message an end to measure to.
    list.push_back(ekEv(200, false));
    std::vector<std::pair<int, int>> stretches;
    // Stands in for the real summary: it gets the indexes of a stretch's first and last event in
    // `list` and fills in the length of the period alone.
    const auto oblicz = [&](int a, int b, TRekEV_PodsumowanieOgolne &s) {
        stretches.push_back({a, b});
        s.UstawCzasOkresu(list[size_t(b)].Czas() - list[size_t(a)].Czas());
    };
    EV_ROgol_Komunikaty::ListaStanow groups;
    PodsumowanieKomunikatora(list, kEkDay + 1, kEkDay,
                             [](std::int32_t c) { return QStringLiteral("K%1").arg(c); }, oblicz,
                             groups);
    std::map<QString, int> counts;
    for (const auto &g : groups)
        counts[g->Tekst] = g->Ilosc;
    // "A" holds from minute 0 and again from minute 20; both stretches fall into one group because
    // groups are told apart by name and text together.
    EXPECT_EQ(counts[QStringLiteral("K5: A")], 2);
    EXPECT_EQ(counts[QStringLiteral("K5: B")], 1);
    EXPECT_EQ(counts[QStringLiteral("K5: C")], 1);
    int others = 0;
    for (const auto &[text, n] : counts)
        others += text.endsWith(QStringLiteral(": X")) ? 1 : 0;
    // Of the 70 other codes 63 find a slot and the remaining 7 are dropped.
    EXPECT_EQ(others, 63); // 64 slots, one of them code 5's
    // Strictly rising, so the groups are sorted and no text occurs twice. The order is that of
    // text, not of numbers: "K100: X" comes before "K5: A".
    for (size_t k = 1; k < groups.size(); ++k)
        EXPECT_LT(groups[k - 1]->Tekst, groups[k]->Tekst);
}

TEST(EksploatacjaMaszynKierowca, LineCells)
{
    struct Case
    {
        const char *line;
        int n;
        const char *cell;
    };
    // Cells are counted from 0. An index past the end, a negative one and a cell with nothing
    // between its separators all give an empty text; the comparison does not tell a null string
    // from an empty one.
    for (const Case c : {Case{"a;b;c", 0, "a"}, Case{"a;b;c", 2, "c"}, Case{"a;b;c", 3, ""},
                         Case{"", 0, ""}, Case{"a;;c", 1, ""}, Case{"a", -1, ""}})
        EXPECT_EQ(PoleLinii(QString::fromLatin1(c.line), c.n), QString::fromLatin1(c.cell))
                << c.line << " " << c.n;
}

TEST(EksploatacjaMaszynKierowca, DriversPageFromTheFarmOptions)
{
    struct Case
    {
        const char *what;
        std::int32_t jump;
        std::int32_t rate; // hundredths per km
        bool forWork;
        std::int32_t norm; // KSY12 low half
        const char *expected; // a line that must be there ("" none)
        const char *absent;   // a line start that must not
    };
    // The vehicle covers 120 km, 100 of them in the named period. At 0.84 per km, work costs 100 x
    // 0.84 = 84.00 and the private rest 20 x 0.84 = 16.80. A jump of 1000 m brings the warning and
    // takes the payment line away although a rate is set.
    for (const Case c : {
                 Case{"pay for work", 0, 84, true, 0, "Odpłatność;84.00", "Zużycie paliwa wg normy;"},
                 Case{"pay for the private distance", 0, 84, false, 0, "Odpłatność;16.80", ""},
                 Case{"no pay at rate 0", 0, 0, true, 0, "", "Odpłatność;"},
                 Case{"a jump of 999 m is not reported", 999, 84, true, 0, "Łączny przebieg;120",
                      "Wykryto skoki"},
                 Case{"a jump of 1000 m is", 1000, 84, true, 0,
                      "Wykryto skoki licznika kilometrów; 1", "Odpłatność;"},
                 Case{"a norm prints its lines", 0, 0, true, 250, "Zużycie paliwa wg normy;3", ""},
         }) {
        TRekOpcjeRolnictwo o;
        Qarn_EV_ROgol_Opcje::OpcjeDomyslne(o);
        o.ustawLiczbe(O::Odplatnosc, c.rate);
        o.ustawPrzelacznik(O::OdplatnoscPraca, c.forWork);
        TGRekEV_PodsumowanieOgolne s;
        Qarn_EVObliczenia::ZerujPodsumowanie(s);
        s.UstawLicznikPoczatek(100000);
        // The jump shows in the counter but not in the distance: with 1000 the counter grows by
        // 121000 m while the distance stays at 120000 m.
        s.UstawLicznikKoniec(220000 + c.jump);
        s.UstawDystans(120000);
        s.UstawSumaSkokowLicznika(c.jump);
        Qarn_EVObliczenia::ListaPodsumowan periods;
        periods.push_back(std::make_unique<TGRekEV_PodsumowanieOgolne>());
        periods.back()->UstawNazwaGrupy(QByteArray("Praca w polu"));
        periods.back()->UstawDystans(100000); // 20 km private
        TDaneKierowcy d;
        d.NazwaPojazdu = QStringLiteral("Ciągnik 1");
        d.Od = kEkDay;
        // One second before midnight, so the period stays within the single day.
        d.Do = kEkDay + 1 - 1.0 / 86400;
        // The driver's data hold plain pointers to `s` and `periods`, so both must live until the
        // lines have been made.
        d.Podsumowanie = &s;
        d.Okresy = &periods;
        // The 7 in the upper half must not leak into the norm. With a norm of 0 the whole number
        // is 458752, and the first case would then print the norm lines it forbids.
        d.KSY12 = c.norm | (7 << 16);
        QStringList lines;
        LinieDlaKierowcy(d, o, lines);
        // Compares just the start of a line, so an expected text may stop in the middle of a
        // number. The texts hold Polish letters and need the UTF-8 conversion.
        const auto has = [&lines](const char *start) {
            return std::any_of(lines.begin(), lines.end(), [start](const QString &l) {
                return l.startsWith(QString::fromUtf8(start));
            });
        };
        const std::string all = lines.join(QLatin1Char('\n')).toStdString();
        // An empty text means "no check". It has to be skipped because each line starts with an
        // empty text: the check for an expected line would prove nothing and the one for an absent
        // line would fail.
        if (*c.expected) {
            EXPECT_TRUE(has(c.expected)) << c.what << "\n" << all;
        }
        if (*c.absent) {
            EXPECT_FALSE(has(c.absent)) << c.what << "\n" << all;
        }
    }
}

TEST(EksploatacjaMaszynKierowca, PeriodMismatchQuestion)
{
    constexpr double kHour = 1.0 / 24;
    struct Case
    {
        const char *what;
        double hours;       // the chosen period
        double offsetMin;   // the data begin this many minutes after the start
        bool autoDetect;
        bool answer;
        bool asked, again;
    };
    // The question needs all three: a period shorter than 48 hours, a gap above the tolerance (30
    // minutes is, 10 is not) and the detection switched on. Each of the last three cases breaks
    // one of them and keeps the answer Yes, so a repeat there would show up.
    for (const Case &c : {Case{"47 h, data 30 min late: asked, Yes", 47, 30, true, true, true, true},
                          Case{"47 h answered No", 47, 30, true, false, true, false},
                          Case{"48 h never asks", 48, 30, true, true, false, false},
                          Case{"47 h within 10 min", 47, 10, true, true, false, false},
                          Case{"47 h, detection off", 47, 30, false, true, false, false}}) {
        TRekOpcjeRolnictwo o;
        Qarn_EV_ROgol_Opcje::OpcjeDomyslne(o);
        o.ustawPrzelacznik(O::NiedopOkrAutoWykryw, c.autoDetect);
        const double od = kEkDay, doKonca = kEkDay + c.hours * kHour;
        TWynikOkresu w;
        w.Poczatek = od + c.offsetMin * kEkMin;
        // The end fits exactly, so the late beginning alone brings the question.
        w.Koniec = doKonca;
        QString question;
        // True asks the caller to run again, and that takes both a question and the answer Yes.
        const bool again = SprawdzDopasowanieOkresu(o, od, doKonca, w, [&](const QString &q) {
            question = q;
            return c.answer;
        });
        // The text is filled by the callback alone, so an empty one means that nothing was asked.
        EXPECT_EQ(!question.isEmpty(), c.asked) << c.what;
        EXPECT_EQ(again, c.again) << c.what;
        if (c.asked) {
            EXPECT_EQ(question, QStringLiteral("Wybrany okres nie pokrywa się dokladnie z eksploatacją "
                                               "pojazdu.\rOkres raportu został dopasowany do "
                                               "najbliższej zarejestrowanej zmiany eksploatacji "
                                               "pojazdu.\rCzy chcesz wymusić lepsze dopasowanie?"));
        }
    }
}
