// "Edycja komponentów" and "Podgląd komponentów" offscreen through their factories and handlers:
// the editor-open flag while the editor is shown, the grid's texts and state colours, the hex
// code typed and stored, the header double click sorting, unbinding through the question, and the
// preview's rows, first refresh two ticks after showing and merge after "Zastosuj".
#include "core/Oglowny.h"
#include "fleet/ui/EdycjaKomponentow.h"
#include "fleet/ui/Komponenty_Podglad.h"
#include "reporting/output/FunkcjaKomorki.h"
#include "reporting/ui/output/ReportGridView.h"
#include "shell/ui/OGlowneVL.h"
#include "support/TestSupport.h"
#include "tables/OgolnaBazaXML.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

// Drives the two component windows the way a user would, against a small table in a temporary
// folder. SetUp writes the records to disk and the windows find them there, so nothing is handed
// over in memory. The tests create a window by its class name, replace the callbacks that would
// reach vehicles or places, then call the handlers and read the grid model back. Model rows count
// from zero, while the windows' own row numbers count from one. The second test runs both windows
// together, so a save in the editor has to reach the preview.
struct KomponentyOkna : ::testing::Test
{
    velmo::test::TempProgramFolder folder;
    velmo::test::ScopedScriptedUi ui;
    Toglowny g;
    QString katalog;

    void SetUp() override
    {
        katalog = folder.path() + QStringLiteral("BazyXML/T/");
        ASSERT_TRUE(QDir().mkpath(katalog));
        g.KatalogBaz = katalog;
        // The windows are given no folder of their own; they find the database through this
        // global, so it must be set before one is created.
        oglowny = &g;
        registerComponentsEditorWindow();
        registerComponentsPreviewWindow();
        TOBXML_Komponenty t(nullptr, katalog);
        // Brona has a negative XID and so is a local record; the other two are server records. In
        // name order the editor's rows are Brona, Naczepa Schmitz, Pług, and the row numbers in
        // the tests rely on that.
        const struct
        {
            const char *nazwa;
            std::int32_t xid, kod;
        } recs[] = {{"Naczepa Schmitz", 11, 0x0A1B2C}, {"Brona", -1, 42}, {"Pług", 12, 77}};
        for (const auto &c : recs) {
            auto r = t.NowyRekord();
            r->NAZWA = QString::fromUtf8(c.nazwa);
            r->XID = c.xid;
            r->I_ID = c.kod;
            r->I_RD = 2;
            r->I_GR = 5;
            t.Dodaj(std::move(r));
        }
        ASSERT_TRUE(t.ZapiszZIndeksem());
    }
    // The windows are locals of the test bodies, so they are gone by now. The pointer has to be
    // cleared because g is destroyed together with the fixture.
    void TearDown() override { oglowny = nullptr; }

    static QString tekst(velmo::ReportGridView *e, int row, int col)
    {
        return e->table()->model()->index(row, col).data().toString();
    }
};

TEST_F(KomponentyOkna, EditorShowsSortsEditsAndHoldsTheFlag)
{
    std::unique_ptr<QWidget> okno(
            velmo::createCommandWindow(QStringLiteral("TOEdycjaKomponentow"), nullptr));
    auto *w = qobject_cast<TOEdycjaKomponentow *>(okno.get());
    ASSERT_TRUE(w);
    w->Logika.NazwaPojazduZSN = [](std::int32_t sn) {
        return QStringLiteral("Ciągnik %1").arg(sn);
    };
    // No open preview is found, so applying in this test concerns the editor alone.
    w->podglad = [] {
        return nullptr;
    };
    // Creating the window does not raise the flag; show() raises it and close() lowers it.
    EXPECT_FALSE(velmo::otwarteEdytory().OtwartaEdycjaKomponentow);
    w->show();
    EXPECT_TRUE(velmo::otwarteEdytory().OtwartaEdycjaKomponentow);
    ASSERT_EQ(w->Model->rowCount(), 3);
    EXPECT_EQ(tekst(w->Ekran, 0, 0), QStringLiteral("Brona"));
    EXPECT_EQ(tekst(w->Ekran, 0, 8), QStringLiteral("Lokalny"));
    EXPECT_EQ(w->Model->headerData(8, Qt::Horizontal).toString(), QStringLiteral("Synchronizacja"));
    EXPECT_EQ(w->Logika.Biezacy->NAZWA, QStringLiteral("Brona"));
    EXPECT_EQ(w->eKod->text(), QStringLiteral("42"));

    // the state colour of a local record as the table gives it
    const TKomorkaDruku k = w->Model->Komorka(0, 1);
    EXPECT_EQ(k.Tlo, TOOgolnaBazaXML::KolorStanu(*w->Logika.Biezacy));

    // a code typed in hex is stored, the grid then shows it in hex
    w->cbHex->setChecked(true);
    w->eKod->setText(QStringLiteral("0A1B2C"));
    // Choosing row 2 commits the typed text to the record being left, Brona in row 1. Its new code
    // is 10*65536 + 27*256 + 44 = 662316.
    w->WybierzWiersz(2);
    const TRekKomponenty *brona = w->Logika.RekordWiersza(1);
    EXPECT_EQ(brona->I_ID, 662316);
    // RF goes with I_RD 2; then come the six hex digits of the code, and G with the group 5.
    EXPECT_EQ(tekst(w->Ekran, 0, 1), QStringLiteral("RF0A1B2CG5"));
    EXPECT_TRUE(w->bZastosuj->isEnabled());

    // a header double click sorts by "Synchronizacja", a second reverses it
    Q_EMIT w->Ekran->header()->sectionDoubleClicked(8);
    EXPECT_EQ(tekst(w->Ekran, 0, 0), QStringLiteral("Brona"));
    // Reversing swaps the groups, not the names inside them: the server records Naczepa Schmitz
    // and Pług lead, and the local Brona drops to the last row.
    Q_EMIT w->Ekran->header()->sectionDoubleClicked(8);
    EXPECT_EQ(tekst(w->Ekran, 0, 0), QStringLiteral("Naczepa Schmitz"));
    EXPECT_EQ(tekst(w->Ekran, 2, 0), QStringLiteral("Brona"));
    EXPECT_TRUE(w->Model->headerData(8, Qt::Horizontal, Qt::FontRole).value<QFont>().italic());

    // bound, then unbound through the question
    w->wybierzPojazd = [] {
        return std::optional<std::int32_t>(3301);
    };
    w->CentralkaClick();
    EXPECT_EQ(w->eCentralka->text(), QStringLiteral("Ciągnik 3301"));
    w->wybierzPojazd = [] {
        return std::optional<std::int32_t>();
    };
    // The answer must be queued before the click, because the question is put and answered inside
    // the handler. An empty choice confirmed with yes sets SN to 10001, the value of a component
    // bound to no vehicle.
    ui->queueYesNo(true);
    w->CentralkaClick();
    EXPECT_EQ(w->Logika.Biezacy->SN, 10001);
    EXPECT_TRUE(w->eCentralka->text().isEmpty());

    w->ZastosujClick();
    EXPECT_FALSE(w->bZastosuj->isEnabled());
    w->close();
    EXPECT_FALSE(velmo::otwarteEdytory().OtwartaEdycjaKomponentow);
}

TEST_F(KomponentyOkna, PreviewRefreshesTwoTicksAfterShowingAndMergesAfterApply)
{
    std::unique_ptr<QWidget> okno(
            velmo::createCommandWindow(QStringLiteral("TOKomponenty_Podglad"), nullptr));
    auto *p = qobject_cast<TOKomponenty_Podglad *>(okno.get());
    ASSERT_TRUE(p);
    p->nazwaPojazdu = [](std::int32_t id) {
        return QStringLiteral("Auto %1").arg(id);
    };
    p->Logika.Stany = [](std::vector<std::array<std::uint8_t, 48>> &out) {
        // I_RD 2, code 77 and group 5 match Pług, so its row receives vehicle 8. The time 46010.5
        // is counted in days from 1899-12-30, which gives noon on 2025-12-19.
        out.push_back(StanKomponentu::Zbuduj(2, 77, 5, 8, 46010.5, 17.0, 51.1));
    };
    p->Logika.Miejsce = [](double, double) {
        return QStringLiteral("Wrocław, Legnicka");
    };
    std::vector<std::int32_t> otwarte;
    p->otworzPodgladPojazdu = [&](int, int, std::int32_t id) {
        otwarte.push_back(id);
        return true;
    };
    p->show();
    EXPECT_EQ(komponentyPodglad(), p);
    EXPECT_TRUE(p->Timer1.isActive());
    ASSERT_EQ(p->Model->rowCount(), 2); // server records only
    EXPECT_EQ(tekst(p->Ekran, 1, 0), QStringLiteral("Pług"));
    EXPECT_TRUE(tekst(p->Ekran, 1, 6).isEmpty());
    // The handler is called by hand, so the test does not wait for the real interval. The first
    // call must leave the vehicle column empty; the second fills it.
    p->Timer1Timer();
    EXPECT_TRUE(tekst(p->Ekran, 1, 6).isEmpty());
    p->Timer1Timer();
    EXPECT_EQ(tekst(p->Ekran, 1, 6), QStringLiteral("Auto 8"));
    EXPECT_EQ(tekst(p->Ekran, 1, 7), QStringLiteral("2025-12-19 12:00:00"));
    EXPECT_EQ(tekst(p->Ekran, 1, 8), QStringLiteral("Wrocław, Legnicka"));
    // Row 2 here is model row 1, Pług, so the id passed on is that of its vehicle, 8.
    p->EkranDblClick(2);
    EXPECT_EQ(otwarte, std::vector<std::int32_t>{8});

    // a component renamed in the editor reaches the open preview on "Zastosuj"
    std::unique_ptr<QWidget> ed(
            velmo::createCommandWindow(QStringLiteral("TOEdycjaKomponentow"), nullptr));
    auto *w = qobject_cast<TOEdycjaKomponentow *>(ed.get());
    ASSERT_TRUE(w);
    // This editor is never shown, so its list is built by hand before a row can be addressed. Row
    // 3 is Pług.
    w->ZbudujListe();
    w->Logika.RekordWiersza(3)->NAZWA = QStringLiteral("Pług obrotowy");
    w->ZastosujClick();
    EXPECT_EQ(tekst(p->Ekran, 1, 0), QStringLiteral("Pług obrotowy"));
    EXPECT_EQ(tekst(p->Ekran, 1, 6), QStringLiteral("Auto 8"));
    p->close();
    EXPECT_FALSE(p->Timer1.isActive());
}

} // namespace
