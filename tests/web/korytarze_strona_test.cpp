// Our corridor page served by fleetsim at its path: every text the corridor editor runs is taken
// (names stay text, marker labels as given), routes drawn with markers come back through GetRoute
// in their forms with the road route of the page server, width and colour changes come back; and
// end to end with the editor's logic over the page: a route through three markers becomes a
// corridor, is exported, and a later width change on the page counts as not synchronised until it
// is exported again.
#include "maps/Korytarze_Synchro.h"
#include "platform/ScriptedUiServices.h"
#include "reporting/editors/NW_EdycjaKorytarzy.h"
#include "support/PageHarness.h"
#include "tables/BXML_Korytarze.h"
#include "web/WebSupport.h"

#include <QDir>
#include <QVariantMap>

using L = TNW_EdycjaKorytarzyLogika;

namespace {

constexpr const char *kSciezka = "/google/gm_korytarze_mod3.html";
const char *const kLodz = "51.759200,19.456000";
const char *const kRadom = "51.402700,21.147100";
const char *const kWarszawa = "52.229700,21.012200";

class CorridorPage : public velmo::test::WebServerTest
{
protected:
    void SetUp() override
    {
        WebServerTest::SetUp();
        g.KatalogBaz = dir.path() + QStringLiteral("BazyXML/demo/");
        QDir().mkpath(g.KatalogBaz);
        velmo::setUi(&ui);
    }
    void TearDown() override
    {
        velmo::setUi(nullptr);
        WebServerTest::TearDown();
    }
    // loads the page and runs the window's start-up texts up to "mapInitialized"
    bool start(velmo::test::PageHarness &h)
    {
        if (!h.load(QUrl(pageUrl(kSciezka))))
            return false;
        h.container().WykonajSkrypty({QStringLiteral("useAutocomplete = false;"),
                                      QStringLiteral("fullInitialize(52.259,21.020,8);")});
        return h.waitFor([&] { return h.events().contains(kGotowa); });
    }
    bool ok(velmo::test::PageHarness &h, const QString &t)
    {
        return h.js(QStringLiteral("(function(){try{") + t
                    + QStringLiteral(";return 'ok'}catch(e){return String(e)}})()"))
                       .toString()
               == QLatin1String("ok");
    }
    QVariantMap stan(velmo::test::PageHarness &h) { return h.js(QStringLiteral("stanKorytarzy()")).toMap(); }
    static QString punkt(const char *p)
    {
        const QStringList l = QString::fromLatin1(p).split(u',');
        return QStringLiteral("edytor.dodaj(%1, %2)").arg(l[0], l[1]);
    }
    // the user's click on a control of the page's bar, or a changed value of one
    static QString zmiana(const char *id, const QString &wartosc)
    {
        return QStringLiteral("var e = el('%1'); e.value = '%2'; e.dispatchEvent(new Event('change'))")
                .arg(QLatin1String(id), wartosc);
    }

    const QString kGotowa = QStringLiteral("OnSetIntValue(mapInitialized|1)");
    velmo::ScriptedUiServices ui;
};

TEST_F(CorridorPage, EveryTextOfTheEditorIsTakenAndNamesStayText)
{
    velmo::test::PageHarness h;
    ASSERT_TRUE(start(h)) << h.events().join(u' ').toStdString();
    // a second start-up makes no second map and reports nothing more
    h.container().WykonajSkrypty({QStringLiteral("fullInitialize(50.0,20.0,5);")});
    TRekBXML_Korytarz r;
    r.XID = 7;
    r.NAZWA = QStringLiteral("Trasa \"A\\B\"\nnocna");
    r.I_KK = 0x00336699;
    r.I_ML = 250;
    r.I_PP = {19000000, 52000000};
    r.I_KKP = {19500000, 52500000};
    r.Trasa = {{19100000, 52100000}, {19200000, 52200000}, {19300000, 52300000}};
    r.PunktyPosrednie = {{19100000, 52150000}, {19200000, 52250000}, {19300000, 52350000}};
    QStringList teksty = L::TekstyRysowania(r, true);
    teksty << QStringLiteral("selectCorridor()") << L::TekstyRysowania(r, false)
           << QStringLiteral("editCorridor()") << QStringLiteral("newCorridor()")
           << QStringLiteral("corridorsComp.selectPath(7)");
    for (const QString &t : teksty)
        EXPECT_TRUE(ok(h, t)) << t.toStdString();
    QVariantMap s = stan(h);
    EXPECT_EQ(s.value(QStringLiteral("wybrana")).toInt(), 7);
    const QVariantMap k = s.value(QStringLiteral("sciezki")).toMap().value(QStringLiteral("7")).toMap();
    EXPECT_EQ(k.value(QStringLiteral("nazwa")).toString(), r.NAZWA);
    EXPECT_EQ(k.value(QStringLiteral("kolor")).toString(), QStringLiteral("#996633"));
    EXPECT_EQ(k.value(QStringLiteral("punkty")).toInt(), 3);
    EXPECT_EQ(k.value(QStringLiteral("etykiety")).toStringList(),
              (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                           QStringLiteral("4"), QStringLiteral("5")}));
    // drawn: the markers with their labels, the band in the colour the program set
    EXPECT_EQ(s.value(QStringLiteral("etykiety")).toStringList().size(), 5);
    EXPECT_EQ(s.value(QStringLiteral("kolorPasma")).toString(), QStringLiteral("#996633"));
    EXPECT_EQ(s.value(QStringLiteral("szerokosc")).toInt(), 250);
    EXPECT_GE(s.value(QStringLiteral("pasmo")).toInt(), 5);
    EXPECT_EQ(s.value(QStringLiteral("tryb")).toString(), QStringLiteral("Korytarz: ") + r.NAZWA);
    EXPECT_EQ(h.js(QStringLiteral("document.title")).toString(), QStringLiteral("Korytarze"));

    // the deletion's three texts leave nothing drawn
    for (const char *t : {"corridorsComp.removePath(7)", "corridorsComp.selectPath(0)", "hidePoly()"})
        EXPECT_TRUE(ok(h, QLatin1String(t))) << t;
    s = stan(h);
    EXPECT_EQ(s.value(QStringLiteral("wybrana")).toInt(), 0);
    EXPECT_TRUE(s.value(QStringLiteral("sciezki")).toMap().isEmpty());
    EXPECT_TRUE(s.value(QStringLiteral("etykiety")).toStringList().isEmpty());
    EXPECT_EQ(s.value(QStringLiteral("pasmo")).toInt(), 0);
    EXPECT_EQ(int(h.events().count(kGotowa)), 1);
}

TEST_F(CorridorPage, RoutesDrawnWithMarkersComeBackInTheirForms)
{
    velmo::test::PageHarness h;
    ASSERT_TRUE(start(h));
    h.clearEvents();
    // nothing to send before a route is begun, nor without markers
    EXPECT_TRUE(ok(h, QStringLiteral("edytor.wyslij()")));
    EXPECT_TRUE(ok(h, QStringLiteral("newCorridor(); edytor.wyslij()")));
    // one marker placed by a click on the map: its point as the route, the start and the end
    EXPECT_TRUE(ok(h, QStringLiteral("mapa.fire('click', {latlng: L.latLng(51.7592, 19.456)})")));
    EXPECT_EQ(stan(h).value(QStringLiteral("znaczniki")).toInt(), 1);
    EXPECT_TRUE(ok(h, QStringLiteral("edytor.wyslij()")));
    ASSERT_TRUE(h.waitEvents(1));
    EXPECT_EQ(h.events().value(0), QStringLiteral("OnGetRoute(%1,0|%1|1|Korytarz)").arg(QLatin1String(kLodz)));

    // three markers: the road route of the page server between each two, by stage
    h.clearEvents();
    EXPECT_TRUE(ok(h, punkt(kRadom) + u';' + punkt(kWarszawa)
                              + QStringLiteral("; el('tytul').value = 'Łódź \"przez\" Radom'")));
    EXPECT_EQ(stan(h).value(QStringLiteral("etykiety")).toStringList(),
              (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_TRUE(ok(h, QStringLiteral("edytor.wyslij()")));
    ASSERT_TRUE(h.waitEvents(1));
    const QString e = h.events().value(0);
    ASSERT_TRUE(e.startsWith(QStringLiteral("OnGetRoute("))) << e.toStdString();
    const QStringList czesci = e.mid(11, e.size() - 12).split(u'|');
    ASSERT_EQ(czesci.size(), 4);
    EXPECT_EQ(czesci[1], QStringLiteral("%1;%2;%3").arg(QLatin1String(kLodz), QLatin1String(kRadom),
                                                        QLatin1String(kWarszawa)));
    EXPECT_EQ(czesci[2], QStringLiteral("1"));
    EXPECT_EQ(czesci[3], QStringLiteral("Łódź \"przez\" Radom"));
    const QStringList trasa = czesci[0].split(u';');
    EXPECT_GT(trasa.size(), 6) << "routed on the roads, not three straight points";
    EXPECT_TRUE(trasa.front().startsWith(QLatin1String(kLodz)));
    EXPECT_TRUE(trasa.back().startsWith(QLatin1String(kWarszawa)));
    int zmiany = 0;
    QString poprzedni = QStringLiteral("0");
    for (const QString &p : trasa) {
        const QStringList l = p.split(u',');
        ASSERT_EQ(l.size(), 3) << p.toStdString();
        if (l[2] != poprzedni)
            ++zmiany;
        poprzedni = l[2];
    }
    EXPECT_EQ(zmiany, 1);
    EXPECT_EQ(poprzedni, QStringLiteral("1"));

    // a removed marker changes what is sent
    h.clearEvents();
    // (a right click on the second marker)
    EXPECT_TRUE(ok(h, QStringLiteral("rysunek.warstwa.getLayers().filter(function (m) { return m instanceof "
                                     "L.Marker; })[1].fire('contextmenu', {}); edytor.wyslij()")));
    ASSERT_TRUE(h.waitEvents(1));
    EXPECT_TRUE(h.events().value(0).contains(
            QStringLiteral("|%1;%2|").arg(QLatin1String(kLodz), QLatin1String(kWarszawa))));

    // width and colour from the bar; a width that is not one goes back to the last
    h.clearEvents();
    EXPECT_TRUE(ok(h, zmiana("szerokosc", QStringLiteral("1500"))));
    EXPECT_TRUE(ok(h, zmiana("kolor", QStringLiteral("#00ff00"))));
    EXPECT_TRUE(ok(h, zmiana("szerokosc", QStringLiteral("-3"))));
    ASSERT_TRUE(h.waitEvents(2));
    EXPECT_EQ(h.events(), (QStringList{QStringLiteral("OnSetIntValue(corrWidth|1500)"),
                                       QStringLiteral("OnSetStringValue(corrColor|00FF00)")}));
    EXPECT_EQ(stan(h).value(QStringLiteral("szerokosc")).toInt(), 1500);
}

TEST_F(CorridorPage, ARouteDrawnOnThePageIsExportedAndALaterWidthChangeIsNotSynchronised)
{
    velmo::test::PageHarness h;
    ASSERT_TRUE(h.load(QUrl(pageUrl(kSciezka))));
    L l(h.container());
    QStringList pytania;
    l.uslugi.zapytajNazwe = [&](const QString &caption, const QString &text) {
        pytania << caption + u'|' + text;
        return std::optional<QString>(QStringLiteral("Łódź - Warszawa"));
    };
    l.uslugi.funkcjaAktywna = [](int) { return true; };
    l.DocumentComplete();
    ASSERT_TRUE(h.waitFor([&] { return l.MapaZainicjowana; }));
    EXPECT_TRUE(l.KontrolkiAktywne);

    l.Nowy();
    EXPECT_TRUE(ok(h, punkt(kLodz) + u';' + punkt(kRadom) + u';' + punkt(kWarszawa)
                              + QStringLiteral("; edytor.wyslij()")));
    ASSERT_TRUE(h.waitFor([&] { return l.Wybrany != nullptr; }));
    EXPECT_EQ(pytania, QStringList{QStringLiteral("Podaj nazwę korytarza|Korytarz")});
    TRekBXML_Korytarz &r = *l.Wybrany;
    EXPECT_EQ(r.PunktyPosrednie, (std::vector<velmo::MicroPoint>{{21147100, 51402700}}));
    EXPECT_EQ(r.I_PP, (velmo::MicroPoint{19456000, 51759200}));
    EXPECT_EQ(r.I_KKP, (velmo::MicroPoint{21012200, 52229700}));
    EXPECT_GT(r.Trasa.size(), 3u);
    ASSERT_EQ(r.Odcinki.size(), 1u);
    EXPECT_GT(r.Odcinki[0], 0);
    EXPECT_LT(std::size_t(r.Odcinki[0]), r.Trasa.size());
    // the page shows what was stored, in the stored colour
    ASSERT_TRUE(h.waitFor([&] { return stan(h).value(QStringLiteral("wybrana")).toInt() == r.XID; }));
    EXPECT_EQ(stan(h).value(QStringLiteral("kolorPasma")).toString(), QStringLiteral("#0000FF"));

    TKorytarzeSynchroLogika s(l.Tabela());
    s.Pokaz();
    s.ZaznaczNiezsynchronizowane();
    ASSERT_EQ(s.LiczbaZaznaczonych(), 1);
    EXPECT_EQ(s.Eksportuj(), 1);
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messages().join(u'\n').toStdString();
    EXPECT_GT(r.XID, 0);
    EXPECT_FALSE(TKorytarzeSynchroLogika::Niezsynchronizowany(r));
    l.PoSynchronizacji();

    // the width changed on the page: stored at once, and not synchronised until exported again
    EXPECT_TRUE(ok(h, QStringLiteral("var e = el('szerokosc'); e.value = '1500'; "
                                     "e.dispatchEvent(new Event('change'))")));
    ASSERT_TRUE(h.waitFor([&] { return r.I_ML == 1500; }));
    EXPECT_TRUE(TKorytarzeSynchroLogika::Niezsynchronizowany(r));
    s.Pokaz();
    s.ZaznaczNiezsynchronizowane();
    ASSERT_EQ(s.LiczbaZaznaczonych(), 1);
    EXPECT_EQ(s.Eksportuj(), 1);
    EXPECT_FALSE(TKorytarzeSynchroLogika::Niezsynchronizowany(r));

    // a second workstation gets it from the server as it was exported
    const QString stacjaB = dir.path() + QStringLiteral("B/");
    QDir().mkpath(stacjaB);
    TOBXML_Korytarze b(nullptr, stacjaB);
    b.WczytajZProstokatami();
    TKorytarzeSynchroLogika sb(b);
    sb.Pokaz();
    sb.Importuj();
    ASSERT_EQ(sb.Lista().size(), 1u);
    const TRekBXML_Korytarz &z = *sb.Lista()[0];
    EXPECT_EQ(z.NAZWA, QStringLiteral("Łódź - Warszawa"));
    EXPECT_EQ(z.I_ML, 1500);
    EXPECT_EQ(z.Trasa, r.Trasa);
    EXPECT_EQ(z.PunktyPosrednie, r.PunktyPosrednie);
    EXPECT_EQ(z.Odcinki, r.Odcinki);
}

} // namespace
