// Address areas: the location chooser over a small address store (its refresh order, the
// multiple choices, the remembered country) and the address list of an area.
#include "maps/CacheGeo.h"
#include "maps/CacheGeoWyborAdresu.h"
#include "maps/EdObs_ListaAdr.h"
#include "support/MagazynAdresowFixture.h"
#include "support/TestSupport.h"

#include <QDir>

#include <gtest/gtest.h>

using velmo::test::MagazynAdresowFixture;
using velmo::test::ScopedScriptedUi;
using velmo::test::TempProgramFolder;
using W = TCacheGeoWyborAdresuLogika;

namespace {

// Goes through UTF-8 because the expected names contain Polish letters, which a Latin-1 conversion
// would garble.
QStringList L(std::initializer_list<const char *> l)
{
    QStringList w;
    for (const char *t : l)
        w.append(QString::fromUtf8(t));
    return w;
}

// The timer's ticks until the countdown ran out (two at most, a second).
void odczekaj(W &w)
{
    // The countdown starts at 2, so two ticks bring the refresh; a tick after it has run out has
    // to be harmless.
    for (int i = 0; i < 2; ++i)
        w.Tyk();
}

class AddressChooser : public ::testing::Test
{
protected:
    TempProgramFolder dir;
    ScopedScriptedUi ui;
    MagazynAdresowFixture paczka;
    // Declared after paczka because it is built from that folder, and members are built in the
    // order of declaration. They are destroyed in reverse, so the store goes before its files do.
    TOCacheGeo magazyn{paczka.folder};
};

} // namespace

TEST_F(AddressChooser, ACountryFillsTheListsBelowItWithinTwoTicks)
{
    ASSERT_TRUE(magazyn.Wlaczony());
    W w(magazyn);
    w.FormCreate();
    w.FormShow();
    EXPECT_EQ(w.ListaKrajow, L({"Niemcy", "Polska"}));
    EXPECT_TRUE(w.Kraj.isEmpty()) << "no file: no country";
    // With no remembered country there is nothing to refresh, so showing the form must not start
    // the countdown.
    EXPECT_EQ(w.Odliczanie(), 0);
    w.Kraj = QStringLiteral("Polska");
    // The tests set the text directly, so they must also report the change; this is what starts
    // the countdown.
    w.ZmianaTekstu();
    w.Tyk();
    EXPECT_TRUE(w.ListaWojewodztw.isEmpty()) << "the first tick only counts down";
    w.Tyk();
    EXPECT_EQ(w.ListaWojewodztw, L({"małopolskie", "mazowieckie"}));
    // The counties of both voivodeships come at once, because no voivodeship has been chosen to
    // narrow them. Towns stay empty until a voivodeship or a county is given.
    EXPECT_EQ(w.ListaPowiatow,
              L({"krakowski", "piaseczyński", "pruszkowski", "warszawski zachodni"}));
    EXPECT_TRUE(w.ListaMiast.isEmpty());
    // a name the store does not know gives empty lists and keeps its text
    w.Kraj = QStringLiteral("Atlantyda");
    w.ZmianaTekstu();
    odczekaj(w);
    EXPECT_TRUE(w.ListaWojewodztw.isEmpty());
    EXPECT_EQ(w.Kraj, QStringLiteral("Atlantyda"));
}

TEST_F(AddressChooser, EachLevelClearsWhatLiesBelowIt)
{
    W w(magazyn);
    w.FormCreate();
    w.FormShow();
    w.Kraj = QStringLiteral("Polska");
    w.ZmianaTekstu();
    odczekaj(w);
    w.Wojewodztwo = QStringLiteral("mazowieckie");
    w.ZmianaTekstu();
    odczekaj(w);
    EXPECT_EQ(w.ListaPowiatow, L({"piaseczyński", "pruszkowski", "warszawski zachodni"}));
    EXPECT_EQ(w.ListaMiast,
              L({"Konstancin-Jeziorna", "Ożarów Mazowiecki", "Piaseczno", "Pruszków"}));

    // several towns chosen, then another voivodeship: the chosen towns and the town text go
    w.WybranoMiasta(L({"Piaseczno", "Pruszków"}));
    // Choosing several towns puts a marker text into the town field and keeps the names in
    // WybraneMiasta. The marker must not be taken for a town when the refresh runs.
    EXPECT_EQ(w.Miasto, W::WybranoWiele());
    odczekaj(w);
    EXPECT_EQ(w.WybraneMiasta, L({"Piaseczno", "Pruszków"})) << "its own refresh keeps them";
    // Both the list of chosen towns and the marker have to go, or the chooser could confirm towns
    // of a voivodeship that is no longer selected.
    w.Wojewodztwo = QStringLiteral("małopolskie");
    w.ZmianaTekstu();
    odczekaj(w);
    EXPECT_TRUE(w.WybraneMiasta.isEmpty());
    EXPECT_TRUE(w.Miasto.isEmpty());
    EXPECT_EQ(w.ListaPowiatow, L({"krakowski"}));
    EXPECT_EQ(w.ListaMiast, L({"Kraków"}));

    // a county gives its towns; several counties empty the town list and the town text
    w.Wojewodztwo = QStringLiteral("mazowieckie");
    w.ZmianaTekstu();
    odczekaj(w);
    w.Powiat = QStringLiteral("piaseczyński");
    w.ZmianaTekstu();
    odczekaj(w);
    EXPECT_EQ(w.ListaMiast, L({"Konstancin-Jeziorna", "Piaseczno"}));
    w.Miasto = QStringLiteral("Piaseczno");
    w.ZmianaTekstu();
    odczekaj(w);
    // The typed town is the lowest level, so it must not narrow its own list.
    EXPECT_EQ(w.ListaMiast, L({"Konstancin-Jeziorna", "Piaseczno"}));
    // another county: its towns, and the town typed for the last one goes
    w.Powiat = QStringLiteral("pruszkowski");
    w.ZmianaTekstu();
    odczekaj(w);
    EXPECT_EQ(w.ListaMiast, L({"Pruszków"}));
    EXPECT_TRUE(w.Miasto.isEmpty());
    w.WybranoPowiaty(L({"piaseczyński", "pruszkowski"}));
    odczekaj(w);
    EXPECT_TRUE(w.ListaMiast.isEmpty());
    // Emptying the town list must leave the counties themselves chosen, as they are what gets
    // added on OK.
    EXPECT_EQ(w.WybranePowiaty, L({"piaseczyński", "pruszkowski"}));

    // an emptied county refreshes nothing but is remembered: the same county again acts
    w.Powiat = QStringLiteral("krakowski");
    w.ZmianaTekstu();
    odczekaj(w);
    EXPECT_EQ(w.ListaMiast, L({"Kraków"}));
    w.Powiat.clear();
    // Odswiez is called directly here, without the countdown, to see its result: true when a
    // change led to a refresh, false otherwise.
    EXPECT_FALSE(w.Odswiez());
    EXPECT_EQ(w.ListaMiast, L({"Kraków"}));
    w.Powiat = QStringLiteral("krakowski");
    // The last county refreshed was this same krakowski. If the empty text in between had not been
    // stored, the two would compare equal and nothing would happen.
    EXPECT_TRUE(w.Odswiez()) << "the empty county was remembered";
    EXPECT_FALSE(w.Odswiez());
}

TEST_F(AddressChooser, OkKeepsTheCountryForTheNextShowing)
{
    {
        // The inner block ends the first chooser, so the second one can know the country from the
        // file alone.
        W w(magazyn);
        w.FormCreate();
        w.FormShow();
        w.Kraj = QStringLiteral("Polska");
        // OK comes before any tick: the country is kept even while its refresh is still pending.
        w.OK();
        EXPECT_EQ(w.Wynik, 1);
    }
    EXPECT_EQ(dir.read(QStringLiteral("wyboradrobskraj.txt")), QByteArray("Polska\r\n"));
    W w(magazyn);
    w.FormCreate();
    w.FormShow();
    EXPECT_EQ(w.Wynik, 0);
    EXPECT_EQ(w.Kraj, QStringLiteral("Polska"));
    // A remembered country starts the countdown by itself, so its lists fill without the user
    // touching the text.
    EXPECT_EQ(w.Odliczanie(), 2);
    odczekaj(w);
    EXPECT_EQ(w.ListaWojewodztw, L({"małopolskie", "mazowieckie"}));
    w.Anuluj();
    EXPECT_EQ(w.Wynik, 0);
}

TEST_F(AddressChooser, AFileThatCannotBeReadOrWrittenIsLoggedAndTheChoiceGoesOn)
{
    // a folder where the file belongs: it can be neither read nor replaced
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("wyboradrobskraj.txt")));
    W w(magazyn);
    w.FormCreate();
    w.FormShow();
    EXPECT_TRUE(w.Kraj.isEmpty());
    w.Kraj = QStringLiteral("Polska");
    w.OK();
    EXPECT_EQ(w.Wynik, 1);
    EXPECT_TRUE(dir.read(QStringLiteral("errors.txt")).contains("wyboradrobskraj.txt"));
    // The failure goes to the log alone; a message box would interrupt a choice that is still
    // valid.
    EXPECT_TRUE(ui->messages().isEmpty());
}

TEST_F(AddressChooser, TheAddressListAddsWhatTheChooserConfirmed)
{
    const QString wiele = W::WybranoWiele();
    // powiat or miasto may hold the marker for several, and then the matching list supplies the
    // names, one entry for each. A marker with an empty list adds nothing. The five expected texts
    // follow the columns, and the last one, the street, stays empty.
    const struct
    {
        const char *nazwa;
        int wynik;
        QString powiat, miasto;
        QStringList powiaty, miasta;
        std::vector<std::array<const char *, 5>> oczekiwane;
    } przypadki[] = {
            {"trzy powiaty",
             1,
             wiele,
             {},
             L({"piaseczyński", "pruszkowski", "warszawski zachodni"}),
             {},
             {{"Polska", "mazowieckie", "piaseczyński", "", ""},
              {"Polska", "mazowieckie", "pruszkowski", "", ""},
              {"Polska", "mazowieckie", "warszawski zachodni", "", ""}}},
            {"nic nie zaznaczono", 1, wiele, {}, {}, {}, {}},
            // a town typed after several counties: the counties decide
            {"powiaty i miasto",
             1,
             wiele,
             QStringLiteral("Piaseczno"),
             L({"pruszkowski"}),
             {},
             {{"Polska", "mazowieckie", "pruszkowski", "", ""}}},
            {"dwa miasta",
             1,
             QStringLiteral("piaseczyński"),
             wiele,
             {},
             L({"Piaseczno", "Konstancin-Jeziorna"}),
             {{"Polska", "mazowieckie", "piaseczyński", "Piaseczno", ""},
              {"Polska", "mazowieckie", "piaseczyński", "Konstancin-Jeziorna", ""}}},
            {"jedno miejsce",
             1,
             QStringLiteral("piaseczyński"),
             QStringLiteral("Piaseczno"),
             {},
             {},
             {{"Polska", "mazowieckie", "piaseczyński", "Piaseczno", ""}}},
            {"anulowano", 0, QStringLiteral("piaseczyński"), {}, {}, {}, {}},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        std::vector<Robocze::FiveTextRecord> lista;
        TEdObs_ListaAdrLogika l(lista);
        W w(magazyn);
        // The chooser is filled by hand without being shown, as Dodaj reads just its result and
        // its texts. A Wynik of 0 means cancelled and must add nothing.
        w.Wynik = p.wynik;
        w.Kraj = QStringLiteral("Polska");
        w.Wojewodztwo = QStringLiteral("mazowieckie");
        w.Powiat = p.powiat;
        w.Miasto = p.miasto;
        w.WybranePowiaty = p.powiaty;
        w.WybraneMiasta = p.miasta;
        EXPECT_EQ(l.Dodaj(w), int(p.oczekiwane.size()));
        ASSERT_EQ(lista.size(), p.oczekiwane.size());
        // One header row plus the entries, but at least two rows: three entries give 4, while none
        // and one both give 2.
        EXPECT_EQ(l.LiczbaWierszy(), std::max<int>(int(lista.size()) + 1, 2));
        // Row 0 of the grid is the header, so entry i is shown in row i + 1.
        for (std::size_t i = 0; i < lista.size(); ++i)
            for (int k = 0; k < 5; ++k)
                EXPECT_EQ(l.TekstKomorki(k, int(i) + 1), QString::fromUtf8(p.oczekiwane[i][k]))
                        << i << " " << k;
    }
}

TEST(AddressList, PartsAreCutToTheirFieldsAndRepeatsKept)
{
    std::vector<Robocze::FiveTextRecord> lista;
    TEdObs_ListaAdrLogika l(lista);
    EXPECT_EQ(l.LiczbaWierszy(), 2) << "an empty list shows one empty row";
    EXPECT_EQ(l.TekstKomorki(0, 0), QStringLiteral("Kraj"));
    EXPECT_EQ(l.TekstKomorki(4, 0), QStringLiteral("Ulica"));
    EXPECT_TRUE(l.TekstKomorki(0, 1).isEmpty());
    // 70 characters exceed the longest field of 60, so all five parts are cut. The letter takes
    // two bytes in UTF-8, which shows that the limits count characters and not bytes.
    const QString d = QString(70, u'ż');
    l.DodajWpis(d, d, d, d, d);
    l.DodajWpis(QStringLiteral("Polska"), {}, {}, {}, {});
    l.DodajWpis(QStringLiteral("Polska"), {}, {}, {}, {});
    ASSERT_EQ(lista.size(), 3u);
    const int dlugosci[5] = {20, 40, 40, 60, 60};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(lista[0].texts[k].size(), dlugosci[k]);
        EXPECT_EQ(l.TekstKomorki(k, 1), QString(dlugosci[k], u'ż'));
    }
    // Two identical entries both stay; the list does not look for repeats.
    EXPECT_EQ(lista[1].texts[0], lista[2].texts[0]);
}

TEST(AddressList, RemovingTheSelectedRows)
{
    const struct
    {
        const char *nazwa;
        // Both ends belong to the selection and are grid rows, with the header as row 0: rows 2 to
        // 4 are entries 1 to 3, which are B, C and D. From 5 to 9 only E exists and goes.
        int od, do_;
        bool tak;
        QStringList zostaja;
    } przypadki[] = {
            {"wiersze 2 do 4", 2, 4, true, L({"A", "E"})},
            {"odmowa", 2, 4, false, L({"A", "B", "C", "D", "E"})},
            // the header row removes nothing, rows past the list neither
            {"od nagłówka", 0, 1, true, L({"B", "C", "D", "E"})},
            {"za listą", 5, 9, true, L({"A", "B", "C", "D"})},
            {"tylko nagłówek", 0, 0, true, L({"A", "B", "C", "D", "E"})},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        // A new script for each case, so that the count of questions below covers this case alone.
        ScopedScriptedUi ui;
        std::vector<Robocze::FiveTextRecord> lista;
        TEdObs_ListaAdrLogika l(lista);
        for (const char *k : {"A", "B", "C", "D", "E"})
            l.DodajWpis(QString::fromLatin1(k), {}, {}, {}, {});
        ui->queueYesNo(p.tak);
        l.Usun(p.od, p.do_);
        QStringList zostaja;
        for (const auto &r : lista)
            zostaja.append(QString::fromLatin1(r.texts[0]));
        EXPECT_EQ(zostaja, p.zostaja);
        // The question comes once in each case, even when the selection holds just the header and
        // nothing can be removed.
        EXPECT_EQ(ui->callsOf(QStringLiteral("yesno")).size(), 1) << "the default question";
    }
    // an empty list: nothing to remove
    ScopedScriptedUi ui;
    std::vector<Robocze::FiveTextRecord> pusta;
    TEdObs_ListaAdrLogika l(pusta);
    ui->queueYesNo(true);
    // Row 1 is the empty row shown for an empty list, not an entry, so selecting it must remove
    // nothing and give 0.
    EXPECT_EQ(l.Usun(1, 1), 0);
}
