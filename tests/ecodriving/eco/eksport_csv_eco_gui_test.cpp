// "Eksport do Excel (CSV)" of the eco-driving report window offscreen: the save dialog and the
// file with the vehicles' norm and speed limit from the names cache, a cancelled dialog, a failed
// write told in a message box with no file left, and nothing while a computation runs.
#include "core/Oglowny.h"
#include "ecodriving/eco/EksportCsvEco.h"
#include "ecodriving/ui/eco/RaportEcoDriving3.h"
#include "events/CacheDanychB.h"
#include "server/ZrodloPojazdow.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QToolButton>

namespace {

class EksportCsvOkno : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // the three speed thresholds of KSY7 and KSY32, lowest first: the limit is the top one
        std::vector<velmo::TDanePojazdu> list;
        for (int i = 1; i <= 2; ++i) {
            velmo::TDanePojazdu d;
            d.Id = i;
            d.SN = 100 + i;
            d.Nazwa = QStringLiteral("Bus %1").arg(i);
            d.TP1 = 12;
            d.KSY12 = i == 1 ? 305 : (7 << 16) | 280; // the norm is the low 16 bits
            d.KSY7 = 50;
            d.KSY32 = i == 1 ? 72 | (90 << 8) : 80 | (110 << 8);
            list.push_back(d);
        }
        velmo::ustawZrodloPojazdow(std::make_shared<velmo::ListaPojazdowZrodlo>(list));
        names = std::make_unique<TOCacheDanychB>();
        OCacheDanychB = names.get();
        w = std::make_unique<TOEV_RaportEcoDriving3>();
        for (int i = 1; i <= 2; ++i) {
            auto r = w->Dane().UtworzWierszPojazdu(i);
            r->Podsumowanie.UstawDystans(12345 * i);
            w->Dane().Wiersze.push_back(std::move(r));
        }
    }
    void TearDown() override
    {
        w.reset();
        OCacheDanychB = nullptr;
        names.reset();
        velmo::ustawZrodloPojazdow(nullptr);
    }

    // The cells of a line of the file.
    static QList<QByteArray> komorki(const QByteArray &linia) { return linia.split(';'); }

    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    Toglowny g;
    std::unique_ptr<TOCacheDanychB> names;
    std::unique_ptr<TOEV_RaportEcoDriving3> w;
};

} // namespace

// The button asks for the file with the dialog's title, filter and default extension, and writes
// every row with its vehicle's norm (KSY12) and speed limit (byte 1 of KSY32).
TEST_F(EksportCsvOkno, TheButtonWritesTheRowsWithTheVehiclesSettings)
{
    ASSERT_TRUE(w->BitBtn3->isEnabled());
    ui->queueSaveFile(dir.file(QStringLiteral("raport")));
    w->BitBtn3->click();

    const QList<velmo::ScriptedUiServices::Call> zapis = ui->callsOf(QStringLiteral("save"));
    ASSERT_EQ(zapis.size(), 1);
    EXPECT_EQ(zapis[0].text, QStringLiteral("Podaj plik do zapisu"));
    EXPECT_EQ(zapis[0].caption, QStringLiteral("Plik CSV (*.csv)"));
    EXPECT_TRUE(ui->messages().isEmpty()) << ui->messages().join('|').toStdString();

    const QList<QByteArray> linie = dir.read(QStringLiteral("raport.csv")).split('\n');
    ASSERT_EQ(linie.size(), 4);
    EXPECT_EQ(linie[0], EksportCsvEco::Naglowek() + '\r');
    const QList<QByteArray> a = komorki(linie[1]), b = komorki(linie[2]);
    ASSERT_EQ(a.size(), EksportCsvEco::kKolumny);
    ASSERT_EQ(b.size(), EksportCsvEco::kKolumny);
    EXPECT_EQ(a[0], "Bus 1");
    EXPECT_EQ(a[2], "12");
    EXPECT_EQ(a[36], "30.5");
    EXPECT_EQ(a[59], "90");
    EXPECT_EQ(b[0], "Bus 2");
    EXPECT_EQ(b[2], "24");
    EXPECT_EQ(b[36], "28.0");
    EXPECT_EQ(b[59], "110");
}

// A cancelled dialog and a click while computing write nothing; a failed write is told in the
// usual box and leaves no file.
TEST_F(EksportCsvOkno, CancelBusyAndAFailedWrite)
{
    w->BitBtn3->click(); // the dialog answers as cancelled
    EXPECT_EQ(ui->callsOf(QStringLiteral("save")).size(), 1);
    EXPECT_TRUE(ui->messages().isEmpty());

    w->Dane().Zajety = true;
    w->BitBtn3->click(); // no dialog at all
    EXPECT_EQ(ui->callsOf(QStringLiteral("save")).size(), 1);
    w->Dane().Zajety = false;

    ui->clear();
    const QString plik = dir.file(QStringLiteral("brak/eco.csv"));
    ui->queueSaveFile(plik);
    w->BitBtn3->click();
    const QList<velmo::ScriptedUiServices::Call> m = ui->callsOf(QStringLiteral("message"));
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].text.startsWith(QStringLiteral("Nie udało się zapisać pliku ") + plik))
            << m[0].text.toStdString();
    EXPECT_EQ(m[0].caption, QStringLiteral("Błąd zapisu pliku"));
    EXPECT_EQ(m[0].messageKind, velmo::MessageKind::Error);
    EXPECT_FALSE(QFile::exists(plik));
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.csv*")}, QDir::Files), QStringList());
}
