// "Terminarz pojazdów" as a window: the view menu and its caption, the chosen vehicles' text and
// resources, a new event made through the calendar and "Edycja zdarzenia" reaching the table and
// the grid (hidden columns hidden), and "-> CSV" through the save dialog.
#include "fleet/ui/KalendarzEdytor.h"
#include "fleet/ui/TerminarzEdytorZdarzenia.h"
#include "fleet/ui/TerminarzPojazdow.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

using namespace velmo::kalendarz;

TEST(TerminarzPojazdowOkno, ViewsVehiclesANewEventAndTheCsv)
{
    velmo::test::TempProgramFolder folder;
    velmo::test::ScopedScriptedUi ui;
    velmo::installSchedulerEventEditor();
    const QString katalog = folder.path() + QStringLiteral("BazyXML/");
    QDir().mkpath(katalog);
    const std::vector<std::pair<std::int32_t, QString>> pojazdy = {
            {100001, QStringLiteral("Scania")}, {100002, QStringLiteral("MAN")}};
    TOTerminarzPojazdow w(nullptr, katalog, &pojazdy);

    EXPECT_EQ(w.bWybierzWidok->text(), QStringLiteral("Tygodniowy"));
    QStringList menu;
    for (QAction *a : w.MenuWidoku->actions())
        menu << a->text();
    EXPECT_EQ(menu, (QStringList{"Dzienny", "Tygodniowy", "Miesięczny", "Roczny", "Linia czasu"}));
    w.MenuWidoku->actions()[3]->trigger();
    EXPECT_EQ(w.Kalendarz->Obszar->Widok(), RodzajWidoku::Roczny);
    EXPECT_EQ(w.bWybierzWidok->text(), QStringLiteral("Roczny"));

    // no vehicle at start; the chosen ones shown
    EXPECT_TRUE(w.Logika.Kalendarz.WidoczneZasoby().empty());
    w.UstawWybranePojazdy({100002});
    EXPECT_EQ(w.eWybierzPojazdy->text(), QStringLiteral("Ilość wybranych: 1"));
    ASSERT_EQ(w.Logika.Kalendarz.WidoczneZasoby().size(), 1u);
    EXPECT_EQ(w.Logika.Kalendarz.WidoczneZasoby()[0]->Id, 100002);

    // a new event through the editor, OK pressed
    UstawPokazywanieEdytora([](TKalendarzEdytorZdarzenia &e) {
        auto &t = static_cast<TOTerminarzEdytorZdarzenia &>(e);
        EXPECT_EQ(t.windowTitle(), QStringLiteral("Edycja zdarzenia"));
        t.SubjectCbx->setEditText(QStringLiteral("Wymiana klocków; tył"));
        t.CostTextEdit->setText(QStringLiteral("320,00"));
        t.Zatwierdz();
    });
    w.Kalendarz->NoweZdarzenie(velmo::fromQDate(QDate(2026, 3, 2)) + 0.375, 100002);
    UstawPokazywanieEdytora({});
    ASSERT_EQ(w.Logika.Tabela.LiczbaRekordow(), 1);
    EXPECT_EQ(w.Logika.Tabela.Rekord(0)->S_AK, QStringLiteral("Wymiana klocków; tył"));
    EXPECT_EQ(w.Logika.Tabela.Rekord(0)->S_KU, QStringLiteral("320,00"));
    EXPECT_EQ(w.Logika.Tabela.Rekord(0)->SN, 100002);
    ASSERT_EQ(w.Model->rowCount(), 1);
    EXPECT_FALSE(w.Siatka->isColumnHidden(19));
    EXPECT_TRUE(w.Siatka->isColumnHidden(20));

    ui->queueSaveFile(folder.file(QStringLiteral("terminarz.csv")));
    w.CSVClick();
    const QByteArray csv = folder.read(QStringLiteral("terminarz.csv"));
    EXPECT_TRUE(csv.contains("Wymiana klock"));
    EXPECT_FALSE(csv.split('\n').value(1).contains("; "));
}
