// "Rolnictwo - edycja obszarów" and "Synchronizacja obszarów": the rows and their kinds, a field
// added, drawn (taken back only on "OK") and saved with its cut-outs, the stay times, deleting
// on the server last id first, an import with a damaged block, and the synchronisation window's
// kinds and choice.
#include "agriculture/ui/Qarn_DefinicjaObszaruVuzIvivor.h"
#include "agriculture/ui/Qarn_ObszarySynchronizacja.h"
#include "agriculture/ui/Qarn_RolnEdycjaObszarow.h"
#include "maps/MapaWektorowa.h"
#include "platform/ScriptedUiServices.h"
#include "shell/ui/OGlowneVL.h"
#include "support/TestSupport.h"
#include "tables/TablesTestSupport.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

class FieldsEditor : public velmo::test::TableFolderTest
{
protected:
    void SetUp() override
    {
        TableFolderTest::SetUp();
        g.KatalogBaz = dir.path() + QStringLiteral("BazyXML/demo/");
        QDir().mkpath(g.KatalogBaz);
        velmo::setUi(&ui);
        velmo::mapy::ZrodloMap z;
        z.serwerKafelkowy = true;
        velmo::mapy::ustawZrodlo(z);
        TOBXML_Obszary t;
        dodaj(t, 1, "Łąka", PolaObszarow::R1Pola(QStringLiteral("A"), 1), 1, 11);
        dodaj(t, 2, "A|1", QLatin1String(PolaObszarow::kZnacznikWycinka), 1, 12);
        dodaj(t, 3, "Pole", PolaObszarow::R1Pola(QStringLiteral("B"), 0), 3, 13);
        dodaj(t, 4, "Zwykły", QString(), 1, 14);
        ASSERT_TRUE(t.ZapiszZUnikalnymiNazwami());
        registerRolnEdycjaObszarow();
        okno.reset(static_cast<TOQarn_RolnEdycjaObszarow *>(
                velmo::createCommandWindow(QStringLiteral("TOQarn_RolnEdycjaObszarow"), nullptr)));
        ASSERT_NE(okno, nullptr);
        okno->show();
    }
    void TearDown() override
    {
        okno.reset();
        velmo::mapy::ustawZrodlo(std::nullopt);
        velmo::setUi(nullptr);
    }
    static void dodaj(TOBXML_Obszary &t, std::int32_t id, const char *nz, const QString &r1, std::int32_t l1,
                      std::int32_t idsrv)
    {
        auto r = std::make_unique<TRekObszary>();
        r->ID = id;
        r->NZ = QString::fromUtf8(nz);
        r->R1 = r1;
        r->L1 = l1;
        r->IDSRV = idsrv;
        r->WW = {{19000000 + id * 1000, 52000000}, {19000900 + id * 1000, 52000000}, {19000900 + id * 1000, 52000900}};
        t.Dodaj(std::move(r));
    }
    QString komorka(int w, int k) const { return okno->tvObszary->item(w, k)->text(); }

    velmo::ScriptedUiServices ui;
    std::unique_ptr<TOQarn_RolnEdycjaObszarow> okno;
};

} // namespace

TEST_F(FieldsEditor, RowsKindsTimesAndAddingAField)
{
    EXPECT_EQ(okno->windowTitle(), QStringLiteral("Rolnictwo - edycja obszarów"));
    ASSERT_EQ(okno->tvObszary->rowCount(), 2) << "fields only";
    EXPECT_EQ(okno->tvObszary->horizontalHeaderItem(2)->text(), QStringLiteral("Katergoria 1"));
    EXPECT_EQ(komorka(0, 1), QStringLiteral("Łąka"));
    EXPECT_EQ(komorka(0, 5), QStringLiteral("Serwerowy"));
    EXPECT_EQ(komorka(1, 5), QStringLiteral("Serwerowy - niezsynchronizowany"));
    EXPECT_EQ(okno->BiezaceId, 1);

    okno->teT1->setText(QStringLiteral("1:5"));
    Q_EMIT okno->teT1->editingFinished();
    EXPECT_EQ(okno->teT1->text(), QStringLiteral("01:05"));
    okno->teT2->setText(QStringLiteral("xx"));
    Q_EMIT okno->teT2->editingFinished();
    EXPECT_EQ(okno->teT2->text(), QStringLiteral("  :  "));
    okno->ZapiszJesliZmieniony();
    TOBXML_Obszary t;
    ASSERT_TRUE(t.Wczytaj());
    t.Sortuj();
    EXPECT_EQ(t.ObszarWgId(1)->T1, 65);
    EXPECT_EQ(t.ObszarWgId(1)->T2, -1);
    EXPECT_EQ(t.ObszarWgId(1)->L1, 3) << "a server field saved is marked changed";

    TOQarn_RolnEdycjaObszarow::Zapytaj = [](QWidget *, const QString &p) -> std::optional<QString> {
        EXPECT_EQ(p, QStringLiteral("Podaj nazwę obszaru"));
        return QStringLiteral("Nowe pole");
    };
    ASSERT_TRUE(okno->Dodaj());
    EXPECT_EQ(okno->tvObszary->rowCount(), 3);
    EXPECT_EQ(okno->ebObszarEdit->text(), QStringLiteral("Nowe pole"));
    EXPECT_EQ(komorka(okno->tvObszary->currentRow(), 5), QStringLiteral("Lokalny"));
}

TEST_F(FieldsEditor, DrawingIsTakenBackOnlyOnOkAndSavesTheCutOuts)
{
    okno->tvObszary->setCurrentCell(1, 1); // "Pole", no cut-outs
    ASSERT_EQ(okno->BiezaceId, 3);
    const std::vector<velmo::MicroPoint> pole{{19100000, 52100000}, {19101000, 52100000}, {19101000, 52101000}};
    const std::vector<velmo::MicroPoint> wycinek{{19100100, 52100100}, {19100200, 52100100}, {19100200, 52100200}};
    bool ok = false;
    TOQarn_RolnEdycjaObszarow::PokazRysunek = [&](TOQarn_DefinicjaObszaruVuzIvivor &d) {
        EXPECT_EQ(d.Logika.Obrysy.size(), 1u);
        EXPECT_EQ(d.Logika.KolorPola, PolaObszarow::KLNaArgb(0));
        d.Logika.UstawObrysy({pole, wycinek});
        d.Logika.ZbudowanoEkran = true;
        d.Logika.Zoom = 17;
        d.Wynik = ok ? 1 : 0;
    };
    okno->RysujNaMapie();
    TOBXML_Obszary t;
    ASSERT_TRUE(t.Wczytaj());
    EXPECT_EQ(t.Rekordy.size(), 4u) << "Anuluj takes nothing back";
    ok = true;
    okno->RysujNaMapie();
    EXPECT_EQ(okno->Zoom, 17);
    ASSERT_TRUE(t.Wczytaj());
    t.Sortuj();
    ASSERT_EQ(t.Rekordy.size(), 5u);
    EXPECT_EQ(t.ObszarWgId(3)->R1, QStringLiteral("_rol_lvl0|B|1"));
    EXPECT_EQ(t.ObszarWgId(3)->WW, pole);
    EXPECT_EQ(t.ObszarWgId(5)->NZ, QStringLiteral("B|1"));
    EXPECT_EQ(t.ObszarWgId(5)->WW, wycinek);
    TOQarn_RolnEdycjaObszarow::PokazRysunek = [](TOQarn_DefinicjaObszaruVuzIvivor &d) { d.exec(); };
}

TEST_F(FieldsEditor, DeletingOnTheServerAndImportingWithADamagedBlock)
{
    std::vector<std::int32_t> usuniete;
    int status = 500;
    TOQarn_RolnEdycjaObszarow::UsunZSerwera = [&](std::int32_t id) {
        usuniete.push_back(id);
        return status;
    };
    ui.queueYesNo(true);
    ui.queueYesNo(true);
    EXPECT_FALSE(okno->Usun());
    EXPECT_TRUE(ui.messages().contains(
            QStringLiteral("Wystąpił problem z usunięciem obszaru z serwera.\nNie można kontynuować operacji")));
    EXPECT_EQ(okno->tvObszary->rowCount(), 2);
    status = 200;
    usuniete.clear();
    ui.queueYesNo(true);
    ui.queueYesNo(true);
    EXPECT_TRUE(okno->Usun());
    EXPECT_EQ(usuniete, (std::vector<std::int32_t>{12, 11}));
    EXPECT_EQ(okno->tvObszary->rowCount(), 1);

    TOQarn_RolnEdycjaObszarow::PobierzObszary = []() -> std::optional<QList<QByteArray>> {
        return QList<QByteArray>{"<OBSZAR>", "\t<ID>13</ID>", "\t<IDSRV>13</IDSRV>", "\t<NZ>Pole z serwera</NZ>",
                                 "\t<R1>_rol_lvl0|B|0</R1>", "</OBSZAR>", "<OBSZAR>", "\t<ID>zz</ID>",
                                 "\t<R1>_rol_lvl0|C|0</R1>", "</OBSZAR>", "<OBSZAR>", "\t<ID>14</ID>",
                                 "\t<IDSRV>14</IDSRV>", "\t<NZ>Zwykły z serwera</NZ>", "</OBSZAR>"};
    };
    ui.queueYesNo(true);
    EXPECT_TRUE(okno->Importuj());
    ASSERT_EQ(okno->tvObszary->rowCount(), 1);
    EXPECT_EQ(komorka(0, 1), QStringLiteral("Pole z serwera"));
    TOBXML_Obszary t;
    ASSERT_TRUE(t.Wczytaj());
    t.Sortuj();
    ASSERT_NE(t.ObszarWgId(4), nullptr);
    EXPECT_EQ(t.ObszarWgId(4)->NZ, QStringLiteral("Zwykły")) << "the ordinary area is not taken in";
    EXPECT_EQ(t.ObszarWgId(4)->IDSRV, 14);

    TOQarn_RolnEdycjaObszarow::PobierzObszary = []() -> std::optional<QList<QByteArray>> { return QList<QByteArray>{}; };
    ui.queueYesNo(true);
    ui.queueYesNo(true);
    EXPECT_FALSE(okno->Importuj());
    EXPECT_EQ(okno->tvObszary->rowCount(), 1) << "an empty answer changes nothing";
}

TEST_F(FieldsEditor, SynchronisationWindowShowsFieldsWithTheirKinds)
{
    TOBXML_Obszary t;
    ASSERT_TRUE(t.Wczytaj());
    TRekListaPol lista;
    TOQarn_ObszarySynchronizacja s(t, lista, {});
    s.show();
    EXPECT_EQ(s.windowTitle(), QStringLiteral("Synchronizacja obszarów"));
    ASSERT_EQ(s.tvObszarySync->rowCount(), 2);
    EXPECT_EQ(s.tvObszarySync->item(1, 4)->text(), QStringLiteral("Niezsynchronizowany"));
    EXPECT_EQ(s.tvObszarySync->item(1, 0)->background().color(), QColor(187, 255, 192));
    s.btZaznaczNiezs->click();
    EXPECT_EQ(s.tvObszarySync->selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(s.Logika->Wybrane, (std::vector<bool>{false, true}));
}
