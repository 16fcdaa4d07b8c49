#pragma once

#include "core/DateTime.h"
#include "planning/NW_RaportZlecenOkno.h"

#include <QString>
#include <QWidget>

#include <memory>

class QPushButton;
class QTabWidget;
class QToolButton;
class QTreeView;
class TOProgressBar;
class TWprowadzDate;

namespace velmo {
struct GridSheet;
}

class TNW_RaportZlecenLogika;
class TPostepRaportuZlecenPasek;

// "Raport zleceń": the orders of a period with what became of them (stages done, fuel, distance
// against the plan), read from the server's order and result files, each order expandable to its
// stages; written as PDF or as an XLSX workbook. Made once by the main window and kept.
class TONW_RaportZlecen : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRodzajOkna = 50;
    // the page control's distance from the window's top
    static constexpr int kGoraStron = 32;

    explicit TONW_RaportZlecen(QWidget *parent = nullptr);
    ~TONW_RaportZlecen() override;

    TNW_RaportZlecenLogika &Logika() { return *m_logika; }
    NW_RaportZlecenOkno::TModelRaportuZlecen &Model() { return *m_model; }
    TOProgressBar &Pasek() { return *m_pasekOkna; }
    const QString &FolderTemp() const { return m_folderTemp; }

    void bWyznaczClick();
    bool Zajety() const;
    // The exports; true when the file was written (and opened).
    bool bPDFClick();
    bool bXLSClick();
    bool EksportujPDF(const QString &plik);
    bool EksportujXLS(const QString &plik);
    // The expanded rows as the spreadsheet gets them: each order, then its stages under their
    // captions.
    velmo::GridSheet Arkusz() const;
    // The grid read again from the reading's rows, every order expanded.
    void OdswiezSiatke();
    // The bar at the top, the page control 32 pixels below it filling the rest.
    void FormResize();

    TWprowadzDate *eOd = nullptr, *eDo = nullptr;
    QPushButton *bWyznacz = nullptr;
    QToolButton *bPDF = nullptr, *bXLS = nullptr;
    QTabWidget *Strony = nullptr;
    QTreeView *Siatka = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    std::unique_ptr<TOProgressBar> m_pasekOkna;
    std::unique_ptr<TPostepRaportuZlecenPasek> m_postep;
    std::unique_ptr<TNW_RaportZlecenLogika> m_logika;
    NW_RaportZlecenOkno::TModelRaportuZlecen *m_model = nullptr;
    NW_RaportZlecenOkno::TSortowanieRaportuZlecen *m_sortowanie = nullptr;
    QWidget *m_gora = nullptr;
    QString m_folderTemp;
};

namespace velmo {
// The factory of the command table ("Zlecenia" of "Raporty", feature 36).
void registerOrdersReportWindow();
} // namespace velmo

extern TONW_RaportZlecen *ONW_RaportZlecen;
