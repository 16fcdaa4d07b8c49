#pragma once

#include "fleet/ProgramowaniePastylekLogika.h"

#include <QAbstractTableModel>
#include <QDialog>

#include <cstdint>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTimer;

// One of the two lists of the programming window: driver, identifier, status, pending command.
class TPpModelListy : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Kolumna { Kierowca, Identyfikator, Status, Rozkaz, LiczbaKolumn };
    explicit TPpModelListy(std::vector<TProgramowaniePastylekLogika::TWiersz> &wiersze,
                           QObject *parent = nullptr);
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    void Odswiez();        // after rows came or went
    void OdswiezRozkazy(); // the status and command columns of every row

private:
    std::vector<TProgramowaniePastylekLogika::TWiersz> &m_wiersze;
};

// "Programowanie identyfikatorów": the drivers the vehicle's control unit lets drive it, written
// into the unit through the server and followed until the unit confirms every command. The watch
// has no time limit; closing the window ends it.
class TOProgramowaniePastylek : public QDialog
{
    Q_OBJECT
public:
    explicit TOProgramowaniePastylek(QWidget *parent = nullptr);
    ~TOProgramowaniePastylek() override;

    // The opener sets the SN, then shows the window modally. The drivers come from the drivers
    // table (Kierowcy.xml of the local-tables folder) unless a test gives them.
    std::int32_t SN = 0;
    std::function<std::vector<TProgramowaniePastylekLogika::TKierowca>()> Kierowcy;
    QString Katalog; // the local-tables folder; the program's when empty

    TProgramowaniePastylekLogika Logika;

    QLabel *lCentralka = nullptr;
    QLabel *lLicznik = nullptr;
    QTableView *gLewa = nullptr;
    QTableView *gPrawa = nullptr;
    QPushButton *bDodaj = nullptr;
    QPushButton *bUsun = nullptr;
    QPushButton *bAktualizuj = nullptr;
    QPushButton *bOdswiezPamiec = nullptr;
    QLineEdit *eVIP = nullptr;
    QPushButton *bZCzytnika = nullptr;
    QPushButton *bAktualizujVIP = nullptr;
    QTimer *Timer1 = nullptr;

    // The handlers the buttons call (tests call them too).
    void FormShow();
    void bDodajClick();
    void bUsunClick();
    void bAktualizujClick();
    void bOdswiezPamiecClick();
    void bZCzytnikaClick();
    void bAktualizujVIPClick();
    void Timer1Timer();
    // The lists and the counter shown again after the logic's rows changed.
    void OdswiezListy();

    // The card reader dialog, replaceable in tests.
    std::function<std::uint16_t(QWidget *)> CzytnikKart;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void startObserwacji();
    void przyciski(bool wlaczone);
    void licznik();
    static std::vector<int> wybrane(QTableView *g);

    TPpModelListy *m_lewa = nullptr;
    TPpModelListy *m_prawa = nullptr;
    bool m_wczytano = false; // the window is made for one showing: its lists are loaded once
};
