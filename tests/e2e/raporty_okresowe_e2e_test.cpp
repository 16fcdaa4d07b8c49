// "Konfiguracja raportów okresowych" against the emulator: the account's customer number and
// permission from the vehicle list, the numbering of new sets, the send that stores the seven
// option exports in order and replaces the account's records on the server (a second login reads
// them back), the delete of a set on the server, and a refused delete that keeps the set.
#include "app/Startup.h"
#include "core/Oglowny.h"
#include "core/StartupSequence.h"
#include "e2e/TablesE2eSupport.h"
#include "reporting/ui/periodicsets/RaportyOkresoweKonf.h"
#include "reporting/ui/periodicsets/RaportyOkresoweKonf_TrescDlaKierowcy.h"
#include "reporting/ui/periodicsets/WProwadzTekstCB.h"
#include "shell/ui/OGlowneVL.h"
#include "tables/ExpImpXML.h"

#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

namespace velmo::test::zestawy_okresowe_e2e {
namespace {

using namespace velmo::raportyokresowe;

constexpr std::int32_t kE2eKonto = 4711;

class PeriodicSetsE2e : public TablesServerTest
{
protected:
    void SetUp() override
    {
        TablesServerTest::SetUp();
        // Both values are shared beyond this fixture, so they are saved before konto() overwrites
        // them and put back in TearDown().
        m_konto = glowny::NumerKlienta;
        m_zez = glowny::ZezwoleniaListy;
        konto(kE2eKonto, 1 << 8);
    }
    void TearDown() override
    {
        glowny::NumerKlienta = m_konto;
        glowny::ZezwoleniaListy = m_zez;
        TablesServerTest::TearDown();
    }
    // The account's customer number and permission word as the vehicle list brings them.
    void konto(std::int32_t klu, std::int32_t zez)
    {
        // The edited copy reaches the server's account through update(), but the client's values
        // change only with the vehicle list request below.
        fleetsim::Account a = *server->accounts().find("demo");
        a.klu = klu;
        a.zez = zez;
        // A failed ASSERT leaves this helper and not its caller. In SetUp() that still keeps the
        // test body from running; a test calling konto() itself would go on.
        ASSERT_TRUE(server->accounts().update(a));
        ASSERT_EQ(dx.PobierzListePojazdow(), 200);
        ASSERT_EQ(glowny::NumerKlienta, klu);
    }
    std::unique_ptr<TORaportyOkresoweKonf> okno()
    {
        auto w = std::make_unique<TORaportyOkresoweKonf>(nullptr, g.KatalogBaz);
        w->FormShow();
        // the seven exports, each storing a record of its own and noting its turn
        w->Eksporty.clear();
        // Capturing i by value gives each export its own turn. Export 0 stores Eksport0 with I[1]
        // = 1, export 6 stores Eksport6 with I[1] = 7.
        for (int i = 0; i < kLiczbaEksportow; ++i)
            w->Eksporty.push_back([this, i](TOBXML_OpcjeExpImp &t, QWidget *owner) {
                kolejnosc.push_back(i);
                wlasciciele.push_back(owner);
                t.ZnajdzLubDodaj(QStringLiteral("Eksport%1").arg(i), kE2eKonto)->I[1] = i + 1;
                return true;
            });
        return w;
    }
    // The names of the account's kind-8 records on the server, sorted.
    QStringList naSerwerze()
    {
        // An account without any kind-8 record gives an empty list. Sorting makes the comparison
        // independent of the order of the server's identifiers.
        QStringList out;
        const fleetsim::AccountTables t = server->tables().snapshot("demo");
        const auto k = t.kinds.find(8);
        if (k == t.kinds.end())
            return out;
        for (const auto &[id, r] : k->second)
            if (r.sn == kE2eKonto)
                out.push_back(QString::fromStdString(r.name));
        out.sort();
        return out;
    }

    ScopedScriptedUi ui;
    // Filled by the exports from okno() and not cleared between sends, so a second send in one
    // test appends its turns.
    std::vector<int> kolejnosc;
    std::vector<QWidget *> wlasciciele;

private:
    std::int32_t m_konto = 0, m_zez = 0;
};

TEST_F(PeriodicSetsE2e, TheSendStoresTheExportsInOrderAndReplacesTheServersRecords)
{
    // a record of the account that the server holds from an earlier send
    {
        // The separate folder keeps record 009 out of the window's own table: it exists on the
        // server alone, which is why the list below starts empty and numbering starts at 001.
        TOBXML_OpcjeExpImp stary(nullptr, dir.path() + QStringLiteral("inny/"));
        QDir().mkpath(dir.path() + QStringLiteral("inny/"));
        stary.ZnajdzLubDodaj(QStringLiteral("RaportyOkresowe_009"), kE2eKonto);
        ASSERT_EQ(stary.WyslijNaSerwer(nullptr), 200);
    }
    ASSERT_EQ(naSerwerze(), QStringList{QStringLiteral("RaportyOkresowe_009")});

    auto w = okno();
    ASSERT_EQ(w->Ekran->count(), 0);
    ASSERT_TRUE(w->Button4->isEnabled());
    w->Button2->click();
    EXPECT_EQ(w->Ekran->item(0)->text(), QStringLiteral("RaportyOkresowe_001"));
    // set 004 made elsewhere in this table: the next one is 005
    w->Zestawy().Tabela().ZnajdzLubDodaj(QStringLiteral("RaportyOkresowe_004"), kE2eKonto);
    // The record was added behind the list's back, so FormShow() has to rebuild the rows. The next
    // number is the highest plus one, 005, and the gap at 002 and 003 stays.
    w->FormShow();
    w->Button2->click();
    ASSERT_EQ(w->Ekran->count(), 3);
    EXPECT_EQ(w->Ekran->item(2)->text(), QStringLiteral("RaportyOkresowe_005"));
    EXPECT_EQ(w->Zestawy().Wybrany->NAZWA, QStringLiteral("RaportyOkresowe_005"));

    // 005: monthly, 300 characters of addresses, a footer of 600
    w->rbMies->click();
    // Unlike the click() above, setChecked() does not emit clicked().
    w->rbRazNaDwaTygodnie->setChecked(true);
    QStringList adresy;
    for (int i = 0; i < 10; ++i)
        adresy.push_back(QStringLiteral("odbiorca.raportu%1@transbud.pl").arg(i));
    for (const QString &a : adresy)
        w->eAdresy->addItem(a);
    // The footer is 300 + 1 + 299 = 600 characters long. Wynik = 1 accepts the dialog, and
    // accepting it gives the set its RaportyOkr_Par1_005 record.
    w->PokazDialogStopki = [](TORaportyOkresoweKonf_TrescDlaKierowcy &d) {
        d.Memo1->setPlainText(QString(300, u'a') + u'\n' + QString(299, u'b'));
        d.Wynik = 1;
    };
    w->Button5->click();
    // Clearing here makes the message count below cover the send alone.
    ui->clear();

    w->Button4->click();
    EXPECT_EQ(kolejnosc, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    for (QWidget *o : wlasciciele)
        EXPECT_EQ(o, w.get());
    // the addresses beyond 256 characters are named, then the send succeeds
    ASSERT_EQ(ui->messages().size(), 2) << ui->messages().join(u'|').toStdString();
    // An address has 29 characters, so n of them joined by semicolons take 30n - 1: eight take 239
    // and fit in 256, nine would take 269. Hence the addresses with index 8 and 9 are the ones
    // named.
    EXPECT_TRUE(ui->messages()[0].contains(adresy[8]));
    EXPECT_TRUE(ui->messages()[0].contains(adresy[9]));
    EXPECT_EQ(ui->messages()[1], QStringLiteral("Eksport parametrów wykonany pomyślnie"));
    EXPECT_EQ(ui->callsOf(QStringLiteral("message"))[1].caption, QStringLiteral("Wykonano"));

    QStringList oczekiwane;
    for (int i = 0; i < kLiczbaEksportow; ++i)
        oczekiwane.push_back(QStringLiteral("Eksport%1").arg(i));
    // Eleven records in all. Sets 001 and 004 have no parameters record because the footer dialog
    // was opened for 005 alone, and 009 is absent because the send replaces what the server held.
    oczekiwane += {QStringLiteral("RaportyOkr_Par1_005"), QStringLiteral("RaportyOkresowe_001"),
                   QStringLiteral("RaportyOkresowe_004"), QStringLiteral("RaportyOkresowe_005")};
    oczekiwane.sort();
    EXPECT_EQ(naSerwerze(), oczekiwane);
    // "Dodaj" suggests each stored address once, sorted
    QStringList podane;
    w->PokazDialogAdresu = [&](TOWProwadzTekstCB &d) {
        for (int i = 0; i < d.Edit1->count(); ++i)
            podane.push_back(d.Edit1->itemText(i));
    };
    w->Button6->click();
    // The two addresses that did not fit are no longer suggested either.
    QStringList zapisane = adresy.mid(0, 8);
    zapisane.sort();
    EXPECT_EQ(podane, zapisane);
    // the rows now as the server has them
    for (const TRekBXML_OpcjeExpImp *z : w->Zestawy().Lista())
        EXPECT_EQ(KolorSynchronizacji(*z), kolorRGB(255, 251, 240)) << z->NAZWA.toStdString();

    // a second login reads them back: the period, the whole addresses, the footer's 512
    ASSERT_EQ(dx.Zaloguj(), 200);
    QByteArray tekst;
    // This reads the server's raw XML into tekst instead of a local table, so the checks below see
    // what was really sent.
    ASSERT_EQ(ExpImpXML::ImportujRekordy(8, "OpExpImp", 1, QString::number(kE2eKonto), QString(), 0,
                                         0, 0, tekst, false),
              200);
    QString zestaw, parametry;
    for (const QString &blok : QString::fromLatin1(tekst).split(QStringLiteral("</OpExpImp>"))) {
        if (blok.contains(QStringLiteral("<NAZWA>RaportyOkresowe_005</NAZWA>")))
            zestaw = blok;
        if (blok.contains(QStringLiteral("<NAZWA>RaportyOkr_Par1_005</NAZWA>")))
            parametry = blok;
    }
    ASSERT_FALSE(zestaw.isEmpty()) << tekst.left(400).toStdString();
    EXPECT_TRUE(zestaw.contains(QStringLiteral("<I_002>513</I_002>")));
    auto pole = [](const QString &blok, int i) {
        // The number is padded to three digits and fills both places, so i = 2 looks for S_002. A
        // missing field, or an empty block, yields an empty string and fails the comparison later.
        const QRegularExpression re(
                QStringLiteral("<S_%1>([^<]*)</S_%1>").arg(i, 3, 10, QChar(u'0')));
        return re.match(blok).captured(1);
    };
    QString razem;
    // The address list is one text spread over four fields, so the pieces are joined with nothing
    // between them.
    for (int i = 0; i < 4; ++i)
        razem += pole(zestaw, i);
    EXPECT_EQ(razem, adresy.mid(0, 8).join(u';'));
    QString stopka;
    for (int i = 0; i < 8; ++i)
        stopka += pole(parametry, i);
    // The line break is stored as the two characters "&!", so 300 + 2 leaves 210 of the 299 b's
    // within the limit of 512.
    EXPECT_EQ(stopka, QString(300, u'a') + QStringLiteral("&!") + QString(210, u'b'));
}

TEST_F(PeriodicSetsE2e, DeletingTheChosenSetDeletesItOnTheServer)
{
    auto w = okno();
    w->PokazDialogStopki = [](TORaportyOkresoweKonf_TrescDlaKierowcy &d) {
        d.Wynik = 1;
    };
    w->Button2->click();
    w->Button5->click(); // its parameters record
    w->Button2->click();
    w->Button4->click();
    // The filter leaves out the Eksport records; the three are sets 001 and 002 and the parameters
    // of 001.
    ASSERT_EQ(naSerwerze().filter(QStringLiteral("Raport")).size(), 3);

    // the chosen set is 002; its deletion leaves 001 chosen
    ASSERT_EQ(w->Ekran->currentRow(), 1);
    // Row 0 is set 001. Deleting it must take its parameters record along, which leaves 002 as the
    // single Raport record and the chosen set.
    w->Ekran->setCurrentRow(0);
    // The answer is queued first because the click asks for confirmation before it returns.
    ui->queueYesNo(true);
    w->Button3->click();
    EXPECT_EQ(naSerwerze().filter(QStringLiteral("Raport")),
              QStringList{QStringLiteral("RaportyOkresowe_002")});
    ASSERT_EQ(w->Ekran->count(), 1);
    EXPECT_EQ(w->Zestawy().Wybrany->NAZWA, QStringLiteral("RaportyOkresowe_002"));

    // refused by the server: told, and the set stays here as there
    server->tables().setKindAllowed("demo", 8, false);
    ui->clear();
    ui->queueYesNo(true);
    w->Button3->click();
    ASSERT_EQ(ui->messages().size(), 1);
    EXPECT_EQ(ui->messages()[0], QStringLiteral("Wystąpił błąd usuwania: 220"));
    EXPECT_EQ(w->Ekran->count(), 1);
    EXPECT_EQ(w->Zestawy().Wybrany->NAZWA, QStringLiteral("RaportyOkresowe_002"));
    // A fresh object reads the file from disk, which shows that the refused delete did not remove
    // the set there either.
    TOBXML_OpcjeExpImp plik(nullptr, g.KatalogBaz);
    plik.Wczytaj();
    EXPECT_TRUE(plik.ZnajdzOpcje(QStringLiteral("RaportyOkresowe_002"), kE2eKonto));
    server->tables().setKindAllowed("demo", 8, true);
    EXPECT_EQ(naSerwerze().filter(QStringLiteral("Raport")),
              QStringList{QStringLiteral("RaportyOkresowe_002")});
}

TEST_F(PeriodicSetsE2e, AFailedServerDeleteSendsNothingAndSavesTheNewStamps)
{
    auto w = okno();
    w->Button2->click();
    w->Button4->click();
    // Seven exports and one set. The same count after the refused send shows that neither the
    // delete nor a partial send touched the server.
    ASSERT_EQ(naSerwerze().size(), 8u);
    server->tables().setKindAllowed("demo", 8, false);
    ui->clear();
    w->Button4->click();
    ASSERT_EQ(ui->messages().size(), 1);
    EXPECT_EQ(ui->messages()[0], QStringLiteral("Wystąpił błąd usuwania: 220"));
    server->tables().setKindAllowed("demo", 8, true);
    EXPECT_EQ(naSerwerze().size(), 8u);
    TZestawy s(kE2eKonto, g.KatalogBaz);
    s.WczytajZestawy();
    ASSERT_EQ(s.Lista().size(), 1u);
    // The colour differs from the one sets have after a successful send: the failed send has
    // already stamped and saved the set, so it counts as changed against the server.
    EXPECT_EQ(KolorSynchronizacji(*s.Lista()[0]), kolorRGB(187, 255, 192));
}

TEST_F(PeriodicSetsE2e, WithoutBit8TheSendIsDisabledAndTheRestWorks)
{
    // Bit 12 without bit 8. This has to precede okno(), as the window takes its permissions from
    // the value fetched here.
    konto(kE2eKonto, 1 << 12);
    auto w = okno();
    EXPECT_FALSE(w->Button4->isEnabled());
    w->Button2->click();
    EXPECT_EQ(w->Ekran->count(), 1);
    w->bZast->click();
    // Reading through a new TZestawy proves that bZast wrote the set to disk without a send.
    TZestawy s(kE2eKonto, g.KatalogBaz);
    s.WczytajZestawy();
    EXPECT_EQ(s.Lista().size(), 1u);
}

TEST_F(PeriodicSetsE2e, TheStartUpListsTheSevenReportExportsInOrder)
{
    StartupSequence sequence;
    registerStartupObjects(sequence);
    ASSERT_TRUE(commandWindowRegistered(QStringLiteral("TORaportyOkresoweKonf")));
    // Taken after registerStartupObjects(), which does the registering this test examines.
    const std::vector<EksportOpcjiOkresowych> eksporty = eksportyOpcjiOkresowych();
    ASSERT_EQ(eksporty.size(), size_t(kLiczbaEksportow));
    const char *klucze[] = {"OpcjePDF1",     "EVROgolOpcje",  "EVStatOpcje",      "EVOdwObsOpcje",
                            "EVRpPlanyTras", "EVRPrzejOpcje", "EVRCzasPracyOpcje"};
    // the report windows are made with the sets window as their owner and go with it
    auto wlasciciel = std::make_unique<QWidget>();
    TOBXML_OpcjeExpImp t(nullptr, g.KatalogBaz);
    // Names seen so far. Subtracting them leaves in nowe just what export i added, so a key stored
    // by the wrong export fails at its own index; an export may add further records besides its
    // key.
    QStringList przed;
    for (int i = 0; i < kLiczbaEksportow; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(eksporty[size_t(i)](t, wlasciciel.get()));
        QStringList nowe;
        for (const auto &r : t.Rekordy) {
            EXPECT_EQ(r->SN, kE2eKonto);
            if (!przed.contains(r->NAZWA))
                nowe.push_back(r->NAZWA);
        }
        EXPECT_TRUE(nowe.contains(QString::fromLatin1(klucze[i]))) << nowe.join(u' ').toStdString();
        przed += nowe;
    }
    // This local hides the fixture's okno(): the window comes from the registered factory and
    // keeps its real exports.
    std::unique_ptr<QWidget> okno(
            createCommandWindow(QStringLiteral("TORaportyOkresoweKonf"), nullptr));
    auto *w = qobject_cast<TORaportyOkresoweKonf *>(okno.get());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Konfiguracja raportów okresowych"));
    EXPECT_EQ(w->Eksporty.size(), size_t(kLiczbaEksportow));
    // Destroying the owner deletes its child windows while the table they wrote to still exists.
    wlasciciel.reset();
}

} // namespace
} // namespace velmo::test::zestawy_okresowe_e2e
