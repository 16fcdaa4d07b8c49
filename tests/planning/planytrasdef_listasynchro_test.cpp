// The route plan synchronisation list's logic: the rows and states of the plans, the empty list's
// export, the calendar following the ids of exported plans (one by the popup, several marked),
// the sort direction rule, the popup's action with the ampersands a menu adds, and the messages
// of the server's answers.
#include "core/RoboczeDaty.h"
#include "planning/PlanyTrasDef_ListaSynchroLogika.h"
#include "planning/PlanyTras_DefLogika.h"
#include "platform/ScriptedUiServices.h"
#include "tables/BXML_KalendTras.h"
#include "tables/BXML_PlanyTras.h"
#include "tables/TablesTestSupport.h"

#include <QDate>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace velmo;
using velmo::test::FakeExchange;

namespace {

using Lista = TPlanyTrasDef_ListaSynchroLogika;

class ListaSynchroPlanow : public velmo::test::TableFolderTest
{
protected:
    void SetUp() override
    {
        TableFolderTest::SetUp();
        setUi(&ui);
        tablePtr = std::make_unique<TOBXML_PlanyTras>();
        stamp = Robocze::TekstNaDataCzas("2024-03-01 10:00:00");
    }
    void TearDown() override { setUi(nullptr); }

    // A plan of the table; `xdata` and `xmod` relative to the stamp (days).
    TRekBXML_PlanTras *plan(const QString &name, std::int32_t xid, double xdata = 0,
                            double xmod = 0)
    {
        auto r = table().NowyRekord();
        r->NAZWA = name;
        r->XID = xid;
        r->XDATA = xid > 0 ? stamp + xdata : 0;
        r->XMODDATA = stamp + xmod;
        TRekBXML_PlanTras *p = r.get();
        table().Dodaj(std::move(r));
        return p;
    }
    void savedCalendarDay(int day, std::int32_t p1, std::int32_t p2 = 0)
    {
        TOBXML_KalendTras t;
        ASSERT_TRUE(t.Wczytaj());
        auto r = t.NowyRekord();
        r->SN = 100001;
        r->DATA = fromQDate(QDate(2024, 3, day));
        r->NAZWA = QStringLiteral("100001;%1").arg(day);
        r->XID = 200 + day;
        r->XDATA = r->XMODDATA = stamp;
        r->I_P1 = p1;
        r->I_P2 = p2;
        t.Dodaj(std::move(r));
        t.Sortuj();
        ASSERT_TRUE(t.Zapisz());
    }
    std::vector<std::pair<std::int32_t, std::int32_t>> calendarPlans() const
    {
        TOBXML_KalendTras t;
        EXPECT_TRUE(t.Wczytaj());
        std::vector<std::pair<std::int32_t, std::int32_t>> v;
        for (const auto &r : t.Rekordy)
            v.emplace_back(r->I_P1, r->I_P2);
        return v;
    }
    QStringList names(const Lista &l) const
    {
        QStringList v;
        for (const TRekBXML_PlanTras *p : l.Wiersze())
            v << p->NAZWA;
        return v;
    }
    int row(const Lista &l, const QString &name) const
    {
        for (int i = 0; i < l.LiczbaPlanow(); ++i)
            if (l.Wiersz(i)->NAZWA == name)
                return i;
        return -1;
    }

    // the editor's table, made once the program folder is set
    TOBXML_PlanyTras &table() { return *tablePtr; }

    ScriptedUiServices ui;
    std::unique_ptr<TOBXML_PlanyTras> tablePtr;
    TDateTime stamp = 0;
};

TEST_F(ListaSynchroPlanow, EachStateHasItsTextColourAndAction)
{
    struct Case
    {
        const char *name;
        std::int32_t xid;
        double xdata, xmod;
        const char *state;
        TColor colour;
        QString action;
    };
    const Case cases[] = {
            {"local", -4, 0, 0.5, "Lokalny", kolorRGB(224, 252, 252), Lista::kEksportujLokalny},
            {"local with id 0", 0, 0, 0, "Lokalny", kolorRGB(224, 252, 252),
             Lista::kEksportujLokalny},
            {"older here", 5, 1, 0, "Nieaktualny", kolorRGB(255, 189, 73), Lista::kImportuj},
            {"newer here", 6, 0, 1, "Lokalnie uaktualniony", kolorRGB(187, 255, 192),
             Lista::kEksportujZmieniony},
            {"in step", 7, 0, 0, "Zsynchronizowany", kolorRGB(255, 251, 240),
             Lista::kZsynchronizowany},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TRekBXML_PlanTras *p = plan(QString::fromLatin1(c.name), c.xid, c.xdata, c.xmod);
        EXPECT_EQ(Lista::OpisStanu(*p), QString::fromUtf8(c.state));
        EXPECT_EQ(Lista::KolorStanu(*p), c.colour);
        EXPECT_EQ(Lista::AkcjaStanu(*p), c.action);
    }
    table().Sortuj();
    Lista l(table());
    l.Pokaz();
    ASSERT_EQ(l.LiczbaPlanow(), 5);
    EXPECT_EQ(l.LiczbaWierszyEkranu(), 6);
    const int r = row(l, QStringLiteral("older here"));
    EXPECT_EQ(l.Tekst(0, r), QStringLiteral("older here"));
    EXPECT_EQ(l.Tekst(1, r), QStringLiteral("Nieaktualny"));
    EXPECT_EQ(l.Tlo(r, false), kolorRGB(255, 189, 73));
    EXPECT_EQ(l.Tlo(r, true), kolorRGB(216, 160, 62)) << "85 % of each component";
    EXPECT_EQ(l.AkcjaZaznaczenia({r}), Lista::kImportuj);
    EXPECT_EQ(l.AkcjaZaznaczenia({r, r + 1}), QString()) << "several rows: no action";
    EXPECT_EQ(l.AkcjaZaznaczenia({}), QString());
    EXPECT_EQ(l.AkcjaZaznaczenia({5}), QString()) << "a row beyond the plans";
}

TEST_F(ListaSynchroPlanow, WithNoPlansOneEmptyRowAndTheExportAsksSendsAndShowsNothing)
{
    FakeExchange fake;
    Lista l(table());
    l.Pokaz();
    EXPECT_EQ(l.LiczbaPlanow(), 0);
    EXPECT_EQ(l.LiczbaWierszyEkranu(), 2) << "the header and one empty row";
    EXPECT_EQ(l.Tekst(0, 0), QString());
    EXPECT_EQ(l.Tlo(0, true), kKolorBialy);
    EXPECT_EQ(l.AkcjaZaznaczenia({0}), QString());

    ui.queueYesNo(true);
    EXPECT_EQ(l.EksportujWybrane({0}), 1);
    EXPECT_EQ(ui.callsOf(QStringLiteral("yesno")).size(), 1);
    EXPECT_TRUE(fake.exported.isEmpty());
    EXPECT_TRUE(ui.messages().isEmpty());

    // a "no" stops before anything is collected
    ui.clear();
    ui.queueYesNo(false);
    EXPECT_EQ(l.EksportujWybrane({0}), -1);
    EXPECT_TRUE(fake.exported.isEmpty());
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(ListaSynchroPlanow, ExportingALocalPlanTheCalendarUsesGivesTheCalendarItsNewId)
{
    plan(QStringLiteral("Plan A"), -1, 0, 0.5);
    plan(QStringLiteral("Plan B"), 9, 0, 0);
    table().Sortuj();
    ASSERT_TRUE(table().Zapisz());
    savedCalendarDay(4, -1);
    savedCalendarDay(5, 9, -1);
    savedCalendarDay(6, 9);
    FakeExchange fake;
    Lista l(table());
    l.Pokaz();
    const int a = row(l, QStringLiteral("Plan A"));
    fake.exports.push_back({200, "\r\n<XDATA>2024-03-05 10:00:00</XDATA>\r\n<R>Plan A;61;-1</R>"});
    EXPECT_EQ(l.WykonajAkcje(l.AkcjaZaznaczenia({a}), {a}), 200);
    ASSERT_EQ(fake.exported.size(), 1);
    EXPECT_EQ(fake.exported[0].count("<RK>"), 1) << "the plan alone";
    EXPECT_EQ(l.Wiersz(a)->XID, 61);
    EXPECT_EQ(l.Tekst(1, a), QStringLiteral("Zsynchronizowany"));
    using P = std::pair<std::int32_t, std::int32_t>;
    EXPECT_EQ(calendarPlans(), (std::vector<P>{{61, 0}, {9, 61}, {9, 0}}));
    EXPECT_EQ(ui.messages(), QStringList({"Eksport wykonany pomyślnie"}));
    EXPECT_EQ(ui.callsOf(QStringLiteral("message"))[0].caption, QStringLiteral("Wykonano"));
    TOBXML_PlanyTras saved;
    ASSERT_TRUE(saved.Wczytaj());
    EXPECT_NE(saved.PlanWgXID(61), nullptr) << "the table saved with the new id";
}

TEST_F(ListaSynchroPlanow, ACalendarThatCannotTakeTheNewIdsIsTold)
{
    plan(QStringLiteral("Plan A"), -1, 0, 0.5);
    table().Sortuj();
    ASSERT_TRUE(table().Zapisz());
    savedCalendarDay(4, -1);
    // a calendar file that cannot be read: a folder in its place
    const QString calendarFile = TOBXML_KalendTras().PlikBin();
    ASSERT_TRUE(QFile::remove(calendarFile));
    ASSERT_TRUE(QDir().mkpath(calendarFile));
    FakeExchange fake;
    Lista l(table());
    l.Pokaz();
    fake.exports.push_back({200, "\r\n<XDATA>2024-03-05 10:00:00</XDATA>\r\n<R>Plan A;61;-1</R>"});
    ui.queueYesNo(true);
    EXPECT_EQ(l.EksportujWybrane({0}), 200);
    EXPECT_EQ(l.Wiersz(0)->XID, 61);
    EXPECT_TRUE(ui.messages().contains(
            QStringLiteral("Nie można zapisać nowych numerów planów w kalendarzu")))
            << ui.messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(ui.messages().last(), QStringLiteral("Eksport wykonany pomyślnie"));
}

TEST_F(ListaSynchroPlanow, TheMarkedPlansGoAsOneListAndTheCalendarFollowsEveryNewId)
{
    plan(QStringLiteral("Plan A"), -1, 0, 0.5);
    plan(QStringLiteral("Plan B"), -2, 0, 0.5);
    plan(QStringLiteral("Plan C"), 9, 0, 1);
    plan(QStringLiteral("Plan D"), -3, 0, 0.5);
    table().Sortuj();
    ASSERT_TRUE(table().Zapisz());
    savedCalendarDay(4, -1, -2);
    savedCalendarDay(5, 9, -3);
    FakeExchange fake;
    Lista l(table());
    l.Pokaz();
    // rows chosen bottom first; "Plan D" is not among them
    const std::vector<int> chosen{row(l, QStringLiteral("Plan C")),
                                  row(l, QStringLiteral("Plan A")),
                                  row(l, QStringLiteral("Plan B")), 7};
    fake.exports.push_back({200, "\r\n<XDATA>2024-03-05 10:00:00</XDATA>\r\n<R>Plan A;61;-1</R>"
                                 "\r\n<R>Plan B;62;-2</R>\r\n<R>Plan C;9;9</R>"});
    ui.queueYesNo(true);
    EXPECT_EQ(l.EksportujWybrane(chosen), 200);
    ASSERT_EQ(fake.exported.size(), 1);
    const QByteArray sent = fake.exported[0].join("\n");
    EXPECT_EQ(sent.count("<RK>"), 3);
    EXPECT_LT(sent.indexOf("Plan A"), sent.indexOf("Plan B")) << "top row first";
    EXPECT_LT(sent.indexOf("Plan B"), sent.indexOf("Plan C"));
    EXPECT_EQ(sent.indexOf("Plan D"), -1);
    using P = std::pair<std::int32_t, std::int32_t>;
    EXPECT_EQ(calendarPlans(), (std::vector<P>{{61, 62}, {9, -3}}));
    EXPECT_EQ(ui.messages(), QStringList({"Eksport wykonany pomyślnie"}));

    // the editor showing a renumbered plan follows it after the list
    TPlanyTras_DefLogika editor;
    editor.IdPlanu = -2;
    editor.Tabela.Wczytaj();
    TRekBXML_PlanTras *b = editor.Tabela.PlanWgXID(62);
    ASSERT_NE(b, nullptr);
    Lista fromEditor(editor.Tabela);
    fromEditor.Pokaz();
    b->XID = -2; // as before the export above, in the editor's own table
    b->XMODDATA = b->XDATA + 1;
    fake.exports.push_back({200, "\r\n<XDATA>2024-03-05 11:00:00</XDATA>\r\n<R>Plan B;63;-2</R>"});
    const int rb = row(fromEditor, QStringLiteral("Plan B"));
    EXPECT_EQ(fromEditor.WykonajAkcje(Lista::kEksportujLokalny, {rb}), 200);
    editor.PoLiscieSynchronizacji();
    EXPECT_EQ(editor.IdPlanu, 63);
}

TEST_F(ListaSynchroPlanow, SortingTwiceReversesAndSwitchingColumnsKeepsTheDirection)
{
    plan(QStringLiteral("Beta"), 5, 0, 0);   // Zsynchronizowany
    plan(QStringLiteral("Alfa"), -1, 0, 1);  // Lokalny
    plan(QStringLiteral("Łask"), 6, 0, 1);   // Lokalnie uaktualniony (Ł sorts after Z)
    plan(QStringLiteral("Zgierz"), 7, 1, 0); // Nieaktualny
    plan(QStringLiteral("Alfa"), 8, 0, 0);   // Zsynchronizowany, same name as a local plan
    table().Sortuj();
    Lista l(table());
    l.Pokaz();
    EXPECT_EQ(l.KolumnaSortowania(), 0);
    EXPECT_FALSE(Lista::Malejaco());
    const QStringList byName{"Alfa", "Alfa", "Beta", "Zgierz", "Łask"};
    EXPECT_EQ(names(l), byName);
    EXPECT_EQ(l.Tekst(1, 0), QStringLiteral("Lokalny")) << "equal names by state";
    EXPECT_EQ(l.Tekst(1, 1), QStringLiteral("Zsynchronizowany"));

    l.SortujWgKolumny(0);
    EXPECT_TRUE(Lista::Malejaco());
    QStringList reversed = byName;
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(names(l), reversed);
    EXPECT_EQ(l.Tekst(1, 4), QStringLiteral("Lokalny"));

    // the other column keeps the descending direction
    l.SortujWgKolumny(1);
    EXPECT_TRUE(Lista::Malejaco());
    EXPECT_EQ(l.KolumnaSortowania(), 1);
    EXPECT_EQ(names(l), QStringList({"Beta", "Alfa", "Zgierz", "Alfa", "Łask"}));
    l.SortujWgKolumny(1);
    EXPECT_FALSE(Lista::Malejaco());
    EXPECT_EQ(names(l), QStringList({"Łask", "Alfa", "Zgierz", "Alfa", "Beta"}));

    // showing again starts ascending by name, whatever the last direction was
    l.SortujWgKolumny(0);
    l.SortujWgKolumny(0);
    ASSERT_TRUE(Lista::Malejaco());
    l.Pokaz();
    EXPECT_FALSE(Lista::Malejaco());
    EXPECT_EQ(names(l), byName);
}

TEST_F(ListaSynchroPlanow, ACaptionHoldingAmpersandsStillActs)
{
    EXPECT_EQ(Lista::BezAmpersandow(QStringLiteral("&Rekord lokalny. Wyeksportuj na &serwer")),
              Lista::kEksportujLokalny);
    plan(QStringLiteral("Plan A"), -1, 0, 0.5);
    plan(QStringLiteral("Plan B"), 5, 1, 0);
    table().Sortuj();
    FakeExchange fake;
    Lista l(table());
    l.Pokaz();
    fake.exports.push_back({200, "\r\n<XDATA>2024-03-05 10:00:00</XDATA>\r\n<R>Plan A;61;-1</R>"});
    EXPECT_EQ(l.WykonajAkcje(QStringLiteral("&Rekord lokalny. Wyeksportuj na serwer"), {0}), 200);
    EXPECT_EQ(fake.exported.size(), 1);
    EXPECT_EQ(l.Wiersz(0)->XID, 61);

    fake.fetches.push_back({200, {}});
    EXPECT_EQ(l.WykonajAkcje(QStringLiteral("Rekord został zaktualizowany na serwerze. "
                                            "Z&aimportuj"),
                             {1}),
              200);
    ASSERT_EQ(fake.fetched.size(), 1);

    // no action: the synchronised caption, an unknown one, several rows, a row without a plan
    const int exportsBefore = int(fake.exported.size());
    EXPECT_EQ(l.WykonajAkcje(QStringLiteral("Rekord &zsynchronizowany"), {0}), -1);
    EXPECT_EQ(l.WykonajAkcje(QStringLiteral("Coś innego"), {0}), -1);
    EXPECT_EQ(l.WykonajAkcje(Lista::kEksportujLokalny, {0, 1}), -1);
    EXPECT_EQ(l.WykonajAkcje(Lista::kEksportujLokalny, {2}), -1);
    EXPECT_EQ(int(fake.exported.size()), exportsBefore);
    EXPECT_EQ(fake.fetched.size(), 1);
}

TEST_F(ListaSynchroPlanow, ARequestWaitingRefusesAnotherAction)
{
    plan(QStringLiteral("Plan"), -1, 0, 0.5);
    table().Sortuj();
    int exports = 0, inner = 0;
    Lista::TUslugi u;
    Lista *self = nullptr;
    u.eksportuj = [&](const std::vector<TRekBXML_PlanTras *> &) {
        ++exports;
        // a click while the request waits in the HTTP layer's event loop
        EXPECT_TRUE(self->Zajety());
        inner = self->WykonajAkcje(Lista::kEksportujLokalny, {0});
        EXPECT_EQ(self->EksportujWybrane({0}), -1);
        return 1;
    };
    Lista l(table(), u);
    self = &l;
    l.Pokaz();
    ui.queueYesNo(true);
    EXPECT_EQ(l.EksportujWybrane({0}), 1);
    EXPECT_EQ(inner, -1);
    EXPECT_EQ(exports, 1);
    EXPECT_EQ(ui.callsOf(QStringLiteral("yesno")).size(), 1) << "the refused one asks nothing";
    EXPECT_FALSE(l.Zajety());
    EXPECT_EQ(l.WykonajAkcje(Lista::kEksportujLokalny, {0}), 1) << "free again";
}

TEST_F(ListaSynchroPlanow, TheServersAnswersAreToldAsThePartOfTheListSays)
{
    struct Case
    {
        bool import;
        int status;
        QString text, caption;
    };
    const Case cases[] = {
            {true, 200, QStringLiteral("Import zakończony"), QStringLiteral("Wykonano")},
            {true, 220, QStringLiteral("Usługa niedozwolona - skontaktuj się z dostawcą usługi"),
             QStringLiteral("Usługa niedozwolona")},
            {true, 404, QStringLiteral("Błąd importu: 404"), QStringLiteral("Uwaga")},
            {false, 220, QStringLiteral("Usługa niedozwolona - skontaktuj się z dostawcą usługi"),
             QStringLiteral("Usługa niedozwolona")},
            {false, 0, QStringLiteral("Błąd eksportu: 0"), QStringLiteral("Uwaga")},
            {false, 1, QString(), QString()},
    };
    plan(QStringLiteral("Plan"), 5, 0, 0);
    table().Sortuj();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.status);
        ui.clear();
        Lista::TUslugi u;
        int repaints = 0;
        u.odswiez = [&](TRekBXML_PlanTras &) {
            return c.status;
        };
        u.eksportuj = [&](const std::vector<TRekBXML_PlanTras *> &) {
            return c.status;
        };
        Lista l(table(), u);
        l.Pokaz();
        l.Odrysuj = [&] {
            ++repaints;
        };
        l.WykonajAkcje(c.import ? Lista::kImportuj : Lista::kEksportujZmieniony, {0});
        if (c.text.isEmpty()) {
            EXPECT_TRUE(ui.messages().isEmpty());
        } else {
            EXPECT_EQ(ui.messages(), QStringList({c.text}));
            EXPECT_EQ(ui.callsOf(QStringLiteral("message"))[0].caption, c.caption);
        }
        EXPECT_EQ(repaints, c.status == 200 ? 1 : 0);
    }
}

} // namespace
