// "Klienci" offscreen through its factory: the ten address pages of named edits, adding and
// saving a client (copying the fields changes no stamp), a grid click showing another client,
// and "Pokaż na Mapie" marking the eleven points and centring the embedded map, with the
// buttons held off while the map server answers.
#include "agriculture/ui/Qarn_DefinicjaObszaruVuzIvivor.h"
#include "core/Oglowny.h"
#include "core/RoboczeKomunikaty.h"
#include "fleet/ui/LMEdycjaKlientow.h"
#include "maps/VuzIvivor.h"
#include "reporting/ui/output/ReportGridView.h"
#include "shell/ui/OGlowneVL.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

struct KlienciOkno : ::testing::Test
{
    velmo::test::TempProgramFolder folder;
    velmo::test::ScopedScriptedUi ui;
    Toglowny g;

    void SetUp() override
    {
        g.KatalogBaz = folder.path() + QStringLiteral("BazyXML/T/");
        ASSERT_TRUE(QDir().mkpath(g.KatalogBaz));
        oglowny = &g;
        registerClientsWindow();
    }
    void TearDown() override { oglowny = nullptr; }

    static QString tekst(velmo::ReportGridView *e, int row, int col)
    {
        return e->table()->model()->index(row, col).data().toString();
    }
};

// A map server answering every address with a point by its city.
struct KlFakeMapa
{
    int sesje = 0, geokodowania = 0;
    std::function<void()> wTrakcie;
    std::optional<QByteArray> operator()(const QString &, const QByteArray &body)
    {
        if (body.contains("CreateSessionID")) {
            ++sesje;
            return QByteArray("<ANSWER><RESULT>1</RESULT><SessionID>s1</SessionID></ANSWER>");
        }
        if (body.contains("<MC_QUERY_NAME>Geocode")) {
            ++geokodowania;
            if (wTrakcie)
                wTrakcie();
            const bool radom = body.contains("<City>Radom</City>");
            return QByteArray("<ANSWER><RESULT>1</RESULT><Positions><ITEM><Longitude>")
                   + (radom ? "21.15" : "19.45") + "</Longitude><Latitude>"
                   + (radom ? "51.40" : "51.76") + "</Latitude></ITEM></Positions></ANSWER>";
        }
        return QByteArray("<ANSWER><RESULT>1</RESULT></ANSWER>");
    }
};

} // namespace

TEST_F(KlienciOkno, PagesAddSaveAndChoose)
{
    std::unique_ptr<QWidget> okno(
            velmo::createCommandWindow(QStringLiteral("TLMEdycjaKlientowForm"), nullptr));
    auto *w = qobject_cast<TLMEdycjaKlientowForm *>(okno.get());
    ASSERT_TRUE(w);
    EXPECT_EQ(w->parentWidget(), nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Klienci"));
    ASSERT_EQ(w->Strony->count(), 10);
    for (int k = 1; k <= 10; ++k) {
        EXPECT_EQ(w->Strony->tabText(k - 1), QStringLiteral("Adres %1").arg(k));
        for (const char *p : {"KrajEdit", "MiastoEdit", "UlicaEdit", "NRDomEdit", "KodEdit",
                              "Kontakt1Edit", "Kontakt2Edit"})
            ASSERT_TRUE(w->PoleStrony(QString::fromLatin1(p), k)) << p << k;
        EXPECT_EQ(w->PoleStrony(QStringLiteral("KrajEdit"), k)->text(), QStringLiteral("Polska"));
    }
    EXPECT_FALSE(w->PoleStrony(QStringLiteral("KrajEdit"), 11));
    w->show();

    w->bDodaj->click();
    ASSERT_EQ(w->Siatka->table()->model()->rowCount(), 1);
    EXPECT_EQ(tekst(w->Siatka, 0, 0), QStringLiteral("Nowy Klient"));
    EXPECT_EQ(tekst(w->Siatka, 0, 3), QStringLiteral("-1"));
    const TRekKlient before = *w->Logika.Tabela->Rekord(0);
    w->NazwaEdit->setText(QStringLiteral("Piekarnia Kłos"));
    w->OpisMemo->setPlainText(QStringLiteral("dostawy rano\nbrama od ulicy"));
    w->PoleStrony(QStringLiteral("MiastoEdit"), 2)->setText(QStringLiteral("Radom"));
    w->bZapisz->click();
    EXPECT_EQ(tekst(w->Siatka, 0, 0), QStringLiteral("Piekarnia Kłos"));
    const TRekKlient &after = *w->Logika.Tabela->Rekord(0);
    EXPECT_EQ(after.L[1].S_MI, QStringLiteral("Radom"));
    EXPECT_EQ(after.XMODDATA, before.XMODDATA);
    EXPECT_EQ(after.XDATA, before.XDATA);

    // a second client, then a click on the first row shows the first one again
    w->bDodaj->click();
    ASSERT_EQ(w->Siatka->table()->model()->rowCount(), 2);
    EXPECT_EQ(w->NazwaEdit->text(), QStringLiteral("Nowy Klient"));
    w->WierszClick(1); // XID -1, sorted after -2
    EXPECT_EQ(w->NazwaEdit->text(), QStringLiteral("Piekarnia Kłos"));
    EXPECT_EQ(w->OpisMemo->toPlainText(), QStringLiteral("dostawy rano\nbrama od ulicy"));
    EXPECT_EQ(w->PoleStrony(QStringLiteral("MiastoEdit"), 2)->text(), QStringLiteral("Radom"));
}

TEST_F(KlienciOkno, ShowOnTheMapMarksThePointsAndCentres)
{
    std::unique_ptr<QWidget> okno(
            velmo::createCommandWindow(QStringLiteral("TLMEdycjaKlientowForm"), nullptr));
    auto *w = qobject_cast<TLMEdycjaKlientowForm *>(okno.get());
    ASSERT_TRUE(w);
    auto mapa = std::make_shared<KlFakeMapa>();
    bool zablokowane = true;
    mapa->wTrakcie = [&] {
        zablokowane = zablokowane && !w->bPokaz->isEnabled() && !w->bEksport->isEnabled();
        w->PokazNaMapieClick(); // a second start is refused while the first runs
    };
    w->Logika.NowyVuzIvivor = [mapa] {
        return std::make_unique<TVuzIvivor>(
                [mapa](const QString &u, const QByteArray &b) { return (*mapa)(u, b); },
                QStringLiteral("127.0.0.1"));
    };
    w->show();
    w->bDodaj->click();
    w->PoleStrony(QStringLiteral("MiastoEdit"), 1)->setText(QStringLiteral("Łódź"));
    w->PoleStrony(QStringLiteral("MiastoEdit"), 4)->setText(QStringLiteral("Radom"));
    w->bPokaz->click();
    EXPECT_EQ(mapa->sesje, 1);
    EXPECT_EQ(mapa->geokodowania, 2);
    EXPECT_TRUE(zablokowane);
    EXPECT_TRUE(w->bPokaz->isEnabled());
    const auto &p = w->Mapa->Logika.Punkty;
    ASSERT_EQ(p.size(), 11u);
    EXPECT_EQ(p[0], std::make_pair(51.76, 19.45));
    EXPECT_EQ(p[3], std::make_pair(51.40, 21.15));
    EXPECT_EQ(p[1], std::make_pair(0.0, 0.0));
    EXPECT_DOUBLE_EQ(w->Mapa->Logika.SrodekSzer, (51.76 + 51.40) / 2);
    EXPECT_DOUBLE_EQ(w->Mapa->Logika.SrodekDlug, (19.45 + 21.15) / 2);
    EXPECT_FALSE(Robocze::CzyKursorCzekaj());
    // the geocoded points were saved with the client by the next save
    w->bZastosuj->click();
    TOBXML_Klienci t;
    ASSERT_TRUE(t.Wczytaj());
    ASSERT_EQ(t.LiczbaRekordow(), 1);
    EXPECT_EQ(t.Rekord(0)->L[3].F_LA, 51.40);
}

TEST_F(KlienciOkno, DeletingAsksAboutTheServerOnlyForAClientOnIt)
{
    TLMEdycjaKlientowLogika l;
    l.DodajKlienta();
    l.DodajKlienta();
    l.Tabela->KlientWgId(l.Biezacy)->XID = 77; // the second one is on the server
    l.Biezacy = 77;
    l.Tabela->Sortuj();
    // no server here: the deletion on it fails and is not reported, the record goes all the same
    ui->queueYesNo(true);
    ui->queueYesNo(true);
    l.UsunKlienta();
    EXPECT_EQ(ui->callsOf(QStringLiteral("yesno")).size(), 2);
    EXPECT_EQ(ui->callsOf(QStringLiteral("yesno")).back().text,
              QStringLiteral("Czy usunąć również z serwera?"));
    EXPECT_TRUE(ui->messages().isEmpty());
    EXPECT_EQ(l.Biezacy, 0);
    ASSERT_EQ(l.Tabela->LiczbaRekordow(), 1);

    // the local one: only the confirmation
    ui->clear();
    l.Biezacy = l.Tabela->Rekord(0)->XID;
    ui->queueYesNo(true);
    l.UsunKlienta();
    EXPECT_EQ(ui->callsOf(QStringLiteral("yesno")).size(), 1);
    EXPECT_EQ(l.Tabela->LiczbaRekordow(), 0);
    TOBXML_Klienci file;
    ASSERT_TRUE(file.Wczytaj());
    EXPECT_EQ(file.LiczbaRekordow(), 0);
}
