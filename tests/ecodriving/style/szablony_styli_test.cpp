// What the window "Style jazdy pojazdów" does to the driving-style templates table, without the
// window: a new template asked by name first, deleted templates that nobody uses, the copy of an
// assignment to other vehicles, the boundary speed, the sort by each column's own value and the
// economy thresholds of the parameters dialog.
#include "ecodriving/style/SzablonyStyliPojazdow.h"

#include "support/TestSupport.h"

#include <QDir>

#include <gtest/gtest.h>

#include <deque>

using namespace velmo;
using Logika = TOStyleJazdySzablonyPojazdyLogika;

namespace {

// What the test compares of a table: every record's id, kind, name, parameters and used slots.
struct SzpZapis
{
    std::int32_t xid, tp;
    QString nazwa;
    TParametrySJ parametry;
    std::vector<TSlotSJ> sloty;
    // The defaulted comparison covers every field, including the whole parameter block and the
    // slots in their order.
    friend bool operator==(const SzpZapis &, const SzpZapis &) = default;
};

// Copies the table by value, so a snapshot taken before an action stays unchanged while the table
// is edited. The dates XDATA and XMODDATA are not part of it.
std::vector<SzpZapis> szpZapisy(const TOBXML_SzablonySJ &t)
{
    std::vector<SzpZapis> out;
    for (int i = 0; i < t.LiczbaRekordow(); ++i) {
        const TRekSzablonSJ &r = *t.Rekord(i);
        SzpZapis z{r.XID, r.I_TP, r.NAZWA, r.Parametry, {}};
        // A slot with vehicle 0 is free. Free slots are left out, so two tables that differ just
        // in their number of free slots compare equal.
        for (const TSlotSJ &s : r.Sloty)
            if (s.Pojazd != 0)
                z.sloty.push_back(s);
        out.push_back(std::move(z));
    }
    return out;
}

// Fixture that drives the logic on a real table in a temporary folder. What the window would
// supply, the vehicle list and the text prompt, is replaced by lambdas, and each test queues its
// answers before the call that asks.
class SzablonyStyli : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QDir().mkpath(dir.path() + QStringLiteral("BazyXML/"));
        // The logic gets a plain pointer to the table, so the table is made first. The members are
        // declared in the same order, which destroys the logic before the table.
        tab = std::make_unique<TOBXML_SzablonySJ>(nullptr, dir.path() + QStringLiteral("BazyXML/"));
        l = std::make_unique<Logika>(tab.get());
        l->pojazdy = [] {
            return std::vector<std::pair<std::int32_t, QString>>{{1, QStringLiteral("Bus 1")},
                                                                  {2, QStringLiteral("Bus 2")},
                                                                  {3, QStringLiteral("Bus 3")},
                                                                  {4, QStringLiteral("Bus 4")}};
        };
        // Records each prompt as caption, initial text and maximum length joined by "|", then
        // takes the next queued answer. An empty queue gives no value, which counts as a cancelled
        // prompt, so a forgotten answer cannot block the test.
        l->wprowadzTekst = [this](const QString &caption, const QString &text, int maxLen) {
            pytania.push_back(caption + "|" + text + "|" + QString::number(maxLen));
            std::optional<QString> a;
            if (!odpowiedzi.empty()) {
                a = odpowiedzi.front();
                odpowiedzi.pop_front();
            }
            return a;
        };
    }
    // A template of the name with one changed parameter (so that copies can be told apart).
    std::int32_t szablon(const QString &nazwa, std::int32_t punktyAlarm = 100)
    {
        auto r = std::make_unique<TRekSzablonSJ>();
        tab->NowyRekord(*r);
        r->NAZWA = nazwa;
        r->Parametry.PunktyAlarm = punktyAlarm;
        // Read before the move, since r no longer points to the record afterwards.
        const std::int32_t id = r->XID;
        tab->Dodaj(std::move(r));
        tab->Sortuj();
        return id;
    }
    // Id 0 means no template of that kind. The speed is set last because the table keeps it only
    // for a vehicle that already has a template; set first, it would be lost.
    void przypisz(std::int32_t pojazd, std::int32_t miejski, std::int32_t drogowy, std::int32_t v)
    {
        if (miejski)
            tab->PrzypiszSzablon(pojazd, miejski, true);
        if (drogowy)
            tab->PrzypiszSzablon(pojazd, drogowy, false);
        tab->UstawPredkoscGraniczna(pojazd, v);
    }
    // Returns city template, road template and speed in that order. Zeros stand for what the
    // vehicle lacks, so {0, 0, 0} is a vehicle without an assignment.
    std::array<std::int32_t, 3> przypisanie(std::int32_t pojazd) const
    {
        std::int32_t d = 0, v = 0;
        const std::int32_t m = tab->SzablonyPojazdu(pojazd, d, v);
        return {m, d, v};
    }
    // Looks the row up at each call, as sorting changes the row numbers.
    int w(std::int32_t pojazd) const { return l->WierszPojazdu(pojazd); }
    std::vector<std::int32_t> kolejnosc() const
    {
        std::vector<std::int32_t> v;
        for (const TWierszStyluPojazdu &r : l->Wiersze())
            v.push_back(r.IdPojazdu);
        return v;
    }

    test::TempProgramFolder dir;
    test::ScopedScriptedUi ui;
    std::unique_ptr<TOBXML_SzablonySJ> tab;
    std::unique_ptr<Logika> l;
    // A queued nullopt is a cancelled prompt, while a string is the accepted text.
    std::deque<std::optional<QString>> odpowiedzi;
    QStringList pytania;
};

} // namespace

TEST_F(SzablonyStyli, ANewCityTemplateOnASharedOneLeavesItToTheOtherVehicleAndStartsFromIt)
{
    // The value 77 differs from the default 100, so finding it in the new template proves that its
    // parameters were copied from the old one.
    const std::int32_t miasto = szablon(QStringLiteral("Miasto"), 77);
    const std::int32_t trasa = szablon(QStringLiteral("Trasa"));
    przypisz(1, miasto, trasa, 60);
    przypisz(2, miasto, 0, 50);
    // The rows are built from the table here, so this has to come after the assignments.
    l->Pokaz();
    ui->queueYesNo(true);
    odpowiedzi = {QStringLiteral("Nowe miasto")};
    ASSERT_TRUE(l->NowySzablon(w(1), true));
    // The prompt starts empty and allows 20 characters.
    EXPECT_EQ(pytania, QStringList{QStringLiteral("Podaj nazwę||20")});
    ASSERT_EQ(ui->callsOf(QStringLiteral("yesno")).size(), 1);
    EXPECT_TRUE(ui->callsOf(QStringLiteral("yesno"))[0].text.startsWith(
            QStringLiteral("Ten pojazd ma już szablon.\rUtworzenie nowego szablonu")));

    const auto [m, d, v] = przypisanie(1);
    ASSERT_NE(m, miasto);
    const TRekSzablonSJ *nowy = tab->SzablonWgXID(m);
    ASSERT_NE(nowy, nullptr);
    EXPECT_EQ(nowy->NAZWA, QStringLiteral("Nowe miasto"));
    EXPECT_EQ(nowy->Parametry.PunktyAlarm, 77); // the old template's block
    // A template that has not been sent yet carries a negative id.
    EXPECT_LT(nowy->XID, 0);
    // the vehicle keeps its road template and its boundary speed; the other keeps the shared one
    EXPECT_EQ(d, trasa);
    EXPECT_EQ(v, 60);
    EXPECT_EQ(przypisanie(2), (std::array<std::int32_t, 3>{miasto, 0, 50}));
    EXPECT_NE(tab->SzablonWgXID(miasto), nullptr);
    EXPECT_EQ(l->Wiersze()[std::size_t(w(1))].NazwaMiejskiego, QStringLiteral("Nowe miasto"));

    // once the last vehicle leaves it, the old template goes
    ui->queueYesNo(true);
    odpowiedzi = {QStringLiteral("Drugie")};
    ASSERT_TRUE(l->NowySzablon(w(2), true));
    EXPECT_EQ(tab->SzablonWgXID(miasto), nullptr);
}

TEST_F(SzablonyStyli, ACancelledNameOrARefusedReplacementChangesNothing)
{
    const std::int32_t miasto = szablon(QStringLiteral("Miasto"));
    przypisz(1, miasto, 0, 40);
    l->Pokaz();
    // The whole table is compared and not just the vehicle's slot, so a template created too early
    // and left behind would show up.
    const auto przed = szpZapisy(*tab);
    const struct
    {
        std::int32_t pojazd;
        bool miejski;
        // No value means that no question is expected; true and false are the answers to queue.
        std::optional<bool> potwierdz; // the replacement question, when the vehicle has one
    } przypadki[] = {
            {1, true, true},   // confirmed, then the name cancelled
            {1, true, false},  // the replacement refused: no name asked
            {1, false, {}},    // no road template yet: the name cancelled
            {3, true, {}},     // a vehicle without a slot
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.pojazd * 10 + p.miejski);
        pytania.clear();
        // This tests whether there is an answer at all, not whether it is yes; the answer itself
        // is read in the next line.
        if (p.potwierdz)
            ui->queueYesNo(*p.potwierdz);
        // Assigning replaces the queue, so an answer left unused by the refused case does not
        // reach the next one.
        odpowiedzi = {std::nullopt};
        EXPECT_FALSE(l->NowySzablon(w(p.pojazd), p.miejski));
        // An empty optional is not equal to false, so the cases without a question expect one
        // prompt, as the confirmed case does. Only the refused replacement expects none.
        EXPECT_EQ(pytania.size(), p.potwierdz == false ? 0 : 1);
        EXPECT_EQ(szpZapisy(*tab), przed);
    }
    EXPECT_EQ(przypisanie(1), (std::array<std::int32_t, 3>{miasto, 0, 40}));
    // rows that hold no vehicle do nothing at all
    odpowiedzi = {QStringLiteral("X")};
    EXPECT_FALSE(l->NowySzablon(-1, true));
    EXPECT_FALSE(l->NowySzablon(99, true));
    EXPECT_EQ(szpZapisy(*tab), przed);
}

TEST_F(SzablonyStyli, DeletingARoadTemplateRemovesItOnlyWithItsLastVehicle)
{
    const std::int32_t miasto = szablon(QStringLiteral("Miasto"));
    const std::int32_t trasa = szablon(QStringLiteral("Trasa"));
    przypisz(1, miasto, trasa, 60);
    przypisz(2, 0, trasa, 70);
    l->Pokaz();
    // A refused confirmation has to leave the road template assigned.
    ui->queueYesNo(false);
    EXPECT_FALSE(l->UsunSzablon(w(1), false));
    EXPECT_EQ(przypisanie(1)[1], trasa);

    ui->queueYesNo(true);
    ASSERT_TRUE(l->UsunSzablon(w(1), false));
    EXPECT_EQ(ui->callsOf(QStringLiteral("yesno")).last().text, QStringLiteral("Proszę potwierdzić"));
    // The speed 60 stays because the city template still holds the vehicle's slot. Vehicle 2 has
    // nothing but the road template, so further down its speed 70 goes together with the slot.
    EXPECT_EQ(przypisanie(1), (std::array<std::int32_t, 3>{miasto, 0, 60}));
    EXPECT_NE(tab->SzablonWgXID(trasa), nullptr); // vehicle 2 still uses it
    EXPECT_EQ(l->Wiersze()[std::size_t(w(1))].NazwaDrogowego, QString());

    ui->queueYesNo(true);
    ASSERT_TRUE(l->UsunSzablon(w(2), false));
    EXPECT_EQ(tab->SzablonWgXID(trasa), nullptr);
    EXPECT_EQ(przypisanie(2), (std::array<std::int32_t, 3>{0, 0, 0})); // the slot is free
    // nothing to delete: no question
    const auto pytan = ui->callsOf(QStringLiteral("yesno")).size();
    EXPECT_FALSE(l->UsunSzablon(w(2), false));
    EXPECT_EQ(ui->callsOf(QStringLiteral("yesno")).size(), pytan);
}

TEST_F(SzablonyStyli, CopyingFromAVehicleWithoutTemplatesClearsTheChosenAndDropsUnusedTemplates)
{
    const std::int32_t miasto = szablon(QStringLiteral("Miasto"));
    const std::int32_t trasa = szablon(QStringLiteral("Trasa"));
    const std::int32_t wspolny = szablon(QStringLiteral("Wspólny"));
    przypisz(1, miasto, trasa, 60);
    przypisz(2, wspolny, 0, 50);
    przypisz(4, wspolny, 0, 30);
    l->Pokaz();
    std::int32_t pominiety = 0;
    // Stands in for the vehicle picker. Its argument is the vehicle to leave out of the choice,
    // which is the one copied from, here 3.
    l->wybierzPojazdy = [&](std::int32_t bez) {
        pominiety = bez;
        return std::optional<std::vector<std::int32_t>>(std::vector<std::int32_t>{1, 2});
    };
    // Vehicle 3 has no templates, so copying from it empties vehicles 1 and 2, speeds included.
    // "Miasto" and "Trasa" lose their last user and are removed.
    ASSERT_TRUE(l->PrzypiszInnym(w(3)));
    EXPECT_EQ(pominiety, 3);
    for (std::int32_t p : {1, 2})
        EXPECT_EQ(przypisanie(p), (std::array<std::int32_t, 3>{0, 0, 0})) << p;
    EXPECT_EQ(tab->SzablonWgXID(miasto), nullptr);
    EXPECT_EQ(tab->SzablonWgXID(trasa), nullptr);
    EXPECT_NE(tab->SzablonWgXID(wspolny), nullptr); // vehicle 4 keeps it
    EXPECT_EQ(l->Wiersze()[std::size_t(w(2))].NazwaMiejskiego, QString());

    // and from a vehicle with templates: both ids and the speed go over
    l->wybierzPojazdy = [](std::int32_t) {
        return std::optional<std::vector<std::int32_t>>(std::vector<std::int32_t>{1});
    };
    ASSERT_TRUE(l->PrzypiszInnym(w(4)));
    // The road id 0 is copied too, so the target ends up equal to the source: {wspolny, 0, 30}.
    EXPECT_EQ(przypisanie(1), (std::array<std::int32_t, 3>{wspolny, 0, 30}));
    // a cancelled picker changes nothing
    l->wybierzPojazdy = [](std::int32_t) { return std::optional<std::vector<std::int32_t>>(); };
    const auto przed = szpZapisy(*tab);
    EXPECT_FALSE(l->PrzypiszInnym(w(1)));
    EXPECT_EQ(szpZapisy(*tab), przed);
}

TEST_F(SzablonyStyli, TheBoundarySpeedIsKeptOnlyForAVehicleWithATemplate)
{
    przypisz(1, szablon(QStringLiteral("Miasto")), 0, 0);
    l->Pokaz();
    // Each case gives the typed text, then the speed expected in the row and in the table. The
    // cases share one table and run in order: 65 is stored first, "abc" then reads as 0, and the
    // cancelled prompt leaves that 0.
    const struct
    {
        std::int32_t pojazd;
        std::optional<QString> wpis;
        std::int32_t wiersz, tabela;
    } przypadki[] = {
            {1, QStringLiteral("65"), 65, 65},
            {1, QStringLiteral("abc"), 0, 0},
            {1, std::nullopt, 0, 0},
            {2, QStringLiteral("70"), 70, 0}, // shown, not kept
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.wpis.value_or(QStringLiteral("<anuluj>")).toStdString());
        pytania.clear();
        odpowiedzi = {p.wpis};
        l->EdytujPredkosc(w(p.pojazd));
        EXPECT_EQ(pytania.size(), 1);
        // Row and table are checked apart because they can differ: vehicle 2 has no template, so
        // the row shows the typed 70 while the table has no slot to keep it in and returns 0.
        EXPECT_EQ(l->Wiersze()[std::size_t(w(p.pojazd))].Predkosc, p.wiersz);
        EXPECT_EQ(przypisanie(p.pojazd)[2], p.tabela);
    }
    EXPECT_EQ(l->Tekst(w(2), Logika::KolPredkosc), QStringLiteral("70 km/h"));
    // A speed of 0 is shown as an empty cell, not as "0 km/h".
    EXPECT_EQ(l->Tekst(w(1), Logika::KolPredkosc), QString());
}

TEST_F(SzablonyStyli, EachColumnSortsByItsOwnValueAndASecondClickTurnsTheOrder)
{
    const std::int32_t a = szablon(QStringLiteral("A miasto"));
    const std::int32_t b = szablon(QStringLiteral("B miasto"));
    const std::int32_t x = szablon(QStringLiteral("X trasa"));
    const std::int32_t y = szablon(QStringLiteral("Y trasa"));
    const std::int32_t z = szablon(QStringLiteral("Z trasa"));
    // the city names, the road names and the speeds each give another order
    przypisz(1, b, x, 50);
    przypisz(2, a, y, 70);
    przypisz(4, b, z, 60);
    // The names are chosen so that plain character codes would give the wrong order: "Ą" and "Ć"
    // would land after "Z". Polish order is Ą, B, Ć, Z, which makes the vehicles 2, 3, 1, 4.
    l->pojazdy = [] {
        return std::vector<std::pair<std::int32_t, QString>>{{1, QStringLiteral("Ć")},
                                                              {2, QStringLiteral("Ą")},
                                                              {3, QStringLiteral("B")},
                                                              {4, QStringLiteral("Z")}};
    };
    l->Pokaz();
    EXPECT_EQ(kolejnosc(), (std::vector<std::int32_t>{2, 3, 1, 4})); // by name, Polish order
    // Vehicle 3 has no assignment, so its empty names and speed 0 put it first in every ascending
    // order. By speed the values are 0, 50, 60 and 70, which gives 3, 1, 4, 2. By city template
    // vehicles 1 and 4 tie on "B miasto" and keep the order they had by name.
    const struct
    {
        int kolumna;
        std::vector<std::int32_t> rosnaco; // the first click; the second turns it
    } przypadki[] = {
            {Logika::KolMiejski, {3, 2, 1, 4}},
            {Logika::KolDrogowy, {3, 1, 2, 4}},
            {Logika::KolPredkosc, {3, 1, 4, 2}},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.kolumna);
        l->KliknijNaglowek(p.kolumna);
        EXPECT_EQ(l->KolumnaSortowania(), p.kolumna);
        EXPECT_TRUE(l->Rosnaco());
        EXPECT_EQ(kolejnosc(), p.rosnaco);
        l->KliknijNaglowek(p.kolumna);
        EXPECT_FALSE(l->Rosnaco());
        std::vector<std::int32_t> malejaco(p.rosnaco.rbegin(), p.rosnaco.rend());
        // Turning the order is not the same as reversing the list. Reversing 3, 2, 1, 4 would give
        // 4, 1, 2, 3, but the tied vehicles 1 and 4 must keep their places relative to each other,
        // so the result is 1, 4, 2, 3.
        if (p.kolumna == Logika::KolMiejski)
            malejaco = {1, 4, 2, 3}; // equal names keep their order
        EXPECT_EQ(kolejnosc(), malejaco);
        l->KliknijNaglowek(p.kolumna); // back to ascending for the next column's first click
        // Sorting by name between the cases gives each of them the same starting order, on which
        // the place of tied rows depends.
        l->KliknijNaglowek(Logika::KolPojazd);
    }
}

TEST_F(SzablonyStyli, EconomyThresholdsAreShownInLitresAndReadAsRoundedHundredths)
{
    // Trailing zeros are dropped, so 250 gives "2.5" and 500 gives "5". The case -5 checks that
    // the sign survives when the whole part is zero.
    const struct
    {
        std::int32_t setne;
        const char *tekst;
    } pokaz[] = {{500, "5"}, {250, "2.5"}, {125, "1.25"}, {0, "0"}, {-5, "-0.05"}, {1000, "10"}};
    for (const auto &p : pokaz)
        EXPECT_EQ(Logika::ProgEkonomiiNaTekst(p.setne), QString::fromUtf8(p.tekst)) << p.setne;
    // The value is rounded, not cut: 0.29 times 100 falls just below 29 in binary floating point,
    // and cutting would give 28. Halves go to the even neighbour, 12.5 to 12 and 13.5 to 14.
    // Spaces around the number are ignored, and text that is no number gives 0.
    const struct
    {
        const char *tekst;
        std::int32_t setne;
    } odczyt[] = {{"2,5", 250}, {"2.5", 250}, {" 3 ", 300}, {"0.29", 29}, {"0.125", 12},
                  {"0.135", 14}, {"abc", 0}, {"", 0}, {"-1,5", -150}};
    for (const auto &o : odczyt)
        EXPECT_EQ(Logika::TekstNaProgEkonomii(QString::fromUtf8(o.tekst)), o.setne) << o.tekst;
}

TEST_F(SzablonyStyli, EditingATemplateChangesItForEveryVehicleAndMarksItUnsent)
{
    const std::int32_t miasto = szablon(QStringLiteral("Miasto"));
    przypisz(1, miasto, 0, 0);
    przypisz(2, miasto, 0, 0);
    // as if exported: server ids, both records in step with the server
    tab->SzablonWgXID(miasto)->XID = 5;
    tab->ZamienIdSzablonu(miasto, 5);
    for (auto &r : tab->Rekordy) {
        // The record still negative is the assignment record, since the template already has id 5.
        // Both then get equal dates, which is what Niewyslane needs to return false.
        if (r->XID < 0)
            r->XID = 6;
        r->XDATA = r->XMODDATA = 45000;
    }
    tab->Sortuj();
    l->Pokaz();
    ASSERT_FALSE(l->Niewyslane());
    // The callback changes the block and still returns false. The table must keep the default 20,
    // so the edit has to work on a copy that is written back only when it is accepted.
    l->edytujParametry = [](TParametrySJ &p) {
        p.PunktyWysokie = 33;
        return false; // "Anuluj"
    };
    EXPECT_FALSE(l->EdytujSzablon(w(1), true));
    EXPECT_EQ(tab->SzablonWgXID(5)->Parametry.PunktyWysokie, 20);
    EXPECT_FALSE(l->Niewyslane());
    l->edytujParametry = [](TParametrySJ &p) {
        p.PunktyWysokie = 33;
        return true;
    };
    // The edit goes through vehicle 2, but the template is shared, so vehicle 1 gets the new value
    // as well.
    ASSERT_TRUE(l->EdytujSzablon(w(2), true));
    EXPECT_EQ(tab->SzablonWgXID(5)->Parametry.PunktyWysokie, 33);
    EXPECT_TRUE(l->Niewyslane());
    // a slot's id that is not in the table shows no name and edits nothing
    tab->PrzypiszSzablon(3, 99, true);
    // The table was changed directly and not through the logic, so the rows have to be built again
    // before they show the slot of vehicle 3.
    l->OdswiezWiersze();
    EXPECT_EQ(l->Tekst(w(3), Logika::KolMiejski), QString());
    EXPECT_FALSE(l->EdytujSzablon(w(3), true));
    // the double-click of a row: edit when there is a template, new otherwise
    int edycje = 0;
    // The comma operator counts the call and then returns false, so each edit is seen but changes
    // nothing.
    l->edytujParametry = [&](TParametrySJ &) { return ++edycje, false; };
    l->DwuklikWiersza(w(1), Logika::KolMiejski);
    EXPECT_EQ(edycje, 1);
    pytania.clear();
    odpowiedzi = {std::nullopt};
    // Vehicle 1 has no road template, so the double-click asks for a name, and the speed column
    // asks for a value starting from "0". The single queued nullopt cancels the first prompt and
    // the empty queue cancels the second.
    l->DwuklikWiersza(w(1), Logika::KolDrogowy);
    l->DwuklikWiersza(w(1), Logika::KolPredkosc);
    EXPECT_EQ(pytania, (QStringList{QStringLiteral("Podaj nazwę||20"), QStringLiteral("Podaj wartość|0|0")}));
}
