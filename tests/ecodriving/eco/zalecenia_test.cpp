// The recommendations of the eco report's details page: the place score, the weights, the
// selection sort, the praise and the improvement list, the texts of the ten parameters and the
// lines built for a row with a fixed sequence of variants.
#include "ecodriving/eco/RaportEcoDriving3Dane.h"
#include "ecodriving/eco/ZaleceniaEco.h"

#include <gtest/gtest.h>

using namespace ZaleceniaEco;

namespace {

// The shown row and the sections of its parameters: each parameter with its points, either
// without a section or at position `pozycja` among `n` rows of its section.
struct WierszZalecen
{
    // Ownership is split: d holds the shown row and the sections, inni holds the other rows, and w
    // and the entries of a section's Pojazdy are plain pointers to them. The data may therefore be
    // used only while the whole fixture lives.
    TRaportEcoDriving3Dane d;
    TRekWybPojazd *w = nullptr;
    std::vector<std::unique_ptr<TRekWybPojazd>> inni;

    WierszZalecen()
    {
        // With 100 percent of data the row passes the data limit, so a test sees the evaluation
        // unless it lowers the number. LinesOfTheRow does so with 70, which is refused, and 71,
        // which is evaluated.
        auto r = std::make_unique<TRekWybPojazd>();
        r->Nazwa = QStringLiteral("Bus 1");
        r->ProcentDanych = 100;
        // The plain pointer is taken before the move empties r. Moving a unique_ptr leaves the row
        // itself where it is, so w stays valid once d.Wiersze owns it.
        w = r.get();
        d.Wiersze.push_back(std::move(r));
    }
    // n == 0: no section; pozycja outside 0..n-1: a section without the row
    void parametr(int k, int punkty, int pozycja = -1, int n = 0)
    {
        TParametrEco &p = w->Parametr(k);
        // Setting a value is what turns the parameter into a candidate. Its size plays no part in
        // the expected results, so one number serves every case, and the points may even be 0.
        p.Wartosc = 42.5;
        p.Punkty = punkty;
        if (n == 0)
            return;
        auto s = std::make_unique<TSekcjaParametru>();
        s->IdParametru = k;
        // Builds the section in ranking order, best place first. With pozycja 1 and n 5 the shown
        // row lands second among four fillers; with pozycja -1 no index matches and the section
        // holds only fillers.
        for (int i = 0; i < n; ++i) {
            if (i == pozycja) {
                s->Pojazdy.push_back(w);
                continue;
            }
            // Pojazdy takes plain pointers, so each filler needs an owner that outlasts this call.
            // When inni grows it moves the unique_ptrs and not the rows, which keeps the pointers
            // handed out earlier valid.
            inni.push_back(std::make_unique<TRekWybPojazd>());
            s->Pojazdy.push_back(inni.back().get());
        }
        // Sections are appended in the order of the calls, not by parameter number, which lets a
        // test put the wanted section behind another one.
        d.Sekcje.push_back(std::move(s));
    }
};

// A fixed sequence of variants; counts the draws.
struct Warianty
{
    // The values are handed out from the front, one per draw, so their order must be that of the
    // drawn texts: the praise first, then the improvements.
    std::vector<int> ciag;
    std::size_t wylosowane = 0;
    // The returned function keeps a pointer to this object and counts in it. The Warianty must
    // stay alive and must not be moved while the function is in use.
    std::function<int()> losuj()
    {
        return [this] {
            // Past the end a draw gives 0 and is still counted. One draw too many thus shows up as
            // a wrong count in wylosowane instead of a read outside the vector.
            return wylosowane < ciag.size() ? ciag[wylosowane++] : (++wylosowane, 0);
        };
    }
};

// Sorting and choosing are tested on the parameter number and the weight alone; the points and the
// place score keep their defaults unless a test sets them.
TRekZalecenia kandydat(int k, double waga)
{
    TRekZalecenia z;
    z.Parametr = k;
    z.Waga = waga;
    return z;
}

// Reduces a list to its parameter numbers, so that one comparison checks both which candidates are
// in it and their order.
std::vector<int> parametry(const TListaZalecen &l)
{
    std::vector<int> w;
    for (const TRekZalecenia &z : l)
        w.push_back(z.Parametr);
    return w;
}

} // namespace

// The score falls evenly from 10 for the first place to 0 for the last: 10 * (n - 1 - pozycja) /
// (n - 1). Second of five gives 10 * 3 / 4 = 7.5 and fifth of eleven 10 * 6 / 10 = 6. A section of
// one row would divide by zero, so it gives -1, the same as no section or a section without the
// row.
TEST(ZaleceniaEco, PlaceScoreInTheSection)
{
    struct Case
    {
        const char *opis;
        int pozycja, n;
        double ocena;
    };
    const Case przypadki[] = {
            {"no section", -1, 0, -1},         {"alone in its section", 0, 1, -1},
            {"the better of two", 0, 2, 10},   {"the worse of two", 1, 2, 0},
            {"second of five", 1, 5, 7.5},     {"fifth of eleven", 4, 11, 6},
            {"not in the section", -1, 3, -1}, {"last of eleven", 10, 11, 0},
    };
    for (const Case &c : przypadki) {
        WierszZalecen f;
        // The points stay at 5 throughout, because only the place in the section may change the
        // score.
        f.parametr(4, 5, c.pozycja, c.n);
        EXPECT_DOUBLE_EQ(ObliczOceneMiejsca(f.d, *f.w, 4), c.ocena) << c.opis;
    }
    // the section is found by its parameter, wherever it lies
    WierszZalecen f;
    f.parametr(2, 5, 0, 3);
    f.parametr(7, 5, 2, 3);
    // The section of parameter 7 was added second and the row is last of three in it, hence 0.
    // Taking the first section by mistake would give the 10 that belongs to parameter 2. Parameter
    // 5 has no section at all and gets -1.
    EXPECT_DOUBLE_EQ(ObliczOceneMiejsca(f.d, *f.w, 7), 0);
    EXPECT_DOUBLE_EQ(ObliczOceneMiejsca(f.d, *f.w, 2), 10);
    EXPECT_DOUBLE_EQ(ObliczOceneMiejsca(f.d, *f.w, 5), -1);
}

TEST(ZaleceniaEco, CandidatesAndTheirWeights)
{
    struct Case
    {
        int punkty;
        double ocena, waga;
    };
    // The weight is 0.7 * points + 0.3 * place score: 10 and 8 give 7 + 2.4 = 9.4. A place score
    // of -1 means that there is none, and the points then count alone: 5 stays 5, where the
    // formula would give 3.2. The small tolerance is there because 0.7 and 0.3 have no exact
    // binary form.
    for (const Case c : {Case{5, -1, 5}, Case{10, 8, 9.4}, Case{0, 0, 0}, Case{4, 10, 5.8},
                         Case{7, 0, 4.9}, Case{0, 10, 3}})
        EXPECT_NEAR(WagaZalecenia(c.punkty, c.ocena), c.waga, 1e-12) << c.punkty << " " << c.ocena;

    // the parameters with a value, in their order, whatever their points
    WierszZalecen f;
    // Added as 9, 2, 5 and expected as 2, 5, 9: the candidates follow the parameter numbers and
    // not the order in which values or sections came in.
    f.parametr(9, 2, 0, 2);
    f.parametr(2, 0);
    f.parametr(5, 8, 3, 6);
    const TListaZalecen k = Kandydaci(f.d, *f.w);
    // Has to stop the test on failure, since the checks below index three entries.
    ASSERT_EQ(parametry(k), (std::vector<int>{2, 5, 9}));
    EXPECT_EQ(k[0].Punkty, 0);
    EXPECT_DOUBLE_EQ(k[0].OcenaMiejsca, -1);
    EXPECT_DOUBLE_EQ(k[0].Waga, 0);
    EXPECT_EQ(k[1].Punkty, 8);
    // Fourth of six gives 10 * 2 / 5 = 4, and the weight is then 0.7 * 8 + 0.3 * 4 = 6.8.
    EXPECT_DOUBLE_EQ(k[1].OcenaMiejsca, 4);
    EXPECT_NEAR(k[1].Waga, 6.8, 1e-12);
    // First of two gives 10, so even 2 points reach 0.7 * 2 + 0.3 * 10 = 4.4.
    EXPECT_DOUBLE_EQ(k[2].OcenaMiejsca, 10);
    EXPECT_NEAR(k[2].Waga, 4.4, 1e-12);
}

// The lightest candidate comes first, and the order of equal weights is part of the contract
// because it decides the order of the printed lines. For weights 2, 1, 2, 1 of parameters 1 to 4,
// the first lightest, 2, changes places with 1, giving 2, 1, 3, 4; then 4 changes places with 1,
// giving 2, 4, 3, 1. Replacing this by a library sort could change the report.
TEST(ZaleceniaEco, SelectionSortOrder)
{
    struct Case
    {
        std::vector<std::pair<int, double>> lista; // parameter, weight
        std::vector<int> kolejnosc;
    };
    const Case przypadki[] = {
            {{{1, 1}, {2, 1}, {3, 0}}, {3, 2, 1}},
            // a stable sort would give 2, 4, 1, 3
            {{{1, 2}, {2, 1}, {3, 2}, {4, 1}}, {2, 4, 3, 1}},
            {{{1, 6}, {2, 4}, {3, 3}}, {3, 2, 1}},
            {{{1, 1}, {2, 1.5}, {3, 1.8}}, {1, 2, 3}},
            {{{5, 3}}, {5}},
            {{}, {}},
    };
    for (const Case &c : przypadki) {
        TListaZalecen l;
        for (auto [k, waga] : c.lista)
            l.push_back(kandydat(k, waga));
        // Sorts in place, so the list must be filled completely before this call.
        SortujZalecenia(l);
        EXPECT_EQ(parametry(l), c.kolejnosc) << c.lista.size();
    }
}

// At most three candidates are kept for improvement, weakest first: the second needs a weight
// below 5, the third one below 2. Weights 1, 1.9, 2 keep two, since 2 is not below 2, while 1,
// 1.5, 1.99 keep three. If none is below 5, the weakest is kept all the same, so the list does not
// end up empty.
TEST(ZaleceniaEco, PraiseAndImprovementList)
{
    struct Case
    {
        const char *opis;
        std::vector<double> wagi; // sorted, of parameters 1, 2, 3 ...
        std::vector<int> doPoprawy;
        int pochwala;
    };
    const Case przypadki[] = {
            {"3, 4, 6: two groups", {3, 4, 6}, {1, 2}, 3},
            {"1, 1.5, 1.8: three groups", {1, 1.5, 1.8}, {1, 2, 3}, 3},
            {"5, 6, 7: none, the weakest put back", {5, 6, 7}, {1}, 3},
            {"7 is not below 5", {4, 7}, {1}, 2},
            {"7 alone is put back", {7}, {1}, 1},
            {"above 7 alone is put back", {7.3}, {1}, 1},
            {"the third only below 2", {1, 1.9, 2}, {1, 2}, 3},
            {"the third below 2", {1, 1.5, 1.99}, {1, 2, 3}, 3},
            {"never a fourth", {0, 0, 0, 1}, {1, 2, 3}, 4},
            {"the second from 5 on is not kept", {4.9, 5}, {1}, 2},
            {"the first of equal largest weights is praised", {1, 3, 3}, {1, 2}, 2},
    };
    for (const Case &c : przypadki) {
        TListaZalecen l;
        // Parameters are numbered from 1 by their position, so an expected number also tells which
        // weight was picked.
        for (std::size_t i = 0; i < c.wagi.size(); ++i)
            l.push_back(kandydat(int(i + 1), c.wagi[i]));
        // Both functions read the same full list. A candidate can therefore be praised and listed
        // for improvement at once, as happens when it is the only one.
        EXPECT_EQ(parametry(WybierzDoPoprawy(l)), c.doPoprawy) << c.opis;
        TRekZalecenia najlepsze;
        // The result is filled only when a candidate exists, so a false return must end the test
        // before najlepsze is read.
        ASSERT_TRUE(NajlepszeZalecenie(l, najlepsze)) << c.opis;
        EXPECT_EQ(najlepsze.Parametr, c.pochwala) << c.opis;
    }
    // the put-back candidate carries the values of the weakest
    TListaZalecen l{kandydat(6, 5.5), kandydat(9, 8)};
    // Neither 5.5 nor 8 is below 5, so the entry comes back by the fallback. Its points and place
    // score matter later, when they decide between the mild and the plain text.
    l[0].Punkty = 7;
    l[0].OcenaMiejsca = 1.5;
    const TListaZalecen wrocony = WybierzDoPoprawy(l);
    ASSERT_EQ(wrocony.size(), 1u);
    EXPECT_EQ(wrocony[0].Punkty, 7);
    EXPECT_DOUBLE_EQ(wrocony[0].OcenaMiejsca, 1.5);
    EXPECT_DOUBLE_EQ(wrocony[0].Waga, 5.5);

    // no candidates: no praise, one stand-in without a parameter
    TRekZalecenia brak;
    // An empty list is reported by the return value. The improvement list differs here: it still
    // has one entry, with parameter 0, so its callers must cope with a number for which the text
    // table has nothing.
    EXPECT_FALSE(NajlepszeZalecenie({}, brak));
    const TListaZalecen pusta = WybierzDoPoprawy({});
    ASSERT_EQ(pusta.size(), 1u);
    EXPECT_EQ(pusta[0].Parametr, 0);
}

TEST(ZaleceniaEco, MildImprovement)
{
    struct Case
    {
        int punkty;
        double ocena;
        bool lagodne;
    };
    // Mild needs at least 3 points together with a place score below 3. The limits fall on
    // different sides: 3 points are enough, but a place score of exactly 3 is too much. A missing
    // place score, -1, also counts as below 3, so a parameter without a section is mild from 3
    // points on.
    for (const Case c : {Case{3, 2.9, true}, Case{2, 0, false}, Case{3, 3, false},
                         Case{3, -1, true}, Case{10, 0, true}, Case{2, -1, false}}) {
        TRekZalecenia z;
        z.Punkty = c.punkty;
        z.OcenaMiejsca = c.ocena;
        EXPECT_EQ(ZalecenieLagodne(z), c.lagodne) << c.punkty << " " << c.ocena;
    }
}

TEST(ZaleceniaEco, EveryTextTableEntry)
{
    const TPrzypadekZalecenia przypadki[]
            = {TPrzypadekZalecenia::PochwalaWysoka, TPrzypadekZalecenia::Pochwala,
               TPrzypadekZalecenia::PoprawaLagodna, TPrzypadekZalecenia::Poprawa};
    int wpisy = 0;
    for (int k = 1; k <= 10; ++k)
        for (TPrzypadekZalecenia c : przypadki)
            for (int v = 0; v < 3; ++v) {
                // A group name is passed for every entry although few texts use it; the check for
                // a leftover %1 below relies on that.
                const QStringList l = TekstyZalecenia(k, c, v, QStringLiteral("pojazdów"));
                SCOPED_TRACE(testing::Message() << k << " " << int(c) << " " << v);
                // Must end the test on failure, because l[0] is read next.
                ASSERT_FALSE(l.isEmpty());
                ASSERT_LE(l.size(), 3);
                EXPECT_TRUE(l[0].startsWith(QStringLiteral("- "))) << l[0].toStdString();
                for (const QString &t : l) {
                    // A line either opens a new point with a dash or continues the last one,
                    // indented by two spaces to align with its text.
                    EXPECT_TRUE(t.startsWith(QStringLiteral("- "))
                                || t.startsWith(QStringLiteral("  ")))
                            << t.toStdString();
                    // Rejects a line made of nothing but its marker and a stray character.
                    EXPECT_GT(t.trimmed().size(), 3);
                    EXPECT_FALSE(t.contains(QStringLiteral("%1")));
                }
                ++wpisy;
            }
    // 10 parameters, 4 cases and 3 variants make 120. The count guards the loops themselves: a
    // shortened range would otherwise pass unnoticed.
    EXPECT_EQ(wpisy, 120);
    // outside the table: nothing
    EXPECT_TRUE(TekstyZalecenia(0, TPrzypadekZalecenia::Poprawa, 0, {}).isEmpty());
    // Parameters run from 1 to 10 and variants from 0 to 2. One step outside either range gives an
    // empty list, so a caller that draws freely must bring its number into range first.
    EXPECT_TRUE(TekstyZalecenia(11, TPrzypadekZalecenia::Poprawa, 0, {}).isEmpty());
    EXPECT_TRUE(TekstyZalecenia(1, TPrzypadekZalecenia::Poprawa, 3, {}).isEmpty());
    EXPECT_TRUE(TekstyZalecenia(1, TPrzypadekZalecenia::Poprawa, -1, {}).isEmpty());
}

// Pins the exact wording of all three variants for one case of each parameter. Whole lists are
// compared, so a text split into lines at another point fails just as a changed word does.
TEST(ZaleceniaEco, TextsOfOneCasePerParameter)
{
    using P = TPrzypadekZalecenia;
    struct Case
    {
        int k;
        P przypadek;
        std::vector<std::vector<const char *>> warianty;
    };
    const Case przypadki[] = {
            {1,
             P::Poprawa,
             {{"- Należy zmniejszyć zużycie paliwa w pojeździe."},
              {"- Pojazd zużywa zbyt wiele paliwa. Należy jeździć oszczędniej."},
              {"- Spalanie wyższe niż wykazuje norma pojazdu.",
               "  Należy zwrócić uwagę na oszczędność paliwa."}}},
            {1,
             P::PochwalaWysoka,
             {{"- Bardzo dobra oszczędność paliwa!",
               "  Jesteś jednym z bardziej ekonomicznych kierowców"},
              {"- Spalanie pojazdu bardzo dobre!", "  Inni kierowcy mogą brać z Ciebie przykład"},
              {"- Jeden z lepszych wyników pod względem zużycia paliwa"}}},
            {2,
             P::PochwalaWysoka,
             {{"- Bardzo dobre wykorzystanie hamulca alternatywnego na tle grupy."},
              {"- Jeden z lepszych pod względem wykorzystania hamulca alternatywnego"},
              {"- Dobre wykorzystanie hamowania silnikiem. Oszczędność hamulców"}}},
            {3,
             P::Pochwala,
             {{"- Jeździsz bardzo płynnie.",
               "- Wzoruj się na lepszych od Ciebie, a wkrótce ich przegonisz!"},
              {"- Twoja jazda jest oszczędna", "  Zwróć jednak większą uwagę na płynność"},
              {"- Jeździsz płynnie, lecz do ideału troszkę brakuje"}}},
            {4,
             P::Poprawa,
             {{"- Należy łagodniej traktować pedał gazu.",
               "  Maksymalne wciskanie pedału dozwolone jest jedynie podczas manewrów "
               "wyprzedzania,",
               "  a nie podczas długich przejazdów."},
              {"- Pedał gazu jest wciśnięty zbyt długo do oporu.",
               "  taką jazdę stosuje się tylko przy manewrach wyprzedzania."},
              {"- Ogranicz mocne wciskanie pedału gazu."}}},
            {5,
             P::PoprawaLagodna,
             {{"- Jesteś w ścisłej czołówce jeżdżących najszybciej",
               "  Ale nie jest to powód do dumy."},
              {"- Pojazd jeździ praktycznie najszybciej w grupie."},
              {"- Nie przekraczać prędkości tak często."}}},
            {6,
             P::PochwalaWysoka,
             {{"- Dobra kontrola prędkości maksymalnej."},
              {"- Nie przekraczasz prędkości", "  Jesteś lepszy od innych!"},
              {"- Brak wyraźnych przekroczeń prędkości"}}},
            {7,
             P::Poprawa,
             {{"- Obroty silnika są utrzymywane w niewłaściwym zakresie, co prowadzi do "
               "większego zużycia paliwa,",
               "  oraz obniżenia trwałości jednostki napędowej.",
               "  Należy utrzymywać obroty silnika w optymalnym przedziale obrotów."},
              {"- Aby jeździć bardziej ekonomicznie, należy zwracać uwagę na obroty silnika.",
               "  Powinny być utrzymywane w optymalnym zakresie."},
              {"- Utrzymuj obroty silnika w optymalnym zakresie."}}},
            {8,
             P::PoprawaLagodna,
             {{"- Należy zminimalizować przekraczanie maksymalnych obrotów silnika."},
              {"- Silnik pojazdu jest w zakresie obrotów alarmowych częściej niż większość z "
               "grupy."},
              {"- Zmniejsz obroty silnika, zbyt często przekraczane są jego maksymalne obroty."}}},
            {9,
             P::PochwalaWysoka,
             {{"- Mało pracy na postoju - bardzo dobrze."},
              {"- Pojazd nie pracuje na postoju. Oszczędność!"},
              {"- Pojazd wyłączony na postoju. Bardzo dobrze.",
               "  Jesteś wzorem w myśl hasła: \"Nie pal silnika gdy stoisz w miejscu\""}}},
            {10,
             P::Poprawa,
             {{"- Słabe wykorzystanie tempomatu.",
               "  Należy częściej korzystać z tempomatu podczas przejazdów."},
              {"- Korzystaj z tempomatu w celu poprawienia płynności jazdy."},
              {"- Należy poprawić płynność jazdy poprzez wykorzystanie tempomatu."}}},
    };
    for (const Case &c : przypadki)
        for (int v = 0; v < 3; ++v) {
            QStringList oczekiwane;
            // The texts contain Polish letters, so the literals are read as UTF-8 explicitly.
            for (const char *t : c.warianty[std::size_t(v)])
                oczekiwane << QString::fromUtf8(t);
            EXPECT_EQ(TekstyZalecenia(c.k, c.przypadek, v, QStringLiteral("pojazdów")), oczekiwane)
                    << c.k << " " << int(c.przypadek) << " " << v;
        }

    // the two texts naming the group
    for (const char *grupa : {"pojazdów", "kierowców"}) {
        const QString g = QString::fromUtf8(grupa);
        // The mild texts of parameters 2 and 10 in variant 0 take the group name in the middle of
        // the sentence. Two names are tried, so that a text with one of them written in fails.
        EXPECT_EQ(
                TekstyZalecenia(2, P::PoprawaLagodna, 0, g),
                QStringList({"- Wiele " + g + " w grupie lepiej wykorzystuje hamulec alternatywny.",
                             QString::fromUtf8("  Należy częściej używać hamowania silnikiem.")}));
        EXPECT_EQ(TekstyZalecenia(10, P::PoprawaLagodna, 0, g),
                  QStringList({"- Wiele " + g + " w grupie częściej wykorzystuje tempomat.",
                               QString::fromUtf8(
                                       "  Częściej wykorzystuj tempomat podczas przejazdów.")}));
    }
}

namespace {

struct ParametrWiersza
{
    // The fields go to WierszZalecen::parametr in this order. {1, 3} leaves out the section, so
    // the weight is the 3 points; {4, 4, 3, 6} is fourth of six with place score 4, so the weight
    // is 0.7 * 4 + 0.3 * 4 = 4.
    int k, punkty, pozycja = -1, n = 0;
};

struct PrzypadekLinii
{
    const char *opis;
    std::vector<ParametrWiersza> parametry;
    // Serves twice: as the values to be drawn and, by its length, as the expected number of draws.
    std::vector<int> warianty;
    std::vector<const char *> linie;
    const char *grupa = "pojazdów";
    int dane = 100;
};

} // namespace

// Runs the whole path from points and places to printed lines. In the first case the weights are
// 3, 4 and 6: draw 0 picks the praise of parameter 7, draw 1 the mild text of parameter 1, draw 2
// the plain text of parameter 4. An empty line stands between improvements, but not between the
// praise and the first of them.
TEST(ZaleceniaEco, LinesOfTheRow)
{
    // place scores: 4 at 3 of 6, 5 at 5 of 11, 6 at 4 of 11, 1 at 9 of 11, 0.5 at 19 of 21
    const PrzypadekLinii przypadki[] = {
            {"weights 3, 4, 6: the praise of 6 and two groups",
             {{1, 3}, {4, 4, 3, 6}, {7, 6}},
             {0, 1, 2},
             {"- Bardzo dobra kontrola pracy silnika.", "- Spalanie mogło by być nieco mniejsze.",
              "", "- Ogranicz mocne wciskanie pedału gazu."}},
            {"weights 1, 1.5, 1.8: three groups",
             {{2, 1}, {3, 0, 5, 11}, {8, 0, 4, 11}},
             {1, 0, 2, 0},
             {"- Obroty silnika poniżej obrotów maksymalnych.", "- Jazda zbyt mało przewidująca.",
              "  Należy bardziej przewidywać zachowanie na drodze, oraz zmniejszyć użycie hamulca.",
              "  Częściej hamować silnikiem.", "", "- Jeździj płynniej!",
              "  Zamiast często hamować i przyspieszać, przewiduj sytuację na drodze.", "",
              "- Obroty silnika są zbyt wysokie.",
              "  Należy zmniejszyć obroty silnika, wcześniej wybierając wyższy bieg."}},
            {"weights 5, 6, 7: the weakest put back",
             {{9, 5}, {10, 6}, {5, 7}},
             {2, 2},
             {"- Brak przekroczeń prędkości maksymalnej.",
              "- Pojazd nie powinien przez dłuższy czas pracować na postoju.",
              "  W takich sytuacjach należy wyłączać silnik."}},
            {"a weight of exactly 7 is not kept second",
             {{4, 4}, {6, 7}},
             {1, 0},
             {"- Nie przekraczasz prędkości.",
              "- Mógłbyś nieco delikatniej traktować pedał gazu."}},
            {"a weight of exactly 7 alone: praised and put back",
             {{6, 7}},
             {0, 2},
             {"- Dobra kontrola prędkości maksymalnej.",
              "- Prędkość pojazdu jest jedną z największych w grupie."}},
            {"equal weights 1 (a), 1 (b), 0 (c): praise b, improve c, b, a",
             {{1, 1}, {2, 1}, {3, 0}},
             {0, 1, 1, 1},
             {"- Dobre wykorzystanie hamulca alternatywnego.",
              "  Do czołówki trochę brakuje, ale nieźle",
              "- Jazda mało przewidująca. Zwiększ płynność jazdy poprzez przewidywanie",
              "  sytuacji na drodze i eliminację zbędnych przyspieszeń.", "",
              "- Zbyt często używany hamulec głowny.",
              "  Zamiast hamulcem, staraj się hamować silnikiem i przewidywać sytuację na drodze.",
              "", "- Pojazd zużywa zbyt wiele paliwa. Należy jeździć oszczędniej."}},
            {"parameter 5 mild at place score 1 first: no line and no draw",
             {{5, 3, 9, 11}},
             {1},
             {"- Dobra kontrola maksymalnej prędkości."}},
            {"parameter 6 mild at place score 0.5 second: only the separator",
             {{1, 2}, {6, 3, 19, 21}},
             {2, 0},
             {"- Brak wyraźnych przekroczeń prędkości.",
              "- Należy zmniejszyć zużycie paliwa w pojeździe.", ""}},
            {"parameter 6 mild at place score 0 has its line",
             {{1, 2}, {6, 3, 20, 21}},
             {0, 2, 1},
             {"- Dobra kontrola prędkości maksymalnej.",
              "- Spalanie wyższe niż wykazuje norma pojazdu.",
              "  Należy zwrócić uwagę na oszczędność paliwa.", "",
              "- Pojazd jeździ praktycznie najszybciej w grupie."}},
            {"another parameter mild at place score 1 has its line",
             {{7, 3, 9, 11}},
             {1, 0},
             {"- Dobra ekonomia dzięki utrzymywaniu odpowiednich obrotów silnika.",
              "- Częściej utrzymuj obroty silnika w optymalnym zakresie."}},
            {"no parameter with a value: no line", {}, {}, {}},
            {"driver mode names the drivers",
             {{2, 3}, {10, 4}},
             {1, 0, 0},
             {"- Dobra ekonomia poprzez częste wykorzystanie tempomatu.",
              "- Wiele kierowców w grupie lepiej wykorzystuje hamulec alternatywny.",
              "  Należy częściej używać hamowania silnikiem.", "",
              "- Wiele kierowców w grupie częściej wykorzystuje tempomat.",
              "  Częściej wykorzystuj tempomat podczas przejazdów."},
             "kierowców"},
            {"vehicle mode names the vehicles",
             {{2, 3}},
             {2, 0},
             {"- Dobre wykorzystanie hamowania silnikiem. Oszczędność hamulców",
              "- Wiele pojazdów w grupie lepiej wykorzystuje hamulec alternatywny.",
              "  Należy częściej używać hamowania silnikiem."}},
            {"70 % of data: only the data line",
             {{1, 3}},
             {},
             {"Niski procent danych (70), nie można wyznaczyć ecodrivingu"},
             "pojazdów",
             70},
            {"71 % of data is evaluated",
             {{1, 3}},
             {0, 1},
             {"- Bardzo dobra oszczędność paliwa!",
              "  Masz szansę jeszcze bardziej poprawić wynik.",
              "- Spalanie mogło by być nieco mniejsze."},
             "pojazdów",
             71},
            {"a draw outside 0..2 still picks a variant",
             {{1, 3}},
             {4, -1},
             {"- Spalanie pojazdu bardzo dobre!", "  Wkrótce dogonisz najlepszych",
              "- Można poprawić nieco spalanie pojazdu."}},
    };
    for (const PrzypadekLinii &c : przypadki) {
        WierszZalecen f;
        // At 70 or less the row gets one line naming the percentage, and nothing is drawn.
        f.w->ProcentDanych = c.dane;
        f.d.NazwaGrupy = QString::fromUtf8(c.grupa);
        for (const ParametrWiersza &p : c.parametry)
            f.parametr(p.k, p.punkty, p.pozycja, p.n);
        // Made anew for each case, so that the count starts at zero.
        Warianty w{c.warianty};
        // Parameters 5 and 6 are special when mild: at place scores 1 and 0.5 they give no text
        // and use no draw, while at 0 parameter 6 has its line. The separator is written before
        // this is known, which is why a skipped second improvement leaves an empty last line.
        // Draws of 4 and -1 are brought into range here, as the text table would give nothing for
        // them.
        const QStringList linie = LinieZalecen(f.d, *f.w, w.losuj());
        QStringList oczekiwane;
        for (const char *t : c.linie)
            oczekiwane << QString::fromUtf8(t);
        EXPECT_EQ(linie, oczekiwane) << c.opis << "\n" << linie.join('\n').toStdString();
        // Equality catches a missing draw as well as an extra one. An extra draw would shift the
        // variants of the texts after it.
        EXPECT_EQ(w.wylosowane, c.warianty.size()) << c.opis << ": one draw per case with lines";
    }
}

// The place score from which the high praise is used differs between parameters. Parameter 1 has
// it at 9 but not at 8, while 6 and 9 still get the ordinary praise at 9 and the high one at 10.
// Without a section the praise of parameter 3 is the ordinary one, even with 10 points.
TEST(ZaleceniaEco, PraiseByPlaceScore)
{
    using P = TPrzypadekZalecenia;
    struct Case
    {
        int k, pozycja, n;
        P przypadek;
    };
    // place score 8 at 1 of 6, 9 at 1 of 11, 10 at 0 of 2, none without a section
    const Case przypadki[] = {
            {1, 1, 6, P::Pochwala},  {1, 1, 11, P::PochwalaWysoka}, {3, 0, 2, P::PochwalaWysoka},
            {3, -1, 0, P::Pochwala}, {6, 1, 11, P::Pochwala},       {6, 0, 2, P::PochwalaWysoka},
            {9, 1, 11, P::Pochwala}, {9, 0, 2, P::PochwalaWysoka},  {10, 1, 6, P::Pochwala},
    };
    for (const Case &c : przypadki)
        for (int v = 0; v < 3; ++v) {
            WierszZalecen f;
            f.parametr(c.k, 10, c.pozycja, c.n);
            // The first draw picks the praise under test; the second fixes the improvement to
            // variant 0. There is an improvement even for 10 points, because the only candidate is
            // put back.
            Warianty w{{v, 0}};
            const QStringList linie = LinieZalecen(f.d, *f.w, w.losuj());
            const QStringList pochwala = TekstyZalecenia(c.k, c.przypadek, v, f.d.NazwaGrupy);
            // The praise may take one line or several, so its own length decides where the
            // improvement begins.
            EXPECT_EQ(linie.mid(0, pochwala.size()), pochwala)
                    << c.k << " " << c.pozycja << " of " << c.n << " variant " << v;
            // the put-back improvement of the same parameter follows, not mild at these places
            EXPECT_EQ(linie.mid(pochwala.size()),
                      TekstyZalecenia(c.k, c.pozycja < 0 ? P::PoprawaLagodna : P::Poprawa, 0,
                                      f.d.NazwaGrupy));
        }
    // the high texts differ from the others in at least one variant for every parameter
    for (int k = 1; k <= 10; ++k) {
        // Single variants may share their wording between the two kinds of praise; only all three
        // being equal is a failure. Both sides get the same empty group name, so a difference can
        // come only from the texts.
        bool rozne = false;
        for (int v = 0; v < 3; ++v)
            rozne |= TekstyZalecenia(k, P::PochwalaWysoka, v, {})
                     != TekstyZalecenia(k, P::Pochwala, v, {});
        EXPECT_TRUE(rozne) << k;
    }
}
