// The daily order editor's logic: the load line's parts and its drawn text, the trailer and load
// name lists, a picked route written into the order, the comparison of a route with the order,
// the free route name (Tra1 once Trasa A1..A20 are taken), the route ensured with its question,
// and "OK" cutting each text to its field.
#include "planning/Zlec24_EdZlec.h"
#include "platform/ScriptedUiServices.h"
#include "support/TestSupport.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace velmo;

namespace {

TRekPunktTrasyZlec24 punkt(const QString &obszar, TDateTime przyjazd = -1, TDateTime wyjazd = -1)
{
    TRekPunktTrasyZlec24 p;
    p.S_PA = obszar;
    p.D_PB = przyjazd;
    p.D_PC = wyjazd;
    return p;
}

// the table folder is set before the tables of the fixture are made
struct Folder
{
    Folder()
    {
        g.KatalogBaz = dir.path() + QStringLiteral("BazyXML/demo/");
        QDir().mkpath(g.KatalogBaz);
    }
    test::TempProgramFolder dir;
    Toglowny g;
};

class Zlec24EdZlec : public ::testing::Test, protected Folder
{
protected:
    void SetUp() override { setUi(&ui); }
    void TearDown() override { setUi(nullptr); }

    TRekBXML_Zlec24_Zlec *order(const QString &route = QString())
    {
        auto r = zlecenia.NowyRekord();
        r->DATA = 46100;
        r->S_NTR = route;
        zlecenia.NadajNumer(*r);
        return zlecenia.Dodaj(std::move(r));
    }
    void storeRoutes(const std::vector<TRekBXML_Zlec24_Trasa> &routes)
    {
        TOBXML_Zlec24_Trasy t;
        for (const TRekBXML_Zlec24_Trasa &r : routes) {
            auto n = t.NowyRekord();
            const std::int32_t xid = n->XID;
            *n = r;
            n->XID = xid;
            t.Dodaj(std::move(n));
        }
        t.Sortuj();
        ASSERT_TRUE(t.Zapisz());
    }
    static TRekBXML_Zlec24_Trasa route(const QString &name,
                                       std::vector<TRekPunktTrasyZlec24> points = {})
    {
        TRekBXML_Zlec24_Trasa r;
        r.NAZWA = name;
        r.Punkty = std::move(points);
        return r;
    }
    std::vector<QString> storedRouteNames() const
    {
        TOBXML_Zlec24_Trasy t;
        t.Wczytaj();
        std::vector<QString> v;
        for (const auto &r : t.Rekordy)
            v.push_back(r->NAZWA);
        return v;
    }

    ScriptedUiServices ui;
    TOBXML_Zlec24_Zlec zlecenia;
};

} // namespace

TEST_F(Zlec24EdZlec, LoadLinesSplitAtTheirBarsAndDrawWithDashes)
{
    struct Case
    {
        const char *line, *name, *capacity, *weight, *drawn;
    };
    const Case cases[] = {
            {"Cement|20|1500", "Cement", "20", "1500", "Cement - 20 - 1500"},
            {"Piasek", "Piasek", "", "", "Piasek -  - "},
            {"Żwir|5", "Żwir", "5", "", "Żwir - 5 - "},
            {"A|1|2|3", "A", "1", "2|3", "A - 1 - 2|3"},
            {"|7|", "", "7", "", " - 7 - "},
    };
    for (const Case &c : cases) {
        const auto l = TZlec24EdZlec::RozbierzLadunek(QString::fromUtf8(c.line));
        EXPECT_EQ(l.Nazwa, QString::fromUtf8(c.name)) << c.line;
        EXPECT_EQ(l.Pojemnosc, QString::fromUtf8(c.capacity)) << c.line;
        EXPECT_EQ(l.Waga, QString::fromUtf8(c.weight)) << c.line;
        EXPECT_EQ(TZlec24EdZlec::TekstLadunku(QString::fromUtf8(c.line)),
                  QString::fromUtf8(c.drawn))
                << c.line;
    }
    EXPECT_EQ(TZlec24EdZlec::LiniaLadunku(QStringLiteral("Cement"), QStringLiteral("20"),
                                          QStringLiteral("1500")),
              QStringLiteral("Cement|20|1500"));
}

TEST_F(Zlec24EdZlec, TrailerAndLoadNameListsHoldEachTextOnceSorted)
{
    order()->S_NCP = QStringLiteral("WZ 2");
    order()->S_NCP = QStringLiteral("WZ 1");
    order()->S_NCP = QStringLiteral("WZ 2");
    order(); // no trailer
    zlecenia.Rekord(0)->Ladunek = {QStringLiteral("Cement|20|1500"), QStringLiteral("Piasek|1|1")};
    zlecenia.Rekord(1)->Ladunek = {QStringLiteral("Cement|5|5"), QStringLiteral("|3|3")};
    zlecenia.Rekord(2)->Ladunek = {QStringLiteral("beton")};
    EXPECT_EQ(TZlec24EdZlec::WypelnijNaczepy(zlecenia),
              (QStringList{QStringLiteral("WZ 1"), QStringLiteral("WZ 2")}));
    EXPECT_EQ(TZlec24EdZlec::NazwyLadunkow(zlecenia),
              (QStringList{QStringLiteral("beton"), QStringLiteral("Cement"),
                           QStringLiteral("Piasek")}));
}

TEST_F(Zlec24EdZlec, APickedRouteReplacesThePointsAndOnlySubLicencesItHas)
{
    TRekBXML_Zlec24_Trasa bez
            = route(QStringLiteral("Trzy"), {punkt(QStringLiteral("A")), punkt(QStringLiteral("B")),
                                             punkt(QStringLiteral("C"))});
    TRekBXML_Zlec24_Trasa z = route(QStringLiteral("Z sublicencja"), {punkt(QStringLiteral("D"))});
    z.Sublicencje = {{9, QStringLiteral("D")}};
    storeRoutes({bez, z});

    TRekBXML_Zlec24_Zlec *o = order();
    o->Punkty = {punkt(QStringLiteral("stary"))};
    o->Sublicencje = {{1, QStringLiteral("x")}, {2, QStringLiteral("y")}};
    TZlec24EdZlec e(*o, zlecenia);
    EXPECT_TRUE(e.WybranoTrase(QStringLiteral("TRZY")));
    EXPECT_EQ(e.eTrasa, QStringLiteral("Trzy"));
    ASSERT_EQ(o->Punkty.size(), 3u);
    EXPECT_EQ(o->Punkty[2].S_PA, QStringLiteral("C"));
    EXPECT_EQ(o->Sublicencje.size(), 2u) << "a route without entries keeps the order's";
    EXPECT_EQ(o->S_NTR, QString()) << "the name goes into the order with OK";

    EXPECT_TRUE(e.WybranoTrase(QStringLiteral("Z sublicencja")));
    ASSERT_EQ(o->Sublicencje.size(), 1u);
    EXPECT_EQ(o->Sublicencje[0].I_SA, 9);

    // no longer in the table: nothing changes
    EXPECT_FALSE(e.WybranoTrase(QStringLiteral("Usunięta")));
    EXPECT_EQ(e.eTrasa, QStringLiteral("Z sublicencja"));
    EXPECT_EQ(o->Punkty.size(), 1u);
}

TEST_F(Zlec24EdZlec, ARouteDiffersFromTheOrderByEveryComparedFieldButTheDescription)
{
    TRekBXML_Zlec24_Zlec o;
    TRekPunktTrasyZlec24 a = punkt(QStringLiteral("Baza"), 0.25, 0.3);
    a.I_PE = 12;
    o.Punkty = {punkt(QStringLiteral("Start"), -1, 0.2), a};
    const TRekBXML_Zlec24_Trasa same = route(QStringLiteral("R"), o.Punkty);
    EXPECT_FALSE(TZlec24EdZlec::TrasaInna(same, o));

    using Change = std::function<void(TRekPunktTrasyZlec24 &)>;
    const std::pair<const char *, Change> changes[] = {
            {"area name case",
             [](auto &p) {
                 p.S_PA = QStringLiteral("BAZA");
             }},
            {"arrival",
             [](auto &p) {
                 p.D_PB = 0.26;
             }},
            {"departure",
             [](auto &p) {
                 p.D_PC = -1;
             }},
            {"stop mark",
             [](auto &p) {
                 p.I_PD = true;
             }},
            {"distance",
             [](auto &p) {
                 p.I_PE = 13;
             }},
    };
    for (const auto &[what, change] : changes) {
        TRekBXML_Zlec24_Trasa r = same;
        change(r.Punkty[1]);
        EXPECT_TRUE(TZlec24EdZlec::TrasaInna(r, o)) << what;
    }
    TRekBXML_Zlec24_Trasa opis = same;
    opis.Punkty[1].S_PF = QStringLiteral("inny opis");
    EXPECT_FALSE(TZlec24EdZlec::TrasaInna(opis, o));
    TRekBXML_Zlec24_Trasa krotsza = same;
    krotsza.Punkty.pop_back();
    EXPECT_TRUE(TZlec24EdZlec::TrasaInna(krotsza, o));
}

TEST_F(Zlec24EdZlec, AFreeRouteNameCountsUpThenShortensThenGivesTheBase)
{
    TOBXML_Zlec24_Trasy t;
    auto add = [&](const QString &n) {
        auto r = t.NowyRekord();
        r->NAZWA = n;
        t.Dodaj(std::move(r));
    };
    EXPECT_EQ(TZlec24EdZlec::UnikalnaNazwaTrasy(QStringLiteral("Trasa A"), t),
              QStringLiteral("Trasa A1"));
    add(QStringLiteral("Trasa A1"));
    add(QStringLiteral("trasa a2")); // another case is a free name
    EXPECT_EQ(TZlec24EdZlec::UnikalnaNazwaTrasy(QStringLiteral("Trasa A"), t),
              QStringLiteral("Trasa A2"));
    for (int i = 2; i <= 20; ++i)
        add(QStringLiteral("Trasa A%1").arg(i));
    EXPECT_EQ(TZlec24EdZlec::UnikalnaNazwaTrasy(QStringLiteral("Trasa A"), t),
              QStringLiteral("Tra1"));
    for (int i = 1; i <= 1000; ++i)
        add(QStringLiteral("Tra%1").arg(i));
    EXPECT_EQ(TZlec24EdZlec::UnikalnaNazwaTrasy(QStringLiteral("Trasa A"), t),
              QStringLiteral("Trasa A"));
}

TEST_F(Zlec24EdZlec, TheTra1CaseAfterYesMakesANewRouteFromTheOrder)
{
    std::vector<TRekBXML_Zlec24_Trasa> routes{
            route(QStringLiteral("Trasa A"), {punkt(QStringLiteral("X"))})};
    for (int i = 1; i <= 20; ++i)
        routes.push_back(route(QStringLiteral("Trasa A%1").arg(i)));
    storeRoutes(routes);

    TRekBXML_Zlec24_Zlec *o = order(QStringLiteral("Trasa A"));
    o->Punkty = {punkt(QStringLiteral("P1"), -1, 0.3), punkt(QStringLiteral("P2"), 0.4)};
    o->Sublicencje = {{4, QStringLiteral("P2")}};
    TZlec24EdZlec e(*o, zlecenia);

    // No: the order keeps its route name, nothing stored
    ui.queueYesNo(false);
    EXPECT_FALSE(e.ZapewnijTrase());
    ASSERT_EQ(ui.callsOf(QStringLiteral("yesno")).size(), 1);
    EXPECT_EQ(ui.callsOf(QStringLiteral("yesno"))[0].text, TZlec24EdZlec::kTrasaInna);
    EXPECT_TRUE(TZlec24EdZlec::kTrasaInna.contains(QLatin1Char('\r')));
    EXPECT_EQ(o->S_NTR, QStringLiteral("Trasa A"));
    EXPECT_EQ(storedRouteNames().size(), 21u);

    ui.queueYesNo(true);
    EXPECT_TRUE(e.ZapewnijTrase());
    EXPECT_EQ(o->S_NTR, QStringLiteral("Tra1"));
    EXPECT_EQ(e.eTrasa, QStringLiteral("Tra1"));
    TOBXML_Zlec24_Trasy t;
    t.Wczytaj();
    const int i = t.IndeksNazwy(QStringLiteral("Tra1"));
    ASSERT_GE(i, 0);
    ASSERT_EQ(t.Rekord(i)->Punkty.size(), 2u);
    EXPECT_EQ(t.Rekord(i)->Punkty[0].D_PC, 0.3);
    EXPECT_TRUE(t.Rekord(i)->Sublicencje.empty()) << "the order's entries are not copied";

    // now equal: no question
    EXPECT_TRUE(e.ZapewnijTrase());
    EXPECT_EQ(ui.callsOf(QStringLiteral("yesno")).size(), 2);
}

TEST_F(Zlec24EdZlec, AMissingRouteIsCreatedWithoutAskingForEditing)
{
    TRekBXML_Zlec24_Zlec *o = order(QStringLiteral("Nowa"));
    o->Punkty = {punkt(QStringLiteral("A")), punkt(QStringLiteral("B"))};
    TZlec24EdZlec e(*o, zlecenia);
    TRekBXML_Zlec24_Trasa *t = e.TrasaDoEdycji();
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(ui.calls().isEmpty());
    EXPECT_EQ(t->NAZWA, QStringLiteral("Nowa"));
    EXPECT_EQ(storedRouteNames(), std::vector<QString>{QStringLiteral("Nowa")});
    // the editor's changes come back into the order
    t->Punkty.push_back(punkt(QStringLiteral("C")));
    e.PoEdycjiTrasy(*t);
    ASSERT_EQ(o->Punkty.size(), 3u);
    EXPECT_EQ(o->Punkty[2].S_PA, QStringLiteral("C"));
}

TEST_F(Zlec24EdZlec, OkCutsEveryTextToItsFieldAndNeverTakesTheNumberOrDay)
{
    TRekBXML_Zlec24_Zlec *o = order();
    const QString nazwa = o->NAZWA;
    const TDateTime data = o->DATA;
    TZlec24EdZlec e(*o, zlecenia);
    e.eTrasa = QString(70, QLatin1Char('t'));
    TZlec24EdZlec::TPola p;
    p.Kierowca = QString(70, QLatin1Char('k'));
    p.Telefon = QString(25, QLatin1Char('1'));
    p.Naczepa = QStringLiteral("NACZEPA-25-ZNAKOW-ABCDEF");
    p.Naczepa += QLatin1Char('G');
    p.Opis = QString(70, QLatin1Char('o'));
    p.Ladunek = {QStringLiteral("Cement|20|1500")};
    ASSERT_EQ(p.Naczepa.size(), 25);
    e.Zatwierdz(p);
    EXPECT_EQ(o->S_NTR, QString(64, QLatin1Char('t')));
    EXPECT_EQ(o->S_NKR, QString(64, QLatin1Char('k')));
    EXPECT_EQ(o->S_TEL, QString(20, QLatin1Char('1')));
    EXPECT_EQ(o->S_NCP, p.Naczepa.left(20));
    EXPECT_EQ(o->S_OPS, QString(64, QLatin1Char('o')));
    EXPECT_EQ(o->Ladunek, p.Ladunek);
    EXPECT_EQ(o->NAZWA, nazwa);
    EXPECT_EQ(o->DATA, data);
    // an empty trailer is stored empty
    o->S_NCP = QStringLiteral("stara");
    p.Naczepa.clear();
    e.Zatwierdz(p);
    EXPECT_EQ(o->S_NCP, QString());
}
